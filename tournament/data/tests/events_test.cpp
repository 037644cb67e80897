/*
 * Tests the event table and its record functions: generated names, the optional fields set from
 * text, the real search order, autodraw timing, new-event defaults and what posting rewrites,
 * fees, capacity, IDs, list column texts, sorting, range queries and start-day adjustments. The
 * Events fixture opens a database in a temporary folder and creates the table in it. Its Add,
 * AddDrawn and Store helpers each post in a transaction of their own. Blank_Event builds an
 * unstored record for tests that need no database. Tests that parse or format fees or column texts
 * first set a United States English locale.
 */
#include "Common/Core/FormatSettings.h"
#include "Common/Core/Tables/BetterDatabase.h"
#include "testing/TempFolder.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/EventTable.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using T = TVantrelEventTable;

namespace {

// A tournament folder holding the event table.
struct Events {
    // Declared first, so it is constructed before and destroyed after the database and table that
    // work inside its path.
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    // Passed to the database by address in the constructor; every helper posts and queries through
    // this member.
    TVantrelEventTable table;

    Events() {
        QString error;
        // Open and the table creation below report into the same string, which is checked once
        // after both.
        db.Open(folder.path(), error);
        // Creates or opens the table at the current version, with a version mismatch counted as an
        // error, so the tests always run against the schema this code defines.
        db.Maybe_Open_Or_Create_Tables(T::CurrentVersion, 0, MismatchHandling::Mismatch_Is_Error, {&table}, error);
        // EXPECT rather than ASSERT, since a constructor cannot return early; a failed open still
        // prints its message.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // A new event with the defaults and the given ID, changed by `edit`, then
    // stored in a transaction of its own.
    Record Add(int id, const std::function<void(Record&)>& edit = {}) {
        // Fresh records come from the table so that they carry its field dictionary; the defaults
        // come from an empty element.
        Record event = table.NewRecord();
        T::InitializeRecord(event, Base_Event_Element{});
        // The ID is set before edit runs, so an edit may still replace it.
        T::SetID(event, Event_ID_Number(id));
        if (edit)
            edit(event);
        // Post takes the record by reference, so the record returned below is the one Post saw,
        // with whatever Post wrote into it.
        Store(event);
        return event;
    }

    void Store(Record& event) {
        // Commit is reached only when Post returns normally; a throwing Post leaves the
        // transaction uncommitted.
        Transaction transaction(db);
        table.Post(transaction, event);
        transaction.Commit();
    }

    // A drawn event, with a stand-in for its sheet.
    Record AddDrawn(int id, const std::function<void(Record&)>& edit = {}) {
        // Draw status and sheet are set before the caller's edit, so an edit can override either
        // of them.
        return Add(id, [&](Record& event) {
            T::SetDraw(event, DrawStatus::Drawn);
            // These bytes are not a readable sheet, and DrawnEventsReadTheirSheet depends on that
            // to get Damaged_Sheet_Exception.
            event.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("sheet"));
            if (edit)
                edit(event);
        });
    }
};

// Keeps the order of the range, so tests that compare these lists check the order of the events as
// well as their IDs.
QList<int> IDs(const std::vector<Record>& events) {
    QList<int> ids;
    for (const Record& event : events)
        ids.append(T::ID(event));
    return ids;
}

// Builds an event outside any database, for tests that call only record functions; it always has
// ID 1.
Record Blank_Event() {
    // Static so that one table serves every call; it is used only for NewRecord and never opened.
    static TVantrelEventTable table;
    Record event = table.NewRecord();
    T::InitializeRecord(event, Base_Event_Element{});
    T::SetID(event, Event_ID_Number(1));
    return event;
}

} // namespace

