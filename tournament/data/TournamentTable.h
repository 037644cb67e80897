#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// The fields that a tournament shares with the other tools of the rating
// service: the director's account, how reports are submitted, mail and proxy.
class Base_Configuration_Dictionary : public DataDictionaryInfo {
protected:
    void Add_Fields() override;
};

// Everything that is set once per tournament.
class TournamentDictionary : public Base_Configuration_Dictionary {
protected:
    void Add_Fields() override;
};

struct SMTP_Server_Info {
    QString Server;
    int Port = 25;
    bool UseAuthentication = false;
    bool UseTLS = false;
    QString Username;
    QString Password;  // plain
};

struct ProxyServerInfo {
    bool Use = false;
    QString Server;
    int Port = 8080;
    QString Username;
    QString Password;  // plain
};

// The one record of the table "Tournament". The properties read the record as
// last loaded; the setters change it in memory, and Post stores it (inside a
// transaction). Refresh re-reads it, for example after a rollback.
class TTournamentTable : public One_Record_Table {
public:
    static inline const QString Name = QStringLiteral("Tournament");
    static constexpr int CurrentVersion = 36;

    // key: the password-scrambling key of the settings store.
    explicit TTournamentTable(QString passwordKey = {});

    void Create_New_Table(Transaction& transaction, int version, int sport, TBetterDatabase& database) override;
    void Refresh();
    // Stores the record as changed in memory, inside the caller's transaction.
    void Post(Transaction& transaction);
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
    double RegistrationFee() const;
    void SetRegistrationFee(double dollars);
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

    // Derived values. `now` is the current moment unless a test gives another.
    bool Start_Date_Set() const { return StartDate().isValid(); }
    QDate EndDate() const;
    ExtDayNumber Day_Number_Of(const QDate& date) const;
    ExtDayNumber Five_AM_Day(const QDateTime& now = QDateTime::currentDateTime()) const;
    bool IsNow(const QDateTime& now = QDateTime::currentDateTime()) const { return Five_AM_Day(now) != 0; }
    bool Past_First_Day(const QDateTime& now = QDateTime::currentDateTime()) const;
    Maximum_Match_Cards_Out_Number Max_Match_Cards_Out() const;
    QString Name_And_Date_Word() const;
    QString Unrated_Threshold_Word() const;
    QString Unrated_Mean_Word() const;
    QString Unrated_St_Dev_Word() const;
    QString Director_ID_Word() const;
    bool DirectorSet() const { return DirectorID() != 0; }
    bool Director_Password_Set() const { return !DirectorPassword().isEmpty(); }
    bool Director_And_Password_Set() const { return DirectorSet() && Director_Password_Set(); }
    bool Internet_Parameters_Set() const { return !ReturnAddress().trimmed().isEmpty(); }
    bool Submission_Parameters_Set() const { return Director_And_Password_Set() && Internet_Parameters_Set(); }
    bool Submission_Info_And_Params_Set() const;

    // Restructures the table to the current dictionary and stamps it 36.
    static void RestructureTournament(Transaction& transaction, TBetterDatabase& database);

protected:
    void Initialize_Record(Record& record) override;

private:
    QString Password(const QString& field) const;
    void SetPassword(const QString& field, const QString& password);
    qint64 Checked(const QString& field, qint64 low, qint64 high) const;

    QString passwordKey_;
    Record record_;
};
