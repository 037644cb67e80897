#include "Common/Core/CrashReport.h"
#include "Common/Core/Version.h"
#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Qt's own notes about the environment (no runtime folder, a font it had to
// substitute) are not the tool's messages: only its failures reach stderr.
void Quiet_Qt_Messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    Install_Crash_Handlers();
    // The tool never shows a window, but it lays out cards and sheets with
    // the program's fonts: a window system is never needed or asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet_Qt_Messages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(Vantrel::CompanyName());
    QCoreApplication::setApplicationName(Vantrel::ProductName());
    QCoreApplication::setApplicationVersion(Vantrel::VersionText());
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    try {
        const int code = Run_Cli(app.arguments().mid(1), out, err, in);
        out.flush();
        err.flush();
        return code;
    } catch (...) {
        Report_Unexpected_Exception();
    }
    return 70;
}
