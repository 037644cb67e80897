#include "tournament/data/TournamentTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "tournament/data/PasswordScrambler.h"
#include "tournament/data/StoredValues.h"

#include <cmath>

namespace {

const QString F_File_Version = QStringLiteral("File Version");
const QString F_List_Database_Folder = QStringLiteral("List Database Folder");
const QString F_Director_ID = QStringLiteral("Director ID");
const QString F_Director_Password = QStringLiteral("Director Password");
const QString F_Sport = QStringLiteral("Sport");
const QString F_Submission_Method = QStringLiteral("Submission Method");
const QString F_Return_Address = QStringLiteral("Return Address");
const QString F_SMTP_Server = QStringLiteral("SMTP Server");
const QString F_SMTP_Port = QStringLiteral("SMTP Port");
const QString F_Use_Authentication = QStringLiteral("Use Authentication");
const QString F_Use_TLS = QStringLiteral("Use TLS");
const QString F_SMTP_Username = QStringLiteral("SMTP Username");
const QString F_SMTP_Password = QStringLiteral("SMTP Password");
const QString F_Use_HTTPS = QStringLiteral("Use HTTPS");
const QString F_Use_Proxy_Server = QStringLiteral("Use Proxy Server");
const QString F_Proxy_Server = QStringLiteral("Proxy Server");
const QString F_Proxy_Port = QStringLiteral("Proxy Port");
const QString F_Proxy_Username = QStringLiteral("Proxy Username");
const QString F_Proxy_Password = QStringLiteral("Proxy Password");

const QString F_Name = QStringLiteral("Name");
const QString F_Start_Date = QStringLiteral("Start Date");
const QString F_Days = QStringLiteral("Days");
const QString F_Club = QStringLiteral("Club");
const QString F_State = QStringLiteral("State");
const QString F_Province = QStringLiteral("Province");
const QString F_Country = QStringLiteral("Country");
const QString F_Unrated_Mean = QStringLiteral("Unrated Mean");
const QString F_Unrated_St_Dev = QStringLiteral("Unrated St Dev");
const QString F_Manage_Match_Calling = QStringLiteral("Manage Match Calling");
const QString F_Tables = QStringLiteral("Tables");
const QString F_On_Deck = QStringLiteral("On Deck");
const QString F_Search_Method = QStringLiteral("Search Method");
const QString F_Double_Clipboards = QStringLiteral("Double Clipboards");
const QString F_Play_Doubles_First = QStringLiteral("Play Doubles First");
const QString F_Play_Finals_Last = QStringLiteral("Play Finals Last");
const QString F_Event_Default = QStringLiteral("Event Default");
const QString F_Lunch_Default = QStringLiteral("Lunch Default");
const QString F_Result_Overdue = QStringLiteral("Result Overdue");
const QString F_Remind_To_Post = QStringLiteral("Remind To Post");
const QString F_Posting_Start = QStringLiteral("Posting Start");
const QString F_Posting_Interval = QStringLiteral("Posting Interval");
const QString F_Reminder_Showing = QStringLiteral("Reminder Showing");
const QString F_Publication_Folder = QStringLiteral("Publication Folder");
const QString F_Publish_Automatically = QStringLiteral("Publish Automatically");
const QString F_Publishing_Interval = QStringLiteral("Publishing Interval");
const QString F_Display_Clubs = QStringLiteral("Display Clubs");
const QString F_Print_Clubs = QStringLiteral("Print Clubs");
const QString F_Modified_Print_Clubs = QStringLiteral("Modified Print Clubs");
const QString F_Publish_Clubs = QStringLiteral("Publish Clubs");
const QString F_Registration = QStringLiteral("Registration");
const QString F_Registration_Fee = QStringLiteral("Registration Fee");
const QString F_Reg_List_Sections = QStringLiteral("Reg List Sections");
const QString F_Bookkeeping = QStringLiteral("Bookkeeping");
const QString F_Unrateds_Advance = QStringLiteral("Unrateds Advance");
const QString F_Unrated_Threshold = QStringLiteral("Unrated Threshold");
const QString F_Junior_Cutoff = QStringLiteral("Junior Cutoff");
const QString F_Senior_Cutoff = QStringLiteral("Senior Cutoff");
const QString F_Submitted = QStringLiteral("Submitted");
const QString F_App_Start = QStringLiteral("App Start");
const QString F_App_Stop = QStringLiteral("App Stop");

constexpr int PasswordWords = 100;
constexpr qint64 MaxInt = 2147483647;

} // namespace

