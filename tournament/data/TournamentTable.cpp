/*
 * Keeps the tournament's single record in memory as record_ and gives typed getters and setters
 * for its fields. Setters change only record_; Post writes it inside a transaction the caller
 * supplies, and Refresh reloads it and drops unposted changes. The director, SMTP and proxy
 * passwords are scrambled with the key given at construction when set, and unscrambled when read.
 * It also works out the end date, day numbers, the count of match cards out and display words from
 * the stored fields, and restructures the table to the current dictionary.
 */
#include "tournament/data/TournamentTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "tournament/data/PasswordScrambler.h"

// The key is kept for the whole life of the table and used by every password read and write.
TTournamentTable::TTournamentTable(QString passwordKey)
    : One_Record_Table(Name, Fields(), true), passwordKey_(std::move(passwordKey)) {}

// Fills a new record with defaults; the table does not store the record here. Country starts as
// "USA", so with the save rules a state must be set before the first save. The threshold starts at
// 250.
void TTournamentTable::Initialize_Record(Record& r) {
    const TournamentDictionary& f = Fields();
    // Shared settings.
    r.Set(f.List_Database_Folder, {});
    r.Set(f.Director_ID, Ext_Director_ID_Number());
    // Stored directly rather than through SetPassword, so this empty value is not scrambled.
    r.Set(f.Director_Password, {});
    r.Set(f.Sport, SportNumber(1));
    r.Set(f.Submission_Method, SubmissionMethodology::ViaWeb);
    r.Set(f.Return_Address, {});
    r.Set(f.SMTP_Server, {});
    r.Set(f.SMTP_Port, PortNumber(25));
    r.Set(f.Use_Authentication, false);
    r.Set(f.Use_TLS, false);
    r.Set(f.SMTP_Username, {});
    r.Set(f.SMTP_Password, {});
    r.Set(f.Use_HTTPS, true);
    r.Set(f.Use_Proxy_Server, false);
    r.Set(f.Proxy_Server, {});
    r.Set(f.Proxy_Port, PortNumber(8080));
    r.Set(f.Proxy_Username, {});
    r.Set(f.Proxy_Password, {});
    r.Set(f.File_Version, VersionNumber(CurrentVersion));
    // Tournament settings.
    r.Set(f.Name, {});
    r.Set(f.Start_Date, QDate());
    r.Set(f.Days, DayNumber(1));
    r.Set(f.Club, Ext_Club_ID_Number());
    r.Set(f.State, {});
    r.Set(f.Province, {});
    // With this default, Check_Save asks for a state until the director sets one or changes the
    // country.
    r.Set(f.Country, QStringLiteral("USA"));
    r.Set(f.Unrated_Mean, ExtRatingNumber());
    r.Set(f.Unrated_St_Dev, Ext_St_Dev_Number());
    r.Set(f.Manage_Match_Calling, true);
    r.Set(f.Tables, TableNumber(6));
    r.Set(f.On_Deck, On_Deck_Number(2));
    r.Set(f.Search_Method, SearchMethodology::By_Time_Round_Then_Time_Event);
    r.Set(f.Double_Clipboards, false);
    r.Set(f.Play_Doubles_First, true);
    r.Set(f.Play_Finals_Last, true);
    r.Set(f.Event_Default, QTime(0, 45));
    r.Set(f.Lunch_Default, QTime(0, 45));
    r.Set(f.Result_Overdue, QTime(1, 30));
    r.Set(f.Remind_To_Post, true);
    r.Set(f.Posting_Start, QTime(10, 0));
    r.Set(f.Posting_Interval, QTime(0, 30));
    r.Set(f.Reminder_Showing, false);
    r.Set(f.Publication_Folder, {});
    r.Set(f.Publish_Automatically, false);
    r.Set(f.Publishing_Interval, QTime(0, 5));
    r.Set(f.Display_Clubs, false);
    r.Set(f.Print_Clubs, false);
    r.Set(f.Modified_Print_Clubs, false);
    r.Set(f.Publish_Clubs, false);
    r.Set(f.Registration, RegistrationFrequency::DailyRegistration);
    r.Set(f.Registration_Fee, Money());
    r.Set(f.Reg_List_Sections, Reg_List_Section_Set::All());
    r.Set(f.Bookkeeping, BookkeepingSystem::CashBox);
    r.Set(f.Unrateds_Advance, false);
    r.Set(f.Unrated_Threshold, Ext_St_Dev_Number(250));
    r.Set(f.Junior_Cutoff, QDate());
    r.Set(f.Senior_Cutoff, QDate());
    r.Set(f.Submitted, false);
    // Stamped with the moment the record is made.
    r.Set(f.App_Start, QDateTime::currentDateTime());
    r.Set(f.App_Stop, QDateTime());
}

