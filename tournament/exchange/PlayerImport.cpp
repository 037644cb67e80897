/*
 * Reads a player CSV file and adds all of its players to the tournament or none of them. Each
 * line's fields are parsed by header column ID into a PlayerElement. Check_Player_Line then
 * validates the element, fills values from the rating list when the line asks for lookups, and
 * checks it against the tournament's clubs, players and events. Only after every line passes does
 * Check_Player_Array check the file as a whole, and then StorePlayers posts all players and their
 * event entries in one transaction. The first problem found refuses the whole file with a message
 * naming it.
 */
#include "tournament/exchange/PlayerImport.h"

#include <QDir>

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EmailAddress.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/NameSequence.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/draw/EntryLog.h"
#include "tournament/exchange/CsvFileReader.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/FieldParsers.h"
#include "tournament/exchange/PlayerFileColumns.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// The four organizations whose player IDs must be unique, both within the file and against the
// players already in the tournament.
constexpr Organization All_Organizations[] = {Organization::Korvalis, Organization::USATT,
                                              Organization::TT_Australia, Organization::ITTF};

// Paid may be 0 to 9999, and Adjustment and Owes may be -9999 to 9999, all parsed as whole money
// amounts.
constexpr std::int64_t Largest_Paid = 9999;
constexpr std::int64_t Largest_Amount = 9999;

bool Is_USA_Or_Canada(const QString& country) {
    return country == QLatin1String("USA") || country == QLatin1String("CAN");
}

// Maps an organization to the element's field that holds its ID. The callers treat 0 in that field
// as no ID. A value outside the four handled enumerators reaches the throw.
std::int64_t Organization_ID_Of(const CompetitorElement& element, Organization org) {
    switch (org) {
    case Organization::Korvalis:
        return element.OfficialID;
    case Organization::USATT:
        return element.USATT_ID;
    case Organization::TT_Australia:
        return element.TTA_ID;
    case Organization::ITTF:
        return element.ITTF_ID;
    }
    throw Unknown_Organization_Exception(QStringLiteral("Organization_ID_Of"));
}

// Builds the words for indexes 0 to count-1, so the index that Parse_Word finds maps back to the
// enumerator through From_Index.
QStringList Enum_Words(int count, const std::function<QString(int)>& word) {
    QStringList words;
    for (int k = 0; k < count; ++k)
        words << word(k);
    return words;
}

// A blank field leaves events as they were. Words are split on any run of whitespace, and each
// must be an event ID in range, so "3  7 12" gives {3, 7, 12}. One bad word sets the message and
// still leaves events untouched, because the words are collected in parsed first.
void Parse_Events(const HeaderElement& element, const StringSequence& fields,
                  QVector<Event_ID_Number>& events, QString& message) {
    const QString value = GetValue(element, fields, message).trimmed();
    if (value.isEmpty())
        return;
    QVector<Event_ID_Number> parsed;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : value.split(blanks, Qt::SkipEmptyParts)) {
        const std::optional<std::int64_t> id =
            Convert_CSV_Integer(word, Event_ID_Number::First, Event_ID_Number::Last);
        if (!id) {
            Maybe_Construct_Error_Message(false, element.Name, value, message);
            return;
        }
        parsed << Event_ID_Number(*id);
    }
    events = parsed;
}

// "Never" in any letter case means a life membership. Any other text is parsed as a date in the
// user's format.
void Parse_Expiration(const HeaderElement& element, const StringSequence& fields, QDate& expiration,
                      QString& message) {
    const QString value = GetValue(element, fields, message).trimmed();
    if (value.compare(QStringLiteral("Never"), Qt::CaseInsensitive) == 0)
        expiration = Life_Expiration_Date();
    else
        Parse_Date(element, fields, User_Format_Settings(), expiration, message);
}

QString Lookup_Target(bool rating) {
    return rating ? QStringLiteral("rating") : QStringLiteral("personal Info");
}