// Rating, team rating and age are passed as text, and empty text means no limit. A rating of 0 or
// 1 names the event Unrated, while 2 is a real limit. Gender words depend on age: Men under 18
// gives Boys', Men under 20 gives Men's, and an age of 40 reads as Over.
TEST(Events, GeneratedNames) {
    using F = Event_Match_Format;
    using G = Event_Gender_Type;
    struct Case {
        bool doubles;
        const char* rating;
        const char* team;
        F format;
        G gender;
        const char* age;
        const char* name;
    } cases[] = {
        {false, "1800", "", F::Best_Of_5, G::Women, "", "Under 1800 Women's Singles"},
        {true, "", "", F::Best_Of_5, G::AnyGender, "", "Open Doubles"},
        {false, "", "", F::Best_Of_7, G::AnyGender, "12", "Under 12 Singles"},
        {true, "", "3000", F::Best_Of_5, G::Mixed, "", "Under 3000 Mixed Doubles"},
        // In doubles the pair's limit names the event; the player's limit only without one.
        {true, "2000", "3000", F::Best_Of_5, G::AnyGender, "", "Under 3000 Doubles"},
        {true, "2000", "", F::Best_Of_5, G::AnyGender, "", "Under 2000 Doubles"},
        // A singles event has no pair's limit.
        {false, "", "3000", F::Best_Of_5, G::AnyGender, "", "Open Singles"},
        {false, "0", "", F::Best_Of_5, G::AnyGender, "", "Unrated Singles"},
        {false, "1", "", F::Best_Of_5, G::AnyGender, "", "Unrated Singles"},
        {false, "2", "", F::Best_Of_5, G::AnyGender, "", "Under 2 Singles"},
        {false, "", "", F::Best_Of_5, G::Men, "", "Men's Singles"},
        {false, "", "", F::Best_Of_5, G::Men, "18", "Under 18 Boys' Singles"},
        {false, "", "", F::Best_Of_5, G::Women, "19", "Under 19 Girls' Singles"},
        {false, "", "", F::Best_Of_5, G::Men, "20", "Under 20 Men's Singles"},
        {false, "", "", F::Best_Of_5, G::Women, "40", "Over 40 Women's Singles"},
        {false, "", "", F::Handicap_To_41_Points, G::AnyGender, "", "Handicap to 41 Singles"},
        // Too long: "Over " is shortened first, and is enough here ...
        {true, "2000", "", F::Best_Of_5, G::Mixed, "60", "Under 2000 O60 Mixed Doubles"},
        // ... here "Under " is shortened too and the rest cut at 30 characters.
        {false, "1800", "", F::Handicap_To_51_Points, G::Women, "60", "U1800 O60 Handicap to 51 Women"},
    };
    // Each failure is tagged with its expected name so that the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(Generated_Event_Name(c.doubles, QString::fromUtf8(c.rating), QString::fromUtf8(c.team),
                                       c.format, c.gender, QString::fromUtf8(c.age)),
                  QString::fromUtf8(c.name))
            << c.name;
}

// Apply_Autoname rebuilds the name from doubles, team rating and gender only while Autoname is on.
// Once it is off, the name set by hand survives.
TEST(Events, AutonameNamesTheEventFromItsOwnFields) {
    Record event = Blank_Event();
    T::SetDoubles(event, true);
    T::SetTeam_Rating_Word(event, QStringLiteral("3000"));
    T::SetGender(event, Event_Gender_Type::Mixed);
    // The blank record starts with Autoname on, so this call is enough to produce the generated
    // name.
    T::Apply_Autoname(event);
    EXPECT_EQ(T::EName(event), QStringLiteral("Under 3000 Mixed Doubles"));

    T::SetAutoname(event, false);
    T::SetEName(event, QStringLiteral("Club Doubles"));
    T::Apply_Autoname(event);
    EXPECT_EQ(T::EName(event), QStringLiteral("Club Doubles"));
}

TEST(Events, OptionalPairsReadAndWriteTheirFlagAndValue) {
    using Set = void (*)(Record&, const QString&);
    using Get = QString (*)(const Record&);
    const EventDictionary& f = T::Fields();
    struct Case {
        Set set;
        Get get;
        Field<bool> flag;
        int value_field; // the position of the value's field
        const char* text;
        bool on;
        double value;
        const char* word;
    } cases[] = {
        {T::SetRatingWord, T::RatingWord, f.RatingLimit, f.Rating.Position(), "1800", true, 1800, "1800"},
        {T::SetRatingWord, T::RatingWord, f.RatingLimit, f.Rating.Position(), "0", true, 0, "0"},
        {T::SetRatingWord, T::RatingWord, f.RatingLimit, f.Rating.Position(), "  ", false, 0, ""},
        {T::SetTeam_Rating_Word, T::Team_Rating_Word, f.Team_Rating_Limit, f.TeamRating.Position(), " 3000 ",
         true, 3000, "3000"},
        {T::SetTeam_Rating_Word, T::Team_Rating_Word, f.Team_Rating_Limit, f.TeamRating.Position(), "", false,
         0, ""},
        {T::SetAgeWord, T::AgeWord, f.AgeLimit, f.Age.Position(), "12", true, 12, "12"},
        // No age limit stores age 1, the lowest age there is.
        {T::SetAgeWord, T::AgeWord, f.AgeLimit, f.Age.Position(), "", false, 1, ""},
        {T::SetUnrated_Fee_Word, T::Unrated_Fee_Word, f.UnratedDiscount, f.UnratedFee.Position(), "20", true,
         200000, "20"},
        {T::SetJunior_Fee_Word, T::Junior_Fee_Word, f.JuniorDiscount, f.JuniorFee.Position(), "$15", true,
         150000, "15"},
        {T::SetLow_Rated_Fee_Word, T::Low_Rated_Fee_Word, f.Low_Rated_Discount, f.Low_Rated_Fee.Position(),
         "", false, 0, ""},
    };
    // Fixed before the loop because fee text such as "$15" is read through the user locale.
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        Record event = Blank_Event();
        // Start from the other state, so that both the flag and the value must change.
        c.set(event, c.on ? QString() : QStringLiteral("7"));
        c.set(event, QString::fromUtf8(c.text));
        // The failure message names the value field from its definition together with the text
        // tried, since several rows share a setter.
        const QString what =
            event.Definition(c.value_field).name + QStringLiteral(" \"") + c.text + QLatin1Char('"');
        EXPECT_EQ(event.Get(c.flag), c.on) << what.toStdString();
        EXPECT_EQ(event.Value(c.value_field).toDouble(), c.value) << what.toStdString();
        EXPECT_EQ(c.get(event), QString::fromUtf8(c.word)) << what.toStdString();
    }
}