// Refresh follows the creation so that record_ holds the new record rather than whatever it held
// before.
void TTournamentTable::Create_New_Table(Transaction& transaction, int version, int sport,
                                        TBetterDatabase& database) {
    One_Record_Table::Create_New_Table(transaction, version, sport, database);
    Refresh();
}

// Any setter changes not yet posted are lost.
void TTournamentTable::Refresh() { record_ = Current(); }

// Writes the whole record_, so every setter change since the last Refresh is stored together.
void TTournamentTable::Post(Transaction& transaction) { One_Record_Table::Post(transaction, record_); }

// Every password getter goes through here, so callers always get plain text.
QString TTournamentTable::Password(Field<QString> field) const {
    return PasswordScrambler::Unscramble(record_.Get(field), passwordKey_);
}

void TTournamentTable::SetPassword(Field<QString> field, const QString& password) {
    // The length is checked before scrambling, and the limit comes from the scrambler for the
    // PasswordWords field size. On a throw, record_ keeps its old password.
    if (password.size() > PasswordScrambler::Max_Password_Length(Fields().PasswordWords))
        throw Field_Value_Exception(QStringLiteral("The password is too long: at most %1 characters")
                                        .arg(PasswordScrambler::Max_Password_Length(Fields().PasswordWords)));
    record_.Set(field, PasswordScrambler::Scramble(password, passwordKey_));
}

void TTournamentTable::SetFileVersion(int version) {
    record_.Set(Fields().File_Version, VersionNumber(version));
}
QString TTournamentTable::List_Database_Folder() const {
    return record_.Get(Fields().List_Database_Folder);
}
void TTournamentTable::Set_List_Database_Folder(const QString& folder) {
    record_.Set(Fields().List_Database_Folder, folder);
}
Ext_Director_ID_Number TTournamentTable::DirectorID() const {
    return record_.Get(Fields().Director_ID);
}
void TTournamentTable::SetDirectorID(Ext_Director_ID_Number id) {
    record_.Set(Fields().Director_ID, id);
}
QString TTournamentTable::DirectorPassword() const {
    return Password(Fields().Director_Password);
}
void TTournamentTable::SetDirectorPassword(const QString& password) {
    SetPassword(Fields().Director_Password, password);
}
SportNumber TTournamentTable::Sport() const {
    return record_.Get(Fields().Sport);
}
void TTournamentTable::SetSport(SportNumber sport) {
    record_.Set(Fields().Sport, sport);
}
SubmissionMethodology TTournamentTable::SubmissionMethod() const {
    return record_.Get(Fields().Submission_Method);
}
void TTournamentTable::SetSubmissionMethod(SubmissionMethodology method) {
    record_.Set(Fields().Submission_Method, method);
}
QString TTournamentTable::ReturnAddress() const {
    return record_.Get(Fields().Return_Address);
}
void TTournamentTable::SetReturnAddress(const QString& address) {
    record_.Set(Fields().Return_Address, address);
}

namespace {

// A port typed by the director: one outside 0 .. 65535 does not fit the field.
PortNumber Port_Field_Value(int port) {
    // Throws Field_Value_Exception, e.g. "The port must be from 0 to 65535, not 70000".
    if (!PortNumber::Contains(port))
        throw Field_Value_Exception(QStringLiteral("The port must be from 0 to 65535, not %1").arg(port));
    return PortNumber(port);
}

} // namespace