void Base_Configuration_Dictionary::Add_Fields() {
    Add_Integer_Field(F_File_Version, 0, MaxInt);
    Add_Wide_String_Field_With_Default(F_List_Database_Folder, 5000);
    Add_Integer_Field_With_Default(F_Director_ID, 0, 0, MaxInt);
    Add_Encoded_Field(F_Director_Password, PasswordWords);
    Add_Integer_Field_With_Default(F_Sport, 1, 1, 255);
    Add_Integer_Field_With_Default(F_Submission_Method, 0, 1, 2);
    Add_Text_Field(F_Return_Address, 254);
    Add_Text_Field(F_SMTP_Server, 253);
    Add_Integer_Field_With_Default(F_SMTP_Port, 0, 25, 65535);
    Add_Boolean_Field_With_Default(F_Use_Authentication, false);
    Add_Boolean_Field_With_Default(F_Use_TLS, false);
    Add_Text_Field_With_Default(F_SMTP_Username, 200);
    Add_Encoded_Field(F_SMTP_Password, PasswordWords);
    Add_Boolean_Field_With_Default(F_Use_HTTPS, true);
    Add_Boolean_Field_With_Default(F_Use_Proxy_Server, false);
    Add_Text_Field_With_Default(F_Proxy_Server, 253);
    Add_Integer_Field_With_Default(F_Proxy_Port, 0, 8080, 65535);
    Add_Text_Field_With_Default(F_Proxy_Username, 200);
    Add_Encoded_Field(F_Proxy_Password, PasswordWords);
}

void TournamentDictionary::Add_Fields() {
    Base_Configuration_Dictionary::Add_Fields();
    Add_Text_Field(F_Name, 100);
    Add_Date_Field(F_Start_Date);
    Add_Integer_Field(F_Days, 1, 3);
    Add_Integer_Field(F_Club, 0, MaxInt);
    Add_Location_Fields();
    Add_Integer_Field(F_Unrated_Mean, 0, 3500);
    Add_Integer_Field(F_Unrated_St_Dev, 0, 999);
    Add_Boolean_Field(F_Manage_Match_Calling);
    Add_Integer_Field(F_Tables, 1, 99);
    Add_Integer_Field(F_On_Deck, 0, 99);
    Add_Integer_Field(F_Search_Method, 0, 6);
    Add_Boolean_Field(F_Double_Clipboards);
    Add_Boolean_Field(F_Play_Doubles_First);
    Add_Boolean_Field(F_Play_Finals_Last);
    Add_Time_Field(F_Event_Default);
    Add_Time_Field(F_Lunch_Default);
    Add_Time_Field(F_Result_Overdue);
    Add_Boolean_Field(F_Remind_To_Post);
    Add_Time_Field(F_Posting_Start);
    Add_Time_Field(F_Posting_Interval);
    Add_Boolean_Field(F_Reminder_Showing);
    Add_Wide_String_Field(F_Publication_Folder, 5000);
    Add_Boolean_Field(F_Publish_Automatically);
    Add_Time_Field(F_Publishing_Interval);
    Add_Boolean_Field_With_Default(F_Display_Clubs, false);
    Add_Boolean_Field_With_Default(F_Print_Clubs, false);
    Add_Boolean_Field_With_Default(F_Modified_Print_Clubs, false);
    Add_Boolean_Field_With_Default(F_Publish_Clubs, false);
    Add_Integer_Field_With_Default(F_Registration, 0, 0, 2);
    Add_Currency_Field(F_Registration_Fee);
    Add_Integer_Field_With_Default(F_Reg_List_Sections, 0, 15, 15);
    Add_Integer_Field(F_Bookkeeping, 0, 1);
    Add_Boolean_Field(F_Unrateds_Advance);
    Add_Integer_Field(F_Unrated_Threshold, 0, 999);
    Add_Date_Field(F_Junior_Cutoff);
    Add_Date_Field(F_Senior_Cutoff);
    Add_Boolean_Field(F_Submitted);
    Add_Date_Time_Field(F_App_Start);
    Add_Date_Time_Field(F_App_Stop);
}

TTournamentTable::TTournamentTable(QString passwordKey)
    : One_Record_Table(Name, &Make_Dictionary<TournamentDictionary>, true), passwordKey_(std::move(passwordKey)) {}

