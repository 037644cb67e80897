#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

// Field names of the table "Event", in declaration order.
namespace EventField {
inline const QString ID = QStringLiteral("ID");
inline const QString Name = QStringLiteral("Name");
inline const QString Autoname = QStringLiteral("Autoname");
inline const QString Format = QStringLiteral("Format");
inline const QString Doubles = QStringLiteral("Doubles");
inline const QString StartDay = QStringLiteral("Start Day");
inline const QString StartTime = QStringLiteral("Start Time");
inline const QString SearchStages = QStringLiteral("Search Stages");
inline const QString SearchOrder = QStringLiteral("Search Order");
inline const QString RealSearchOrder = QStringLiteral("Real Search Order");
inline const QString SearchNeeded = QStringLiteral("Search Needed");
inline const QString Stages_Needing_Search = QStringLiteral("Stages Needing Search");
inline const QString RatingLimit = QStringLiteral("Rating Limit");
inline const QString Rating = QStringLiteral("Rating");
inline const QString Unrateds_Can_Enter = QStringLiteral("Unrateds Can Enter");
inline const QString Team_Rating_Limit = QStringLiteral("Team Rating Limit");
inline const QString TeamRating = QStringLiteral("Team Rating");
inline const QString AgeLimit = QStringLiteral("Age Limit");
inline const QString Age = QStringLiteral("Age");
inline const QString Gender = QStringLiteral("Gender");
inline const QString Korvalis_Rated = QStringLiteral("Korvalis Rated");
inline const QString USATT_Rated = QStringLiteral("USATT Rated");
inline const QString Draw = QStringLiteral("Draw");
inline const QString SeparateClubs = QStringLiteral("Separate Clubs");
inline const QString RandomByes = QStringLiteral("Random Byes");
inline const QString Desired_Group_Size = QStringLiteral("Desired Group Size");
inline const QString MaximumUnderflow = QStringLiteral("Maximum Underflow");
inline const QString DrawingMaxOverflow = QStringLiteral("Drawing Max Overflow");
inline const QString AddingMaxOverflow = QStringLiteral("Adding Max Overflow");
inline const QString Advance = QStringLiteral("Advance");
inline const QString MatchFormat = QStringLiteral("Match Format");
inline const QString Second_Format_Start = QStringLiteral("Second Format Start");
inline const QString Fee = QStringLiteral("Fee");
inline const QString UnratedDiscount = QStringLiteral("Unrated Discount");
inline const QString UnratedFee = QStringLiteral("Unrated Fee");
inline const QString JuniorDiscount = QStringLiteral("Junior Discount");
inline const QString JuniorFee = QStringLiteral("Junior Fee");
inline const QString JuniorThreshold = QStringLiteral("Junior Threshold");
inline const QString Low_Rated_Discount = QStringLiteral("Low Rated Discount");
inline const QString Low_Rated_Fee = QStringLiteral("Low Rated Fee");
inline const QString Low_Rated_Threshold = QStringLiteral("Low Rated Threshold");
inline const QString Entries = QStringLiteral("Entries");
inline const QString Playing_Or_Played = QStringLiteral("Playing Or Played");
inline const QString DefaultsOut = QStringLiteral("Defaults Out");
inline const QString Remaining = QStringLiteral("Remaining");
inline const QString Full = QStringLiteral("Full");
inline const QString Finished = QStringLiteral("Finished");
inline const QString Modified = QStringLiteral("Modified");
inline const QString UpdatePublication = QStringLiteral("Update Publication");
inline const QString PublicationTime = QStringLiteral("Publication Time");
inline const QString Sheet = QStringLiteral("Sheet");
} // namespace EventField

// The events of the tournament: what each is, who may enter, when it starts
// and is searched for calling, how it is drawn, what it costs, the running
// counts of the control desk, and the draw sheet once drawn.
class EventDictionary : public DataDictionaryInfo {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The table "Event". Opened shared, through two cursors.
class TVantrelEventTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Event");
    static constexpr int CurrentVersion = 36;
    // What "Sheet" holds while an event is not drawn.
    static inline const QByteArray UndrawnSheet = QByteArrayLiteral("None");

    TVantrelEventTable();

    QString Default_Sort_Field() const override { return EventField::ID; }

    // Typed readers of a record's stored values.
    static Event_ID_Number ID(const Record& event);
    static EventFormat Format(const Record& event);
    // "Start Day" is stored as 0 .. 3; a 0 reads as day 1.
    static DayNumber StartDay(const Record& event);
    static EventStages SearchStages(const Record& event);
    static Search_Order_Number SearchOrder(const Record& event);
    static EventStages Stages_Needing_Search(const Record& event);
    static ExtRatingNumber Rating(const Record& event);
    static Team_Rating_Number TeamRating(const Record& event);
    static AgeNumber Age(const Record& event);
    static Event_Gender_Type Gender(const Record& event);
    static DrawStatus Draw(const Record& event);
    static Nominal_Group_Size Desired_Group_Size(const Record& event);
    static UnderflowNumber MaximumUnderflow(const Record& event);
    static OverflowNumber DrawingMaxOverflow(const Record& event);
    static OverflowNumber AddingMaxOverflow(const Record& event);
    static AdvanceNumber Advance(const Record& event);
    static Event_Match_Format MatchFormat(const Record& event);
    static RoundNumber Second_Format_Start(const Record& event);
    static Junior_Age_Number JuniorThreshold(const Record& event);
    static RatingNumber Low_Rated_Threshold(const Record& event);
    static Entry_Count_Number Entries(const Record& event);
    static Match_Count_Number Playing_Or_Played(const Record& event);
    static Match_Count_Number DefaultsOut(const Record& event);
    static Match_Count_Number Remaining(const Record& event);
    static EventStages Modified(const Record& event);

    // Upgrades the table to the current dictionary and stamps it with the
    // current version, inside the caller's transaction.
    static void RestructureEvent(TBetterDatabase& db);
};