// The password comes back unscrambled; the other fields come back as stored.
SMTP_Server_Info TTournamentTable::SMTP() const {
    SMTP_Server_Info info;
    info.Server = record_.Get(Fields().SMTP_Server);
    info.Port = record_.Get(Fields().SMTP_Port);
    info.UseAuthentication = record_.Get(Fields().Use_Authentication);
    info.UseTLS = record_.Get(Fields().Use_TLS);
    info.Username = record_.Get(Fields().SMTP_Username);
    info.Password = Password(Fields().SMTP_Password);
    return info;
}

// Fields are set one by one, so a bad port throws after the server is already set in record_, and
// a password that is too long throws after everything else is set.
void TTournamentTable::SetSMTP(const SMTP_Server_Info& info) {
    record_.Set(Fields().SMTP_Server, info.Server);
    record_.Set(Fields().SMTP_Port, Port_Field_Value(info.Port));
    record_.Set(Fields().Use_Authentication, info.UseAuthentication);
    record_.Set(Fields().Use_TLS, info.UseTLS);
    record_.Set(Fields().SMTP_Username, info.Username);
    SetPassword(Fields().SMTP_Password, info.Password);
}

bool TTournamentTable::UseHTTPS() const {
    return record_.Get(Fields().Use_HTTPS);
}
void TTournamentTable::SetUseHTTPS(bool use) {
    record_.Set(Fields().Use_HTTPS, use);
}

ProxyServerInfo TTournamentTable::Proxy() const {
    ProxyServerInfo info;
    info.Use = record_.Get(Fields().Use_Proxy_Server);
    info.Server = record_.Get(Fields().Proxy_Server);
    info.Port = record_.Get(Fields().Proxy_Port);
    info.Username = record_.Get(Fields().Proxy_Username);
    info.Password = Password(Fields().Proxy_Password);
    return info;
}

// Works like SetSMTP: the port is checked only when its turn comes, and the password goes last.
void TTournamentTable::SetProxy(const ProxyServerInfo& info) {
    record_.Set(Fields().Use_Proxy_Server, info.Use);
    record_.Set(Fields().Proxy_Server, info.Server);
    record_.Set(Fields().Proxy_Port, Port_Field_Value(info.Port));
    record_.Set(Fields().Proxy_Username, info.Username);
    SetPassword(Fields().Proxy_Password, info.Password);
}

