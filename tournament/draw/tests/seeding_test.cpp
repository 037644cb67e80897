/*
 * Tests seeding: a fixture builds a fresh tournament event with one new player and squad per
 * entrant, can store a drawn sheet for it, and sets up seeding arrays either for lists or for draw
 * sheets. `For_Lists` needs only `Make_Event`, while `For_Sheets`, `Seeds_By_Entrant` and
 * `Draw_Sheet_Seeds` also need `Store_Sheet` to have run on that event. Free tests check the
 * cut-off for each format and the rating words of an unrated squad.
 */
#include "Common/Core/Exceptions.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/draw/Seeding.h"

#include <gtest/gtest.h>
#include <limits>

using Events = TVantrelEventTable;

namespace {

// One entrant to make: the player's rating and rating deviation, the deviation 0 unless given.
struct Entrant {
    int rating;
    int stDev = 0;
};

// A tournament in which each event made has new players, one per entrant
// (rated as the entrant), entered in that order.
class Seeding : public ::testing::Test, protected FreshTournament {
protected:
    // The event made last and its squads, by entrant.
    int eventID = 0;
    // Filled by `Make_Event` in entrant order, so index k is entrant k's squad; `Seeds_By_Entrant`
    // and the tests' lookups rely on this.
    std::vector<SquadNumber> squads;
    // Player IDs keep counting across every event a test makes, so each event gets players of its
    // own.
    int lastPlayer = 0;

    // The test stops at once unless `Open` returns an empty string.
    void SetUp() override { ASSERT_EQ(Open(), QString()); }

    void Make_Event(EventFormat format, const std::vector<Entrant>& entrants,
                    Event_Match_Format matchFormat = Event_Match_Format::Best_Of_5) {
        // Incremented first, so the first event is 1 and each later `Make_Event` call in one test
        // makes a new event; `squads` is cleared so it only describes that event.
        ++eventID;
        squads.clear();
        // The event, its players, entries and squads are all posted in this one transaction and
        // committed together at the end.
        Transaction transaction(dm.MainDatabase);
        Record event = dm.Event.NewRecord();
        Events::InitializeRecord(event, Base_Event_Element{});
        Events::SetID(event, Event_ID_Number(eventID));
        Events::SetFormat(event, format);
        Events::SetMatchFormat(event, matchFormat);
        dm.Event.Post(transaction, event);
        for (std::size_t k = 0; k < entrants.size(); ++k) {
            const int id = ++lastPlayer;
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(entrants[k].rating));
            player.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(entrants[k].stDev));
            dm.Player.Post(transaction, player);
            const SquadNumber squad =
                Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(id), dm.Tables());
            dm.Entry.Add(transaction, squad, Event_ID_Number(eventID));
            // The event is fetched by ID after the `Post` above and given to `InsertSquad`, rather
            // than reusing the local `event` record.
            Record record = Event();
            dm.Event.InsertSquad(transaction, record, squad);
            squads.push_back(squad);
        }
        transaction.Commit();
    }

    // Stores the event as drawn on the sheet its format sets up for its
    // entries; seeding reads only the sheet's shape.
    void Store_Sheet(const SheetSetUp& setUp) {
        // The sheet class is chosen from the format stored on the event, so `Make_Event` must have
        // set that format.
        std::unique_ptr<SheetInfo> sheet = SheetClass(Events::Format(Event())).Create();
        sheet->SetUp(setUp);
        Transaction transaction(dm.MainDatabase);
        Record event = Event();
        // The event is marked drawn and the sheet is stored as bytes on it.
        event.Set(Events::Fields().Draw, DrawStatus::Drawn);
        event.Set(Events::Fields().Sheet, Sheet_Bytes(*sheet));
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }

    Record Event() const { return dm.Event.Find(Event_ID_Number(eventID)); }

    int For_Lists(int threshold, SeedingArray& array) {
        return Set_Up_Seeding_Array_For_Lists(Event_ID_Number(eventID), threshold, dm.Entry, dm.Squads, array);
    }
    int For_Sheets(int threshold, SeedingArray& array) {
        return Set_Up_Seeding_Array_For_Draw_Sheets(threshold, Event(), dm.Entry, dm.Squads, array);
    }

    // Entrant k's seed (k from 0) in an array set up for sheets.
    std::vector<int> Seeds_By_Entrant(const SeedingArray& array) const {
        std::vector<int> seeds;
        for (const SquadNumber squad : squads)
            seeds.push_back(array.Get_Info_For_Squad(squad).Seeding);
        return seeds;
    }
};