void TTournamentTable::Initialize_Record(Record& r) {
    // Shared settings.
    r.SetText(F_List_Database_Folder, {});
    r.SetInt(F_Director_ID, 0);
    r.SetText(F_Director_Password, {});
    r.SetInt(F_Sport, 1);
    r.SetInt(F_Submission_Method, Ordinal(SubmissionMethodology::ViaWeb));
    r.SetText(F_Return_Address, {});
    r.SetText(F_SMTP_Server, {});
    r.SetInt(F_SMTP_Port, 25);
    r.SetBool(F_Use_Authentication, false);
    r.SetBool(F_Use_TLS, false);
    r.SetText(F_SMTP_Username, {});
    r.SetText(F_SMTP_Password, {});
    r.SetBool(F_Use_HTTPS, true);
    r.SetBool(F_Use_Proxy_Server, false);
    r.SetText(F_Proxy_Server, {});
    r.SetInt(F_Proxy_Port, 8080);
    r.SetText(F_Proxy_Username, {});
    r.SetText(F_Proxy_Password, {});
    r.SetInt(F_File_Version, CurrentVersion);
    // Tournament settings.
    r.SetText(F_Name, {});
    r.SetDate(F_Start_Date, QDate());
    r.SetInt(F_Days, 1);
    r.SetInt(F_Club, 0);
    r.SetText(F_State, {});
    r.SetText(F_Province, {});
    r.SetText(F_Country, QStringLiteral("USA"));
    r.SetInt(F_Unrated_Mean, 0);
    r.SetInt(F_Unrated_St_Dev, 0);
    r.SetBool(F_Manage_Match_Calling, true);
    r.SetInt(F_Tables, 6);
    r.SetInt(F_On_Deck, 2);
    r.SetInt(F_Search_Method, Ordinal(SearchMethodology::By_Time_Round_Then_Time_Event));
    r.SetBool(F_Double_Clipboards, false);
    r.SetBool(F_Play_Doubles_First, true);
    r.SetBool(F_Play_Finals_Last, true);
    r.SetTime(F_Event_Default, QTime(0, 45));
    r.SetTime(F_Lunch_Default, QTime(0, 45));
    r.SetTime(F_Result_Overdue, QTime(1, 30));
    r.SetBool(F_Remind_To_Post, true);
    r.SetTime(F_Posting_Start, QTime(10, 0));
    r.SetTime(F_Posting_Interval, QTime(0, 30));
    r.SetBool(F_Reminder_Showing, false);
    r.SetText(F_Publication_Folder, {});
    r.SetBool(F_Publish_Automatically, false);
    r.SetTime(F_Publishing_Interval, QTime(0, 5));
    r.SetBool(F_Display_Clubs, false);
    r.SetBool(F_Print_Clubs, false);
    r.SetBool(F_Modified_Print_Clubs, false);
    r.SetBool(F_Publish_Clubs, false);
    r.SetInt(F_Registration, Ordinal(RegistrationFrequency::DailyRegistration));
    r.SetCurrency(F_Registration_Fee, 0);
    r.SetInt(F_Reg_List_Sections, Reg_List_Section_Set::All().mask());
    r.SetInt(F_Bookkeeping, Ordinal(BookkeepingSystem::CashBox));
    r.SetBool(F_Unrateds_Advance, false);
    r.SetInt(F_Unrated_Threshold, 250);
    r.SetDate(F_Junior_Cutoff, QDate());
    r.SetDate(F_Senior_Cutoff, QDate());
    r.SetBool(F_Submitted, false);
    r.SetDateTime(F_App_Start, QDateTime::currentDateTime());
    r.SetDateTime(F_App_Stop, QDateTime());
}

void TTournamentTable::Create_New_Table(Transaction& transaction, int version, int sport,
                                        TBetterDatabase& database) {
    One_Record_Table::Create_New_Table(transaction, version, sport, database);
    Refresh();
}

void TTournamentTable::Refresh() { record_ = Current(); }

void TTournamentTable::Post(Transaction& transaction) { One_Record_Table::Post(transaction, record_); }

qint64 TTournamentTable::Checked(const QString& field, qint64 low, qint64 high) const {
    const qint64 value = record_.Int(field);
    if (value < low || value > high)
        throw Damaged_Value_Exception(record_, field, value);
    return value;
}

QString TTournamentTable::Password(const QString& field) const {
    return PasswordScrambler::Unscramble(record_.Text(field), passwordKey_);
}

