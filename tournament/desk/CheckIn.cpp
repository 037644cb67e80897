/*
 * Implements the desk's check-in rules from a table of dialog choices, each row holding a caption,
 * the statuses it may follow and the status it sets. The caption, allowed and new-status queries
 * all index that table by the choice's number. Check_In_Player_Message turns a typed ID into a
 * found player record. Check_In_Or_Out checks a choice against the registration, the player's
 * current status and whether he is playing, then stamps and posts the new status inside the
 * caller's transaction. Check_If_New_Day runs in its own transaction: it decides from the last
 * 05:00 and the stored app start whether a day has begun, resets statuses and playing counts,
 * clears outstanding cards, records the new app start and commits, and only afterwards rebuilds
 * the cards out and writes the log.
 */
#include "tournament/desk/CheckIn.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/sheets/FieldChecks.h"

#include <array>
#include <initializer_list>

namespace {

// One row of the choice table: Check_In_Allowed searches allowedFrom linearly, and newStatus is
// what Check_In_Or_Out stamps on the player.
struct Transition {
    const char* caption;
    std::initializer_list<PlayerStatus> allowedFrom;
    PlayerStatus newStatus;
};

using S = PlayerStatus;
// The choices of the dialog: which statuses each makes sense for, and what it sets.
const std::array<Transition, Check_In_Choice_Count> Transitions{{
    {"&Checked in", {S::NeverHere, S::Not_Here_Today, S::HereNow}, S::HereNow},
    {"Gone to &lunch", {S::HereNow}, S::AtLunch},
    {"&Returned from lunch", {S::AtLunch}, S::HereNow},
    {"Gone for the &day", {S::HereNow, S::AtLunch}, S::Gone_For_The_Day},
    {"Gone for &good", {S::Not_Here_Today, S::HereNow, S::AtLunch, S::Gone_For_The_Day}, S::Gone_For_Good},
}};

// The table's row order must match the enum's order, so GoneForTheDay (3) reads row 3, "Gone for
// the &day"; at() raises std::out_of_range for a number outside 0 .. Check_In_Choice_Count - 1.
const Transition& Transition_Of(CheckInChoice choice) {
    return Transitions.at(std::size_t(choice));
}

// The whole seconds since the epoch: stored times carry no milliseconds, so
// a moment read back compares equal to the one written.
qint64 Whole_Seconds(const QDateTime& moment) {
    // For example, 05:00:00.900 and 05:00:00.000 both give the same count, because
    // toSecsSinceEpoch drops the milliseconds.
    return moment.toSecsSinceEpoch();
}

} // namespace

// The caption keeps its '&' mnemonic; Check_In_Or_Out strips it before quoting the caption in a
// message.
QString Check_In_Caption(CheckInChoice choice) {
    return QString::fromLatin1(Transition_Of(choice).caption);
}

PlayerStatus Check_In_New_Status(CheckInChoice choice) {
    return Transition_Of(choice).newStatus;
}

// For example, ReturnedFromLunch lists only AtLunch, so a player who is HereNow gets false.
bool Check_In_Allowed(CheckInChoice choice, PlayerStatus current) {
    for (PlayerStatus status : Transition_Of(choice).allowedFrom)
        if (status == current)
            return true;
    return false;
}

// Only two choices depend on registration. With NoRegistration, CheckedIn is not offered, which is
// why First_Check_In_Choice starts at GoneToLunch in that case.
bool Check_In_Choice_Offered(CheckInChoice choice, RegistrationFrequency registration) {
    switch (choice) {
    case CheckInChoice::CheckedIn:
        return registration != RegistrationFrequency::NoRegistration;
    case CheckInChoice::GoneForTheDay:
        return registration == RegistrationFrequency::DailyRegistration;
    default:
        return true;
    }
}

CheckInChoice First_Check_In_Choice(RegistrationFrequency registration) {
    return registration == RegistrationFrequency::NoRegistration ? CheckInChoice::GoneToLunch
                                                                 : CheckInChoice::CheckedIn;
}

QString Check_In_Player_Message(const QString& text, const TVantrelPlayerTable& players,
                                std::optional<Record>& player) {
    // Cleared first, so a refused or unknown ID never leaves an earlier player in the
    // out-parameter.
    player.reset();
    const QString message =
        Integer_Field_Message(text, Player_Tournament_ID_Number::First, Player_Tournament_ID_Number::Last);
    // The range message wins; the text is converted and looked up only when it is empty.
    if (!message.isEmpty())
        return message;
    Record found;
    if (!players.Find_By_ID(text.trimmed().toInt(), found))
        return QStringLiteral("There is no player with that ID");
    player = std::move(found);
    return {};
}

