#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/SheetContext.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// The events of the tournament: what each is, who may enter, when it starts
// and is searched for calling, how it is drawn, what it costs, the running
// counts of the control desk, and the draw sheet once drawn. Fields are
// declared in the order they are stored.
class EventDictionary : public DataDictionaryInfo {
public:
    const Field<Event_ID_Number> ID = Integer<Event_ID_Number>(QStringLiteral("ID"));
    const Field<QString> Name = Text(QStringLiteral("Name"), 30);
    const Field<bool> Autoname = Boolean(QStringLiteral("Autoname"));
    const Field<EventFormat> Format = Integer<EventFormat>(QStringLiteral("Format"));
    const Field<bool> Doubles = Boolean(QStringLiteral("Doubles"));
    // 0 .. 3: an old tournament may hold 0, read as day 1.
    const Field<ExtDayNumber> StartDay = Integer<ExtDayNumber>(QStringLiteral("Start Day"));
    const Field<QTime> StartTime = Time(QStringLiteral("Start Time"));
    const Field<EventStages> SearchStages = Integer<EventStages>(QStringLiteral("Search Stages"));
    const Field<Search_Order_Number> SearchOrder =
        Integer<Search_Order_Number>(QStringLiteral("Search Order"));
    const Field<double> RealSearchOrder = Float(QStringLiteral("Real Search Order"));
    const Field<bool> SearchNeeded = Boolean(QStringLiteral("Search Needed"));
    const Field<EventStages> Stages_Needing_Search =
        Integer<EventStages>(QStringLiteral("Stages Needing Search"));
    const Field<bool> RatingLimit = Boolean(QStringLiteral("Rating Limit"));
    const Field<ExtRatingNumber> Rating = Integer<ExtRatingNumber>(QStringLiteral("Rating"));
    const Field<bool> Unrateds_Can_Enter = Boolean(QStringLiteral("Unrateds Can Enter"));
    const Field<bool> Team_Rating_Limit = Boolean(QStringLiteral("Team Rating Limit"));
    const Field<Team_Rating_Number> TeamRating = Integer<Team_Rating_Number>(QStringLiteral("Team Rating"));
    const Field<bool> AgeLimit = Boolean(QStringLiteral("Age Limit"));
    const Field<AgeNumber> Age = Integer<AgeNumber>(QStringLiteral("Age"));
    const Field<Event_Gender_Type> Gender = Integer<Event_Gender_Type>(QStringLiteral("Gender"));
    const Field<bool> Korvalis_Rated = Boolean(QStringLiteral("Korvalis Rated"));
    const Field<bool> USATT_Rated = Boolean(QStringLiteral("USATT Rated"));
    const Field<DrawStatus> Draw = Integer<DrawStatus>(QStringLiteral("Draw"));
    const Field<bool> SeparateClubs = Boolean(QStringLiteral("Separate Clubs"));
    const Field<bool> RandomByes = Boolean(QStringLiteral("Random Byes"));
    const Field<Nominal_Group_Size> Desired_Group_Size =
        Integer<Nominal_Group_Size>(QStringLiteral("Desired Group Size"));
    const Field<UnderflowNumber> MaximumUnderflow =
        Integer<UnderflowNumber>(QStringLiteral("Maximum Underflow"));
    const Field<OverflowNumber> DrawingMaxOverflow =
        Integer<OverflowNumber>(QStringLiteral("Drawing Max Overflow"));
    const Field<OverflowNumber> AddingMaxOverflow =
        Integer<OverflowNumber>(QStringLiteral("Adding Max Overflow"));
    const Field<AdvanceNumber> Advance = Integer<AdvanceNumber>(QStringLiteral("Advance"));
    const Field<Event_Match_Format> MatchFormat = Integer<Event_Match_Format>(QStringLiteral("Match Format"));
    const Field<RoundNumber> Second_Format_Start =
        Integer<RoundNumber>(QStringLiteral("Second Format Start"));
    const Field<Money> Fee = Currency(QStringLiteral("Fee"));
    const Field<bool> UnratedDiscount = Boolean(QStringLiteral("Unrated Discount"));
    const Field<Money> UnratedFee = Currency(QStringLiteral("Unrated Fee"));
    const Field<bool> JuniorDiscount = Boolean(QStringLiteral("Junior Discount"));
    const Field<Money> JuniorFee = Currency(QStringLiteral("Junior Fee"));
    const Field<Junior_Age_Number> JuniorThreshold =
        Integer<Junior_Age_Number>(QStringLiteral("Junior Threshold"));
    const Field<bool> Low_Rated_Discount = Boolean(QStringLiteral("Low Rated Discount"));
    const Field<Money> Low_Rated_Fee = Currency(QStringLiteral("Low Rated Fee"));
    const Field<RatingNumber> Low_Rated_Threshold =
        Integer<RatingNumber>(QStringLiteral("Low Rated Threshold"));
    const Field<Entry_Count_Number> Entries = Integer<Entry_Count_Number>(QStringLiteral("Entries"));
    const Field<Match_Count_Number> Playing_Or_Played =
        Integer<Match_Count_Number>(QStringLiteral("Playing Or Played"));
    const Field<Match_Count_Number> DefaultsOut = Integer<Match_Count_Number>(QStringLiteral("Defaults Out"));
    const Field<Match_Count_Number> Remaining = Integer<Match_Count_Number>(QStringLiteral("Remaining"));
    const Field<bool> Full = Boolean(QStringLiteral("Full"));
    const Field<bool> Finished = Boolean(QStringLiteral("Finished"));
    const Field<EventStages> Modified = Integer<EventStages>(QStringLiteral("Modified"));
    const Field<bool> UpdatePublication = Boolean(QStringLiteral("Update Publication"));
    const Field<QDateTime> PublicationTime = Date_Time(QStringLiteral("Publication Time"));
    // Blobs have no default: Post writes "None" here for every undrawn event.
    const Field<QByteArray> Sheet = Blob(QStringLiteral("Sheet"));