// The single rating-list record holding the organization's ID, or the message why not.
std::optional<Record> Find_Lookup_Record(TRatingTable& ratingList, Organization org, std::int64_t id,
                                         bool rating, QString& message) {
    // A rating list that is not open leaves count at 0, which reports "Cannot find record".
    qint64 count = 0;
    std::optional<Record> found;
    if (ratingList.IsOpen()) {
        ratingList.Set_Range_To_Find_Lookup_Record(org, id);
        count = ratingList.Current_Record_Count();
        if (count == 1)
            found = ratingList.Current_Records().front();
        // The range set above is cancelled whatever the count.
        ratingList.CancelRange();
    }
    // For example, two records for ID 42 in a rating lookup give "More than one record found to
    // look up rating using " followed by the organization's common name and " ID 42".
    if (count != 1)
        message = (count == 0 ? QStringLiteral("Cannot find record")
                              : QStringLiteral("More than one record found")) +
                  QStringLiteral(" to look up ") + Lookup_Target(rating) + QStringLiteral(" using ") +
                  Organization_Common_Name(org) + QStringLiteral(" ID ") + QString::number(id);
    return found;
}

QString Name_Format_Message(const QString& name) {
    return QStringLiteral("Player name \"") + Quoted_Excerpt(name) +
           QStringLiteral("\" not in correct format");
}

// Every check runs before any field is written, so a failing record leaves the element unchanged.
// The returned text is the first problem found, or empty on success. Name, state, postal code,
// country and USATT ID are always copied. Birth is copied from a Korvalis record even when it is
// invalid, but from other sources only when it is valid. Gender is copied only when it is known.
QString Copy_Personal_Info(PlayerElement& element, const Record& listed, const TerritoryInfo& territory) {
    using R = TRatingTable;
    QString name;
    NameSequence sequence;
    if (!sequence.Regularize_And_Check(R::PName(listed), name))
        return Name_Format_Message(R::PName(listed));
    const QString state = R::State(listed), country = R::Country(listed), postal = R::PostalCode(listed);
    if (!territory.State_And_Country_Valid(state, country))
        return QStringLiteral("Invalid country \"") + Quoted_Excerpt(country) +
               QStringLiteral("\" or state \"") + Quoted_Excerpt(state) + QStringLiteral("\" in rating list");
    if (!territory.Postal_Code_Valid_Or_Empty(postal, country))
        return QStringLiteral("Invalid postal code \"") + Quoted_Excerpt(postal) +
               QStringLiteral("\" in rating list");
    const QString email = R::Email(listed);
    if (!email.trimmed().isEmpty() && !Email_Address_Valid(email))
        return QStringLiteral("Invalid email address \"") + Quoted_Excerpt(email) +
               QStringLiteral("\" in rating list");

    const Organization source = R::Source(listed);
    element.Name = name;
    element.State = state;
    element.PostalCode = postal;
    element.Country = country;
    element.USATT_ID = R::USATT_ID(listed);
    if (source == Organization::Korvalis || R::Birth(listed).isValid())
        element.Birth = R::Birth(listed);
    if (R::Gender(listed) != ExtPlayerGender::UnknownGender)
        element.Gender = To_Player_Gender(R::Gender(listed));
    // Beyond those, a USATT record gives only the membership expiration, and for the USA or Canada
    // it clears the province. Records from any other source supply address, contact, club, IDs and
    // deceased. Mobile stays set only when the phone can be a mobile number.
    if (source == Organization::USATT) {
        element.Expiration = R::Expiration(listed);
        if (Is_USA_Or_Canada(country))
            element.Province.clear();
    } else {
        element.Club = R::Club(listed);
        element.Address1 = R::Address1(listed);
        element.Address2 = R::Address2(listed);
        element.City = R::City(listed);
        element.Province = R::Province(listed);
        element.Email = email;
        element.OfficialID = R::OfficialID(listed);
        element.TTA_ID = R::TTA_ID(listed);
        element.ITTF_ID = R::ITTF_ID(listed);
        element.Deceased = R::Deceased(listed);
        element.Phone = R::Phone(listed);
        element.Mobile = R::Mobile(listed) && Possible_Mobile_Number(element.Phone);
    }
    return {};
}

