#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/StringSequence.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

class TerritoryInfo;

// Reading one line of a rating list or club list file. Each parser checks the
// line's fields in file order and stops at the first problem, whose text it
// leaves in message; it never raises for bad data. What it produces is only
// meaningful when message stays empty.

// The kinds of rating list the program reads: the rating service's own, and
// USATT's, with or without the birth-date column.
enum class Rating_List_Kind { Korvalis, USATT, USATT_With_Birth };

// The kind of rating list whose header line this is, compared as CSV lines
// ignoring letter case; nothing for any other line.
std::optional<Rating_List_Kind> Rating_List_Kind_Of_Header(const QString& header_line);
// Whether the line is the club list's header: its fields must match exactly,
// letter case included (blanks around unquoted fields do not count).
bool Is_Club_List_Header(const QString& header_line);

inline const QString Korvalis_Rating_List_Header =
    QStringLiteral("Name,ID,Rating,StDev,LastPlayed,Club,Address1,Address2,City,State,Province,PostalCode,"
                   "Country,Email,Birth,Sex,Sport,USATT,TTA,ITTF,Deceased,Phone,Mobile");
inline const QString USATT_Rating_List_Header =
    QStringLiteral("Member ID,Last Name,First Name,Rating,State,Zip,Gender,Expiration Date,Last Played Date");
inline const QString USATT_Rating_List_With_Birth_Header = QStringLiteral(
    "Member ID,Last Name,First Name,Rating,State,Zip,Gender,Date of Birth,Expiration Date,Last Played Date");
inline const QString Korvalis_Club_List_Header =
    QStringLiteral("Name,ID,Nickname,Address1,Address2,City,State,Province,PostalCode,Country,Email,Website,"
                   "Phone,Sport,Status");

// What every line is checked against: the state and province abbreviations
// (held here, upper-cased, so that a line needs no table look-up), the
// tournament's sport, and today for birth dates.
class List_Line_Context {
public:
    List_Line_Context(const TerritoryInfo& territory, int sport, const QDate& today = QDate::currentDate());

    bool Is_USA_State(const QString& abbreviation) const { return states_.contains(abbreviation); }
    bool Is_Canada_Province(const QString& abbreviation) const { return provinces_.contains(abbreviation); }
    int Sport() const { return sport_; }
    const QDate& Today() const { return today_; }

private:
    QSet<QString> states_;
    QSet<QString> provinces_;
    int sport_;
    QDate today_;
};

// One player of a rating list, as stored in the rating list.
struct Rating_List_Line {
    Organization source = Organization::Korvalis;
    QString name;
    Ext_Official_ID_Number officialId;
    ExtRatingNumber rating;
    Ext_St_Dev_Number stDev;
    QDate lastPlayed;
    Ext_Club_ID_Number club;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString province;
    QString postalCode;
    QString country;
    QString email;
    QDate birth;
    ExtPlayerGender gender = ExtPlayerGender::UnknownGender;
    Ext_USATT_ID_Number usattId;
    Ext_TTA_ID_Number ttaId;
    Ext_ITTF_Player_ID_Number ittfId;
    bool deceased = false;
    QString phone;
    bool mobile = false;
    QDate expiration;

    // The ID that identifies the player in the list of its source.
    qint64 SourceID() const { return source == Organization::USATT ? usattId.value() : officialId.value(); }
};

// One club of the club list.
struct Club_List_Line {
    QString name;
    Club_ID_Number id;
    QString nickname;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString province;
    QString postalCode;
    QString country;
    QString email;
    QString website;
    QString phone;
    ClubStatus status = ClubStatus::ClubActive;
};

void Parse_Rating_List_Line(Rating_List_Kind kind, const StringSequence& fields,
                            const List_Line_Context& context, Rating_List_Line& player, QString& message);
void Parse_Club_List_Line(const StringSequence& fields, const List_Line_Context& context,
                          Club_List_Line& club, QString& message);

// The text with every character outside printable ASCII (blank to "~") removed.
QString Printable_ASCII(const QString& text);
