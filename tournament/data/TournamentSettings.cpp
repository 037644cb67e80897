/*
 * Reads the tournament's own settings into a plain value struct, checks edited values, and stores
 * them. Check_All runs the single-field checks first, then the player-eligibility scan (only when
 * a setting that eligibility depends on changed), then the save rules, and returns the first
 * message it finds. Save calls Check_All and stops on any message; otherwise it writes everything
 * in one transaction and reports side effects afterwards. The save rules are kept as a list of
 * functions so that, in Those_That_Held mode, a rule the stored settings already fail can be
 * passed over. Every check returns an empty string when the value passes.
 */
#include "tournament/data/TournamentSettings.h"

#include "Common/Core/TerritoryLists.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>

// Copies each edited setting out of the table's in-memory record, not from the database. Save
// compares this snapshot with the new values to decide whether anything changed, and Check_All
// runs the save rules on it. Fields of the table that are not read here, such as SMTP, proxy and
// scheduling, take no part in either.
TournamentSettingsValues Tournament_Settings_Of(const TTournamentTable& t) {
    TournamentSettingsValues v;
    v.name = t.TName();
    v.startDate = t.StartDate();
    v.days = t.Days();
    v.club = t.Club();
    v.state = t.State();
    v.province = t.Province();
    v.country = t.Country();
    v.registration = t.Registration();
    v.registrationFee = t.RegistrationFee();
    v.juniorCutoff = t.JuniorCutoff();
    v.seniorCutoff = t.SeniorCutoff();
    v.unratedsAdvance = t.UnratedsAdvance();
    v.unratedThreshold = t.UnratedThreshold();
    v.unratedMean = t.UnratedMean();
    v.unratedStDev = t.UnratedStDev();
    v.directorID = t.DirectorID();
    v.directorPassword = t.DirectorPassword();
    v.sport = t.Sport();
    v.listFolder = t.List_Database_Folder();
    return v;
}