    const Index By_ID = Unique_Index(QStringLiteral("ID"), {ID});
    const Index By_Draw = Duplicates_Index(QStringLiteral("Draw"), {Draw, StartDay, StartTime});
    const Index By_Drawn = Unique_Index(QStringLiteral("Drawn"), {Draw, ID});
    const Index By_Start_Day = Duplicates_Index(QStringLiteral("Start Day"), {StartDay});
    const Index By_Search_Stages = Duplicates_Index(QStringLiteral("Search Stages"), {SearchStages});
    const Index By_Doubles = Unique_Index(QStringLiteral("Doubles"), {Doubles, ID});
    const Index By_Out_Or_Filed =
        Duplicates_Index(QStringLiteral("Out Or Filed"), {Playing_Or_Played, DefaultsOut});
    const Index By_Modified = Duplicates_Index(QStringLiteral("Modified"), {Modified, ID});
    const Index By_Finished_Draw = Duplicates_Index(QStringLiteral("Finished Draw"), {Finished, Draw, ID});
    const Index By_USATT_Rated_Finished =
        Duplicates_Index(QStringLiteral("USATT Rated Finished"), {USATT_Rated, Finished});
    const Index By_Publication = Duplicates_Index(QStringLiteral("Publication"), {UpdatePublication});
    const Index By_Search = Unique_Index(QStringLiteral("Search"), {SearchNeeded, RealSearchOrder, ID});
    const Index By_Search_By_Time = Unique_Index(QStringLiteral("Search By Time"),
                                                 {SearchNeeded, StartDay, StartTime, RealSearchOrder, ID});
    const Index By_Unmanaged_Search =
        Unique_Index(QStringLiteral("Unmanaged Search"), {SearchNeeded, SearchOrder, ID});
};

// The format of a drawn event cannot change: its stored sheet is read by it.
class Drawn_Format_Exception : public MyException {
public:
    explicit Drawn_Format_Exception(int event)
        : MyException(QStringLiteral("Event %1 is drawn, so its format cannot change").arg(event)) {}
};

// A stored sheet that cannot be read. The column is left as it was.
class Damaged_Sheet_Exception : public MyException {
public:
    Damaged_Sheet_Exception(Event_ID_Number event, const QString& detail);
};