// Returns the problem, or empty. On success, the only change is that NoRegistration turns
// NeverHere into HereNow.
QString Check_Status(PlayerElement& element, RegistrationFrequency registration) {
    // Only daily registration knows players who are not here today or gone
    // for the day; without registration nobody is waiting to check in.
    if (registration != RegistrationFrequency::DailyRegistration &&
        (element.Status == PlayerStatus::Not_Here_Today || element.Status == PlayerStatus::Gone_For_The_Day))
        return QStringLiteral("Check-In status not valid for tournament registration frequency");
    if (registration == RegistrationFrequency::NoRegistration && element.Status == PlayerStatus::NeverHere)
        element.Status = PlayerStatus::HereNow;
    return {};
}

// Sorting in descending order puts equal IDs side by side, so one pass finds a duplicate: {7, 3,
// 7} sorts to {7, 7, 3} and is refused. Each ID must exist. For a singles event, the event must
// not be full and the player must be eligible by the gender, birth and rating on the element,
// which lookups may already have filled. Doubles events are dropped from the list. Walking in
// descending order and prepending makes the list ascending, so {9, 5, 2} becomes {2, 5, 9}.
QString Check_Events(PlayerElement& element, TDM& dm) {
    QVector<Event_ID_Number> events = element.Events;
    std::sort(events.begin(), events.end(), [](int a, int b) { return a > b; });
    for (qsizetype k = 1; k < events.size(); ++k)
        if (events[k] == events[k - 1])
            return QStringLiteral("Duplicate event ID %1").arg(int(events[k]));
    const PlayerAttributes attributes{element.Gender, element.Birth, int(element.Rating), int(element.StDev)};
    const EligibilitySettings settings = Eligibility_Settings_Of(dm.Tournament);
    QVector<Event_ID_Number> singles;
    for (Event_ID_Number id : events) {
        const std::optional<Record> found = dm.Event.Look_Up(id);
        if (!found)
            return QStringLiteral("Bad event ID %1").arg(int(id));
        const Record& event = *found;
        if (TVantrelEventTable::Doubles(event))
            continue; // partners are not imported
        if (TVantrelEventTable::Full(event))
            return QStringLiteral("Event %1 is already full").arg(int(id));
        if (!Eligible_For_Event(attributes, std::nullopt, event, settings))
            return QStringLiteral("Player is not eligible for event %1").arg(int(id));
        singles.prepend(id);
    }
    element.Events = singles; // ascending
    return {};
}

} // namespace