// Every bad text must throw Field_Value_Exception and leave every field untouched, flags included.
// A setter that wrote its flag before refusing the value would fail the comparison below. Rating
// "3501" is refused, though RealSearchOrder accepts "3500". Ages 0 and 100, fees with cents,
// negative fees and "10000" are refused.
TEST(Events, BadOptionalTextIsRefusedAndChangesNothing) {
    struct Case {
        void (*set)(Record&, const QString&);
        const char* text;
    } cases[] = {
        {T::SetRatingWord, "3501"},     {T::SetRatingWord, "18OO"},
        {T::SetTeam_Rating_Word, "-1"}, {T::SetAgeWord, "0"},
        {T::SetAgeWord, "100"},         {T::SetJunior_Fee_Word, "12.50"},
        {T::SetUnrated_Fee_Word, "-5"}, {T::SetLow_Rated_Fee_Word, "10000"},
    };
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        Record event = Blank_Event();
        // Non-default values first, so that a partial write by the failing setter shows up as a
        // difference.
        T::SetRatingWord(event, QStringLiteral("1500"));
        T::SetAgeWord(event, QStringLiteral("60"));
        T::SetJunior_Fee_Word(event, QStringLiteral("10"));
        const Record before = event;
        EXPECT_THROW(c.set(event, QString::fromUtf8(c.text)), Field_Value_Exception) << c.text;
        // Compares every field of the dictionary by position, not just the field the setter
        // targets.
        for (int i = 0; i < event.Dictionary()->Fields().size(); ++i)
            EXPECT_EQ(event.Value(i), before.Value(i)) << c.text;
    }
}

// Every case starts from search order 3, so the expected values differ only through what each edit
// adds. The expectations are written as the expressions themselves and compared within 1e-12.
// Doubles with team rating 3000 over a rating limit gives the same order as doubles rated 1500. A
// limit of 3500 behaves like no limit. An event that searches no stage gets order 0.
TEST(Events, RealSearchOrder) {
    using F = Event_Match_Format;
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        double order;
    } cases[] = {
        {"singles, no limits", [](Record&) {}, 3.7},
        {"doubles, rating 1500",
         [](Record& e) {
             T::SetDoubles(e, true);
             T::SetRatingWord(e, QStringLiteral("1500"));
         },
         3.4 + 2000 * 0.1 / 3499},
        {"doubles, team rating 3000 (average 1500) over a rating limit",
         [](Record& e) {
             T::SetDoubles(e, true);
             T::SetRatingWord(e, QStringLiteral("2500"));
             T::SetTeam_Rating_Word(e, QStringLiteral("3000"));
         },
         3.4 + 2000 * 0.1 / 3499},
        {"singles, handicap with a limit",
         [](Record& e) {
             T::SetMatchFormat(e, F::Handicap_To_31_Points);
             T::SetRatingWord(e, QStringLiteral("1500"));
         },
         3.6},
        {"singles, under 12", [](Record& e) { T::SetAgeWord(e, QStringLiteral("12")); }, 3.7 + 16 * 0.1 / 28},
        {"singles, over 60", [](Record& e) { T::SetAgeWord(e, QStringLiteral("60")); }, 3.8 + 33 * 0.1 / 73},
        {"singles, limit 3500 is no limit", [](Record& e) { T::SetRatingWord(e, QStringLiteral("3500")); },
         3.7},
        {"singles, unrated only", [](Record& e) { T::SetRatingWord(e, QStringLiteral("1")); }, 3.5},
        {"searching no stage", [](Record& e) { T::SetSearchStages(e, {}); }, 0},
    };
    for (const Case& c : cases) {
        Record event = Blank_Event();
        T::SetSearchOrder(event, Search_Order_Number(3));
        c.edit(event);
        EXPECT_NEAR(T::Calculate_Real_Search_Order(event), c.order, 1e-12) << c.what;
    }
}

// Post writes RealSearchOrder into the stored row. InsertSquad posts too, so its stored order
// follows search order 7 and becomes 7.7, just as 3 became 3.7.
TEST(Events, EveryPostStoresTheRealSearchOrder) {
    Events s;
    Record event = s.Add(1, [](Record& e) { T::SetSearchOrder(e, Search_Order_Number(3)); });
    EXPECT_NEAR(T::RealSearchOrder(s.table.Find(Event_ID_Number(1))), 3.7, 1e-12);

    // A record whose stored order went stale is put right by the next post,
    // whichever operation posts it.
    event.Set(TVantrelEventTable::Fields().RealSearchOrder, 0.0);
    T::SetSearchOrder(event, Search_Order_Number(7));
    {
        Transaction transaction(s.db);
        s.table.InsertSquad(transaction, event, SquadNumber(5));
        transaction.Commit();
    }
    const Record stored = s.table.Find(Event_ID_Number(1));
    EXPECT_NEAR(T::RealSearchOrder(stored), 7.7, 1e-12);
    // InsertSquad on an undrawn event took the entry count from 0 to 1.
    EXPECT_EQ(int(T::Entries(stored)), 1);
}