// What the director sets up for an event. A default element holds the
// settings of a new event; an imported line fills one of its own.
struct Base_Event_Element {
    QString EName;
    bool Autoname = true;
    EventFormat Format = EventFormat::PureSE;
    bool Doubles = false;
    DayNumber StartDay{1};
    QTime StartTime{0, 0};
    EventStages SearchStages = EventStages::All();
    Search_Order_Number SearchOrder{50};
    bool RatingLimit = false;
    ExtRatingNumber Rating;
    bool Unrateds_Can_Enter = true;
    bool Team_Rating_Limit = false;
    Team_Rating_Number TeamRating;
    bool AgeLimit = false;
    AgeNumber Age{1};
    Event_Gender_Type Gender = Event_Gender_Type::AnyGender;
    bool Korvalis_Rated = true;
    bool USATT_Rated = true;
    DrawStatus Draw = DrawStatus::DoDraw; // never Drawn: a new event has no sheet
    bool SeparateClubs = true;
    bool RandomByes = true;
    Nominal_Group_Size Desired_Group_Size{4};
    UnderflowNumber MaximumUnderflow{1};
    OverflowNumber DrawingMaxOverflow{0};
    OverflowNumber AddingMaxOverflow{1};
    AdvanceNumber Advance{1};
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_5;
    RoundNumber Second_Format_Start{9};
    Money Fee;
    bool UnratedDiscount = false;
    Money UnratedFee;
    bool JuniorDiscount = false;
    Money JuniorFee;
    Junior_Age_Number JuniorThreshold{18};
    bool Low_Rated_Discount = false;
    Money Low_Rated_Fee;
    RatingNumber Low_Rated_Threshold{2000};
};

