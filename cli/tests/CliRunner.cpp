#include "cli/tests/CliRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

void Prepare_Process(QProcess& process, const QStringList& environment, const QString& homeName) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keep the tool's per-user settings and data away from the developer's own.
    const QString home =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + homeName;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
}

CliResult Run_Process(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QStringList& environment, const QString& homeName, int timeoutMs) {
    QProcess process;
    Prepare_Process(process, environment, homeName);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    CliResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        result.err = QStringLiteral("timed out");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliResult Run_Vantrel_Cli(const QStringList& arguments, const QByteArray& input, const QStringList& environment) {
    return Run_Process(QStringLiteral(VANTREL_CLI_PATH), arguments, input, environment, QStringLiteral("cli-home"),
                       60000);
}