// The start date is day 1. An autodraw event becomes due once its day's calendar date reaches its
// start time. Times before 05:00 still count as the previous day, so at 02:00 on the third date
// all of day 2 is due. Event 4, at 23:00 on day 3, is not due at 22:59 on the third date and is
// due by 06:00 on the fourth. Event 5 is not autodraw, so it never appears in these lists.
TEST(Events, AutodrawDueByTheTournamentDay) {
    Events s;
    const auto autodraw = [&](int id, int day, QTime time) {
        s.Add(id, [&](Record& e) {
            T::SetDraw(e, DrawStatus::Autodraw);
            T::SetStartDay(e, DayNumber(day));
            T::SetStartTime(e, time);
        });
    };
    autodraw(1, 1, QTime(8, 0));
    autodraw(2, 2, QTime(9, 30));
    autodraw(3, 2, QTime(10, 30));
    autodraw(4, 3, QTime(23, 0));
    // Left at the default draw status, which the DoDraw query below expects.
    s.Add(5); // to be drawn by hand

    const QDate start(2026, 3, 2);
    struct Case {
        QDateTime now;
        QList<int> due;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 1), QTime(12, 0)), {}},
        {QDateTime(QDate(2026, 3, 2), QTime(4, 59)), {}},
        {QDateTime(QDate(2026, 3, 2), QTime(7, 59)), {}},
        {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), {1}},
        // Before 05:00 it is still the first day.
        {QDateTime(QDate(2026, 3, 3), QTime(4, 59)), {1}},
        {QDateTime(QDate(2026, 3, 3), QTime(10, 0)), {1, 2}},
        // After midnight every start time of the second day has passed.
        {QDateTime(QDate(2026, 3, 4), QTime(2, 0)), {1, 2, 3}},
        {QDateTime(QDate(2026, 3, 4), QTime(22, 59)), {1, 2, 3}},
        {QDateTime(QDate(2026, 3, 5), QTime(6, 0)), {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IDs(s.table.Set_Draw_Now_Range(DrawStatus::Autodraw, start, c.now)), c.due)
            << c.now.toString().toStdString();
        // The yes-or-no question must agree with the range at every moment.
        EXPECT_EQ(s.table.Any_To_Autodraw_Now(start, c.now), !c.due.isEmpty());
    }
    // Without a valid start date, nothing is ever due, even at the current time.
    EXPECT_TRUE(
        s.table.Set_Draw_Now_Range(DrawStatus::Autodraw, QDate(), QDateTime::currentDateTime()).empty());
    EXPECT_EQ(IDs(s.table.Set_Draw_Now_Range(DrawStatus::DoDraw, start)), QList<int>{5});
    // Only the Autodraw and DoDraw statuses are valid queries; Drawn is refused.
    EXPECT_THROW(s.table.Set_Draw_Now_Range(DrawStatus::Drawn, start), Unexpected_Draw_Status_Exception);
}