// The table "Event". Shared: a reader may visit it while another reads it (see ForEach).
//
// Records are read and written as Record values. The static members read and
// write one event's fields and answer questions about it; the others work on
// the table. Every event record is stored through Post, which keeps the
// derived fields in step (real search order, the sheet column and the counts
// of an undrawn event).
//
// The sheet of a drawn event is stored in "Sheet"; the questions below that
// need it read it from there (EventSheets.h), and a damaged column raises
// Damaged_Sheet_Exception. Changes to a sheet go through DrawnEvent.
class TVantrelEventTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Event");
    static constexpr int CurrentVersion = 36;
    static constexpr int MaximumEvents = Event_ID_Number::Last;
    // What "Sheet" holds while an event is not drawn.
    static inline const QByteArray UndrawnSheet = QByteArrayLiteral("None");
    static inline const QString Maximum_Events_Message =
        QStringLiteral("You already have the maximum number of events");

    TVantrelEventTable();

    static const EventDictionary& Fields() { return The_Dictionary<EventDictionary>(); }

    // ---- Fields of one event ----------------------------------------------

    static Event_ID_Number ID(const Record& event);
    static QString EName(const Record& event);
    static bool Autoname(const Record& event);
    static EventFormat Format(const Record& event);
    static bool Doubles(const Record& event);
    // "Start Day" is stored as 0 .. 3; a 0 reads as day 1.
    static DayNumber StartDay(const Record& event);
    static QTime StartTime(const Record& event);
    static EventStages SearchStages(const Record& event);
    static Search_Order_Number SearchOrder(const Record& event);
    static double RealSearchOrder(const Record& event);
    static bool SearchNeeded(const Record& event);
    static EventStages Stages_Needing_Search(const Record& event);
    static bool RatingLimit(const Record& event);
    static ExtRatingNumber Rating(const Record& event);
    static bool Unrateds_Can_Enter(const Record& event);
    static bool Team_Rating_Limit(const Record& event);
    static Team_Rating_Number TeamRating(const Record& event);
    static bool AgeLimit(const Record& event);
    static AgeNumber Age(const Record& event);
    static Event_Gender_Type Gender(const Record& event);
    static bool Korvalis_Rated(const Record& event);
    static bool USATT_Rated(const Record& event);
    static DrawStatus Draw(const Record& event);
    static bool SeparateClubs(const Record& event);
    static bool RandomByes(const Record& event);
    static Nominal_Group_Size Desired_Group_Size(const Record& event);
    static UnderflowNumber MaximumUnderflow(const Record& event);
    static OverflowNumber DrawingMaxOverflow(const Record& event);
    static OverflowNumber AddingMaxOverflow(const Record& event);
    static AdvanceNumber Advance(const Record& event);
    static Event_Match_Format MatchFormat(const Record& event);
    static RoundNumber Second_Format_Start(const Record& event);
    static Money Fee(const Record& event);
    static bool UnratedDiscount(const Record& event);
    static Money UnratedFee(const Record& event);
    static bool JuniorDiscount(const Record& event);
    static Money JuniorFee(const Record& event);
    static Junior_Age_Number JuniorThreshold(const Record& event);
    static bool Low_Rated_Discount(const Record& event);
    static Money Low_Rated_Fee(const Record& event);
    static RatingNumber Low_Rated_Threshold(const Record& event);
    static Entry_Count_Number Entries(const Record& event);
    static Match_Count_Number Playing_Or_Played(const Record& event);
    static Match_Count_Number DefaultsOut(const Record& event);
    static Match_Count_Number Remaining(const Record& event);
    static bool Full(const Record& event);
    static bool Finished(const Record& event);
    static EventStages Modified(const Record& event);
    static bool UpdatePublication(const Record& event);
    // Invalid when the event was never published.
    static QDateTime PublicationTime(const Record& event);
    // The stored sheet column: UndrawnSheet while not drawn.
    static QByteArray SheetData(const Record& event);

    // The fields the director sets. The running fields ("Real Search Order",
    // "Search Needed", "Stages Needing Search", the counts, "Full", "Finished"
    // and "Sheet") are kept by Post and the sheet and have no setters.
    static void SetID(Record& event, Event_ID_Number id);
    static void SetEName(Record& event, const QString& name);
    static void SetAutoname(Record& event, bool on);
    static void SetFormat(Record& event, EventFormat format);
    static void SetDoubles(Record& event, bool doubles);
    static void SetStartDay(Record& event, DayNumber day);
    static void SetStartTime(Record& event, const QTime& time);
    static void SetSearchStages(Record& event, EventStages stages);
    static void SetSearchOrder(Record& event, Search_Order_Number order);
    static void SetRatingLimit(Record& event, bool on, ExtRatingNumber rating);
    static void SetUnrateds_Can_Enter(Record& event, bool can);
    static void SetTeam_Rating_Limit(Record& event, bool on, Team_Rating_Number rating);
    static void SetAgeLimit(Record& event, bool on, AgeNumber age);
    static void SetGender(Record& event, Event_Gender_Type gender);
    static void SetKorvalis_Rated(Record& event, bool rated);
    static void SetUSATT_Rated(Record& event, bool rated);
    static void SetDraw(Record& event, DrawStatus status);
    static void SetSeparateClubs(Record& event, bool separate);
    static void SetRandomByes(Record& event, bool random);
    static void SetDesired_Group_Size(Record& event, Nominal_Group_Size size);
    static void SetMaximumUnderflow(Record& event, UnderflowNumber underflow);
    static void SetDrawingMaxOverflow(Record& event, OverflowNumber overflow);
    static void SetAddingMaxOverflow(Record& event, OverflowNumber overflow);
    static void SetAdvance(Record& event, AdvanceNumber advance);
    static void SetMatchFormat(Record& event, Event_Match_Format format);
    static void SetSecond_Format_Start(Record& event, RoundNumber round);
    static void SetFee(Record& event, Money fee);
    static void SetUnratedFee(Record& event, bool discount, Money fee);
    static void SetJuniorFee(Record& event, bool discount, Money fee);
    static void SetJuniorThreshold(Record& event, Junior_Age_Number age);
    static void SetLow_Rated_Fee(Record& event, bool discount, Money fee);
    static void SetLow_Rated_Threshold(Record& event, RatingNumber rating);
    static void SetEntries(Record& event, Entry_Count_Number entries);
    static void SetUpdatePublication(Record& event, bool update);
    static void SetPublicationTime(Record& event, const QDateTime& moment);
    // "Modified" becomes the stages; a non-empty set also asks for the event's
    // web page to be written again.
    static void Set_Modified_Stages(Record& event, EventStages stages);

    // ---- Optional values as the dialog shows and takes them ---------------
    // The read words give the value when its flag is on, else "". The set words
    // take the text typed: blank clears the flag and stores 0 (the age stores
    // 1); a whole number in range sets the flag and the value. Anything else
    // raises Field_Value_Exception and leaves the record as it was. Fees are
    // whole currency units from 0 to 9999 (a currency symbol and thousands
    // separators are allowed).

    static QString RatingWord(const Record& event);
    static void SetRatingWord(Record& event, const QString& text);
    static QString Team_Rating_Word(const Record& event);
    static void SetTeam_Rating_Word(Record& event, const QString& text);
    static QString AgeWord(const Record& event);
    static void SetAgeWord(Record& event, const QString& text);
    static QString Unrated_Fee_Word(const Record& event);
    static void SetUnrated_Fee_Word(Record& event, const QString& text);
    static QString Junior_Fee_Word(const Record& event);
    static void SetJunior_Fee_Word(Record& event, const QString& text);
    static QString Low_Rated_Fee_Word(const Record& event);
    static void SetLow_Rated_Fee_Word(Record& event, const QString& text);

    // ---- Derived values of one event ---------------------------------------

    // "Team Rating" / 2, rounded down.
    static int Team_Average_Rating(const Record& event);
    static bool HasBracket(const Record& event);
    static bool Has_Final_Group(const Record& event);
    // 0 when the event has a final group, else 1.
    static int FirstGroup(const Record& event);
    // When the event starts: invalid when the tournament has no start date.
    static QDateTime Start_Date_Time(const Record& event, const QDate& tournament_start_date);
    static bool Started(const Record& event, const QDate& tournament_start_date,
                        const QDateTime& now = QDateTime::currentDateTime());
    // Today (the tournament day, 05:00 to 05:00) is before the event's start date.
    static bool Starts_After_Today(const Record& event, const QDate& tournament_start_date,
                                   const QDateTime& now = QDateTime::currentDateTime());
    // Now is at or after the start plus the tournament's event default time.
    static bool StartDefaulting(const Record& event, const QDate& tournament_start_date,
                                const QTime& event_default,
                                const QDateTime& now = QDateTime::currentDateTime());
    static bool Should_Be_Searched(const Record& event, EventType event_type,
                                   const QDate& tournament_start_date,
                                   const QDateTime& now = QDateTime::currentDateTime());
    // "Stages Needing Search" that the director lets calling search.
    static EventStages SearchableStages(const Record& event);
    static bool Stage_Should_Be_Searched(const Record& event, EventStage stage);
    // How many finishers of a group the order of play allows for.
    static AdvanceNumber Order_Of_Play_Advance(const Record& event, GroupNumber group);
    static bool Rated(const Record& event, Organization org);
    // The stages whose play is complete: both once finished; for a drawn
    // two-stage event the first stage when every group has its places.
    static EventStages Completed(const Record& event);
    static bool Unrateds_Advance_In_This_Event(const Record& event, bool unrateds_advance);
    // The most entries the event can take: for a drawn event its entries and
    // the sheet's effectively free slots, else what its format can hold.
    static Sheet_Capacity_Value CurrentCapacity(const Record& event);
    // The numbers a new sheet of the event is set up with.
    static SheetSetUp Sheet_Set_Up(const Record& event);
    // The matches an undrawn event of this format and these entries is expected to play.
    static Match_Count_Number Expected_Matches(const Record& event);
    // The event is drawn and the match lies inside its sheet.
    static bool MatchExists(const Record& event, const MatchCoordinate& coord);
    // The order in which calling searches the event; 0 when it searches no stage.
    static double Calculate_Real_Search_Order(const Record& event);
    // The name built from the event's own fields, and, when "Autoname" is on,
    // that name stored in "Name".
    static QString Generated_Event_Name(const Record& event);
    static void Apply_Autoname(Record& event);

    // ---- Squads -------------------------------------------------------------
    // An undrawn event: any squad can be scratched, none has played, all have
    // more to play. A drawn event asks its sheet.

    static bool Squad_Can_Be_Scratched(const Record& event, SquadNumber squad);
    static bool Squad_Has_Played(const Record& event, SquadNumber squad);
    static PlayingStatus Squad_Playing_Status(const Record& event, SquadNumber squad);
    // One entry fewer (a drawn event withdraws the squad from its sheet), then
    // Post, inside the caller's transaction. Gives the log lines of places the
    // withdrawal had decided by lot, for the caller to write once committed.
    QStringList ScratchSquad(Transaction& transaction, Record& event, SquadNumber squad, const SheetContext& context);
    // One entry more in an undrawn event, then Post. A drawn event takes a
    // squad only with a place on its sheet (DrawnEvent::InsertSquad).
    void InsertSquad(Transaction& transaction, Record& event, SquadNumber squad);

    // ---- Storing -------------------------------------------------------------

    // Fills a record, keeping its ID, from an element; no entries, not to be
    // republished, never published, no sheet.
    static void InitializeRecord(Record& event, const Base_Event_Element& base_event);
    // The director's settings of a record as an element (the draw status as
    // stored, Drawn included), for the whole-event checks.
    static Base_Event_Element Element(const Record& event);
    // What Post does to a record before it is written: a stored start day of
    // 0 becomes 1; the real search order is computed; an undrawn event gets
    // the sheet column "None", cleared counts of play, the matches its format
    // expects as remaining, "Full" against its capacity, not finished, no
    // modified stages, and a new publication exactly when it was published
    // before. A drawn event must hold a sheet.
    static void Prepare_For_Post(Record& event);
    // Stores the event (inside the caller's transaction) after Prepare_For_Post.
    // A drawn event keeps its format: its sheet is read by it
    // (Drawn_Format_Exception, and nothing stored).
    void Post(Transaction& transaction, Record& event) override;

    // ---- Finding and adding ----------------------------------------------------

    QString Default_Sort_Field() const override { return Fields().By_ID; }
    // The index for a column: "ID" only. Another name raises
    // Unexpected_Field_Name_Exception; under Ignore_Bad_Value it gives "",
    // meaning that the order stays as it is.
    QString Sort(const QString& field_name) const override;
    QString Sort(const QString& field_name, Bad_Value_Checking bad_value_check) const;

    // 0 when there are no events.
    Ext_Event_ID_Number FirstID() const;
    Ext_Event_ID_Number LastID() const;
    // The event, if there is one.
    std::optional<Record> Look_Up(Event_ID_Number id) const;
    // The event, which must exist ("TVantrelEventTable.Find failed").
    Record Find(Event_ID_Number id) const;
    bool Exists(Event_ID_Number id) const;
    // One above the largest ID in use; at the top of the range, the lowest free
    // ID. With every ID taken it stops with "TVantrelEventTable.Find_Unused_ID failed".
    Event_ID_Number Find_Unused_ID() const;
    // A new event with the defaults and an unused ID, not yet stored; with the
    // maximum number of events, none and error = Maximum_Events_Message.
    std::optional<Record> AddNew(QString& error) const;

    // ---- Ranges and questions over all events ----------------------------------
    // Each range gives its events in its index's order.

    std::vector<Record> Set_Draw_Range(DrawStatus status) const;
    bool Any_To_Be_Drawn() const;
    bool Any_To_Autodraw() const;
    bool AnyDrawn() const;
    // DoDraw: every event to draw. Autodraw: the events due now: from the
    // tournament's fourth day on all of them; before its start none; else those
    // that start on an earlier day, or today at or before the time of day
    // (after midnight, before 05:00, every event of the day has begun).
    // Another status raises Unexpected_Draw_Status_Exception.
    std::vector<Record> Set_Draw_Now_Range(DrawStatus status, const QDate& tournament_start_date,
                                           const QDateTime& now = QDateTime::currentDateTime()) const;
    bool Any_To_Autodraw_Now(const QDate& tournament_start_date,
                             const QDateTime& now = QDateTime::currentDateTime()) const;
    std::vector<Record> Set_Drawn_Range() const;
    // The event with the latest start day, if any.
    std::optional<Record> Last_Start_Day() const;
    std::vector<Record> Set_Doubles_Range() const;
    bool AnyDoubles() const;
    // Some event has matches playing or played, or default cards out.
    bool Any_At_All_Out_Or_Filed() const;
    std::vector<Record> Set_Modified_Range() const;
    bool AnyModified() const;
    std::vector<Record> Set_Drawn_But_Not_Finished_Range() const;
    bool Any_Drawn_But_Not_Finished() const;
    std::vector<Record> Set_Finished_Range(bool finished) const;
    bool AnyFinished() const;
    // No event is unfinished (an undrawn event is unfinished).
    bool AllFinished() const;
    std::vector<Record> Set_Publication_Range() const;
    bool Anything_To_Publish() const;
    // Some USATT-rated event is finished and none is unfinished.
    bool Ready_To_Write_USATT_Report() const;
    // Some event does not search both stages.
    bool Any_Stages_Not_Searched() const;
    // Events needing search, by real search order (1 .. 100).
    std::vector<Record> Set_Search_Range() const;
    // The same by start day and time, then real search order; the second form
    // keeps the events of one start day and time.
    std::vector<Record> Set_Search_By_Time_Range() const;
    std::vector<Record> Set_Search_By_Time_Range(DayNumber day, const QTime& time) const;
    // Events needing search, by the director's search order.
    std::vector<Record> Set_Unmanaged_Search_Range() const;

    // ---- Changes over all events (inside the caller's transaction) -------------

    void Set_Modified_And_Post(Transaction& transaction, Record& event, EventStages stages);
    // Every modified event back to none.
    void Clear_Modified_Flags(Transaction& transaction);
    // Every drawn event to both stages.
    void Set_Modified_Flags(Transaction& transaction);
    void Set_Update_Publication_And_Post(Transaction& transaction, Record& event);
    // Every drawn event to be published again.
    void Set_Update_Publication_Flags(Transaction& transaction);
    // After the tournament was shortened: moves every event that starts after
    // the last day to the last day. Returns the message that reports them, or
    // "" when none moved; the caller shows it once the change is committed.
    QString Adjust_Start_Days(Transaction& transaction, DayNumber last_tournament_day);

    // Upgrades the table to the current dictionary and stamps it with the
    // current version, inside the caller's transaction.
    static void RestructureEvent(Transaction& transaction, TBetterDatabase& db);

