/*
 * Declares the single-record table of tournament settings. Base_Configuration_Dictionary holds the
 * fields shared with the service's other tools, TournamentDictionary adds the per-tournament ones,
 * and TTournamentTable keeps the one row in record_. Each field names its stored column and its
 * type, and the _With_Default kinds also give the value a new record starts with. The typed
 * getters and setters work on record_ in memory. Nothing reaches the database until Post runs
 * inside a caller's Transaction, and Refresh reads the row back into record_. The derived helpers
 * at the end combine fields into answers such as whether a submission can be made.
 */
#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/net/ServerSettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// The fields that a tournament shares with the other tools of the rating
// service: the director's account, how reports are submitted, mail and proxy.
class Base_Configuration_Dictionary : public DataDictionaryInfo {
public:
    // Passwords are stored scrambled, in this many words.
    static constexpr int PasswordWords = 100;

    // Written through SetFileVersion. Unlike the integer fields below that use
    // Integer_With_Default, it has no starting value of its own.
    const Field<VersionNumber> File_Version = Integer<VersionNumber>(QStringLiteral("File Version"));
    const Field<QString> List_Database_Folder = Wide_String_With_Default(QStringLiteral("List Database Folder"), 5000);
    // The default 0 means no director: DirectorSet tests for a nonzero ID, so a new record fails
    // Submission_Parameters_Set until an ID is set.
    const Field<Ext_Director_ID_Number> Director_ID =
        Integer_With_Default<Ext_Director_ID_Number>(QStringLiteral("Director ID"), 0);
    // The three Encoded fields (director, SMTP and proxy passwords) all take PasswordWords as
    // their size, so they share one scrambled layout.
    const Field<QString> Director_Password = Encoded(QStringLiteral("Director Password"), PasswordWords);
    const Field<SportNumber> Sport = Integer_With_Default<SportNumber>(QStringLiteral("Sport"), 1);
    const Field<SubmissionMethodology> Submission_Method =
        Integer_With_Default<SubmissionMethodology>(QStringLiteral("Submission Method"), 1);
    const Field<QString> Return_Address = Text(QStringLiteral("Return Address"), 254);
    const Field<QString> SMTP_Server = Text(QStringLiteral("SMTP Server"), 253);
    const Field<PortNumber> SMTP_Port = Integer_With_Default<PortNumber>(QStringLiteral("SMTP Port"), 25);
    const Field<bool> Use_Authentication = Boolean_With_Default(QStringLiteral("Use Authentication"), false);
    const Field<bool> Use_TLS = Boolean_With_Default(QStringLiteral("Use TLS"), false);
    const Field<QString> SMTP_Username = Text_With_Default(QStringLiteral("SMTP Username"), 200);
    const Field<QString> SMTP_Password = Encoded(QStringLiteral("SMTP Password"), PasswordWords);
    // Unlike the other switches in this dictionary, HTTPS starts switched on in a new record.
    const Field<bool> Use_HTTPS = Boolean_With_Default(QStringLiteral("Use HTTPS"), true);
    const Field<bool> Use_Proxy_Server = Boolean_With_Default(QStringLiteral("Use Proxy Server"), false);
    const Field<QString> Proxy_Server = Text_With_Default(QStringLiteral("Proxy Server"), 253);
    const Field<PortNumber> Proxy_Port = Integer_With_Default<PortNumber>(QStringLiteral("Proxy Port"), 8080);
    const Field<QString> Proxy_Username = Text_With_Default(QStringLiteral("Proxy Username"), 200);
    const Field<QString> Proxy_Password = Encoded(QStringLiteral("Proxy Password"), PasswordWords);
};

