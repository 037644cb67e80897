/*
 * Runs the command-line tool for tests in two ways and captures its exit code, standard output and
 * standard error in a CliResult. Run_Process and Spawn_Vantrel_Cli start a child process whose
 * HOME and XDG folders lie under the test's data location, with the extra "NAME=value" pairs
 * applied on top. Run_Vantrel_Cli calls Run_Cli inside this process instead. For that run,
 * ScopedEnvironment sets the extra variables and restores them afterwards, and the random numbers
 * are reseeded in between.
 */
#include "cli/tests/CliRunner.h"

#include "Common/Core/CrashReport.h"
#include "Common/Core/UniformLaw.h"
#include "cli/CliCommands.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

void Prepare_Process(QProcess& process, const QStringList& environment, const QString& homeName) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keep the tool's per-user settings and data away from the developer's own.
    const QString home =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + homeName;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    // Each pair is split at its first '=', so "A=b=c" sets A to "b=c". These pairs go in after
    // HOME and the XDG folders, so a pair can override them.
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
}

CliResult Run_Process(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QStringList& environment, const QString& homeName, int timeoutMs) {
    QProcess process;
    Prepare_Process(process, environment, homeName);
    process.start(program, arguments);
    // Closing the write channel right after the input gives a tool that reads standard input an
    // end of file, so it does not wait for more.
    process.write(input);
    process.closeWriteChannel();
    CliResult result;
    // On a timeout the exit code stays -1 and "timed out" is the only error text, so anything the
    // tool had printed is dropped.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        result.err = QStringLiteral("timed out");
        return result;
    }
    // A run ended by a signal or crash also reports -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

namespace {

// Environment variables set for one run and put back as they were after it.
class ScopedEnvironment {
public:
    // The seed variable is saved even when no pair names it, so the destructor still removes a
    // seed that the run sets itself.
    explicit ScopedEnvironment(const QStringList& pairs) {
        // A run may fix the seed itself (--seed): that goes too.
        Save(UniformLaw::Seed_Variable);
        for (const QString& pair : pairs) {
            const QByteArray name = pair.section(QLatin1Char('='), 0, 0).toLocal8Bit();
            // A name given twice is saved twice. The second save holds the first pair's value, and
            // the destructor's reverse order puts the true original back last.
            Save(name);
            qputenv(name.constData(), pair.section(QLatin1Char('='), 1).toLocal8Bit());
        }
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Save(const QByteArray& name) {
        // An unset variable is kept apart from an empty one, so a variable that was unset is unset
        // again rather than left empty.
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name.constData())
                                      ? std::optional<QByteArray>(qgetenv(name.constData()))
                                      : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace

CliResult Run_Vantrel_Cli(const QStringList& arguments, const QByteArray& input, const QStringList& environment) {
    const ScopedEnvironment scoped(environment);
    // Reseeding happens after the variables are in place, so a seed given in the environment
    // applies to this run.
    UniformLaw::Reseed();
    CliResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    QTextStream in(input);
    try {
        result.exitCode = Run_Cli(arguments, out, err, in);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        result.exitCode = Crash_Exit_Code;
    }
    out.flush();
    err.flush();
    return result;
}

CliResult Spawn_Vantrel_Cli(const QStringList& arguments, const QByteArray& input, const QStringList& environment) {
    // Child runs share the "cli-home" folder and are allowed 60 seconds each.
    return Run_Process(QStringLiteral(VANTREL_CLI_PATH), arguments, input, environment, QStringLiteral("cli-home"),
                       60000);
}
