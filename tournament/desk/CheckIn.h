#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Tables/TableInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class LogInfo;
class TDM;
class TVantrelPlayerTable;

// Checking players in and out at the desk: what the director records when a
// player arrives, goes to lunch, comes back or leaves. The dialog and the
// command-line tool both check and change through these functions, so both
// give the same messages.

// The dialog's five choices, in its order.
enum class CheckInChoice : int { CheckedIn, GoneToLunch, ReturnedFromLunch, GoneForTheDay, GoneForGood };
inline constexpr int Check_In_Choice_Count = 5;

// "&Checked in", "Gone to &lunch", "&Returned from lunch", "Gone for the &day", "Gone for &good".
QString Check_In_Caption(CheckInChoice choice);
// The status the choice sets.
PlayerStatus Check_In_New_Status(CheckInChoice choice);
// Whether the choice makes sense for a player of that status.
bool Check_In_Allowed(CheckInChoice choice, PlayerStatus current);

// Which choices the tournament's registration offers: checking in needs some
// registration, and going for the day only means something when players
// register daily. The first choice selected is going to lunch when there is
// no registration, else checking in.
bool Check_In_Choice_Offered(CheckInChoice choice, RegistrationFrequency registration);
CheckInChoice First_Check_In_Choice(RegistrationFrequency registration);

// The player ID field takes at most 3 digits: 1 .. 999.
inline constexpr int Check_In_ID_Length = 3;
// The field's message: "Value must be at least 1", "Value must be at most
// 999", "There is no player with that ID"; "" with the player found. The
// text holds digits only (the field takes nothing else).
QString Check_In_Player_Message(const QString& text, const TVantrelPlayerTable& players,
                                std::optional<Record>& player);

struct CheckInOutcome {
    // The refusal; nothing was changed.
    QString message;
    // For the log once the transaction is committed: "Lee, Ann, (12). Here
    // Now", or "Lee, Ann, (12) was already checked in" when nothing changed.
    QString logLine;
    bool Ok() const { return message.isEmpty(); }
};

// Applies the choice to the player inside the caller's transaction, or
// refuses it: "Player's status is already Here Now", "Player's status is
// currently At Lunch, so this change does not make sense. ...", "Player is
// playing" (with managed match calling), or a choice the registration does
// not offer. The time stamp becomes `now` only when the status changes.
CheckInOutcome Check_In_Or_Out(Transaction& transaction, TVantrelPlayerTable& players, Record player,
                               CheckInChoice choice, RegistrationFrequency registration, bool manageMatchCalling,
                               const QDateTime& now = QDateTime::currentDateTime());

// What the new-day check did, for the log.
struct NewDayOutcome {
    bool newDay = false;         // the first start since the day's 05:00
    bool statusesReset = false;  // some player must check in again
    bool cardsCleared = false;   // cards of yesterday were forgotten
    // What rebuilding the cards out afterwards repaired or could not read.
    QStringList problems;
    // The check failed and changed nothing: the message to show.
    QString error;
};

// The new-day check, run once when the main window is first shown, as a
// command of its own transaction. On the first start of a tournament day
// after the first (the day begins at 05:00; times compare in whole seconds):
// with daily registration every player here, at lunch or gone for the day
// must check in again (status Not Here Today, stamped with that 05:00); with
// managed match calling nobody is playing any more, and, when cards are out,
// the outstanding cards of every drawn event are cleared and the cards out
// rebuilt. Then "App Start" becomes now. The log lines are written after the
// commit; a failure changes nothing and is returned in the outcome's error.
NewDayOutcome Check_If_New_Day(TDM& dm, LogInfo& log, const QDateTime& now = QDateTime::currentDateTime());
