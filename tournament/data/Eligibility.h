#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Money.h"
#include "tournament/data/CardOutTable.h"
#include "tournament/data/Squads.h"

#include <QDate>
#include <QString>
#include <optional>
#include <type_traits>
#include <vector>

class LogInfo;

// ---- Scratching and deleting ---------------------------------------------------
// Squads are taken out of events without leaving a squad that is entered
// nowhere, or a sheet that names a vanished squad. Taking a squad out of a
// drawn event withdraws it from the sheet (the callers first ask whether the
// squad can be scratched: not once it has played). The squad data live
// outside the tournament's transactions; a rollback brings them back in line
// (the database module's clean-up).

// Deletes the squad's entry in the event; when the squad is then entered
// nowhere, deletes its member rows and its squad data too. Inside the
// caller's transaction.
void Delete_Squad_From_Event(Transaction& transaction, SquadNumber squad, Event_ID_Number event, const TournamentTables& tables);
// Delete_Squad_From_Event, then the event's own ScratchSquad (one entry
// fewer, and the event stored). Inside the caller's transaction.
// Gives the log lines of places decided by lot, to write once committed.
QStringList ScratchSquad(Transaction& transaction, SquadNumber squad, Event_ID_Number event,
                         const TournamentTables& tables);
// Delete_Squad_From_Event for every squad entered in the event. Inside the
// caller's transaction.
void Delete_Entries_In_Event(Transaction& transaction, Event_ID_Number event, const TournamentTables& tables);
// A command: deletes the event with all its entries, in a transaction of its
// own, and its cards from the card-out table. Gives the message that asks the
// director to throw its default cards away, or "" when it had none out.
QString Delete_Current_Event(Event_ID_Number event, const TournamentTables& tables, Card_Out_Table& cardOut);

// The questions a front end asks before a change that cannot be taken back,
// naming what goes with it; "" when nothing is lost and none is needed.
// Before a drawn event gets another draw status, which throws its sheet away:
// "Changing the draw status of event 1, Open Singles, throws away its draw
// sheet and its results. Cards out: 2 match cards and 1 default card. Change
// it?".
QString Undraw_Event_Question(const Record& event, const Card_Out_Table& cardOut);
// Before an event with entries, or drawn, is deleted.
QString Delete_Event_Question(const Record& event, const Card_Out_Table& cardOut);
// Before a player entered in some event is deleted; "" also when the player
// has played (Delete_Current_Player refuses then).
QString Delete_Player_Question(const Record& player, const TournamentTables& tables);

struct EntriesToScratch {
    std::vector<SquadNumber> squads; // every squad of the player, ascending
    bool allCanBeScratched = true;   // every entry of every one of them
};
// The player's squads, and whether every entry of each can be scratched (the
// event table's Squad_Can_Be_Scratched).
EntriesToScratch Make_List_Of_Entries_To_Scratch(Player_Tournament_ID_Number player,
                                                 const TournamentTables& tables);
// Takes the squad out of every event it is entered in (the event's
// ScratchSquad), then deletes its entries, member rows and squad data. Inside
// the caller's transaction.
// Gives the log lines of places decided by lot, to write once committed.
QStringList Delete_Squad_Completely(Transaction& transaction, SquadNumber squad, const TournamentTables& tables);
// Deletes the player with every squad the player belongs to, in one
// transaction, and then writes "<name and ID>. Deleted" to the log, and any
// places its withdrawal had decided by lot. Returns
// the message why the player cannot be deleted, or "" when it was done.
QString Delete_Current_Player(Player_Tournament_ID_Number player, const TournamentTables& tables,
                              LogInfo& log);
// "You cannot delete this player because he has played, ..." for the gender.
QString Cannot_Delete_Player_Message(PlayerGender gender);

// The player's squad that is entered in the event; none when the player is
// not entered.
std::optional<SquadNumber> Determine_If_In_Event(Player_Tournament_ID_Number player, Event_ID_Number event,
                                                 const TournamentTables& tables);
// In a doubles event the player is entered in with a partner: the partner's
// player record.
std::optional<Record> Check_For_Partner(Player_Tournament_ID_Number player, Event_ID_Number event,
                                        const TournamentTables& tables);
// The IDs of all events the player is entered in, through any squad, ascending.
std::vector<Event_ID_Number> Get_Events_Player_Is_In(Player_Tournament_ID_Number player,
                                                     const TournamentTables& tables);

// ---- Eligibility -----------------------------------------------------------------

// What the eligibility rules look at in a player.
struct PlayerAttributes {
    PlayerGender gender = PlayerGender::Male;
    QDate birth; // null when unknown
    int rating = 0;
    int stDev = 0;
};
PlayerAttributes Set_Up_Attributes(const Record& player);