private:
    std::vector<Record> Range(const QString& index, const KeyRange& range) const;
    bool Any(const QString& index, const KeyRange& range) const;
};

// ---- Event words and tests of the lists and dialogs ----------------------------

// The name of an event from its settings: the limit of rating (or, in doubles,
// of the pair's rating when it has one), the age limit, the handicap, the
// gender, "Open" when none of these applies, then "Singles" or "Doubles".
// Blank words mean no limit. Longer than 30 characters, "Over " becomes "O",
// then "Under " becomes "U", then it is cut to 30.
QString Generated_Event_Name(bool doubles, const QString& rating_word, const QString& team_rating_word,
                             Event_Match_Format match_format, Event_Gender_Type gender,
                             const QString& age_word);

// "Unmodified", "First Stage", "Second Stage", and for both stages "Both
// Stages" in a two-stage format or "Modified" otherwise.
QString Event_Modified_Text(EventFormat format, EventStages stages);
// Empty for doubles events.
QString Korvalis_Rated_Text(const Record& event);
QString USATT_Rated_Text(const Record& event);
QString Separate_Clubs_Text(const Record& event);

bool Is_Two_Stage_Format(EventFormat format);
bool Is_Handicap_Format(Event_Match_Format format);
// The match formats that change from one format to another at a round.
bool Has_Second_Match_Format(Event_Match_Format format);