// First checks every default of a new event after it is stored. Then it checks that a second post
// rewrites the sheet-derived fields and flags the event for publication.
TEST(Events, NewEventDefaultsAndWhatPostKeeps) {
    Events s;
    QString error;
    // AddNew picks the ID, which is 1 in an empty table. The record is then stored and read back,
    // so these checks see what Post wrote.
    std::optional<Record> added = s.table.AddNew(error);
    ASSERT_TRUE(added.has_value());
    EXPECT_TRUE(error.isEmpty());
    Record event = *added;
    s.Store(event);

    const Record stored = s.table.Find(Event_ID_Number(1));
    EXPECT_EQ(T::SheetData(stored), T::UndrawnSheet);
    EXPECT_EQ(T::EName(stored), QString());
    EXPECT_TRUE(T::Autoname(stored));
    EXPECT_EQ(T::Format(stored), EventFormat::PureSE);
    EXPECT_FALSE(T::Doubles(stored));
    EXPECT_EQ(int(T::StartDay(stored)), 1);
    EXPECT_EQ(T::StartTime(stored), QTime(0, 0));
    EXPECT_EQ(T::SearchStages(stored), EventStages::All());
    EXPECT_EQ(int(T::SearchOrder(stored)), 50);
    EXPECT_FALSE(T::RatingLimit(stored));
    EXPECT_TRUE(T::Unrateds_Can_Enter(stored));
    EXPECT_FALSE(T::Team_Rating_Limit(stored));
    EXPECT_FALSE(T::AgeLimit(stored));
    EXPECT_EQ(T::Gender(stored), Event_Gender_Type::AnyGender);
    EXPECT_TRUE(T::Korvalis_Rated(stored));
    EXPECT_TRUE(T::USATT_Rated(stored));
    EXPECT_EQ(T::Draw(stored), DrawStatus::DoDraw);
    EXPECT_TRUE(T::SeparateClubs(stored));
    EXPECT_TRUE(T::RandomByes(stored));
    EXPECT_EQ(int(T::Desired_Group_Size(stored)), 4);
    EXPECT_EQ(int(T::MaximumUnderflow(stored)), 1);
    EXPECT_EQ(int(T::DrawingMaxOverflow(stored)), 0);
    EXPECT_EQ(int(T::AddingMaxOverflow(stored)), 1);
    EXPECT_EQ(int(T::Advance(stored)), 1);
    EXPECT_EQ(T::MatchFormat(stored), Event_Match_Format::Best_Of_5);
    EXPECT_EQ(int(T::Second_Format_Start(stored)), 9);
    EXPECT_EQ(T::Fee(stored), Money());
    EXPECT_FALSE(T::UnratedDiscount(stored) || T::JuniorDiscount(stored) || T::Low_Rated_Discount(stored));
    EXPECT_EQ(int(T::JuniorThreshold(stored)), 18);
    EXPECT_EQ(int(T::Low_Rated_Threshold(stored)), 2000);
    EXPECT_EQ(int(T::Entries(stored)), 0);
    EXPECT_FALSE(T::Full(stored));
    EXPECT_FALSE(T::Finished(stored));
    EXPECT_TRUE(T::Modified(stored).empty());
    EXPECT_FALSE(T::UpdatePublication(stored));
    EXPECT_FALSE(T::PublicationTime(stored).isValid());

    // Posting an undrawn event keeps "None" in the sheet column and clears
    // what only a sheet can set; a published event is to be published again.
    Record changed = stored;
    // Every field changed from here to the Store line differs from what an undrawn event may keep,
    // so each check below shows that Post changed it back.
    changed.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("stale"));
    T::Set_Modified_Stages(changed, EventStages::All());
    changed.Set(TVantrelEventTable::Fields().Finished, true);
    changed.Set(TVantrelEventTable::Fields().Playing_Or_Played, Match_Count_Number(4));
    // A valid publication time is what turns UpdatePublication on after the post.
    T::SetPublicationTime(changed, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    T::SetFormat(changed, EventFormat::PureRR);
    T::SetEntries(changed, Entry_Count_Number(12));
    s.Store(changed);
    const Record again = s.table.Find(Event_ID_Number(1));
    EXPECT_EQ(T::SheetData(again), T::UndrawnSheet);
    EXPECT_TRUE(T::Modified(again).empty());
    EXPECT_FALSE(T::Finished(again));
    EXPECT_EQ(int(T::Playing_Or_Played(again)), 0);
    EXPECT_TRUE(T::UpdatePublication(again));
    // Full is never set here; after the post it follows from 12 entries in a round robin.
    EXPECT_TRUE(T::Full(again)); // a round robin takes 12
}

TEST(Events, FeesAreStoredToTheTenThousandth) {
    // Amounts that a binary fraction cannot hold come back exactly, and the
    // discounted fees keep their flags.
    Events s;
    // Amounts are built from ten-thousandths, so each value is exact and no decimal parsing is
    // involved.
    const Money fee = Money::From_Ten_Thousandths(123457);       // 12.3457
    const Money unrated = Money::From_Ten_Thousandths(1);        // the smallest amount there is
    const Money junior = Money::From_Ten_Thousandths(99990001);  // 9999.0001
    s.Add(1, [&](Record& e) {
        T::SetFee(e, fee);
        T::SetUnratedFee(e, true, unrated);
        T::SetJuniorFee(e, true, junior);
        // The flag is off while the amount is still 5, to show that the stored amount survives
        // without its discount.
        T::SetLow_Rated_Fee(e, false, Money::Whole(5));
    });
    const Record stored = s.table.Find(Event_ID_Number(1));
    EXPECT_EQ(T::Fee(stored), fee);
    EXPECT_EQ(T::UnratedFee(stored), unrated);
    EXPECT_EQ(T::JuniorFee(stored), junior);
    EXPECT_EQ(T::Low_Rated_Fee(stored), Money::Whole(5));
    EXPECT_TRUE(T::UnratedDiscount(stored) && T::JuniorDiscount(stored));
    EXPECT_FALSE(T::Low_Rated_Discount(stored));
    // The dialog shows whole units, rounded half away from zero; a fee
    // without its discount shows nothing.
    EXPECT_EQ(T::Unrated_Fee_Word(stored), QStringLiteral("0"));
    EXPECT_EQ(T::Junior_Fee_Word(stored), QStringLiteral("9999"));
    EXPECT_EQ(T::Low_Rated_Fee_Word(stored), QString());
    Record half = stored;
    // Exactly half a unit, the case that shows the rounding direction.
    T::SetUnratedFee(half, true, Money::From_Ten_Thousandths(25000));  // 2.5
    EXPECT_EQ(T::Unrated_Fee_Word(half), QStringLiteral("3"));
}

// Day 0 in storage is read as day 1. Prepare_For_Post writes the 1 back, so the stored value
// itself is corrected before the post.
TEST(Events, StoredStartDayZeroReadsAsOne) {
    Record event = Blank_Event();
    event.Set(TVantrelEventTable::Fields().StartDay, ExtDayNumber(0));
    EXPECT_EQ(int(T::StartDay(event)), 1);
    T::Prepare_For_Post(event);
    EXPECT_EQ(int(event.Get(TVantrelEventTable::Fields().StartDay)), 1);
}