// Everything that is set once per tournament.
class TournamentDictionary : public Base_Configuration_Dictionary {
public:
    // The fields from here on, declared with plain Text, Date, Integer or Boolean, carry no
    // default in their definitions.
    const Field<QString> Name = Text(QStringLiteral("Name"), 100);
    const Field<QDate> Start_Date = Date(QStringLiteral("Start Date"));
    const Field<DayNumber> Days = Integer<DayNumber>(QStringLiteral("Days"));
    const Field<Ext_Club_ID_Number> Club = Integer<Ext_Club_ID_Number>(QStringLiteral("Club"));
    const Field<QString> State = Short_String(QStringLiteral("State"), 2);
    const Field<QString> Province = Text_With_Default(QStringLiteral("Province"), 25);
    const Field<QString> Country = Short_String(QStringLiteral("Country"), 3);
    const Field<ExtRatingNumber> Unrated_Mean = Integer<ExtRatingNumber>(QStringLiteral("Unrated Mean"));
    const Field<Ext_St_Dev_Number> Unrated_St_Dev = Integer<Ext_St_Dev_Number>(QStringLiteral("Unrated St Dev"));
    const Field<bool> Manage_Match_Calling = Boolean(QStringLiteral("Manage Match Calling"));
    const Field<TableNumber> Tables = Integer<TableNumber>(QStringLiteral("Tables"));
    const Field<On_Deck_Number> On_Deck = Integer<On_Deck_Number>(QStringLiteral("On Deck"));
    const Field<SearchMethodology> Search_Method = Integer<SearchMethodology>(QStringLiteral("Search Method"));
    const Field<bool> Double_Clipboards = Boolean(QStringLiteral("Double Clipboards"));
    const Field<bool> Play_Doubles_First = Boolean(QStringLiteral("Play Doubles First"));
    const Field<bool> Play_Finals_Last = Boolean(QStringLiteral("Play Finals Last"));
    const Field<QTime> Event_Default = Time(QStringLiteral("Event Default"));
    const Field<QTime> Lunch_Default = Time(QStringLiteral("Lunch Default"));
    const Field<QTime> Result_Overdue = Time(QStringLiteral("Result Overdue"));
    const Field<bool> Remind_To_Post = Boolean(QStringLiteral("Remind To Post"));
    const Field<QTime> Posting_Start = Time(QStringLiteral("Posting Start"));
    const Field<QTime> Posting_Interval = Time(QStringLiteral("Posting Interval"));
    const Field<bool> Reminder_Showing = Boolean(QStringLiteral("Reminder Showing"));
    const Field<QString> Publication_Folder = Wide_String(QStringLiteral("Publication Folder"), 5000);
    const Field<bool> Publish_Automatically = Boolean(QStringLiteral("Publish Automatically"));
    const Field<QTime> Publishing_Interval = Time(QStringLiteral("Publishing Interval"));
    const Field<bool> Display_Clubs = Boolean_With_Default(QStringLiteral("Display Clubs"), false);
    const Field<bool> Print_Clubs = Boolean_With_Default(QStringLiteral("Print Clubs"), false);
    const Field<bool> Modified_Print_Clubs = Boolean_With_Default(QStringLiteral("Modified Print Clubs"), false);
    const Field<bool> Publish_Clubs = Boolean_With_Default(QStringLiteral("Publish Clubs"), false);
    const Field<RegistrationFrequency> Registration =
        Integer_With_Default<RegistrationFrequency>(QStringLiteral("Registration"), 0);
    const Field<Money> Registration_Fee = Currency(QStringLiteral("Registration Fee"));
    // Starts as FullMask, so a new tournament has every registration-list section selected until
    // some are turned off.
    const Field<Reg_List_Section_Set> Reg_List_Sections =
        Integer_With_Default<Reg_List_Section_Set>(QStringLiteral("Reg List Sections"),
                                                   Reg_List_Section_Set::FullMask);
    const Field<BookkeepingSystem> Bookkeeping = Integer<BookkeepingSystem>(QStringLiteral("Bookkeeping"));
    const Field<bool> Unrateds_Advance = Boolean(QStringLiteral("Unrateds Advance"));
    const Field<Ext_St_Dev_Number> Unrated_Threshold = Integer<Ext_St_Dev_Number>(QStringLiteral("Unrated Threshold"));
    const Field<QDate> Junior_Cutoff = Date(QStringLiteral("Junior Cutoff"));
    const Field<QDate> Senior_Cutoff = Date(QStringLiteral("Senior Cutoff"));
    const Field<bool> Submitted = Boolean(QStringLiteral("Submitted"));
    const Field<QDateTime> App_Start = Date_Time(QStringLiteral("App Start"));
    const Field<QDateTime> App_Stop = Date_Time(QStringLiteral("App Stop"));
};