// The tournament settings the rules depend on. The dialogs that change them
// check entered players against the values as typed.
struct EligibilitySettings {
    int unratedThreshold = 0;
    QDate juniorCutoff; // null: the start date
    QDate seniorCutoff; // null: the start date
    QDate startDate;
    bool operator==(const EligibilitySettings&) const = default;
};
EligibilitySettings Eligibility_Settings_Of(const TTournamentTable& tournament);

// An unrated player (effective rating 0) is admitted by an event without a
// limit, and by one with a limit only when unrated players may enter it. A
// rated player is admitted unless the limit is on and the rating reaches it.
bool RatingEligible(int rating, bool unratedsCanEnter, bool limitOn, int limit);
// Without a partner, true. With one, the pair's average rating and combined
// deviation give an effective rating, which must stay below half the event's
// team rating (integer division) when the team limit is on.
bool Team_Rating_Eligible(const PlayerAttributes& player, const std::optional<PlayerAttributes>& partner,
                          const Record& event, int unratedThreshold);
// Whether someone born on `birth` has reached `age` on `onDate` (false when
// either date is unknown). A 29 February birthday falls on 28 February in a
// year that is not a leap year.
bool IsAge(int age, const QDate& onDate, const QDate& birth);
// The date ages are taken on for an age limit: the junior cutoff for a limit
// of 27 or below, else the senior cutoff, either replaced by the start date
// when not set.
QDate Age_Cutoff_Date(int age, const EligibilitySettings& settings);
// Without an age limit, true. Otherwise a player without a birth date is not
// eligible; a junior limit A admits a player who has not reached A on the
// cutoff date, a senior limit A one who has.
bool AgeEligible(bool ageLimit, int age, const QDate& birth, const EligibilitySettings& settings);
// Raises Unknown_Event_Gender_Exception ("GenderEligible") for an event gender
// outside the enumeration.
bool GenderEligible(PlayerGender gender, bool hasPartner, Event_Gender_Type eventGender,
                    PlayerGender partner);
// Rating (the event's limit applies to each player alone), team rating, age and gender.
bool Eligible_For_Event(const PlayerAttributes& player, const std::optional<PlayerAttributes>& partner,
                        const Record& event, const EligibilitySettings& settings);
// The same, with the partner the player is entered with in the event, if any.
bool Player_Eligible_For_Event(Player_Tournament_ID_Number player, const PlayerAttributes& attributes,
                               const Record& event, const TournamentTables& tables);

// ---- Fees --------------------------------------------------------------------------


// The largest amount a total of fees or an amount owed may reach either way.
inline constexpr Money MaximumFeeTotal = Money::Whole(9999);
// The amount limited to -MaximumFeeTotal .. MaximumFeeTotal.
Money FeeCast(Money amount);

// Whether the player counts as a junior for the event's junior fee.
bool Junior_For_Fee(const Record& event, const PlayerAttributes& player, const EligibilitySettings& settings);
// The event's fee for the player: "Fee", lowered (never raised) to the unrated
// fee for a player who counts as unrated, else to the low-rated fee for an
// effective rating below the low-rated threshold; then to the junior fee for
// a junior.
Money Determine_Event_Fee(const Record& event, const PlayerAttributes& player,
                           const EligibilitySettings& settings);
// The sum of the fees of the events the player is entered in.
Money Calculate_Event_Fees(Player_Tournament_ID_Number player, const PlayerAttributes& attributes,
                            const TournamentTables& tables);

struct FeeTotals {
    Money totalFees;  // membership dues + registration fee + event fees
    Money amountOwes; // computed when "Autocalc" is on, else as stored
};
// The registration fee is charged once per player, whatever the registration
// frequency.
FeeTotals CalculateFees(const Record& player, const TournamentTables& tables);
// Keeps an "Autocalc" player's amount owed in step with the events entered,
// inside the caller's transaction; any other player (or an unknown ID) is
// left alone.
void Recalculate_Owes(Transaction& transaction, const TournamentTables& tables, int playerID);

// The dues of a membership bought at the tournament, and how they are shared.
// Values outside the enumeration raise Unknown_Membership_Exception.
Money MembershipDues(USATT_Membership membership);
Money USATT_Share_Of_Membership_Dues(USATT_Membership membership);
Money Club_Share_Of_Membership_Dues(USATT_Membership membership);

// The expiration is not set, or is before the date.
bool Needs_To_Buy_Membership(const QDate& onDate, const QDate& expiration);
// Why the membership cannot be bought, or "" when it can.
QString Check_Eligibility_For_Membership(USATT_Membership membership, const QDate& onDate,
                                         const QDate& expiration, const QDate& birth);
bool Ineligible_To_Buy_Membership(USATT_Membership membership, const QDate& onDate, const QDate& expiration,
                                  const QDate& birth);
// "I've set the USATT-membership-bought value(s) to None".
QString Membership_Bought_Set_To_None_Phrase(int count);
