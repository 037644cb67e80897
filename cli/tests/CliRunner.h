#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the command-line tool as a separate process, as a script would.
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

CliResult Run_Vantrel_Cli(const QStringList& arguments, const QByteArray& input = {},
                          const QStringList& environment = {});