// The one record of the table "Tournament". The properties read the record as
// last loaded; the setters change it in memory, and Post stores it (inside a
// transaction). Refresh re-reads it, for example after a rollback.
class TTournamentTable : public One_Record_Table {
public:
    // The stored table name, used to look up this table's version stamp.
    static inline const QString Name = QStringLiteral("Tournament");
    // The version that RestructureTournament stamps; the upgrade tests expect the player and event
    // tables to reach the same 36.
    static constexpr int CurrentVersion = 36;

    // key: the password-scrambling key of the settings store.
    explicit TTournamentTable(QString passwordKey = {});

    // Returns one dictionary instance by reference rather than a copy, so a field such as
    // Fields().Name can be passed to Get or Set from anywhere.
    static const TournamentDictionary& Fields() { return The_Dictionary<TournamentDictionary>(); }

    void Create_New_Table(Transaction& transaction, int version, int sport, TBetterDatabase& database) override;
    // Needed after a rollback: record_ still holds setter changes that the database no longer has,
    // and this replaces them with the stored row.
    void Refresh();
    // Stores the record as changed in memory, inside the caller's transaction.
    void Post(Transaction& transaction);
    // This is the live record_, so it includes changes made through Set or Set_Field_Value that
    // Post has not stored yet.
    const Record& CurrentRecord() const { return record_; }

    // Shared settings.
    void SetFileVersion(int version);
    QString List_Database_Folder() const;
    void Set_List_Database_Folder(const QString& folder);
    Ext_Director_ID_Number DirectorID() const;
    void SetDirectorID(Ext_Director_ID_Number id);
    QString DirectorPassword() const;
    void SetDirectorPassword(const QString& password);
    SportNumber Sport() const;
    void SetSport(SportNumber sport);
    SubmissionMethodology SubmissionMethod() const;
    void SetSubmissionMethod(SubmissionMethodology method);
    QString ReturnAddress() const;
    void SetReturnAddress(const QString& address);
    // The SMTP settings are read and written as one SMTP_Server_Info value rather than field by
    // field; Proxy works the same way with ProxyServerInfo.
    SMTP_Server_Info SMTP() const;
    void SetSMTP(const SMTP_Server_Info& info);
    bool UseHTTPS() const;
    void SetUseHTTPS(bool use);
    ProxyServerInfo Proxy() const;
    void SetProxy(const ProxyServerInfo& info);

    // Tournament settings.
    QString TName() const;
    void SetTName(const QString& name);
    QDate StartDate() const;  // null when not set
    void SetStartDate(const QDate& date);
    DayNumber Days() const;
    void SetDays(DayNumber days);
    Ext_Club_ID_Number Club() const;
    void SetClub(Ext_Club_ID_Number club);
    QString State() const;
    QString Province() const;
    QString Country() const;
    // State, province and country are changed together. The settings tests pass an empty province
    // with state "CA" and country "USA".
    void SetLocation(const QString& state, const QString& province, const QString& country);
    ExtRatingNumber UnratedMean() const;
    void SetUnratedMean(ExtRatingNumber mean);
    Ext_St_Dev_Number UnratedStDev() const;
    void SetUnratedStDev(Ext_St_Dev_Number stDev);
    bool Manage_Match_Calling() const;
    TableNumber Tables() const;
    On_Deck_Number OnDeck() const;
    SearchMethodology SearchMethod() const;
    bool DoubleClipboards() const;
    bool Play_Doubles_First() const;
    bool Play_Finals_Last() const;
    QTime EventDefault() const;
    QTime LunchDefault() const;
    QTime ResultOverdue() const;
    bool Remind_To_Post() const;
    QTime PostingStart() const;
    QTime PostingInterval() const;
    bool ReminderShowing() const;
    void SetReminderShowing(bool showing);
    QString PublicationFolder() const;
    bool PublishAutomatically() const;
    QTime PublishingInterval() const;
    bool DisplayClubs() const;
    bool PrintClubs() const;
    bool Modified_Print_Clubs() const;
    bool PublishClubs() const;
    RegistrationFrequency Registration() const;
    void SetRegistration(RegistrationFrequency frequency);
    Money RegistrationFee() const;
    void SetRegistrationFee(Money fee);
    Reg_List_Section_Set RegListSections() const;
    BookkeepingSystem Bookkeeping() const;
    bool UnratedsAdvance() const;
    void SetUnratedsAdvance(bool advance);
    Ext_St_Dev_Number UnratedThreshold() const;
    void SetUnratedThreshold(Ext_St_Dev_Number threshold);
    QDate JuniorCutoff() const;  // null when not set
    void SetJuniorCutoff(const QDate& date);
    QDate SeniorCutoff() const;  // null when not set
    void SetSeniorCutoff(const QDate& date);
    bool Submitted() const;
    void SetSubmitted(bool submitted);
    QDateTime AppStart() const;
    void SetAppStart(const QDateTime& moment);
    QDateTime AppStop() const;
    void SetAppStop(const QDateTime& moment);