// Capacity of an undrawn event depends on format and advance. For both two-stage formats,
// advancing 2 instead of 1 halves it: 3072 becomes 1536, and 144 becomes 72.
TEST(Events, CapacityOfAnUndrawnEvent) {
    struct Case {
        EventFormat format;
        int advance;
        int capacity;
    } cases[] = {
        {EventFormat::PureSE, 1, 256},    {EventFormat::PureRR, 2, 12},    {EventFormat::RR_To_SE, 1, 3072},
        {EventFormat::RR_To_SE, 2, 1536}, {EventFormat::RR_To_RR, 1, 144}, {EventFormat::RR_To_RR, 2, 72},
    };
    for (const Case& c : cases) {
        Record event = Blank_Event();
        T::SetFormat(event, c.format);
        T::SetAdvance(event, AdvanceNumber(c.advance));
        EXPECT_EQ(int(T::CurrentCapacity(event)), c.capacity);
    }
}

// IDs run from 1 to 99. The first free ID is chosen, and AddNew refuses once all of them are
// taken.
TEST(Events, UnusedIDsAndTheMaximum) {
    Events s;
    EXPECT_EQ(int(s.table.Find_Unused_ID()), 1);
    {
        // All 98 records go into one transaction and one commit, rather than one per record
        // through Add.
        Transaction transaction(s.db);
        for (int id = 1; id <= 98; ++id) {
            Record event = s.table.NewRecord();
            T::InitializeRecord(event, Base_Event_Element{});
            T::SetID(event, Event_ID_Number(id));
            s.table.Post(transaction, event);
        }
        transaction.Commit();
    }
    EXPECT_EQ(int(s.table.Find_Unused_ID()), 99);
    s.Add(99);
    QString error;
    // The refusal comes back as an empty optional with the message in error; it does not throw.
    EXPECT_FALSE(s.table.AddNew(error).has_value());
    EXPECT_EQ(error, QStringLiteral("You already have the maximum number of events"));

    // Once 99 is taken, the gaps from 1 are used.
    {
        Transaction transaction(s.db);
        // Each inner list holds one key for the By_ID index, so this deletes events 1 and 98.
        s.table.DeleteRecords(transaction, T::Fields().By_ID, {{QVariant(qint64(1))}, {QVariant(qint64(98))}});
        transaction.Commit();
    }
    EXPECT_EQ(int(s.table.Find_Unused_ID()), 1);
    EXPECT_EQ(int(s.table.FirstID()), 99);
    EXPECT_FALSE(s.table.Look_Up(Event_ID_Number(3)).has_value());
    EXPECT_THROW(s.table.Find(Event_ID_Number(3)), Internal_Error);
}

// A column's text is empty where the field does not apply. Examples are the group columns of a
// single-stage event, AnyGender, a fee without its discount and Separate Clubs in doubles. Drawing
// Max Overflow goes blank when Maximum Underflow is 0, and Adding Max Overflow when the group size
// is 12. The Modified text depends on both the modified stages and the format.
TEST(Events, DisplayTextsOfTheListColumns) {
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    using F = Event_Match_Format;
    const auto two_stage = [](Record& e) { T::SetFormat(e, EventFormat::RR_To_SE); };
    struct Case {
        const char* field;
        std::function<void(Record&)> edit;
        const char* text;
    } cases[] = {
        {"Format", two_stage, "RR to SE"},
        {"Match Format", [](Record&) {}, "3 of 5"},
        {"Draw", [](Record& e) { T::SetDraw(e, DrawStatus::Autodraw); }, "Auto"},
        {"Gender", [](Record&) {}, ""},
        {"Gender", [](Record& e) { T::SetGender(e, Event_Gender_Type::Women); }, "Women"},
        {"Search Stages", [](Record&) {}, "All"},
        {"Search Order", [](Record&) {}, "50th"},
        {"Rating", [](Record&) {}, ""},
        {"Rating", [](Record& e) { T::SetRatingWord(e, QStringLiteral("1800")); }, "1800"},
        {"Team Rating", [](Record& e) { T::SetTeam_Rating_Word(e, QStringLiteral("3000")); }, "3000"},
        {"Age", [](Record&) {}, ""},
        {"Desired Group Size", [](Record&) {}, ""},
        {"Desired Group Size", two_stage, "4"},
        {"Maximum Underflow", two_stage, "1"},
        {"Advance", two_stage, "1"},
        {"Drawing Max Overflow", two_stage, "0"},
        {"Drawing Max Overflow",
         [&](Record& e) {
             two_stage(e);
             T::SetMaximumUnderflow(e, UnderflowNumber(0));
         },
         ""},
        {"Adding Max Overflow", two_stage, "1"},
        {"Adding Max Overflow",
         [&](Record& e) {
             two_stage(e);
             T::SetDesired_Group_Size(e, Nominal_Group_Size(12));
         },
         ""},
        {"Second Format Start", [](Record&) {}, ""},
        {"Second Format Start", [](Record& e) { T::SetMatchFormat(e, F::Best_Of_3_Then_Best_Of_5); }, "9"},
        {"Fee", [](Record& e) { T::SetFee(e, Money::Whole(30)); }, "$30"},
        {"Junior Fee", [](Record&) {}, ""},
        {"Junior Fee", [](Record& e) { T::SetJunior_Fee_Word(e, QStringLiteral("15")); }, "$15"},
        {"Junior Threshold", [](Record&) {}, ""},
        {"Junior Threshold", [](Record& e) { T::SetJunior_Fee_Word(e, QStringLiteral("15")); }, "18"},
        {"Low Rated Threshold", [](Record& e) { T::SetLow_Rated_Fee_Word(e, QStringLiteral("5")); }, "2000"},
        {"Modified", [](Record&) {}, "Unmodified"},
        {"Modified", [](Record& e) { T::Set_Modified_Stages(e, EventStages::All()); }, "Modified"},
        {"Modified",
         [&](Record& e) {
             two_stage(e);
             T::Set_Modified_Stages(e, EventStages::All());
         },
         "Both Stages"},
        {"Modified", [](Record& e) { T::Set_Modified_Stages(e, {EventStage::FinalStage}); }, "Second Stage"},
        {"Korvalis Rated", [](Record&) {}, "K.V. Rated"},
        {"USATT Rated", [](Record& e) { T::SetUSATT_Rated(e, false); }, "Not USATT Rated"},
        {"Separate Clubs", [](Record& e) { T::SetSeparateClubs(e, false); }, "Don't Separate"},
        {"Separate Clubs", [](Record& e) { T::SetDoubles(e, true); }, ""},
    };
    for (const Case& c : cases) {
        Record event = Blank_Event();
        c.edit(event);
        EXPECT_EQ(Event_Field_Get_Text(event, QString::fromUtf8(c.field)), QString::fromUtf8(c.text))
            << c.field << " -> " << c.text;
    }
    // The try and catch checks the message as well as the type. A missing throw is reported by
    // ADD_FAILURE, and an exception of another type escapes and fails the test.
    try {
        Event_Field_Get_Text(Blank_Event(), QStringLiteral("Name"));
        ADD_FAILURE() << "an unknown column gave a text";
    } catch (const Unexpected_Sender_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unexpected sender in TBaseDataModule.Event_Field_Get_Text"));
    }
}

