/*
 * Builds the tool's command table from the capabilities' tables, writes the help and usage texts,
 * and runs the whole tool. Run_Cli reads options only up to the command word, then takes a folder,
 * the command and its arguments. It checks the argument count and usage before the tournament is
 * opened, reseeds the random numbers and starts the tournament. It writes start-up lines to the
 * log and then runs the command, turning its exceptions into exit codes. While Run_Cli runs,
 * StreamMessageSink sends messages to out or err.
 */
#include "cli/CliCommands.h"

#include "cli/CommandTables.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "Common/Core/UniformLaw.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "Common/Core/SettingsStore.h"

namespace {

QString Usage_Text() {
    QString text = QStringLiteral("Usage: vantrel-cli [--seed N] [FOLDER|appdata] COMMAND [ARGUMENTS]\n"
                                  "       vantrel-cli --help | --version\n\n"
                                  "FOLDER is the tournament folder (the current directory when left out);\n"
                                  "\"appdata\" is the per-user data folder. A new tournament is created in an\n"
                                  "empty folder. --seed (or the environment variable VANTREL_SEED) fixes the\n"
                                  "seed of the random numbers, so that a draw can be repeated.\n\nCommands:\n");
    for (const CliCommand& c : Cli_Commands()) {
        const QString head = c.name + (c.arguments.isEmpty() ? QString() : QLatin1Char(' ') + c.arguments);
        // A long head puts its summary on a line of its own, under the others.
        constexpr int Column = 24;
        // With a column of 24, a head of 20 characters is padded to 24 with its summary on the
        // same line, while a head of 30 puts its summary on the next line, indented 24 spaces.
        if (head.size() < Column)
            text += QStringLiteral("  %1%2\n").arg(head.leftJustified(Column), c.summary);
        else
            text += QStringLiteral("  %1\n  %2%3\n").arg(head, QString(Column, QLatin1Char(' ')), c.summary);
    }
    return text;
}

QString Usage_Line(const CliCommand& command) {
    return QStringLiteral("Usage: vantrel-cli [FOLDER|appdata] %1%2\n")
        .arg(command.name, command.arguments.isEmpty() ? QString() : QLatin1Char(' ') + command.arguments);
}

} // namespace

// Each command is compared with every command accepted before it, so a duplicate is caught even
// when the two come from different capabilities.
std::vector<CliCommand> Cli_Command_Table(const std::vector<std::vector<CliCommand>>& capabilities) {
    std::vector<CliCommand> all;
    for (const auto& commands : capabilities)
        for (const CliCommand& command : commands) {
            // A name the dispatch would take for an option or find twice is a
            // fault of the program.
            if (command.name.isEmpty() || command.name.startsWith(QLatin1Char('-')) || !command.run)
                VANTREL_FAIL(QStringLiteral("Command-line command \"%1\" is not well formed").arg(command.name));
            for (const CliCommand& other : all)
                if (other.name == command.name)
                    VANTREL_FAIL(QStringLiteral("Command-line command \"%1\" is registered twice").arg(command.name));
            all.push_back(command);
        }
    return all;
}

const std::vector<CliCommand>& Cli_Commands() {
    // The table is built on the first call only, so a malformed command shows up the first time
    // any command is looked up.
    static const std::vector<CliCommand> commands =
        Cli_Command_Table({Tournament_Commands(), Player_Event_File_Commands(), List_Import_Commands(),
                           Player_Commands(), Entry_Commands(), Event_Commands(), Draw_Commands(), Sheet_Commands(),
                           Sheet_Print_Commands(),
                           Desk_Commands(), Call_Commands(), Result_Commands()});
    return commands;
}

// opened_ is read after SetUp, so lines written while the log is set up are not returned by
// Lines_Written.
Cli_Tournament_Log::Cli_Tournament_Log(CliContext& c) {
    log_.SetUp(c.dm.Folder(), ok_);
    opened_ = view_.Line_Count();
}

QStringList Cli_Tournament_Log::Lines_Written() const {
    QStringList lines;
    for (int i = opened_; i < view_.Line_Count(); ++i)
        lines << view_.Line(i);
    return lines;
}

bool Write_Tournament_Log(CliContext& c, const QStringList& lines) {
    Cli_Tournament_Log log(c);
    if (log.OK())
        for (const QString& line : lines)
            log.Log().Write_Time_Stamped(line, c.dm.Tournament.IsNow());
    // The result is still false when opening failed, even though no lines were written.
    return log.OK();
}

namespace {

// The tool's messages go to its own streams, errors to `err` and the rest to
// `out`, for as long as a run lasts: the program's streams, or a test's.
class StreamMessageSink final : public MessageSink {
public:
    // The constructor installs this sink and keeps the one it replaced, and the destructor puts
    // that one back, so sinks can nest. Copying is deleted so the old sink is never restored
    // twice.
    StreamMessageSink(QTextStream& out, QTextStream& err)
        : out_(out), err_(err), previous_(Install_Message_Sink(this)) {}
    ~StreamMessageSink() override { Install_Message_Sink(previous_); }
    StreamMessageSink(const StreamMessageSink&) = delete;
    StreamMessageSink& operator=(const StreamMessageSink&) = delete;