    // Any field by its stored name, for the settings commands.
    void Set_Field_Value(const QString& field, const QVariant& value) { record_.SetValue(field, value); }
    // Any field of the record in memory, typed (Post stores it).
    template <class T> T Get(Field<T> field) const { return record_.Get(field); }
    // std::type_identity_t keeps `value` out of template deduction, so T comes from the field
    // alone. For example, Set(Fields().Days, 3) converts the int to DayNumber instead of failing
    // to deduce.
    template <class T> void Set(Field<T> field, const std::type_identity_t<T>& value) { record_.Set(field, value); }

    // Derived values. `now` is the current moment unless a test gives another.
    bool Start_Date_Set() const { return StartDate().isValid(); }
    QDate EndDate() const;
    ExtDayNumber Day_Number_Of(const QDate& date) const;
    ExtDayNumber Five_AM_Day(const QDateTime& now = QDateTime::currentDateTime()) const;
    // Five_AM_Day returning 0 is the one result read as the tournament not being on at `now`.
    bool IsNow(const QDateTime& now = QDateTime::currentDateTime()) const { return Five_AM_Day(now) != 0; }
    bool Past_First_Day(const QDateTime& now = QDateTime::currentDateTime()) const;
    Maximum_Match_Cards_Out_Number Max_Match_Cards_Out() const;
    QString Name_And_Date_Word() const;
    QString Unrated_Threshold_Word() const;
    QString Unrated_Mean_Word() const;
    QString Unrated_St_Dev_Word() const;
    QString Director_ID_Word() const;
    // A director ID of 0, which is the field's default, counts as unset.
    bool DirectorSet() const { return DirectorID() != 0; }
    bool Director_Password_Set() const { return !DirectorPassword().isEmpty(); }
    bool Director_And_Password_Set() const { return DirectorSet() && Director_Password_Set(); }
    // Only the return address is checked, and it is trimmed first: an address made only of spaces
    // counts as unset.
    bool Internet_Parameters_Set() const { return !ReturnAddress().trimmed().isEmpty(); }
    // Needs a nonzero director ID, a nonempty password and a nonblank return address. For example,
    // ID 1234 with a password and an address gives true; blanking only the address gives false.
    bool Submission_Parameters_Set() const { return Director_And_Password_Set() && Internet_Parameters_Set(); }
    bool Submission_Info_And_Params_Set() const;

    // Restructures the table to the current dictionary and stamps it 36.
    static void RestructureTournament(Transaction& transaction, TBetterDatabase& database);

protected:
    void Initialize_Record(Record& record) override;

private:
    // These take the field as a parameter, so one pair can serve any of the Encoded password
    // fields.
    QString Password(Field<QString> field) const;
    void SetPassword(Field<QString> field, const QString& password);

    // Given once to the constructor and kept for the object's lifetime.
    QString passwordKey_;
    // The single row in memory: Get reads it, Set and Set_Field_Value change it, and Post stores
    // it.
    Record record_;
};