// Fills e from the columns the header found, by column ID, and columns absent from the file leave
// e's defaults. Parsing stops at the first column that sets a message, and that message is
// returned. An empty result means every column parsed. The membership and status word lists are
// built once, on the first call.
QString Parse_Player_Fields(const HeaderParser& header, const StringSequence& fields,
                            const TerritoryInfo& territory, PlayerElement& e) {
    namespace C = PlayerColumn;
    static const QStringList membershipWords = Enum_Words(EnumTraits<USATT_Membership>::Count, [](int k) {
        return USATT_Membership_Word(From_Index<USATT_Membership>(k));
    });
    static const QStringList statusWords = Enum_Words(EnumTraits<PlayerStatus>::Count, [](int k) {
        return Player_Status_Word(From_Index<PlayerStatus>(k));
    });
    const FormatSettings birthSettings = Past_Window_Date_Settings();
    const FormatSettings& money = User_Format_Settings();
    QString m;
    for (const HeaderElement& h : header) {
        // A header element with Column 0 is not read.
        if (h.Column == 0)
            continue;
        int index = 0;
        switch (h.ID) {
        case C::Name:
            Parse_Player_Name(h, fields, e.Name, m);
            break;
        case C::Address1:
            Parse_Address(h, fields, e.Address1, m);
            break;
        case C::Address2:
            Parse_Address(h, fields, e.Address2, m);
            break;
        case C::City:
            Parse_City(h, fields, e.City, m);
            break;
        case C::State:
            Parse_State(h, fields, e.State, m);
            break;
        case C::Province:
            Parse_Province(h, fields, e.Province, m);
            break;
        case C::PostalCode:
            Parse_Postal_Code(h, fields, e.PostalCode, m);
            break;
        case C::Country:
            Parse_Country(h, fields, territory.Country, e.Country, m);
            break;
        case C::Sex:
            Parse_Gender(h, fields, e.Gender, m);
            break;
        case C::Birth:
            Parse_Birth(h, fields, birthSettings, e.Birth, m);
            break;
        case C::Email:
            Parse_Email(h, fields, e.Email, m);
            break;
        case C::Deceased:
            Parse_Boolean(h, fields, e.Deceased, m);
            break;
        case C::Rating:
            Parse_Rating(h, fields, e.Rating, m);
            break;
        case C::StandardDeviation:
            Parse_Standard_Deviation(h, fields, e.StDev, m);
            break;
        case C::UnratedMean:
            Parse_Rating(h, fields, e.UnratedMean, m);
            break;
        case C::Unrated_Standard_Deviation:
            Parse_Unrated_Standard_Deviation(h, fields, e.UnratedStDev, m);
            break;
        case C::KorvalisID:
            Parse_Korvalis_ID(h, fields, e.OfficialID, m);
            break;
        case C::USATT_ID:
            Parse_USATT_ID(h, fields, e.USATT_ID, m);
            break;
        case C::TTA_ID:
            Parse_TTA_ID(h, fields, e.TTA_ID, m);
            break;
        case C::ITTF_ID:
            Parse_ITTF_ID(h, fields, e.ITTF_ID, m);
            break;
        case C::Club:
            Parse_Club(h, fields, e.Club, m);
            break;
        case C::New_Personal_Info:
            Parse_Boolean(h, fields, e.NewInfo, m);
            break;
        case C::Phone:
            Parse_Phone(h, fields, e.Phone, m);
            break;
        case C::Mobile:
            Parse_Boolean(h, fields, e.Mobile, m);
            break;
        case C::DrawClub:
            Parse_Text(h, fields, 50, e.DrawClub, m);
            break;
        case C::Use_Club_For_Draw_Club:
            Parse_Boolean(h, fields, e.Use_KV_Club, m);
            break;
        case C::Paid:
            Parse_Whole_Money(h, fields, money, 0, Largest_Paid, e.AmountPaid, m);
            break;
        case C::Adjustment:
            Parse_Whole_Money(h, fields, money, -Largest_Amount, Largest_Amount, e.FeeAdjustment, m);
            break;
        case C::Owes:
            Parse_Whole_Money(h, fields, money, -Largest_Amount, Largest_Amount, e.AmountOwes, m);
            break;
        case C::Autocalc:
            Parse_Boolean(h, fields, e.Autocalc, m);
            break;
        case C::MembershipExpiration:
            Parse_Expiration(h, fields, e.Expiration, m);
            break;
        case C::MembershipBought:
            // index is set only by a successful Parse_Word, so the enumerator is stored only then;
            // the same holds for CheckIn below.
            if (Parse_Word(h, fields, membershipWords, index, m))
                e.MembershipBought = From_Index<USATT_Membership>(index);
            break;
        case C::CheckIn:
            if (Parse_Word(h, fields, statusWords, index, m))
                e.Status = From_Index<PlayerStatus>(index);
            break;
        case C::Events:
            Parse_Events(h, fields, e.Events, m);
            break;
        case C::Notes:
            Parse_Text(h, fields, 200, e.Notes, m);
            break;
        case C::LookUpRating:
            Parse_Lookup_Organization(h, fields, e.Look_Up_Rating, m);
            break;
        case C::Look_Up_Personal_Info:
            Parse_Lookup_Organization(h, fields, e.Look_Up_Personal_Info, m);
            break;
        default: // "Tournament ID", "Total Fees" and "Doubles Partners" are the exporter's own
            break;
        }
        if (!m.isEmpty())
            break;
    }
    return m;
}