namespace TournamentSettings {

namespace {

// Appends "s" for every count other than 1, so 0 and 2 both give the plural, e.g. "Players".
QString Plural(int count, const QString& word) { return count == 1 ? word : word + QLatin1Char('s'); }

// A list of distinct items in the order first seen.
void Add_Once(QStringList& list, const QString& item) {
    // Keeps the player and event lists of Check_Eligibility free of repeats, so that their sizes
    // count distinct players and events when the message picks singular or plural.
    if (!list.contains(item))
        list.append(item);
}

// The checks of Save, each on its own so that the settings command can pass
// over those that the stored settings fail already.
using SaveRule = std::function<QString(const TournamentSettingsValues&)>;

// Built once on first use as a function-local static and shared by Check_Save and Check_All. Both
// walk the rules in this order and stop at the first message, so this order decides which problem
// the director hears of first.
const std::vector<SaveRule>& Save_Rules() {
    static const std::vector<SaveRule> rules{
        [](const TournamentSettingsValues& v) {
            // A name made only of spaces counts as missing.
            return v.name.trimmed().isEmpty() ? QStringLiteral("Please set the tournament's name") : QString();
        },
        [](const TournamentSettingsValues& v) {
            return v.startDate.isValid() ? QString() : QStringLiteral("Please set the start date");
        },
        [](const TournamentSettingsValues& v) {
            // Only the pair of a password with no ID fails; an ID with no password passes.
            return !v.directorPassword.isEmpty() && v.directorID == 0
                       ? QStringLiteral("Please set your Korvalis director ID (or clear your password)")
                       : QString();
        },
        [](const TournamentSettingsValues& v) {
            // 0 stands for blank, and the two blank tests must agree. Mean 1500 with deviation 0
            // fails; both 0, or both set, passes.
            return (v.unratedMean == 0) != (v.unratedStDev == 0)
                       ? QStringLiteral("The unrated mean and unrated standard deviation must either both be "
                                        "blank or both be set")
                       : QString();
        },
        [](const TournamentSettingsValues& v) {
            // The country codes are compared exactly. For both USA and CAN it is the state field
            // that must be filled in, after trimming.
            if (v.country == QLatin1String("USA") && v.state.trimmed().isEmpty())
                return QStringLiteral("Please set the USA state");
            if (v.country == QLatin1String("CAN") && v.state.trimmed().isEmpty())
                return QStringLiteral("Please set the Canada province");
            return QString();
        },
    };
    return rules;
}

// The checks of single fields, in the order of the dialog.
QString Check_Fields(const TournamentSettingsValues& v) {
    // Every message in the list is computed before the loop starts, and the first non-empty one is
    // returned, so the list order is the reporting order. Days must be 1 to 3 and the sport 1 to
    // 4, and neither may be blank.
    for (const QString& message :
         {v.name.size() > Max_Name_Length ? QStringLiteral("Value must be at most %1 characters").arg(Max_Name_Length)
                                          : QString(),
          Check_Date_Year(v.startDate),
          Check_Range(v.days, 1, 3, false),
          v.province.size() > Max_Province_Length
              ? QStringLiteral("Value must be at most %1 characters").arg(Max_Province_Length)
              : QString(),
          Check_Registration_Fee(v.registrationFee),
          Check_Date_Year(v.juniorCutoff),
          Check_Date_Year(v.seniorCutoff),
          Check_Unrated_Threshold(v.unratedThreshold),
          Check_Unrated_Mean(v.unratedMean),
          Check_Unrated_St_Dev(v.unratedStDev),
          Check_Director_ID(v.directorID),
          v.directorPassword.size() > Max_Password_Length
              ? QStringLiteral("Value must be at most %1 characters").arg(Max_Password_Length)
              : QString(),
          Check_Range(v.sport, 1, 4, false),
          Check_List_Folder(v.listFolder)})
        if (!message.isEmpty())
            return message;
    // Runs only once every field above passes. Here the state is not trimmed, so a state of only
    // spaces counts as set and is refused outside the USA and Canada.
    if (!Is_USA_Or_Canada(v.country) && !v.state.isEmpty())
        return QStringLiteral("The state must be blank outside the USA and Canada");
    return {};
}

// Drops every membership bought that its player may no longer buy on the new
// start date. The message that reports them, or "".
QString Drop_Memberships_No_Longer_Allowed(Transaction& transaction, const QDate& startDate,
                                           TVantrelPlayerTable& players) {
    // Collected in By_ID order, which is the order the message lists them in.
    QStringList ids;
    // Each record is taken by value, changed, and posted back, so players.Post is what stores the
    // change.
    for (Record player : players.Records(TVantrelPlayerTable::Fields().By_ID)) {
        // Players who bought no membership are skipped. For the others,
        // Ineligible_To_Buy_Membership decides from the kind bought, the new start date, the
        // expiration and the birth date.
        const USATT_Membership bought = TVantrelPlayerTable::MembershipBought(player);
        if (bought == USATT_Membership::NoMembership ||
            !Ineligible_To_Buy_Membership(bought, startDate, TVantrelPlayerTable::Expiration(player),
                                          TVantrelPlayerTable::Birth(player)))
            continue;
        // Posted inside the caller's transaction, so the drop is stored only when Save commits.
        TVantrelPlayerTable::SetMembershipBought(player, USATT_Membership::NoMembership);
        players.Post(transaction, player);
        ids.append(QString::number(int(TVantrelPlayerTable::ID(player))));
    }
    if (ids.isEmpty())
        return {};
    // With ids 4 and 9: "Players 4, 9 bought memberships that they are no longer eligible for. "
    // followed by the phrase for 2. With only 4: "Player 4 bought a membership that ...".
    const int n = int(ids.size());
    return Plural(n, QStringLiteral("Player")) + QLatin1Char(' ') + ids.join(QStringLiteral(", ")) +
           QStringLiteral(" bought ") + (n == 1 ? QStringLiteral("a ") : QString()) +
           Plural(n, QStringLiteral("membership")) + QStringLiteral(" that they are no longer eligible for. ") +
           Membership_Bought_Set_To_None_Phrase(n);
}

// Does the reverse of Tournament_Settings_Of, wrapping the plain ints in the field types. It
// changes only the in-memory record, so a Post must follow. SetDirectorPassword scrambles the
// password and throws Field_Value_Exception when it is longer than the scrambler allows.
void Write_Values(const TournamentSettingsValues& v, TTournamentTable& t) {
    t.SetTName(v.name);
    t.SetStartDate(v.startDate);
    t.SetDays(DayNumber(v.days));
    t.SetClub(Ext_Club_ID_Number(v.club));
    t.SetLocation(v.state, v.province, v.country);
    t.SetRegistration(v.registration);
    t.SetRegistrationFee(v.registrationFee);
    t.SetJuniorCutoff(v.juniorCutoff);
    t.SetSeniorCutoff(v.seniorCutoff);
    t.SetUnratedsAdvance(v.unratedsAdvance);
    t.SetUnratedThreshold(Ext_St_Dev_Number(v.unratedThreshold));
    t.SetUnratedMean(ExtRatingNumber(v.unratedMean));
    t.SetUnratedStDev(Ext_St_Dev_Number(v.unratedStDev));
    t.SetDirectorID(Ext_Director_ID_Number(v.directorID));
    t.SetDirectorPassword(v.directorPassword);
    t.SetSport(SportNumber(v.sport));
    t.Set_List_Database_Folder(v.listFolder);
}

} // namespace

// With blankAllowed, 0 returns at once. Otherwise: value 1000 with range 1..999 and blank allowed
// gives "Value must either be blank or be at most 999"; value 0 with low 1 and no blank gives
// "Value must be at least 1".
QString Check_Range(qint64 value, qint64 low, qint64 high, bool blankAllowed) {
    if (blankAllowed && value == 0)
        return {};
    const QString lead = blankAllowed ? QStringLiteral("Value must either be blank or be ") : QStringLiteral("Value must be ");
    if (value < low)
        return lead + QStringLiteral("at least ") + QString::number(low);
    if (value > high)
        return lead + QStringLiteral("at most ") + QString::number(high);
    return {};
}

// value is set to 0 first, so it holds 0 after every failure. Blank text is checked as 0. " 42 "
// reads as 42. "4.2", or a number too large for qint64, makes toLongLong report failure and gives
// the integer message.
QString Check_Number_Text(const QString& text, qint64 low, qint64 high, bool blankAllowed, qint64& value) {
    const QString trimmed = text.trimmed();
    value = 0;
    if (trimmed.isEmpty())
        return Check_Range(0, low, high, blankAllowed);
    bool ok = false;
    value = trimmed.toLongLong(&ok);
    if (!ok) {
        value = 0;
        return QStringLiteral("Value must be an integer");
    }
    return Check_Range(value, low, high, blankAllowed);
}

QString Check_Registration_Fee(Money fee) {
    if (fee < Money())
        return QStringLiteral("Value must be at least 0");
    if (fee > Money::Whole(Max_Registration_Fee))
        return QStringLiteral("Value must be at most %1").arg(Max_Registration_Fee);
    return {};
}
QString Check_Unrated_Threshold(int threshold) {
    return Check_Range(threshold, Min_Unrated_Threshold, Max_Unrated_Threshold, true);
}
QString Check_Unrated_Mean(int mean) { return Check_Range(mean, Min_Unrated_Mean, Max_Unrated_Mean, true); }
QString Check_Unrated_St_Dev(int stDev) { return Check_Range(stDev, Min_Unrated_St_Dev, Max_Unrated_St_Dev, true); }
QString Check_Director_ID(qint64 id) { return Check_Range(id, Min_Director_ID, Max_Director_ID, true); }

// A null date passes here because Save's own rule asks for the start date. A year of 1899 or 2156
// fails.
QString Check_Date_Year(const QDate& date) {
    if (!date.isValid() || (date.year() >= First_Year && date.year() <= Last_Year))
        return {};
    return QStringLiteral("Date must be between the years ") + QString::number(First_Year) + QStringLiteral(" to ") +
           QString::number(Last_Year) + QStringLiteral(" inclusive");
}

// A relative path is made absolute against the current working directory. An existing path passes
// only if it is a directory. Otherwise the loop walks up parents: for /a/b/c where only /a exists,
// it goes /a/b/c, /a/b, /a, and /a must be a writable directory.
QString Check_List_Folder(const QString& folder) {
    const QString text = folder.trimmed();
    if (text.isEmpty())
        return {};
    const QString refused = QStringLiteral("Please choose a folder that exists or one that I can create");
    QFileInfo info(QDir::cleanPath(QFileInfo(text).absoluteFilePath()));
    if (info.exists())
        return info.isDir() ? QString() : refused;
    // The nearest folder on the way that exists must take a new folder.
    QString path = info.absoluteFilePath();
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        // At the root a path is its own parent; reaching it without finding an existing folder
        // ends the loop with a refusal.
        if (parent == path)
            return refused;
        path = parent;
    }
    const QFileInfo existing(path);
    return existing.isDir() && existing.isWritable() ? QString() : refused;
}