    // Each message is flushed at once, so out and err keep the order in which messages were shown.
    void Show(const QString& text, MessageKind kind, bool) override {
        QTextStream& stream = kind == MessageKind::Error ? err_ : out_;
        stream << text << '\n';
        stream.flush();
    }

private:
    QTextStream& out_;
    QTextStream& err_;
    MessageSink* previous_;
};

} // namespace

const CliCommand* Find_Cli_Command(const QString& name) {
    for (const CliCommand& c : Cli_Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// After the command word, every argument, even "--help" or "--pdf", belongs to the command: in
// "FOLDER call --pdf x.pdf", FOLDER and call are positional, and "--pdf" and "x.pdf" go to call.
int Run_Cli(const QStringList& arguments, QTextStream& out, QTextStream& err, QTextStream& in) {
    const StreamMessageSink messages(out, err);
    QStringList positional;
    bool afterCommand = false;  // what follows the command word is the command's own
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (afterCommand) {
            positional.append(a);
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << Usage_Text();
            return Cli_Success;
        }
        if (a == QLatin1String("--version")) {
            out << Vantrel::ProductName() << ' ' << Vantrel::VersionText() << '\n';
            return Cli_Success;
        }
        if (a == QLatin1String("--seed")) {
            if (i + 1 >= arguments.size()) {
                err << "--seed needs a number.\n" << Usage_Text();
                return Cli_Usage_Error;
            }
            // The seed text is only placed in the environment here, and Reseed checks it later.
            qputenv(UniformLaw::Seed_Variable, arguments[++i].toUtf8());
            continue;
        }
        if (a.startsWith(QLatin1String("--"))) {
            err << "Unknown option " << a << ".\n" << Usage_Text();
            return Cli_Usage_Error;
        }
        positional.append(a);
        afterCommand = Find_Cli_Command(a) != nullptr;
    }
    if (positional.isEmpty()) {
        err << Usage_Text();
        return Cli_Usage_Error;
    }
    // The folder comes first unless the first word is a command.
    QStringList folderArguments;
    // A first word that is not a command is taken as the folder only when another word follows it,
    // so "myfolder" alone is reported as an unknown command.
    if (!Find_Cli_Command(positional.first()) && positional.size() >= 2)
        folderArguments.append(positional.takeFirst());
    const CliCommand* command = Find_Cli_Command(positional.first());
    if (!command) {
        err << "Unknown command " << positional.first() << ".\n" << Usage_Text();
        return Cli_Usage_Error;
    }
    const QStringList commandArguments = positional.mid(1);
    if (commandArguments.size() < command->minArguments || commandArguments.size() > command->maxArguments) {
        err << "Wrong number of arguments for " << command->name << ".\n" << Usage_Line(*command);
        return Cli_Usage_Error;
    }
    // Wrong usage is told before the tournament is opened, or created in an
    // empty folder.
    if (command->checkUsage) {
        try {
            command->checkUsage(commandArguments);
        } catch (const Cli_Usage_Exception& usage) {
            err << usage.text << '\n' << Usage_Line(*command);
            return Cli_Usage_Error;
        }
    }

    // Seeded from the environment and --seed as they are now, also when an
    // earlier run in the same process (a test) seeded it.
    const QString seedError = UniformLaw::Reseed();
    if (!seedError.isEmpty()) {
        HandleError(seedError);
        return Cli_Program_Error;
    }

    TIM settings;
    TDM dm(settings);
    const QString startError = dm.Start(folderArguments, {});
    // Notices are shown after the start and again after the command, so ones added while the
    // command runs are also reported.
    const auto showNotices = [&dm] {
        for (const QString& notice : dm.Take_Notices())
            HandleError(notice);
    };
    showNotices();
    if (!startError.isEmpty()) {
        HandleError(startError);
        return Cli_Program_Error;
    }
    // The log is opened only when one of these three lines has something to write.
    if (dm.Created_New_Tournament || UniformLaw::Seed_Is_Fixed() || !dm.Card_Out_Report.isEmpty()) {
        MemoryLogView view;
        LogInfo log(view);
        bool ok = true;
        log.SetUp(dm.Folder(), ok);
        // A tournament this command created begins its log by saying so.
        if (ok && dm.Created_New_Tournament)
            log.Write_Time_Stamped(New_Tournament_Log_Text(dm.Folder()), dm.Tournament.IsNow());
        for (const QString& line : ok ? dm.Card_Out_Report : QStringList())
            log.Write_Time_Stamped(line, dm.Tournament.IsNow());
        if (ok && UniformLaw::Seed_Is_Fixed())
            log.Write_Time_Stamped(QStringLiteral("Random numbers seeded with %1").arg(UniformLaw::Seed()),
                                   dm.Tournament.IsNow());
    }
    CliContext context{dm, settings, out, in, err};
    int code = Cli_Success;
    try {
        // A usage exception from the command returns at once, before the second round of notices
        // and before Do_Normal_Shutdown is set.
        code = command->run(context, commandArguments);
    } catch (const Cli_Usage_Exception& usage) {
        err << usage.text << '\n' << Usage_Line(*command);
        return Cli_Usage_Error;
    } catch (const MyException& e) {
        // The program's own error (a damaged value read, a failed write): a
        // message and exit 1, never a crash report.
        HandleError(e.message());
        code = Cli_Program_Error;
    }
    showNotices();
    out.flush();
    dm.Do_Normal_Shutdown = true;
    return code;
}