// Checks the parsed values against each other before any lookup, and returns the first rule
// broken. A name is needed unless personal info is looked up. When a country is given, the USA and
// Canada need a state and no province, other countries take no state, and the state and postal
// code must suit the country. A rating lookup allows a standard deviation without a rating. New
// personal info needs a Korvalis ID and no personal-info lookup.
QString Check_Imported_Values(PlayerElement& e, const TerritoryInfo& territory) {
    const bool lookUpPersonalInfo = e.Look_Up_Personal_Info != LookupOrganization::NoLookup;
    const bool lookUpRating = e.Look_Up_Rating != LookupOrganization::NoLookup;
    if (e.Name.isEmpty() && !lookUpPersonalInfo)
        return QStringLiteral("No player name and no lookup of personal info");
    const bool northAmerica = Is_USA_Or_Canada(e.Country);
    if (e.Country.isEmpty() && (!e.State.isEmpty() || !e.Province.isEmpty() || !e.PostalCode.isEmpty()))
        return QStringLiteral("State, province, or postal code set but country not set");
    if (!e.Country.isEmpty()) {
        if (northAmerica && e.State.isEmpty())
            return QStringLiteral("Country is USA or Canada, but state not set");
        if (northAmerica && !e.Province.isEmpty())
            return QStringLiteral("Province is set, but country is USA or Canada");
        if (!northAmerica && !e.State.isEmpty())
            return QStringLiteral("State is set, but country is not USA or Canada");
        if (!territory.State_And_Country_Valid(e.State, e.Country))
            return QStringLiteral("State not valid for country");
        if (!territory.Postal_Code_Valid_Or_Empty(e.PostalCode, e.Country))
            return QStringLiteral("Postal code not valid");
    }
    if (e.StDev != 0 && e.Rating == 0 && !lookUpRating)
        return QStringLiteral("Standard deviation set but rating not set");
    // Unrated mean 1200 with unrated deviation 0 is refused. Both 0, or both set, passes.
    if ((e.UnratedMean == 0) != (e.UnratedStDev == 0))
        return QStringLiteral(
            "Unrated mean and unrated standard deviation must both be set or both not be set");
    if (e.NewInfo && (e.OfficialID == 0 || lookUpPersonalInfo))
        return QStringLiteral(
            "New personal info set but either Korvalis ID not set or looking up personal info");
    if (e.Mobile && !Possible_Mobile_Number(e.Phone))
        return QStringLiteral("Phone number is not a valid E.164 mobile number");
    // A looked-up name replaces this one, so only a name kept from the file is regularized and
    // written back.
    if (!e.Name.isEmpty() && !lookUpPersonalInfo) {
        NameSequence name;
        QString regularized;
        if (!name.Regularize_And_Check(e.Name, regularized))
            return Name_Format_Message(e.Name);
        e.Name = regularized;
    }
    // Each lookup needs its organization's ID, so a USATT rating lookup with USATT ID 0 is
    // refused.
    for (const LookupOrganization lookup : {e.Look_Up_Rating, e.Look_Up_Personal_Info}) {
        if (lookup == LookupOrganization::NoLookup)
            continue;
        const Organization org = To_Organization(lookup);
        if (Organization_ID_Of(e, org) == 0)
            return QStringLiteral("Cannot look up using ") + Organization_Common_Name(org) +
                   QStringLiteral(" ID because ID not set");
    }
    return {};
}

// The rating lookup runs first and sets Rating and StDev. A personal-info lookup then copies from
// its record through Copy_Personal_Info. A missing or ambiguous record returns
// Find_Lookup_Record's message. If the personal-info step fails, any rating already looked up
// stays in e, though the line is then refused.
QString Maybe_Do_Lookups(PlayerElement& e, TRatingTable& ratingList, const TerritoryInfo& territory) {
    QString message;
    if (e.Look_Up_Rating != LookupOrganization::NoLookup) {
        const Organization org = To_Organization(e.Look_Up_Rating);
        const std::optional<Record> listed =
            Find_Lookup_Record(ratingList, org, Organization_ID_Of(e, org), true, message);
        if (!listed)
            return message;
        e.Rating = TRatingTable::Rating(*listed);
        e.StDev = TRatingTable::StDev(*listed);
    }
    if (e.Look_Up_Personal_Info != LookupOrganization::NoLookup) {
        const Organization org = To_Organization(e.Look_Up_Personal_Info);
        const std::optional<Record> listed =
            Find_Lookup_Record(ratingList, org, Organization_ID_Of(e, org), false, message);
        if (!listed)
            return message;
        return Copy_Personal_Info(e, *listed, territory);
    }
    return {};
}