void TTournamentTable::SetPassword(const QString& field, const QString& password) {
    if (password.size() > PasswordScrambler::Max_Password_Length(PasswordWords))
        throw Field_Value_Exception(QStringLiteral("The password is too long: at most %1 characters")
                                        .arg(PasswordScrambler::Max_Password_Length(PasswordWords)));
    record_.SetText(field, PasswordScrambler::Scramble(password, passwordKey_));
}

void TTournamentTable::SetFileVersion(int version) { record_.SetInt(F_File_Version, version); }
QString TTournamentTable::List_Database_Folder() const { return record_.Text(F_List_Database_Folder); }
void TTournamentTable::Set_List_Database_Folder(const QString& folder) { record_.SetText(F_List_Database_Folder, folder); }
Ext_Director_ID_Number TTournamentTable::DirectorID() const {
    return Ext_Director_ID_Number(Checked(F_Director_ID, 0, MaxInt));
}
void TTournamentTable::SetDirectorID(Ext_Director_ID_Number id) { record_.SetInt(F_Director_ID, id); }
QString TTournamentTable::DirectorPassword() const { return Password(F_Director_Password); }
void TTournamentTable::SetDirectorPassword(const QString& password) { SetPassword(F_Director_Password, password); }
SportNumber TTournamentTable::Sport() const { return SportNumber(Checked(F_Sport, 1, 255)); }
void TTournamentTable::SetSport(SportNumber sport) { record_.SetInt(F_Sport, sport); }
SubmissionMethodology TTournamentTable::SubmissionMethod() const {
    return Stored_Enum<SubmissionMethodology>(record_, F_Submission_Method);
}
void TTournamentTable::SetSubmissionMethod(SubmissionMethodology method) {
    record_.SetInt(F_Submission_Method, Ordinal(method));
}
QString TTournamentTable::ReturnAddress() const { return record_.Text(F_Return_Address); }
void TTournamentTable::SetReturnAddress(const QString& address) { record_.SetText(F_Return_Address, address); }

SMTP_Server_Info TTournamentTable::SMTP() const {
    SMTP_Server_Info info;
    info.Server = record_.Text(F_SMTP_Server);
    info.Port = int(Checked(F_SMTP_Port, 0, 65535));
    info.UseAuthentication = record_.Bool(F_Use_Authentication);
    info.UseTLS = record_.Bool(F_Use_TLS);
    info.Username = record_.Text(F_SMTP_Username);
    info.Password = Password(F_SMTP_Password);
    return info;
}

void TTournamentTable::SetSMTP(const SMTP_Server_Info& info) {
    record_.SetText(F_SMTP_Server, info.Server);
    record_.SetInt(F_SMTP_Port, info.Port);
    record_.SetBool(F_Use_Authentication, info.UseAuthentication);
    record_.SetBool(F_Use_TLS, info.UseTLS);
    record_.SetText(F_SMTP_Username, info.Username);
    SetPassword(F_SMTP_Password, info.Password);
}

bool TTournamentTable::UseHTTPS() const { return record_.Bool(F_Use_HTTPS); }
void TTournamentTable::SetUseHTTPS(bool use) { record_.SetBool(F_Use_HTTPS, use); }

ProxyServerInfo TTournamentTable::Proxy() const {
    ProxyServerInfo info;
    info.Use = record_.Bool(F_Use_Proxy_Server);
    info.Server = record_.Text(F_Proxy_Server);
    info.Port = int(Checked(F_Proxy_Port, 0, 65535));
    info.Username = record_.Text(F_Proxy_Username);
    info.Password = Password(F_Proxy_Password);
    return info;
}

void TTournamentTable::SetProxy(const ProxyServerInfo& info) {
    record_.SetBool(F_Use_Proxy_Server, info.Use);
    record_.SetText(F_Proxy_Server, info.Server);
    record_.SetInt(F_Proxy_Port, info.Port);
    record_.SetText(F_Proxy_Username, info.Username);
    SetPassword(F_Proxy_Password, info.Password);
}

