#include "Common/Core/CrashReport.h"
#include "Common/Core/GuardedApplication.h"
#include "Common/Core/Messages.h"
#include "Common/Core/UniformLaw.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/WidgetMessageSink.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char** argv) {
    Install_Crash_Handlers();
    Guarded<QApplication> app(argc, argv);
    QApplication::setOrganizationName(Vantrel::CompanyName());
    QApplication::setApplicationName(Vantrel::ProductName());
    QApplication::setApplicationDisplayName(Vantrel::ProductName());
    QApplication::setApplicationVersion(Vantrel::VersionText());
    WidgetMessageSink messages;
    Install_Message_Sink(&messages);

    const QString seedError = UniformLaw::Initialize();
    if (!seedError.isEmpty())
        HandleError(seedError);

    TIM settings;
    TDM dm(settings);
    TDM::Options options;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        options.desktop = screen->availableVirtualSize();
    const QString error = dm.Start(app.arguments().mid(1), options);
    if (!error.isEmpty()) {
        Suppress_Main_Window();
        HandleError(error);
        return 1;
    }

    // Until the main window with its commands exists, the program shows the
    // tournament log of the folder it opened.
    TLogWindow log;
    LogInfo logInfo(log);
    bool ok = true;
    logInfo.SetUp(dm.Folder(), ok);
    if (!ok)
        return 1;
    log.setWindowTitle(QStringLiteral("%1 %2 - %3")
                           .arg(Vantrel::ProductName(), Vantrel::VersionText(), QDir::toNativeSeparators(dm.Folder())));
    log.resize(900, 600);
    log.show();
    const int code = app.exec();
    dm.Do_Normal_Shutdown = true;
    return code;
}
