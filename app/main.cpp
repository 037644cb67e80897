#include "Common/Core/CrashReport.h"
#include "Common/Core/GuardedApplication.h"
#include "Common/Core/Messages.h"
#include "Common/Core/UniformLaw.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/ExceptionForm.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/WidgetMessageSink.h"

#include <QApplication>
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
    Install_Crash_Window();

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

    TMainForm mainForm(dm, settings);
    if (!mainForm.Start())
        return 1;
    if (UniformLaw::Seed_Is_Fixed())
        mainForm.Log().Write_Time_Stamped(QStringLiteral("Random numbers seeded with %1").arg(UniformLaw::Seed()),
                                          dm.Tournament.IsNow());
    mainForm.show();
    return app.exec();
}