QString TTournamentTable::TName() const { return record_.Text(F_Name); }
void TTournamentTable::SetTName(const QString& name) { record_.SetText(F_Name, name); }
QDate TTournamentTable::StartDate() const { return record_.Date(F_Start_Date); }
void TTournamentTable::SetStartDate(const QDate& date) { record_.SetDate(F_Start_Date, date); }
DayNumber TTournamentTable::Days() const { return DayNumber(Checked(F_Days, 1, 3)); }
void TTournamentTable::SetDays(DayNumber days) { record_.SetInt(F_Days, days); }
Ext_Club_ID_Number TTournamentTable::Club() const { return Ext_Club_ID_Number(Checked(F_Club, 0, MaxInt)); }
void TTournamentTable::SetClub(Ext_Club_ID_Number club) { record_.SetInt(F_Club, club); }
QString TTournamentTable::State() const { return record_.Text(F_State); }
QString TTournamentTable::Province() const { return record_.Text(F_Province); }
QString TTournamentTable::Country() const { return record_.Text(F_Country); }
void TTournamentTable::SetLocation(const QString& state, const QString& province, const QString& country) {
    record_.SetText(F_State, state);
    record_.SetText(F_Province, province);
    record_.SetText(F_Country, country);
}
ExtRatingNumber TTournamentTable::UnratedMean() const { return ExtRatingNumber(Checked(F_Unrated_Mean, 0, 3500)); }
void TTournamentTable::SetUnratedMean(ExtRatingNumber mean) { record_.SetInt(F_Unrated_Mean, mean); }
Ext_St_Dev_Number TTournamentTable::UnratedStDev() const {
    return Ext_St_Dev_Number(Checked(F_Unrated_St_Dev, 0, 999));
}
void TTournamentTable::SetUnratedStDev(Ext_St_Dev_Number stDev) { record_.SetInt(F_Unrated_St_Dev, stDev); }
bool TTournamentTable::Manage_Match_Calling() const { return record_.Bool(F_Manage_Match_Calling); }
TableNumber TTournamentTable::Tables() const { return TableNumber(Checked(F_Tables, 1, 99)); }
On_Deck_Number TTournamentTable::OnDeck() const { return On_Deck_Number(Checked(F_On_Deck, 0, 99)); }
SearchMethodology TTournamentTable::SearchMethod() const {
    return Stored_Enum<SearchMethodology>(record_, F_Search_Method);
}
bool TTournamentTable::DoubleClipboards() const { return record_.Bool(F_Double_Clipboards); }
bool TTournamentTable::Play_Doubles_First() const { return record_.Bool(F_Play_Doubles_First); }
bool TTournamentTable::Play_Finals_Last() const { return record_.Bool(F_Play_Finals_Last); }
QTime TTournamentTable::EventDefault() const { return record_.Time(F_Event_Default); }
QTime TTournamentTable::LunchDefault() const { return record_.Time(F_Lunch_Default); }
QTime TTournamentTable::ResultOverdue() const { return record_.Time(F_Result_Overdue); }
bool TTournamentTable::Remind_To_Post() const { return record_.Bool(F_Remind_To_Post); }
QTime TTournamentTable::PostingStart() const { return record_.Time(F_Posting_Start); }
QTime TTournamentTable::PostingInterval() const { return record_.Time(F_Posting_Interval); }
bool TTournamentTable::ReminderShowing() const { return record_.Bool(F_Reminder_Showing); }
void TTournamentTable::SetReminderShowing(bool showing) { record_.SetBool(F_Reminder_Showing, showing); }
QString TTournamentTable::PublicationFolder() const { return record_.Text(F_Publication_Folder); }
bool TTournamentTable::PublishAutomatically() const { return record_.Bool(F_Publish_Automatically); }
QTime TTournamentTable::PublishingInterval() const { return record_.Time(F_Publishing_Interval); }
bool TTournamentTable::DisplayClubs() const { return record_.Bool(F_Display_Clubs); }
bool TTournamentTable::PrintClubs() const { return record_.Bool(F_Print_Clubs); }
bool TTournamentTable::Modified_Print_Clubs() const { return record_.Bool(F_Modified_Print_Clubs); }
bool TTournamentTable::PublishClubs() const { return record_.Bool(F_Publish_Clubs); }
RegistrationFrequency TTournamentTable::Registration() const {
    return Stored_Enum<RegistrationFrequency>(record_, F_Registration);
}
void TTournamentTable::SetRegistration(RegistrationFrequency frequency) {
    record_.SetInt(F_Registration, int(frequency));
}
double TTournamentTable::RegistrationFee() const { return double(record_.Currency(F_Registration_Fee)) / 10000.0; }
void TTournamentTable::SetRegistrationFee(double dollars) {
    record_.SetCurrency(F_Registration_Fee, std::llround(dollars * 10000.0));
}
Reg_List_Section_Set TTournamentTable::RegListSections() const {
    return Stored_Set<Registration_List_Section>(record_, F_Reg_List_Sections);
}
BookkeepingSystem TTournamentTable::Bookkeeping() const {
    return Stored_Enum<BookkeepingSystem>(record_, F_Bookkeeping);
}
bool TTournamentTable::UnratedsAdvance() const { return record_.Bool(F_Unrateds_Advance); }
void TTournamentTable::SetUnratedsAdvance(bool advance) { record_.SetBool(F_Unrateds_Advance, advance); }
Ext_St_Dev_Number TTournamentTable::UnratedThreshold() const {
    return Ext_St_Dev_Number(Checked(F_Unrated_Threshold, 0, 999));
}
void TTournamentTable::SetUnratedThreshold(Ext_St_Dev_Number threshold) {
    record_.SetInt(F_Unrated_Threshold, threshold);
}
QDate TTournamentTable::JuniorCutoff() const { return record_.Date(F_Junior_Cutoff); }
void TTournamentTable::SetJuniorCutoff(const QDate& date) { record_.SetDate(F_Junior_Cutoff, date); }
QDate TTournamentTable::SeniorCutoff() const { return record_.Date(F_Senior_Cutoff); }
void TTournamentTable::SetSeniorCutoff(const QDate& date) { record_.SetDate(F_Senior_Cutoff, date); }
bool TTournamentTable::Submitted() const { return record_.Bool(F_Submitted); }
void TTournamentTable::SetSubmitted(bool submitted) { record_.SetBool(F_Submitted, submitted); }
QDateTime TTournamentTable::AppStart() const { return record_.DateTime(F_App_Start); }
void TTournamentTable::SetAppStart(const QDateTime& moment) { record_.SetDateTime(F_App_Start, moment); }
QDateTime TTournamentTable::AppStop() const { return record_.DateTime(F_App_Stop); }
void TTournamentTable::SetAppStop(const QDateTime& moment) { record_.SetDateTime(F_App_Stop, moment); }