// Only these four settings change who may stay entered. Check_All compares them with the stored
// ones to decide whether the player scan is needed.
EligibilitySettings Eligibility_Settings_Of(const TournamentSettingsValues& values) {
    EligibilitySettings settings;
    settings.unratedThreshold = values.unratedThreshold;
    settings.juniorCutoff = values.juniorCutoff;
    settings.seniorCutoff = values.seniorCutoff;
    settings.startDate = values.startDate;
    return settings;
}

QString Check_Eligibility(const EligibilitySettings& settings, const TournamentTables& tables) {
    // Without a start date ages cannot be taken; Save asks for the date.
    if (!settings.startDate.isValid())
        return {};
    QStringList failures;
    QStringList players;
    QStringList events;
    // Looks each member up by ID through the By_ID key, so a player who is in two squads is read
    // twice.
    const auto attributesOf = [&](int id) {
        return Set_Up_Attributes(tables.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {id}, QStringLiteral("ID")));
    };
    for (const Record& event : tables.Event.Records(TVantrelEventTable::Fields().By_ID)) {
        // Events with no entries are skipped without reading their squads.
        if (TVantrelEventTable::Entries(event) == 0)
            continue;
        const int eventID = TVantrelEventTable::ID(event);
        for (SquadNumber squad : tables.Entry.Squads_In_Event(Event_ID_Number(eventID))) {
            const Team_Member_List team = tables.Member.Team_Of(squad);
            // Slot 0 means empty, so for a single player the second member is 0 and only the first
            // is checked.
            const int first = team[MemberNumber(1)];
            const int second = team[MemberNumber(2)];
            std::optional<PlayerAttributes> firstAttributes;
            for (int member : {first, second}) {
                if (member == 0)
                    continue;
                const PlayerAttributes player = attributesOf(member);
                // The effective rating comes from the new threshold, so a changed threshold can
                // move a player between rated and unrated.
                const int effective = EffectiveRating(player.rating, player.stDev, settings.unratedThreshold);
                bool eligible = RatingEligible(effective, TVantrelEventTable::Unrateds_Can_Enter(event),
                                               TVantrelEventTable::RatingLimit(event),
                                               TVantrelEventTable::Rating(event)) &&
                                AgeEligible(TVantrelEventTable::AgeLimit(event),
                                            TVantrelEventTable::Age(event), player.birth, settings);
                // The team's rating is the second member's concern, once.
                if (member == second && firstAttributes)
                    eligible = eligible && Team_Rating_Eligible(player, firstAttributes, event, settings.unratedThreshold);
                // Set after the first member's own check, so it is ready by the time the second
                // member is handled. When the first slot is empty, the team check is never run.
                if (member == first)
                    firstAttributes = player;
                if (!eligible) {
                    // An entry such as "7 in 3" is player 7 in event 3. A player who fails in two
                    // events appears twice here but once in players.
                    failures.append(QStringLiteral("%1 in %2").arg(member).arg(eventID));
                    Add_Once(players, QString::number(member));
                    Add_Once(events, QString::number(eventID));
                }
            }
        }
    }
    if (failures.isEmpty())
        return {};
    // E.g. "New value would make the following player ineligible for the specified events: 7 in 3,
    // 7 in 5".
    return QStringLiteral("New value would make the following ") + Plural(int(players.size()), QStringLiteral("player")) +
           QStringLiteral(" ineligible for the specified ") + Plural(int(events.size()), QStringLiteral("event")) +
           QStringLiteral(": ") + failures.join(QStringLiteral(", "));
}

