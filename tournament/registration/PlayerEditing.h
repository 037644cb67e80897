#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Money.h"
#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/Record.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TClubTable;
class TDM;
class TTournamentTable;
class TVantrelPlayerTable;
struct TournamentTables;

// The registration desk's rules for one player, as the Players dialog and
// `vantrel-cli add-player` apply them: the checks of single fields and of
// Save, the event check list, copying a rating-list entry into the player,
// the fees, and the save that enters and scratches the player in one
// transaction. Nothing here opens a window: every refusal is returned as the
// message the caller shows.
//
// The player being edited is a player record (not yet stored for a new
// player); `original` is the stored record when the player exists. The
// events are the tournament's events the director has ticked for the player.
namespace PlayerEditing {

// The limits of the typed numbers: money in whole dollars, ratings in points.
inline constexpr int Max_Paid = 9999;
inline constexpr int Max_Adjustment = 9999; // either way; the amount owed too
inline constexpr int Min_Rating = 1, Max_Rating = 3500;
inline constexpr int Min_St_Dev = 1, Max_St_Dev = 999;
inline constexpr int Max_Unrated_St_Dev = 600;
inline constexpr int First_Birth_Year = 1900;

// ---- Single fields ---------------------------------------------------------

// The name regularised into `regularized`; "" when valid, else why not.
QString Check_Name(const QString& typed, QString& regularized);
QString Check_Email(const QString& typed);
// "Player not born yet" after the tournament's last day, "Player cannot be
// born before 1900" before that year; a null date passes.
QString Check_Birth(const QDate& birth, const TTournamentTable& tournament);
// Blank is 0; "Value must either be blank or be at least 1" and so on.
QString Check_Rating(int rating);
QString Check_St_Dev(int stDev);
QString Check_Unrated_Mean(int mean);
QString Check_Unrated_St_Dev(int stDev);
// Money typed in whole dollars, blank being 0: paid 0 .. 9999, adjustment and
// amount owed -9999 .. 9999. The amount goes into `amount` when valid.
QString Check_Paid(const QString& text, Money& amount);
QString Check_Signed_Amount(const QString& text, Money& amount);

// The player of the tournament (other than `self`) who holds the
// organization's ID, if any.
std::optional<Record> Holder_Of_Organization_ID(Organization org, qint64 id, int self,
                                                const TVantrelPlayerTable& players);
// In the organization's range (blank is 0 and passes), and not held by another
// player: "Player 7 already has that USATT ID".
QString Check_Organization_ID(Organization org, qint64 id, int self, const TVantrelPlayerTable& players);
// 1 .. 999 and not another player's (`self` is the player's stored ID, 0 for
// a new player).
QString Check_Tournament_ID(qint64 id, int self, const TVantrelPlayerTable& players);
// The ID may no longer change once the player has played in an event or the
// tournament has been submitted.
bool Tournament_ID_Read_Only(int self, const TournamentTables& tables);

// "New value(s) would make player ineligible for event(s) 1, 3, which player
// is already entered in", for the ticked events the edited values would make
// the player ineligible for (a doubles event with the partner the player is
// entered with); "" when there are none. `values` is how many values changed.
QString Check_Eligibility(const Record& edited, int self, const std::vector<Event_ID_Number>& ticked,
                          const TournamentTables& tables, int values = 1);

// The checks of Save, in order: the name, a deviation without a rating, the
// unrated prior set as a pair, the state or province for the USA and
// Canada, the postal code for the country.
QString Check_Save(const Record& edited, TDM& dm);

// ---- The event check list --------------------------------------------------

struct EventCheckItem {
    Event_ID_Number event{1};
    QString name;
    bool ticked = false;
    // 'D' doubles, 'X' ineligible, 'P' played, 'F' full, or a blank.
    QChar mark = u' ';
    // Whether the director may tick or untick it here.
    bool changeable = false;
};
// One item per event in event order. An entered event shows 'P' when its
// entry can no longer be scratched; an event the player is not in shows 'X'
// when the player is not eligible, else 'F' when full, else 'D' for doubles.
// Doubles are entered in the Doubles dialog: their ticks stay.
std::vector<EventCheckItem> Event_Check_List(const Record& edited, int self,
                                             const std::vector<Event_ID_Number>& ticked,
                                             const TournamentTables& tables);
// The events the player is entered in (through any squad), ascending.
std::vector<Event_ID_Number> Entered_Events(int self, const TournamentTables& tables);

// ---- Copying a rating-list entry -------------------------------------------

enum class CopyMode { Add, Overwrite, Merge };

// Copies the entry into the edited player: with Add the player is new.
// Refuses when one of the entry's organization IDs belongs to another
// player, or (overwrite and merge) when the copied gender, rating, deviation
// or birth date would make the player ineligible for a ticked event. Gives
// the refusal ("" when copied) and leaves `edited` alone when refused.
QString Copy_Rating_List_Entry(Record& edited, const Record& entry, CopyMode mode, int self,
                               const std::vector<Event_ID_Number>& ticked, TDM& dm);
// The name of a new player from the text searched for: every word capitalised.
QString New_Player_Name(const QString& searched);

// ---- Fees and membership ----------------------------------------------------

struct FeeView {
    Money total;
    Money owes; // computed with "Autocalc", else the player's
    // "Current", "Expired" or "".
    QString validity;
};
// The fees of the ticked events with the registration fee and the
// membership bought.
FeeView Compute_Fees(const Record& edited, const std::vector<Event_ID_Number>& ticked,
                     const TournamentTables& tables);
// When the membership bought is not allowed, sets it back to none and gives
// the information message ("" when allowed).
QString Check_Membership_Bought(Record& edited, const TTournamentTable& tournament);

// ---- Save ---------------------------------------------------------------------

struct SaveOutcome {
    // The log lines, to write once committed (empty when nothing needs
    // telling).
    QStringList lines;
    // Additions that went to a group that overflowed or is new.
    int overflowed = 0;
    // Whether the squads need refreshing after the commit.
    bool refreshSquads = false;
    // The player's tournament ID as saved.
    int id = 0;
};
// Inside the caller's transaction: carries a changed tournament ID into the
// Member table, writes the record (the status's time stamp only when the
// status changed; the draw clubs by the club rule, from `clubs`), scratches the player from unticked events, adds the
// player to newly ticked ones (placing the player on a drawn event's sheet),
// marks drawn sheets the change shows on, and recomputes the amount owed. A
// refused addition raises Registration_Exception with its message.
SaveOutcome Save_Player(Transaction& transaction, const Record& edited, const std::optional<Record>& original,
                        const std::vector<Event_ID_Number>& ticked, const TournamentTables& tables,
                        const TClubTable& clubs);
// After the commit: refreshes the player's squads when asked to.
void After_Commit(const SaveOutcome& outcome, const TournamentTables& tables);

} // namespace PlayerEditing

// An addition the event refused while saving ("Event 3 is full").
class Registration_Exception : public MyException {
public:
    using MyException::MyException;
};
