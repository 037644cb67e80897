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

CliResult Run_Vantrel_Cli(const QStringList& arguments, const QByteArray& input = {},
                          const QStringList& environment = {});