// The order matters. Value checks must pass before lookups, and lookups come before the other
// checks because they can fill birth, club, IDs and expiration. The line is refused for a birth
// after the tournament's end date, a club ID not in the club list, or an organization ID already
// held by a tournament player. Membership eligibility is judged at the start date, or today when
// none is set. Status and events are checked last.
QString Check_Player_Line(PlayerElement& e, TDM& dm) {
    QString message = Check_Imported_Values(e, dm.Territory);
    if (message.isEmpty())
        message = Maybe_Do_Lookups(e, dm.RatingList, dm.Territory);
    if (!message.isEmpty())
        return message;

    const QDate end = dm.Tournament.EndDate();
    if (e.Birth.isValid() && end.isValid() && e.Birth > end)
        return QStringLiteral("Player not born yet");

    std::optional<Record> club;
    if (e.Club != 0) {
        club = dm.Club.Find(e.Club);
        if (!club)
            return QStringLiteral("Club ID %1 not in club list").arg(qint64(e.Club));
    }

    for (const Organization org : All_Organizations) {
        const std::int64_t id = Organization_ID_Of(e, org);
        if (id != 0 && dm.Player.Organization_ID_Exists(org, id))
            return QStringLiteral("Player ") + Organization_Common_Name(org) + QStringLiteral(" ID ") +
                   QString::number(id) +
                   QStringLiteral(" is the same as an existing player in the tournament");
    }

    const DrawClubNames drawClubs = Draw_Club_Names(e.Use_KV_Club, qint64(e.Club), e.DrawClub, dm.Club);
    e.DrawClub = drawClubs.drawClub;
    e.Short_Draw_Club = drawClubs.shortDrawClub;

    if (e.Expiration.isValid() && e.USATT_ID == 0)
        return QStringLiteral("Player with no USATT ID has USATT membership expiration set");
    const QDate start = dm.Tournament.Start_Date_Set() ? dm.Tournament.StartDate() : QDate::currentDate();
    message = Check_Eligibility_For_Membership(e.MembershipBought, start, e.Expiration, e.Birth);
    if (message.isEmpty())
        message = Check_Status(e, dm.Tournament.Registration());
    if (message.isEmpty())
        message = Check_Events(e, dm);
    return message;
}

// Checks what single lines cannot. No two lines may share a nonzero ID for any organization, and
// each event must have room for its current entries plus the file's. An event with capacity 32 and
// 30 entries refuses a file that adds 3 players to it, since 33 > 32. The events counted here
// already passed Check_Events, which keeps only singles events.
QString Check_Player_Array(const Player_Import_Array& players, TDM& dm) {
    for (const Organization org : All_Organizations) {
        std::set<std::int64_t> seen;
        for (const PlayerElement& player : players) {
            const std::int64_t id = Organization_ID_Of(player, org);
            if (id != 0 && !seen.insert(id).second)
                return QStringLiteral("Duplicate ") + Organization_Common_Name(org) + QStringLiteral(" ID ") +
                       QString::number(id);
        }
    }
    std::map<int, qint64> entries; // event ID -> the file's entries
    for (const PlayerElement& player : players)
        for (Event_ID_Number event : player.Events)
            ++entries[event];
    for (const auto& [id, count] : entries) {
        const Record event = dm.Event.Find(Event_ID_Number(id));
        if (TVantrelEventTable::Entries(event) + count > TVantrelEventTable::CurrentCapacity(event))
            return QStringLiteral("Too many entries for event %1").arg(id);
    }
    return {};
}