TEST_F(Seeding, TiedEntriesShareARankAndTheNextTakesItsPosition) {
    Make_Event(EventFormat::PureRR, {{2100}, {1900}, {2300}, {0}, {2100}});
    SeedingArray lists;
    // The returned value is the largest seed handed out: 4 here, since the two 2100s share 2 and
    // 1900 takes 4.
    EXPECT_EQ(For_Lists(0, lists), 4);
    std::vector<std::pair<int, int>> order;  // (rating, seed) in the list's order
    for (std::int32_t i = lists.First(); i <= lists.Last(); ++i)
        order.emplace_back(lists[i].Rating, lists[i].Seeding);
    // The list runs from best to worst: 2300 is 1, the tied 2100s share 2, 1900 takes its
    // position, 4, and the 0-rated entrant is unseeded (0) and last.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{2300, 1}, {2100, 2}, {2100, 2}, {1900, 4}, {0, 0}}));

    // The same seeds on the sheets of a single group, which has no cut-off.
    SheetSetUp setUp;
    setUp.Entries = 5;
    Store_Sheet(setUp);
    SeedingArray sheets;
    EXPECT_EQ(For_Sheets(0, sheets), 4);
    // By entrant: 2100→2, 1900→4, 2300→1, 0→0, 2100→2, the same seeds as the list.
    EXPECT_EQ(Seeds_By_Entrant(sheets), (std::vector<int>{2, 4, 1, 0, 2}));
    // In squad order now, so every entry is found.
    for (std::int32_t i = sheets.First(); i < sheets.Last(); ++i)
        EXPECT_LT(int(sheets[i].SquadID), int(sheets[i + 1].SquadID));
}

TEST_F(Seeding, TheDeviationMakesAnEntryUnratedOnlyFromTheThreshold) {
    Make_Event(EventFormat::PureRR, {{1800, 120}, {1500}});
    struct Case {
        int threshold;
        std::vector<int> seeds;  // of the 1800 and the 1500 entrant
    };
    // A threshold of 100 makes the 1800±120 entrant unseeded, so 1500 becomes seed 1; at threshold
    // 0 and at 150 the deviation makes no entry unrated here.
    for (const Case& c : {Case{100, {0, 1}}, Case{0, {1, 2}}, Case{150, {1, 2}}}) {
        SeedingArray array;
        For_Lists(c.threshold, array);
        std::vector<int> seeds(2);
        for (std::int32_t i = array.First(); i <= array.Last(); ++i)
            seeds[array[i].Rating == 1800 ? 0 : 1] = array[i].Seeding;
        EXPECT_EQ(seeds, c.seeds) << "threshold " << c.threshold;
    }
}

TEST_F(Seeding, EqualEffectiveRatingsAreOrderedByRatingButShareTheirSeed) {
    // With threshold 100 both deviating entrants count as unrated.
    Make_Event(EventFormat::PureRR, {{1700, 150}, {1400}, {1800, 120}});
    SeedingArray array;
    // Only 1400 is seeded, so 1 is returned; the two deviating entrants sit after it at indexes 2
    // and 3, which shows the array's indexes start at 1 here.
    EXPECT_EQ(For_Lists(100, array), 1);
    ASSERT_EQ(array.Count(), 3);
    EXPECT_EQ(int(array[2].Rating), 1800);
    EXPECT_EQ(int(array[3].Rating), 1700);
    EXPECT_EQ(array[2].Seeding, 0);
    EXPECT_EQ(array[3].Seeding, 0);
    EXPECT_EQ(int(array[2].EffectiveRating), 0);
    // The word still shows the rating and its deviation, even though the effective rating is 0.
    EXPECT_EQ(array[2].Rating_St_Dev_Word(), QStringLiteral("1800\u00B1120"));
}