// The record is taken by value, so the status change is made on this copy and posted; the caller's
// record keeps its old status.
CheckInOutcome Check_In_Or_Out(Transaction& transaction, TVantrelPlayerTable& players, Record player,
                               CheckInChoice choice, RegistrationFrequency registration, bool manageMatchCalling,
                               const QDateTime& now) {
    CheckInOutcome outcome;
    // The message quotes the caption with '&' removed, e.g. "Gone for the day".
    if (!Check_In_Choice_Offered(choice, registration)) {
        outcome.message = QStringLiteral("\"%1\" is not offered when registration is %2")
                              .arg(Check_In_Caption(choice).remove(QLatin1Char('&')),
                                   Registration_Frequency_Word(registration));
        return outcome;
    }
    const PlayerStatus current = TVantrelPlayerTable::Status(player);
    const PlayerStatus next = Check_In_New_Status(choice);
    // Checking in a player who is already here is not a refusal: the outcome is Ok, carries a log
    // line and posts nothing, even though Check_In_Allowed would accept it.
    if (choice == CheckInChoice::CheckedIn && current == PlayerStatus::HereNow) {
        outcome.logLine = TVantrelPlayerTable::Name_And_ID(player) + QStringLiteral(" was already checked in");
        return outcome;
    }
    // The order decides the message. GoneToLunch for a player AtLunch reports "already At Lunch"
    // rather than "does not make sense", because the same-status test comes first.
    if (next == current)
        outcome.message = QStringLiteral("Player's status is already ") + Player_Status_Word(current);
    else if (!Check_In_Allowed(choice, current))
        outcome.message = QStringLiteral("Player's status is currently ") + Player_Status_Word(current) +
                          QStringLiteral(", so this change does not make ") +
                          QStringLiteral("sense. To set the status directly, you can use ::Players > Modify");
    else if (manageMatchCalling && TVantrelPlayerTable::Playing(player))
        outcome.message = QStringLiteral("Player is playing");
    // Any of the refusals returns before anything is stamped or posted.
    if (!outcome.Ok())
        return outcome;
    // The time stamp changes only here, after every check has passed.
    TVantrelPlayerTable::Set_Status_And_Time_Stamp(player, next, now);
    players.Post(transaction, player);
    // The caller writes this line once the transaction is committed.
    outcome.logLine = TVantrelPlayerTable::Name_And_ID(player) + QStringLiteral(". ") + Player_Status_Word(next);
    return outcome;
}

namespace {

// Only these three statuses are reset when a day begins; NeverHere, Not_Here_Today and
// Gone_For_Good stay as they are.
bool Reset_On_New_Day(PlayerStatus status) {
    return status == PlayerStatus::HereNow || status == PlayerStatus::AtLunch ||
           status == PlayerStatus::Gone_For_The_Day;
}

// Forgets the cards out of every drawn event, inside the transaction. A sheet
// that cannot be read is left as it is: rebuilding the cards out reports it.
void Clear_Outstanding_Cards_Of_All_Events(Transaction& transaction, TDM& dm) {
    const TournamentTables tables = dm.Tables();
    for (const Record& event : dm.Event.Set_Drawn_Range()) {
        try {
            DrawnEvent drawn(event);
            // The event is posted only when clearing changed its sheet.
            if (drawn.Clear_Outstanding_Cards(Event_Sheet_Context(event, tables)))
                drawn.Post(transaction, dm.Event);
        } catch (const Damaged_Sheet_Exception&) {
        }
    }
}

} // namespace

NewDayOutcome Check_If_New_Day(TDM& dm, LogInfo& log, const QDateTime& now) {
    NewDayOutcome outcome;
    try {
        // Everything up to Commit runs in this transaction, so a MyException discards all of it.
        Transaction transaction(dm.MainDatabase);
        const QDateTime fiveAM = LastFiveAM(now);
        const QDateTime appStart = dm.Tournament.AppStart();
        // Example: the app last started yesterday at 22:00 and now is 08:00, so the last 05:00 is
        // later and a day has begun; had it started today at 06:00, the 05:00 would be earlier and
        // nothing would reset. A missing app start counts as a new day once past the first day.
        outcome.newDay = dm.Tournament.Past_First_Day(now) &&
                         (!appStart.isValid() || Whole_Seconds(fiveAM) > Whole_Seconds(appStart));
        const bool managed = dm.Tournament.Manage_Match_Calling();
        if (outcome.newDay) {
            const bool daily = dm.Tournament.Registration() == RegistrationFrequency::DailyRegistration;
            // The changed flag makes sure each player is posted at most once, whether the status,
            // the playing count or both were reset.
            for (Record& player : dm.Player.Records()) {
                bool changed = false;
                if (daily && Reset_On_New_Day(TVantrelPlayerTable::Status(player))) {
                    // Stamped with the day's 05:00, not the current time.
                    TVantrelPlayerTable::Set_Status_And_Time_Stamp(player, PlayerStatus::Not_Here_Today, fiveAM);
                    outcome.statusesReset = changed = true;
                }
                if (managed && TVantrelPlayerTable::Playing(player)) {
                    TVantrelPlayerTable::SetMatchesPlaying(player, Match_Count_Number(0));
                    changed = true;
                }
                if (changed)
                    dm.Player.Post(transaction, player);
            }
            // The event sheets are touched only when some card is out.
            if (managed && !dm.CardOut.IsEmpty()) {
                Clear_Outstanding_Cards_Of_All_Events(transaction, dm);
                outcome.cardsCleared = true;
            }
        }
        // The app start is recorded even when no day has begun, so later starts on the same day
        // compare against this one.
        dm.Tournament.SetAppStart(now);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    } catch (const MyException& e) {
        // The rollback has brought the settings and the cards out back.
        NewDayOutcome failed;
        // A fresh outcome is returned so that flags set before the failure are not reported.
        failed.error = e.message();
        return failed;
    }
    // The cards out follow the sheets, which now hold none of yesterday's.
    if (outcome.cardsCleared)
        outcome.problems << Fill_Card_Out_Table(dm.Tables(), dm.CardOut);

    const bool playedNow = dm.Tournament.IsNow(now);
    const auto write = [&](const QString& line, bool skipLine = false) {
        log.Write_Time_Stamped(line, playedNow, skipLine, now);
    };
    // Nothing is logged unless a status or a card was actually reset, even on a new day.
    if (outcome.statusesReset || outcome.cardsCleared) {
        write(QStringLiteral("Ready for a new day"), true);
        if (outcome.statusesReset)
            write(QStringLiteral("All players must check in again today"));
        if (outcome.cardsCleared)
            write(QStringLiteral("Please discard any match or default cards for unplayed matches from yesterday"));
        for (const QString& problem : outcome.problems)
            write(problem);
        log.SkipLine();
    }
    return outcome;
}
