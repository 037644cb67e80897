#pragma once

#include "Common/Core/Progress.h"
#include "Common/Core/TournamentLog.h"
#include "cli/CliContext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Exit codes of the command-line tool.
enum CliExit { Cli_Success = 0, Cli_Program_Error = 1, Cli_Usage_Error = 2 };

// A command raises this for wrong usage (exit 2), with the text to print.
struct Cli_Usage_Exception {
    QString text;
};

// One command of the tool, as the capability that owns it lists it in its
// table (CommandTables.h).
struct CliCommand {
    QString name{};
    QString arguments{};  // for the usage text, e.g. "FIELD [VALUE]"
    QString summary{};
    int minArguments = 0;
    int maxArguments = 0;
    // Returns the exit code; errors are shown through the message interface.
    std::function<int(CliContext&, const QStringList&)> run{};
    // Raises Cli_Usage_Exception for wrong usage; runs before the tournament
    // is opened, so that wrong usage changes nothing. Optional.
    std::function<void(const QStringList&)> checkUsage{};
};

// The capabilities' tables as one, in their order; a command without a name
// or an operation, a name that starts like an option or a name taken twice
// is refused as a fault of the program.
std::vector<CliCommand> Cli_Command_Table(const std::vector<std::vector<CliCommand>>& capabilities);
// Every command, in the order --help lists them.
const std::vector<CliCommand>& Cli_Commands();
const CliCommand* Find_Cli_Command(const QString& name);

// The tournament log opened for a command that writes to it (OK false when
// it could not be opened, which has been reported).
class Cli_Tournament_Log {
public:
    explicit Cli_Tournament_Log(CliContext& c);
    LogInfo& Log() { return log_; }
    bool OK() const { return ok_; }
    // What the command wrote since the log was opened.
    QStringList Lines_Written() const;

private:
    MemoryLogView view_;
    LogInfo log_{view_};
    bool ok_ = true;
    int opened_ = 0;
};

// Writes the lines, time-stamped, to the tournament log as the window does
// after a command; false when the log could not be opened (which has been
// reported).
bool Write_Tournament_Log(CliContext& c, const QStringList& lines);

// The whole tool: parses the arguments (without the program name), runs the
// command and returns the exit code.
int Run_Cli(const QStringList& arguments, QTextStream& out, QTextStream& err, QTextStream& in);