// Group overflow means something for a two-stage format with groups of at most 11.
bool OverflowMeaningful(EventFormat format, int group_size);
bool Drawing_Overflow_Meaningful(EventFormat format, int group_size, int maximum_underflow);
int MaxMeaningfulUnderflow(int group_size);
int Max_Meaningful_Drawing_Overflow(int group_size);
int Max_Meaningful_Adding_Overflow(int group_size);

// The combinations of settings that make no sense for a whole event, which
// neither an imported event nor a saved edit may have.
enum class EventValueFault {
    None,
    NoName,
    StartDayAfterTournament,
    Second_Format_In_Pure_RR,
    Unrated_Fee_Without_Unrateds,
    Junior_Fee_For_Senior_Event,
    Low_Rated_Fee_With_Only_Unrateds,
    Team_Rating_Without_Doubles,
    Mixed_Without_Doubles,
    Search_Stages_In_One_Stage_Format,
    Handicap_With_Only_Unrateds,
    Only_Unrateds_Who_Cannot_Enter,
    Second_Format_Start_Too_Small,
    UnderflowTooLarge,
    Drawing_Overflow_Too_Large,
    Adding_Overflow_Too_Large,
};
// The first fault of the event in a tournament of tournament_days days.
EventValueFault Event_Value_Fault(const Base_Event_Element& event, DayNumber tournament_days);
// The fault's message ("Cannot have junior fee for senior event"); "" for None.
QString Event_Value_Fault_Message(EventValueFault fault);

// The text of a column of the list of events. An unknown column raises
// Unexpected_Sender_Exception ("TBaseDataModule.Event_Field_Get_Text").
QString Event_Field_Get_Text(const Record& event, const QString& field);
// A column's heading, where it differs from the field's name.
QString Event_Field_Caption(const QString& field);