// Only "ID" is a sort column. Another name throws unless bad values are ignored, and then it
// yields an empty string.
TEST(Events, SortKnowsOnlyTheID) {
    TVantrelEventTable table;
    EXPECT_EQ(table.Sort(QStringLiteral("ID")), QStringLiteral("ID"));
    EXPECT_THROW(table.Sort(QStringLiteral("Name")), Unexpected_Field_Name_Exception);
    EXPECT_EQ(table.Sort(QStringLiteral("Name"), Bad_Value_Checking::Ignore_Bad_Value), QString());
}

// Set_Search_Range lists drawn events that need a search, lowest real search order first. Event 3,
// with order 2, comes first, and doubles event 2 comes ahead of singles event 1 at the same search
// order. Event 4 searches nothing and event 5 is undrawn, so neither appears in the first three
// ranges. The time range puts day 1 before day 2, and starting it at day 2 drops event 1.
TEST(Events, SearchRangesFollowTheRealSearchOrder) {
    Events s;
    const auto needing_search = [&](int id, int order, bool doubles, int day) {
        s.AddDrawn(id, [&](Record& e) {
            T::SetSearchOrder(e, Search_Order_Number(order));
            T::SetDoubles(e, doubles);
            T::SetStartDay(e, DayNumber(day));
            e.Set(TVantrelEventTable::Fields().SearchNeeded, true);
        });
    };
    needing_search(1, 5, false, 1);
    needing_search(2, 5, true, 2);
    needing_search(3, 2, false, 2);
    s.AddDrawn(4, [](Record& e) {
        T::SetSearchStages(e, {}); // searches nothing: real search order 0
        e.Set(TVantrelEventTable::Fields().SearchNeeded, true);
    });
    s.Add(5); // undrawn: nothing to search

    EXPECT_EQ(IDs(s.table.Set_Search_Range()), (QList<int>{3, 2, 1}));
    EXPECT_EQ(IDs(s.table.Set_Search_By_Time_Range()), (QList<int>{1, 3, 2}));
    EXPECT_EQ(IDs(s.table.Set_Search_By_Time_Range(DayNumber(2), QTime(0, 0))), (QList<int>{3, 2}));
    EXPECT_EQ(IDs(s.table.Set_Unmanaged_Search_Range()), (QList<int>{3, 1, 2, 4}));
    EXPECT_TRUE(s.table.Any_Stages_Not_Searched());
}

