/*
 * Starts the program. It installs crash handlers, a widget message sink and the crash window, then
 * seeds the random numbers and starts the data module on the command-line arguments. Only after
 * that are the main form built and shown. A start error is shown together with any pending
 * notices, and the program returns 1. A seed fixed from the environment or SetSeed is written,
 * time-stamped, to the tournament log.
 */
#include "Common/Core/CrashReport.h"
#include "Common/Core/GuardedApplication.h"
#include "Common/Core/Messages.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/ExceptionForm.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/ProgramIdentity.h"
#include "tournament/ui/WidgetMessageSink.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    Install_Crash_Handlers();
    Guarded<QApplication> app(argc, argv);
    ProgramIdentity::Set_Up_Application();
    WidgetMessageSink messages;
    Install_Message_Sink(&messages);
    Install_Crash_Window();

    const QString seedError = UniformLaw::Initialize();
    if (!seedError.isEmpty())
        HandleError(seedError);

    TIM settings;
    TDM dm(settings);
    TDM::Options options;
    // In device pixels: a scaled desktop reports a smaller logical size.
    options.desktop = ProgramIdentity::Desktop_Size(QGuiApplication::primaryScreen());
    // mid(1) drops the program name from the arguments.
    const QString error = dm.Start(app.arguments().mid(1), options);
    if (!error.isEmpty()) {
        Suppress_Main_Window();
        for (const QString& notice : dm.Take_Notices())
            HandleError(notice);
        HandleError(error);
        return 1;
    }
    // File dialogs open in the tournament's folder by default.
    FileDialogs::Set_Default_Folder(dm.Folder());

    TMainForm mainForm(dm, settings);
    if (!mainForm.Start())
        return 1;
    if (UniformLaw::Seed_Is_Fixed())
        mainForm.Log().Write_Time_Stamped(QStringLiteral("Random numbers seeded with %1").arg(UniformLaw::Seed()),
                                          dm.Tournament.IsNow());
    mainForm.show();
    return app.exec();
}