// Posts each player under an ID from Find_Unused_ID. For a player with events, it then makes sure
// the player's squad exists and adds the squad to each event. Everything goes through one
// transaction, and Commit is reached only after the last player, so a refusal thrown midway leaves
// it uncommitted. Returns the log lines: an entry line for a player added to a drawn event,
// followed by the lots of every addition.
QStringList StorePlayers(const Player_Import_Array& players, TDM& dm) {
    const TournamentTables tables = dm.Tables();
    QStringList log;
    Transaction transaction(dm.MainDatabase);
    for (const PlayerElement& element : players) {
        const Player_Tournament_ID_Number id = dm.Player.Find_Unused_ID();
        Record player = dm.Player.InitializeRecord(dm.Tournament.State(), dm.Tournament.Province(), element,
                                                   id, dm.Tournament.Country());
        dm.Player.Post(transaction, player);
        if (element.Events.isEmpty())
            continue;
        const SquadNumber squad = Make_Sure_Squad_Exists_For_Player(transaction, id, tables);
        QStringList added;
        QStringList lots;
        bool late = false;
        for (Event_ID_Number eventId : element.Events) {
            // late becomes true, and stays true, once any of the player's events is drawn.
            late = late || TVantrelEventTable::Draw(dm.Event.Find(eventId)) == DrawStatus::Drawn;
            const AddResult result = Add_To_Event(transaction, squad, eventId, tables);
            // The checks before storing make this a fault of the file's
            // count against a sheet's room; nothing is stored.
            if (!result.Refusal.isEmpty())
                throw MyException(result.Refusal + QStringLiteral(" for player ") +
                                  TVantrelPlayerTable::Name_And_ID(player));
            added << QString::number(int(eventId)) + result.Receptacle.Size_Word_If_Overflowed_Or_New();
            lots << result.Lots;
        }
        // As the players dialog logs an addition to a drawn event.
        if (late)
            log << Entry_Log_Line(Squad_Log_Name(player), added);
        log << lots;
    }
    transaction.Commit();
    return log;
}

// Lines are read and checked one at a time, but nothing is stored until every line and the file as
// a whole have passed. Open_Import_File is given the current player count and the largest player
// ID, and any error it reports refuses the file.
FileImportOutcome Import_Players_From_File(const QString& file_name, TDM& dm) {
    HeaderParser header(Player_Header_Names());
    CSV_File_Reader reader;
    const LineCount file = Open_Import_File(file_name, header, reader, dm.Player.RecordCount(),
                                            Player_Tournament_ID_Number::Last, QStringLiteral("players"));
    if (!file.error.isEmpty())
        return FileImportOutcome::Refused(file.error);
    try {
        Player_Import_Array players;
        players.reserve(static_cast<std::size_t>(file.lines));
        for (qint64 line = 2; line <= file.lines + 1; ++line) {
            if (const QString error = Read_Import_Line(reader, header, line); !error.isEmpty())
                return FileImportOutcome::Refused(error);
            PlayerElement element;
            QString message = Parse_Player_Fields(header, reader.Fields(), dm.Territory, element);
            if (message.isEmpty())
                message = Check_Player_Line(element, dm);
            // A line's message ends with a quoted excerpt of that line.
            if (!message.isEmpty())
                return FileImportOutcome::Refused(message + QStringLiteral(" in line ") +
                                                  Quoted_Excerpt(reader.Line()));
            players.push_back(std::move(element));
        }
        if (const QString error = Check_Player_Array(players, dm); !error.isEmpty())
            return FileImportOutcome::Refused(error);
        QStringList lateEntries = StorePlayers(players, dm);
        return FileImportOutcome::Done(static_cast<int>(players.size()), QStringLiteral("player"),
                                       std::move(lateEntries));
    } catch (const MyException& e) {
        return FileImportOutcome::Refused(e.message());
    }
}

// A count of 1 gives "Imported 1 player from " followed by the file name, and a count of 3 gives
// "players". The file name is shown with the platform's native separators.
QString Imported_Log_Text(int count, const QString& unit, const QString& file_name) {
    return QStringLiteral("Imported %1 %2%3 from %4")
        .arg(count)
        .arg(unit, count == 1 ? QString() : QStringLiteral("s"), QDir::toNativeSeparators(file_name));
}

// When the player count has already reached Player_Tournament_ID_Number::Last, the import is
// refused before the file is opened.
FileImportOutcome ImportPlayers(const QString& file_name, TDM& dm) {
    if (dm.Player.RecordCount() >= Player_Tournament_ID_Number::Last)
        return FileImportOutcome::Refused(QStringLiteral("You already have the maximum number of players"));
    return Import_Players_From_File(file_name, dm);
}