// With no events, AllFinished is true and the report is not ready. The events added below show
// each question changing its answer.
TEST(Events, QuestionsOverAllEvents) {
    Events s;
    EXPECT_TRUE(s.table.AllFinished());
    EXPECT_FALSE(s.table.Ready_To_Write_USATT_Report());

    s.AddDrawn(1, [](Record& e) { e.Set(TVantrelEventTable::Fields().Finished, true); });
    EXPECT_TRUE(s.table.Ready_To_Write_USATT_Report());
    s.Add(2, [](Record& e) { T::SetDoubles(e, true); });
    // An undrawn USATT-rated event is unfinished.
    EXPECT_FALSE(s.table.Ready_To_Write_USATT_Report());
    EXPECT_FALSE(s.table.AllFinished());
    EXPECT_TRUE(s.table.AnyFinished());
    EXPECT_TRUE(s.table.AnyDoubles());
    // Event 1 is the only drawn event so far, and it is finished.
    EXPECT_FALSE(s.table.Any_Drawn_But_Not_Finished());
    EXPECT_FALSE(s.table.Any_At_All_Out_Or_Filed());

    // One default counts as an out, which is enough for Any_At_All_Out_Or_Filed; this event is
    // drawn but unfinished.
    s.AddDrawn(3, [](Record& e) { e.Set(TVantrelEventTable::Fields().DefaultsOut, Match_Count_Number(1)); });
    EXPECT_TRUE(s.table.Any_At_All_Out_Or_Filed());
    EXPECT_EQ(IDs(s.table.Set_Drawn_But_Not_Finished_Range()), QList<int>{3});

    {
        Transaction transaction(s.db);
        // Only drawn events 1 and 3 come out marked as modified and due for publication; undrawn
        // event 2 does not.
        s.table.Set_Modified_Flags(transaction);
        transaction.Commit();
    }
    EXPECT_EQ(IDs(s.table.Set_Modified_Range()), (QList<int>{1, 3}));
    EXPECT_EQ(IDs(s.table.Set_Publication_Range()), (QList<int>{1, 3}));
    {
        Transaction transaction(s.db);
        s.table.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }
    EXPECT_FALSE(s.table.AnyModified());
}

// Uses one transaction for every step. The calls that throw below leave the stored entry count at
// 8, and the scratch after the draw reset still commits.
TEST(Events, DrawnEventsReadTheirSheet) {
    Events s;
    Record drawn = s.AddDrawn(1, [](Record& e) { T::SetEntries(e, Entry_Count_Number(8)); });
    Transaction transaction(s.db);
    // The stand-in bytes are no sheet: every question about them is refused.
    EXPECT_THROW(T::CurrentCapacity(drawn), Damaged_Sheet_Exception);
    EXPECT_THROW(T::Squad_Can_Be_Scratched(drawn, SquadNumber(1)), Damaged_Sheet_Exception);
    EXPECT_THROW(s.table.ScratchSquad(transaction, drawn, SquadNumber(1), SheetContext()), Damaged_Sheet_Exception);
    EXPECT_EQ(int(T::Entries(s.table.Find(Event_ID_Number(1)))), 8);

    // A drawn event cannot be stored without its sheet: it is damaged.
    Record sheetless = s.table.NewRecord();
    T::InitializeRecord(sheetless, Base_Event_Element{});
    T::SetID(sheetless, Event_ID_Number(2));
    T::SetDraw(sheetless, DrawStatus::Drawn);
    // A drawn event with an empty sheet is refused at post as damaged.
    EXPECT_THROW(s.table.Post(transaction, sheetless), Damaged_Sheet_Exception);

    // Setting a drawn event back to be drawn drops its sheet.
    T::SetDraw(drawn, DrawStatus::DoDraw);
    // With the status back to DoDraw, the scratch no longer needs the sheet. It posts, which
    // resets the sheet column and takes the entries from 8 to 7.
    s.table.ScratchSquad(transaction, drawn, SquadNumber(1), SheetContext());
    transaction.Commit();
    const Record stored = s.table.Find(Event_ID_Number(1));
    EXPECT_EQ(T::SheetData(stored), T::UndrawnSheet);
    EXPECT_EQ(int(T::Entries(stored)), 7);
}

// Adjust_Start_Days moves every event that starts after the given last day onto that day. Its
// message is singular or plural and lists the moved IDs. Cutting to day 2 moves event 3. Cutting
// to day 1 then moves events 2 and 3, and a repeat finds nothing and returns an empty string.
TEST(Events, ShorteningTheTournamentMovesLateEvents) {
    Events s;
    // The lambda captures day by reference, which works because Add calls the edit before
    // returning.
    for (int day = 1; day <= 3; ++day)
        s.Add(day, [&](Record& e) { T::SetStartDay(e, DayNumber(day)); });
    Transaction transaction(s.db);
    EXPECT_EQ(s.table.Adjust_Start_Days(transaction, DayNumber(2)),
              QStringLiteral("Event 3 was scheduled to start after the end of the tournament. "
                             "Its start day has been adjusted"));
    EXPECT_EQ(s.table.Adjust_Start_Days(transaction, DayNumber(1)),
              QStringLiteral("Events 2, 3 were scheduled to start after the end of the tournament. "
                             "Their start days have been adjusted"));
    EXPECT_EQ(s.table.Adjust_Start_Days(transaction, DayNumber(1)), QString());
    transaction.Commit();
    for (const Record& event : s.table.Records())
        EXPECT_EQ(int(T::StartDay(event)), 1);
}