TEST_F(Seeding, NothingIsSeededWhenAllAreUnratedOrTheEventIsAHandicap) {
    struct Case {
        const char* what;
        std::vector<Entrant> entrants;
        Event_Match_Format matchFormat;
    };
    // Two ways of getting no seeds: no entrant has a rating, or the match format is a handicap.
    for (const Case& c : {Case{"all unrated", {{0}, {0}, {0}}, Event_Match_Format::Best_Of_5},
                          Case{"handicap", {{2000}, {1800}, {1600}}, Event_Match_Format::Handicap_To_31_Points}}) {
        SCOPED_TRACE(c.what);
        // Each case makes a new event, so `squads` and `Event()` describe only that case.
        Make_Event(EventFormat::PureSE, c.entrants, c.matchFormat);
        SheetSetUp setUp;
        setUp.Entries = 3;
        Store_Sheet(setUp);
        SeedingArray array;
        EXPECT_EQ(For_Sheets(0, array), 0);
        EXPECT_EQ(Seeds_By_Entrant(array), (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(Seeding, ABracketSeedsUpToItsCutOff) {
    // Twelve entries on a sixteen-line bracket: eight seeds.
    std::vector<Entrant> entrants;
    // Ratings 2000, 1990, … 1890 fall with k, so entrant order is seed order.
    for (int k = 0; k < 12; ++k)
        entrants.push_back({2000 - 10 * k});
    Make_Event(EventFormat::PureSE, entrants);
    SheetSetUp setUp;
    setUp.Entries = 12;
    Store_Sheet(setUp);
    SeedingArray array;
    // The bracket's cut-off is 8, as in the "16 lines, 12 entries" row of `DetermineCutoff`'s
    // table, so entrants 8 to 11 get 0.
    EXPECT_EQ(For_Sheets(0, array), 8);
    EXPECT_EQ(Seeds_By_Entrant(array), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
}

TEST_F(Seeding, TheSheetViewGetsEachSquadsSeedRatingAndDeviation) {
    // Twelve entries on a sixteen-line bracket: eight seeds; the last entry
    // has a deviation.
    std::vector<Entrant> entrants;
    for (int k = 0; k < 12; ++k)
        entrants.push_back({2000 - 10 * k, k == 11 ? 35 : 0});
    Make_Event(EventFormat::PureSE, entrants);
    SheetSetUp setUp;
    setUp.Entries = 12;
    Store_Sheet(setUp);
    const SheetSeeds seeds = Draw_Sheet_Seeds(Event(), dm.Tables());
    EXPECT_EQ(seeds.LastSeeding, 8);
    ASSERT_EQ(seeds.BySquad.size(), 12u);
    // `BySquad` is keyed by the squad number as an int; `at` throws if the squad has no entry.
    const auto seed = [&](int entrant) { return seeds.BySquad.at(int(squads[std::size_t(entrant)])); };
    EXPECT_EQ(seed(0).Seed, 1);
    EXPECT_EQ(seed(0).Rating, 2000);
    EXPECT_EQ(seed(7).Seed, 8);
    EXPECT_EQ(seed(8).Seed, 0);
    EXPECT_EQ(seed(11).Seed, 0);
    EXPECT_EQ(seed(11).Rating, 1890);
    EXPECT_EQ(seed(11).StDev, 35);
}

TEST_F(Seeding, GroupsFeedingABracketSeedGroupsTimesAdvancers) {
    // Six entrants with a desired group size of 3 give two groups, which is checked below.
    Make_Event(EventFormat::RR_To_SE, {{2000}, {1900}, {1800}, {1700}, {1600}, {1500}});
    SheetSetUp setUp;
    setUp.Entries = 6;
    setUp.Desired_Group_Size = 3;
    Store_Sheet(setUp);
    ASSERT_EQ(int(Read_Event_Sheet(Event())->LastGroup()), 2);
    SeedingArray array;
    // The event advances one per group.
    EXPECT_EQ(For_Sheets(0, array), 2);
    EXPECT_EQ(Seeds_By_Entrant(array), (std::vector<int>{1, 2, 0, 0, 0, 0}));
}

TEST_F(Seeding, ASquadNotInTheArrayIsAFaultOfTheCaller) {
    Make_Event(EventFormat::PureRR, {{1800}});
    SheetSetUp setUp;
    setUp.Entries = 1;
    Store_Sheet(setUp);
    SeedingArray array;
    For_Sheets(0, array);
    EXPECT_EQ(int(array.Get_Info_For_Squad(squads[0]).Rating), 1800);
    try {
        // The array holds only the event's one squad, so looking up any other squad number throws
        // `Internal_Error`.
        array.Get_Info_For_Squad(SquadNumber(int(squads[0]) + 1));
        ADD_FAILURE() << "an unknown squad was found";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("BetterArray.IndexOf failed"));
    }
}

TEST(SeedingCutoff, FollowsTheFormat) {
    // Stands for no cut-off, as for a single group.
    constexpr int None = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        EventFormat format;
        Event_Match_Format matchFormat;
        int firstRoundMatches, groups, advance, entries;
        int cutoff;
    };
    const auto best5 = Event_Match_Format::Best_Of_5;
    // Fields run format, match format, first-round matches, groups, advancers, entries, expected
    // cut-off. For example, 8 first-round matches with 12 entries gives 8 but with 8 entries gives
    // 4; 6 groups advancing 2 give 12; any handicap gives 0.
    const Case cases[] = {
        {"16 lines, 12 entries", EventFormat::PureSE, best5, 8, 0, 1, 12, 8},
        {"16 lines, 8 entries", EventFormat::PureSE, best5, 8, 0, 1, 8, 4},
        {"8 lines, 4 entries", EventFormat::PureSE, best5, 4, 0, 1, 4, 2},
        {"4 lines, 3 entries", EventFormat::PureSE, best5, 2, 0, 1, 3, 2},
        {"a final alone still seeds 2", EventFormat::PureSE, best5, 1, 0, 1, 2, 2},
        {"6 groups advancing 2", EventFormat::RR_To_SE, best5, 8, 6, 2, 24, 12},
        {"groups to a final group", EventFormat::RR_To_RR, best5, 0, 3, 2, 9, 6},
        {"one group", EventFormat::PureRR, best5, 0, 1, 1, 12, None},
        {"handicap bracket", EventFormat::PureSE, Event_Match_Format::Handicap_To_51_Points, 8, 0, 1, 12, 0},
        {"handicap group", EventFormat::PureRR, Event_Match_Format::Handicap_To_41_Points, 0, 1, 1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetermineCutoff(c.format, c.matchFormat, c.firstRoundMatches, c.groups, c.advance, c.entries),
                  c.cutoff)
            << c.what;
    try {
        // A format value outside those in the table makes it throw, with a message ending in the
        // function's name.
        DetermineCutoff(static_cast<EventFormat>(7), best5, 8, 0, 1, 12);
        ADD_FAILURE() << "an unknown format was cut off";
    } catch (const Unknown_Event_Format_Exception& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("DetermineCutoff"))) << e.message().toStdString();
    }
}

TEST(SeedingWords, AnUnratedSquadsRatingIsBlankOrZero) {
    // A default `SquadSeedInfo` has no rating; only the deviation is set.
    SquadSeedInfo unrated;
    unrated.StDev = 50;
    EXPECT_EQ(unrated.Rating_St_Dev_Word(), QString());
    // Where the plain word is blank, this one shows the rating as 0, with the deviation.
    EXPECT_EQ(unrated.Never_Blank_Rating_St_Dev_Word(), QStringLiteral("0\u00B150"));
}

} // namespace
