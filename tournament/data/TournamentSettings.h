#pragma once

#include "Common/Core/Enumerations.h"
#include "tournament/data/Eligibility.h"

#include <QDate>
#include <QString>
#include <optional>

class LogInfo;
class TDM;
class TTournamentTable;

// The settings that describe the tournament itself, as the "Tournament"
// dialog and the settings command edit them, and the checks they pass before
// they are stored. Numbers that may be blank hold 0 for blank.
struct TournamentSettingsValues {
    QString name;
    QDate startDate; // null: not set
    int days = 1;
    int club = 0;
    QString state;
    QString province;
    QString country;
    RegistrationFrequency registration = RegistrationFrequency::DailyRegistration;
    Money registrationFee;
    QDate juniorCutoff;         // null: not set
    QDate seniorCutoff;         // null: not set
    bool unratedsAdvance = false;
    int unratedThreshold = 0;
    int unratedMean = 0;
    int unratedStDev = 0;
    qint64 directorID = 0;
    QString directorPassword; // plain
    int sport = 1;
    QString listFolder; // empty: the tournament folder

    bool operator==(const TournamentSettingsValues&) const = default;
};

TournamentSettingsValues Tournament_Settings_Of(const TTournamentTable& tournament);

namespace TournamentSettings {

// The limits of the numbers, in dollars, rating points and IDs.
inline constexpr int Max_Registration_Fee = 99;
inline constexpr int Min_Unrated_Threshold = 1, Max_Unrated_Threshold = 999;
inline constexpr int Min_Unrated_Mean = 1, Max_Unrated_Mean = 3500;
inline constexpr int Min_Unrated_St_Dev = 30, Max_Unrated_St_Dev = 600;
inline constexpr qint64 Min_Director_ID = 5000, Max_Director_ID = 2147483647;
inline constexpr int First_Year = 1900, Last_Year = 2155;
inline constexpr int Max_Name_Length = 100;
inline constexpr int Max_Province_Length = 25;
inline constexpr int Max_Password_Length = 100;

// "Value must be at least N" / "Value must be at most N"; with blankAllowed,
// 0 stands for blank and the messages read "Value must either be blank or be
// at least N" and so on. "" when the value is in range.
QString Check_Range(qint64 value, qint64 low, qint64 high, bool blankAllowed);
// The same for typed text: blank is 0 (refused unless blankAllowed), anything
// else must be a whole number ("Value must be an integer"). The number goes
// into `value` when the text is one.
QString Check_Number_Text(const QString& text, qint64 low, qint64 high, bool blankAllowed, qint64& value);

// The checks of single fields, on the values as they would be stored.
QString Check_Registration_Fee(Money fee);
QString Check_Unrated_Threshold(int threshold);
QString Check_Unrated_Mean(int mean);
QString Check_Unrated_St_Dev(int stDev);
QString Check_Director_ID(qint64 id);
// A set date outside the years 1900 to 2155; a null date passes.
QString Check_Date_Year(const QDate& date);
// An empty folder (the tournament's own) or one that exists or can be made:
// the nearest folder that exists on its way is writable. Nothing is created.
QString Check_List_Folder(const QString& folder);
// Every member of every entered squad of every event with entries must stay
// eligible under the new threshold, start date and cutoff dates: the rating
// limit, the age limit and, for the second member of a pair, the team-rating
// limit. "New value would make the following player(s) ineligible for the
// specified event(s): 7 in 3, ..." or "". Passes while there is no start
// date: Save asks for one first.
QString Check_Eligibility(const EligibilitySettings& settings, const TournamentTables& tables);
EligibilitySettings Eligibility_Settings_Of(const TournamentSettingsValues& values);

// The checks of Save, in order: the name, the start date, a password without a
// director ID, the unrated mean and deviation set together, the state or
// province for the USA and Canada.
QString Check_Save(const TournamentSettingsValues& values);
// Which of the checks of Save hold a change back: all of them (the dialog), or
// only those that the stored settings pass, so that one setting at a time can
// be changed while another is still missing (the settings command).
enum class SaveChecks { All, Those_That_Held };

// Every check of the fields and of Save against the stored settings, the
// first failure. The eligibility of entered players is checked when the
// threshold, the start date or a cutoff date differs from the stored one.
QString Check_All(const TournamentSettingsValues& values, const TournamentTables& tables,
                  SaveChecks checks = SaveChecks::All);

struct SaveResult {
    QString error;          // why nothing was stored; "" when saved
    QStringList messages;   // what the director should be told after the save
    bool saved() const { return error.isEmpty(); }
};

// A command: checks the values (Check_All) and stores them in one
// transaction: on a new start date, drops the memberships bought that the
// players may no longer buy; on a new start date or name, marks every drawn
// event's sheets for printing and publishing; writes the settings; keeps every
// event's start day within the days. After the commit writes the log line and
// moves or clears the list database when its folder or the sport changed. A
// failure leaves the database and the settings in memory as stored.
SaveResult Save(const TournamentSettingsValues& values, TDM& dm, LogInfo& log,
                SaveChecks checks = SaveChecks::All);

} // namespace TournamentSettings