QDate TTournamentTable::EndDate() const {
    return Start_Date_Set() ? StartDate().addDays(Days() - 1) : QDate();
}

ExtDayNumber TTournamentTable::Day_Number_Of(const QDate& date) const {
    if (!Start_Date_Set() || !date.isValid() || date < StartDate() || date > EndDate())
        return ExtDayNumber(0);
    return ExtDayNumber(StartDate().daysTo(date) + 1);
}

ExtDayNumber TTournamentTable::Five_AM_Day(const QDateTime& now) const {
    // A tournament day runs from 05:00 to 05:00: before 05:00 it is still yesterday.
    return Day_Number_Of(LastFiveAM(now).date());
}

bool TTournamentTable::Past_First_Day(const QDateTime& now) const {
    const int day = Five_AM_Day(now);
    return day != 0 && day > 1;
}

Maximum_Match_Cards_Out_Number TTournamentTable::Max_Match_Cards_Out() const {
    const int tables = Tables();
    return Maximum_Match_Cards_Out_Number((DoubleClipboards() ? 2 * tables : tables) + OnDeck());
}

QString TTournamentTable::Name_And_Date_Word() const {
    const QString name = TName();
    return (name.isEmpty() ? QString() : name + QStringLiteral(", ")) + Local_Date_Word(StartDate());
}

namespace {
QString Number_Or_Blank(qint64 n) { return n == 0 ? QString() : QString::number(n); }
} // namespace

QString TTournamentTable::Unrated_Threshold_Word() const { return Number_Or_Blank(UnratedThreshold()); }
QString TTournamentTable::Unrated_Mean_Word() const { return Number_Or_Blank(UnratedMean()); }
QString TTournamentTable::Unrated_St_Dev_Word() const { return Number_Or_Blank(UnratedStDev()); }
QString TTournamentTable::Director_ID_Word() const { return Number_Or_Blank(DirectorID()); }

bool TTournamentTable::Submission_Info_And_Params_Set() const {
    return Submission_Parameters_Set() && !TName().trimmed().isEmpty() && Start_Date_Set() && UnratedMean() != 0 &&
           UnratedStDev() != 0;
}

void TTournamentTable::RestructureTournament(Transaction& transaction, TBetterDatabase& database) {
    const auto dictionary = Make_Dictionary<TournamentDictionary>();
    database.RestructureTable(transaction, Name, *dictionary);
    database.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}