QString TTournamentTable::TName() const {
    return record_.Get(Fields().Name);
}
void TTournamentTable::SetTName(const QString& name) {
    record_.Set(Fields().Name, name);
}
QDate TTournamentTable::StartDate() const {
    return record_.Get(Fields().Start_Date);
}
void TTournamentTable::SetStartDate(const QDate& date) {
    record_.Set(Fields().Start_Date, date);
}
DayNumber TTournamentTable::Days() const {
    return record_.Get(Fields().Days);
}
void TTournamentTable::SetDays(DayNumber days) {
    record_.Set(Fields().Days, days);
}
Ext_Club_ID_Number TTournamentTable::Club() const {
    return record_.Get(Fields().Club);
}
void TTournamentTable::SetClub(Ext_Club_ID_Number club) {
    record_.Set(Fields().Club, club);
}
QString TTournamentTable::State() const {
    return record_.Get(Fields().State);
}
QString TTournamentTable::Province() const {
    return record_.Get(Fields().Province);
}
QString TTournamentTable::Country() const {
    return record_.Get(Fields().Country);
}
// The only setter for these three fields, so the state, province and country always change
// together.
void TTournamentTable::SetLocation(const QString& state, const QString& province, const QString& country) {
    record_.Set(Fields().State, state);
    record_.Set(Fields().Province, province);
    record_.Set(Fields().Country, country);
}
ExtRatingNumber TTournamentTable::UnratedMean() const {
    return record_.Get(Fields().Unrated_Mean);
}
void TTournamentTable::SetUnratedMean(ExtRatingNumber mean) {
    record_.Set(Fields().Unrated_Mean, mean);
}
Ext_St_Dev_Number TTournamentTable::UnratedStDev() const {
    return record_.Get(Fields().Unrated_St_Dev);
}
void TTournamentTable::SetUnratedStDev(Ext_St_Dev_Number stDev) {
    record_.Set(Fields().Unrated_St_Dev, stDev);
}
bool TTournamentTable::Manage_Match_Calling() const {
    return record_.Get(Fields().Manage_Match_Calling);
}
TableNumber TTournamentTable::Tables() const {
    return record_.Get(Fields().Tables);
}
On_Deck_Number TTournamentTable::OnDeck() const {
    return record_.Get(Fields().On_Deck);
}
SearchMethodology TTournamentTable::SearchMethod() const {
    return record_.Get(Fields().Search_Method);
}
bool TTournamentTable::DoubleClipboards() const {
    return record_.Get(Fields().Double_Clipboards);
}
bool TTournamentTable::Play_Doubles_First() const {
    return record_.Get(Fields().Play_Doubles_First);
}
bool TTournamentTable::Play_Finals_Last() const {
    return record_.Get(Fields().Play_Finals_Last);
}
QTime TTournamentTable::EventDefault() const {
    return record_.Get(Fields().Event_Default);
}
QTime TTournamentTable::LunchDefault() const {
    return record_.Get(Fields().Lunch_Default);
}
QTime TTournamentTable::ResultOverdue() const {
    return record_.Get(Fields().Result_Overdue);
}
bool TTournamentTable::Remind_To_Post() const {
    return record_.Get(Fields().Remind_To_Post);
}
QTime TTournamentTable::PostingStart() const {
    return record_.Get(Fields().Posting_Start);
}
QTime TTournamentTable::PostingInterval() const {
    return record_.Get(Fields().Posting_Interval);
}
bool TTournamentTable::ReminderShowing() const {
    return record_.Get(Fields().Reminder_Showing);
}
void TTournamentTable::SetReminderShowing(bool showing) {
    record_.Set(Fields().Reminder_Showing, showing);
}
QString TTournamentTable::PublicationFolder() const {
    return record_.Get(Fields().Publication_Folder);
}
bool TTournamentTable::PublishAutomatically() const {
    return record_.Get(Fields().Publish_Automatically);
}
QTime TTournamentTable::PublishingInterval() const {
    return record_.Get(Fields().Publishing_Interval);
}
bool TTournamentTable::DisplayClubs() const {
    return record_.Get(Fields().Display_Clubs);
}
bool TTournamentTable::PrintClubs() const {
    return record_.Get(Fields().Print_Clubs);
}
bool TTournamentTable::Modified_Print_Clubs() const {
    return record_.Get(Fields().Modified_Print_Clubs);
}
bool TTournamentTable::PublishClubs() const {
    return record_.Get(Fields().Publish_Clubs);
}
RegistrationFrequency TTournamentTable::Registration() const {
    return record_.Get(Fields().Registration);
}
void TTournamentTable::SetRegistration(RegistrationFrequency frequency) {
    record_.Set(Fields().Registration, frequency);
}
Money TTournamentTable::RegistrationFee() const {
    return record_.Get(Fields().Registration_Fee);
}
void TTournamentTable::SetRegistrationFee(Money fee) {
    record_.Set(Fields().Registration_Fee, fee);
}
Reg_List_Section_Set TTournamentTable::RegListSections() const {
    return record_.Get(Fields().Reg_List_Sections);
}
BookkeepingSystem TTournamentTable::Bookkeeping() const {
    return record_.Get(Fields().Bookkeeping);
}
bool TTournamentTable::UnratedsAdvance() const {
    return record_.Get(Fields().Unrateds_Advance);
}
void TTournamentTable::SetUnratedsAdvance(bool advance) {
    record_.Set(Fields().Unrateds_Advance, advance);
}
Ext_St_Dev_Number TTournamentTable::UnratedThreshold() const {
    return record_.Get(Fields().Unrated_Threshold);
}
void TTournamentTable::SetUnratedThreshold(Ext_St_Dev_Number threshold) {
    record_.Set(Fields().Unrated_Threshold, threshold);
}
QDate TTournamentTable::JuniorCutoff() const {
    return record_.Get(Fields().Junior_Cutoff);
}
void TTournamentTable::SetJuniorCutoff(const QDate& date) {
    record_.Set(Fields().Junior_Cutoff, date);
}
QDate TTournamentTable::SeniorCutoff() const {
    return record_.Get(Fields().Senior_Cutoff);
}
void TTournamentTable::SetSeniorCutoff(const QDate& date) {
    record_.Set(Fields().Senior_Cutoff, date);
}
bool TTournamentTable::Submitted() const {
    return record_.Get(Fields().Submitted);
}
void TTournamentTable::SetSubmitted(bool submitted) {
    record_.Set(Fields().Submitted, submitted);
}
QDateTime TTournamentTable::AppStart() const {
    return record_.Get(Fields().App_Start);
}
void TTournamentTable::SetAppStart(const QDateTime& moment) {
    record_.Set(Fields().App_Start, moment);
}
QDateTime TTournamentTable::AppStop() const {
    return record_.Get(Fields().App_Stop);
}
void TTournamentTable::SetAppStop(const QDateTime& moment) {
    record_.Set(Fields().App_Stop, moment);
}

