/*
 * Registers the Tournament menu and program menu commands with a CommandRegistry. Each command is
 * a lambda that holds its own copy of the CommandContext and calls a helper here. Each helper
 * builds a modal dialog over the context's data module, settings, log and main window, and blocks
 * in exec until that dialog closes. Create New and Select Printer write a time-stamped log line
 * only when their dialog is accepted. Statistics are computed under a busy cursor before their
 * dialog opens.
 */
#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Statistics.h"
#include "tournament/ui/AboutDialog.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/CreateNewDialog.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/NewTournament.h"
#include "tournament/ui/PrintTableNumbersDialog.h"
#include "tournament/ui/ProgressForm.h"
#include "tournament/ui/SelectPrinterDialog.h"
#include "tournament/ui/StatisticsDialog.h"
#include "tournament/ui/TournamentDialog.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

void Modify_Tournament(const CommandContext& c) {
    TTournamentDialog dialog(c.dm, c.window.Log(), c.settings, &c.window);
    dialog.exec();
}

void Display_Statistics(const CommandContext& c) {
    // The immediately invoked lambda scopes the busy cursor to the computation, so the cursor is
    // restored before the statistics dialog's exec begins.
    const TournamentStatistics statistics = [&c] {
        const Busy_Cursor busy;
        return Compute_Tournament_Statistics(c.dm.Tables());
    }();
    TStatisticsDialog dialog(statistics, &c.window);
    dialog.exec();
}

void Create_New(const CommandContext& c) {
    // An empty Program_File falls back to the path of the running executable.
    const QString program =
        c.window.Program_File().isEmpty() ? QCoreApplication::applicationFilePath() : c.window.Program_File();
    TCreateNewDialog dialog(program, c.window.Launcher_Folder(), &c.window);
    // Only an accepted dialog is logged. The text is built from the chosen tournament folder and
    // launcher file, and c.dm.Tournament.IsNow() is passed along with it.
    if (dialog.exec() == QDialog::Accepted)
        c.window.Log().Write_Time_Stamped(
            NewTournament::Launcher_Log_Text(dialog.Tournament_Folder(), dialog.Launcher_File()),
            c.dm.Tournament.IsNow());
}

void Select_Printer(const CommandContext& c) {
    TSelectPrinterForm dialog(c.settings, &c.window);
    // The choice is the user's, not the tournament's, but it decides where
    // cards and sheets go: the log says so.
    if (dialog.exec() == QDialog::Accepted)
        c.window.Log().Write_Time_Stamped(
            QStringLiteral("Printer set to ") + dialog.PrinterBox()->currentText(), c.dm.Tournament.IsNow());
}

void Print_Table_Numbers(const CommandContext& c) {
    // The runner lives on this stack frame and is handed to the dialog, so it lasts as long as the
    // dialog, which also ends with this function.
    TWindowJobRunner runner(&c.window);
    TPrintTableNumbersForm dialog(c.dm, c.settings, c.window.Log(), runner, &c.window);
    dialog.exec();
}

void Display_Version(const CommandContext& c) {
    TAboutDialog dialog(c.settings, &c.window);
    dialog.exec();
}

} // namespace

// Every lambda captures c by value, so the registered commands do not depend on the caller's
// context object staying alive.
void Register_Tournament_Commands(CommandRegistry& registry, const CommandContext& c) {
    const QString tournament = QStringLiteral("&Tournament");
    // Modify is the menu's default item and has T as its key.
    registry.Register({.menu = tournament,
                       .caption = QStringLiteral("&Modify"),
                       .key = QLatin1Char('T'),
                       .run = [c] { Modify_Tournament(c); },
                       .defaultItem = true});
    registry.Register(
        {.menu = tournament, .caption = QStringLiteral("Display &Statistics"), .run = [c] { Display_Statistics(c); }});
    registry.Register({.menu = tournament, .caption = QStringLiteral("&Create New"), .run = [c] { Create_New(c); }});
    registry.Register({.menu = tournament,
                       .caption = QStringLiteral("&Print Table Numbers"),
                       .run = [c] { Print_Table_Numbers(c); }});

    const QString program = QStringLiteral("&Vantrel");
    // Exit needs no dialog and closes the main window directly.
    registry.Register({.menu = program,
                       .caption = QStringLiteral("E&xit"),
                       .key = QLatin1Char('X'),
                       .run = [c] { c.window.close(); }});
    registry.Register({.menu = program,
                       .caption = QStringLiteral("Select &Printer"),
                       .key = QLatin1Char('Q'),
                       .run = [c] { Select_Printer(c); }});
    registry.Register(
        {.menu = program, .caption = QStringLiteral("Display &Version"), .run = [c] { Display_Version(c); }});
}