QString Check_Save(const TournamentSettingsValues& values) {
    for (const SaveRule& rule : Save_Rules())
        if (QString message = rule(values); !message.isEmpty())
            return message;
    return {};
}

// The stored settings come from tables.Tournament in memory. In Those_That_Held mode, a stored
// record with no name skips the name rule, so other settings can still be changed; the field
// checks and eligibility always run.
QString Check_All(const TournamentSettingsValues& values, const TournamentTables& tables, SaveChecks checks) {
    if (QString message = Check_Fields(values); !message.isEmpty())
        return message;
    const TournamentSettingsValues stored = Tournament_Settings_Of(tables.Tournament);
    const EligibilitySettings eligibility = Eligibility_Settings_Of(values);
    if (eligibility != Eligibility_Settings_Of(tables.Tournament))
        if (QString message = Check_Eligibility(eligibility, tables); !message.isEmpty())
            return message;
    for (const SaveRule& rule : Save_Rules()) {
        if (checks == SaveChecks::Those_That_Held && !rule(stored).isEmpty())
            continue;
        if (QString message = rule(values); !message.isEmpty())
            return message;
    }
    return {};
}

SaveResult Save(const TournamentSettingsValues& values, TDM& dm, LogInfo& log, SaveChecks checks) {
    SaveResult result;
    // The same tables give Check_All both the stored settings and the entries it scans.
    const TournamentTables tables = dm.Tables();
    result.error = Check_All(values, tables, checks);
    if (!result.error.isEmpty())
        return result;
    const TournamentSettingsValues before = Tournament_Settings_Of(dm.Tournament);
    // When nothing changed, the result is an empty success: no transaction is opened and no log
    // line is written.
    if (values == before)
        return result;
    QString membershipMessage;
    QString daysMessage;
    {
        // Every write in this block joins this transaction and is stored only at Commit.
        Transaction transaction(dm.MainDatabase);
        if (values.startDate != before.startDate)
            membershipMessage = Drop_Memberships_No_Longer_Allowed(transaction, values.startDate, dm.Player);
        // Only a new start date or name marks the events; other settings leave them alone.
        if (values.startDate != before.startDate || values.name != before.name) {
            dm.Event.Set_Modified_Flags(transaction);
            dm.Event.Set_Update_Publication_Flags(transaction);
        }
        // Write_Values changes the in-memory record before it is posted, and Post writes that
        // record.
        Write_Values(values, dm.Tournament);
        dm.Tournament.Post(transaction);
        // Run after the tournament is posted, with the new number of days.
        daysMessage = dm.Event.Adjust_Start_Days(transaction, DayNumber(values.days));
        transaction.Commit();
    }
    // Written only after the commit, so the log names the stored name and date.
    log.Write_Time_Stamped(QStringLiteral("Tournament settings changed: ") + dm.Tournament.Name_And_Date_Word(),
                           dm.Tournament.IsNow());
    // What the change did to players and events is said in the log as well.
    for (const QString& message : {membershipMessage, daysMessage})
        if (!message.isEmpty()) {
            log.Write_Time_Stamped(message, dm.Tournament.IsNow());
            result.messages.append(message);
        }
    // The previous sport is passed along, and any list error becomes a message rather than an
    // error, since the settings are already stored.
    if (values.listFolder != before.listFolder || values.sport != before.sport) {
        const QString listError = dm.Maybe_Move_Or_Clear_List_Database(before.sport);
        if (!listError.isEmpty())
            result.messages.append(listError);
    }
    return result;
}

} // namespace TournamentSettings