// With a start day D and 3 days, this gives D plus 2. It is a null date while no start date is
// set.
QDate TTournamentTable::EndDate() const {
    return Start_Date_Set() ? StartDate().addDays(Days() - 1) : QDate();
}

// With start D and 3 days, D gives 1, D plus 2 gives 3, and D plus 3 or any day before D gives 0.
// A null date also gives 0.
ExtDayNumber TTournamentTable::Day_Number_Of(const QDate& date) const {
    if (!Start_Date_Set() || !date.isValid() || date < StartDate() || date > EndDate())
        return ExtDayNumber(0);
    return ExtDayNumber(StartDate().daysTo(date) + 1);
}

// The result is 0 on days outside the tournament, as Day_Number_Of returns.
ExtDayNumber TTournamentTable::Five_AM_Day(const QDateTime& now) const {
    // A tournament day runs from 05:00 to 05:00: before 05:00 it is still yesterday.
    return Day_Number_Of(LastFiveAM(now).date());
}

bool TTournamentTable::Past_First_Day(const QDateTime& now) const {
    const int day = Five_AM_Day(now);
    // True from day 2 on; false on day 1, before the start, after the end, and while no start date
    // is set.
    return day != 0 && day > 1;
}

// With 6 tables, double clipboards and 2 on deck: 2 times 6 plus 2 gives 14; without double
// clipboards it gives 8.
Maximum_Match_Cards_Out_Number TTournamentTable::Max_Match_Cards_Out() const {
    const int tables = Tables();
    return Maximum_Match_Cards_Out_Number((DoubleClipboards() ? 2 * tables : tables) + OnDeck());
}

// A name of "Spring Open" gives "Spring Open, " followed by the date word; an empty name gives
// only the date word.
QString TTournamentTable::Name_And_Date_Word() const {
    const QString name = TName();
    return (name.isEmpty() ? QString() : name + QStringLiteral(", ")) + Local_Date_Word(StartDate());
}

namespace {
// Shows 0 as blank, matching the rule that 0 stands for a blank number in the settings.
QString Number_Or_Blank(qint64 n) { return n == 0 ? QString() : QString::number(n); }
} // namespace

QString TTournamentTable::Unrated_Threshold_Word() const { return Number_Or_Blank(UnratedThreshold()); }
QString TTournamentTable::Unrated_Mean_Word() const { return Number_Or_Blank(UnratedMean()); }
QString TTournamentTable::Unrated_St_Dev_Word() const { return Number_Or_Blank(UnratedStDev()); }
QString TTournamentTable::Director_ID_Word() const { return Number_Or_Blank(DirectorID()); }

// All of these must hold; a name of only spaces does not count. The mean and deviation must both
// be set.
bool TTournamentTable::Submission_Info_And_Params_Set() const {
    return Submission_Parameters_Set() && !TName().trimmed().isEmpty() && Start_Date_Set() && UnratedMean() != 0 &&
           UnratedStDev() != 0;
}

// Restructures the table to the current dictionary, then stamps the current version, both inside
// the caller's transaction.
void TTournamentTable::RestructureTournament(Transaction& transaction, TBetterDatabase& database) {
    const auto dictionary = Make_Dictionary<TournamentDictionary>();
    database.RestructureTable(transaction, Name, *dictionary);
    database.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}
