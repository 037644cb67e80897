#include "Common/Core/CrashReport.h"
#include "Common/Core/Version.h"
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    Install_Crash_Handlers();
    QCoreApplication app(argc, argv);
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
