/*
 * Registers the Matches menu's calling and desk commands and the Players menu's check-in command,
 * each with an availability test. Each command runs through a small helper that opens its dialog
 * or calls the matches code. The calling commands print cards through Window_Card_Printing, under
 * a progress runner whose window is the main window. The commands that enter or undo results set
 * recount.
 */
#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/Matches.h"
#include "tournament/ui/CallDialogs.h"
#include "tournament/ui/CheckInDialog.h"
#include "tournament/ui/DeskPrinting.h"
#include "tournament/ui/EnterResultDialog.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/MatchCallingDialog.h"
#include "tournament/ui/UndoOneDialog.h"

namespace {

// Draws the events due for automatic drawing, then calls up to `desired`
// matches (0: as many as the tables take), printing under the progress
// window.
void Call(const CommandContext& c, int desired) {
    // The runner lives for the whole call, because the printing function from Window_Card_Printing
    // keeps a reference to it.
    TWindowJobRunner runner(&c.window);
    Autodraw_And_Call(desired, c.dm, c.window.Log(), runner,
                      Window_Card_Printing(c.dm, c.window.Log(), c.settings, runner), QDateTime::currentDateTime());
}

// The call is made only when the dialog is accepted, with the count it returns; Cancel calls
// nothing.
void Call_Some(const CommandContext& c) {
    TCallSomeDialog dialog(&c.window);
    if (dialog.exec() == QDialog::Accepted)
        Call(c, dialog.Count());
}

// The runner is made before the dialog, so it is destroyed after it; the dialog's printing
// function holds a reference to the runner.
void Call_One(const CommandContext& c) {
    TWindowJobRunner runner(&c.window);
    TCallOneDialog dialog(c.dm, c.window.Log(), Window_Card_Printing(c.dm, c.window.Log(), c.settings, runner), &c.window);
    dialog.exec();
}

void Call_Stages(const CommandContext& c) {
    TCallStagesDialog dialog(c.dm, &c.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TWindowJobRunner runner(&c.window);
    CallStages(c.dm, c.window.Log(), Window_Card_Printing(c.dm, c.window.Log(), c.settings, runner),
               dialog.Chosen(), QDateTime::currentDateTime());
}

void Check_In_Or_Out(const CommandContext& c) {
    TCheckInDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

void Enter_Result(const CommandContext& c) {
    TEnterResultDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

void Undo_One(const CommandContext& c) {
    TUndoOneDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

// Opens no dialog: the listing goes to the window's log, with the current time.
void List_Playing(const CommandContext& c) {
    List_Matches_Playing(c.dm.Tables(), c.dm.CardOut, c.window.Log(), QDateTime::currentDateTime());
}

void Modify_Calling(const CommandContext& c) {
    TMatchCallingDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

} // namespace

void Register_Desk_Commands(CommandRegistry& registry, const CommandContext& c) {
    // The predicates copy the context, which holds references, so each test reads the current
    // tournament whenever the registry asks.
    const auto someEventDrawn = [c] { return c.dm.Event.AnyDrawn(); };
    const auto someEvent = [c] { return !c.dm.Event.IsEmpty(); };
    const auto someEventUnfinished = [c] { return c.dm.Event.Any_Drawn_But_Not_Finished(); };
    // A call changes what is playing, not what remains: no recount.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("&Call"),
                       .key = QLatin1Char('C'),
                       .available = someEvent,
                       .run = [c] { Call(c, 0); }});
    // "=" is "+" without the shift key.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("Enter &Result"),
                       .key = QLatin1Char('R'),
                       .moreKeys = QStringLiteral("+="),
                       .hint = QStringLiteral("<R>, <+>"),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Enter_Result(c); },
                       .defaultItem = true});
    // Call One needs an event that is drawn and not finished, which is stricter than Call's need
    // for any event.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("Call &One"),
                       .key = QLatin1Char('O'),
                       .available = someEventUnfinished,
                       .run = [c] { Call_One(c); }});
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("Call Sta&ges"),
                       .key = QLatin1Char('G'),
                       .available =
                           [c] {
                               // Stages can be called when some drawn event is unfinished and
                               // either the tournament does not manage match calling or some event
                               // still has stages not searched.
                               return c.dm.Event.Any_Drawn_But_Not_Finished() &&
                                      (!c.dm.Tournament.Manage_Match_Calling() || c.dm.Event.Any_Stages_Not_Searched());
                           },
                       .run = [c] { Call_Stages(c); }});
    // Call Some asks for a count, so it is available only when the tournament manages match
    // calling.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("Call &Some"),
                       .key = QLatin1Char('S'),
                       .available = [c] { return !c.dm.Event.IsEmpty() && c.dm.Tournament.Manage_Match_Calling(); },
                       .run = [c] { Call_Some(c); }});
    // Undo One sets recount, like Enter Result and unlike the calling commands.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("&Undo One"),
                       .key = QLatin1Char('U'),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Undo_One(c); }});
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("List Pla&ying"),
                       .key = QLatin1Char('Y'),
                       .available = someEventDrawn,
                       .run = [c] { List_Playing(c); }});
    // Modify Calling has no key and no availability test.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("&Modify Calling"),
                       .run = [c] { Modify_Calling(c); }});
    // Check In or Out needs at least one player, not an event.
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("Chec&k In or Out"),
                       .key = QLatin1Char('K'),
                       .available = [c] { return !c.dm.Player.IsEmpty(); },
                       .run = [c] { Check_In_Or_Out(c); }});
}
