#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command-line tool as a script meets it: exit code, standard output and
// standard error.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class QProcess;

// Sets a process up as Run_Process does, before it is started.
void Prepare_Process(QProcess& process, const QStringList& environment, const QString& homeName);

// Runs a program with a home of its own (homeName, under the test's data
// folder) and the given extra environment ("NAME=value").
CliResult Run_Process(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QStringList& environment, const QString& homeName, int timeoutMs);

// Runs the tool in this process: the tool's whole run (Run_Cli) with its
// streams captured, the environment's variables set for the run and put back
// after, and the random numbers seeded afresh as a new process would. What
// escapes the run unexpectedly ends it with the crash exit code and its text
// on standard error.
CliResult Run_Vantrel_Cli(const QStringList& arguments, const QByteArray& input = {},
                          const QStringList& environment = {});

// Runs the tool as a separate process, for what only a process shows: how it
// ends on a signal or a crash, and what it leaves behind when killed.
CliResult Spawn_Vantrel_Cli(const QStringList& arguments, const QByteArray& input = {},
                            const QStringList& environment = {});
