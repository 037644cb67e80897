#include "tournament/draw/MakeDraw.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/tests/SheetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Seeds spread over the generator's range: small seeds start with tiny numbers.
std::int64_t Spread_Seed(int k) {
    return 1 + (std::int64_t(k) * 1103515245LL + 12345) % 2147483646LL;
}

DrawEntry Entry(int squad, int rating, const QString& club = {}) {
    return {SquadNumber(squad), rating, 0, club};
}

// Squads 1 .. n rated 3396, 3392, ... (squad k is the k-th in draw order).
std::vector<DrawEntry> Rated_Entries(int n) {
    std::vector<DrawEntry> entries;
    for (int k = 1; k <= n; ++k)
        entries.push_back(Entry(k, 3400 - 4 * k));
    return entries;
}

EventElement Event(EventFormat format, const SheetSetUp& setUp) {
    EventElement event;
    event.Format = format;
    event.Advance = setUp.Advance;
    event.Entries = setUp.Entries;
    Set_Up_Event_Element(event, setUp);
    return event;
}

SlotCoordinate Line(const SheetInfo& sheet, int line) {
    return SlotCoord(RoundNumber(int(sheet.FirstRound())), MatchNumber(line / 2 + 1), SlotNumber(line % 2 + 1));
}

int Lines(const SheetInfo& sheet) {
    return Slots_In_Round(RoundNumber(int(sheet.FirstRound())));
}


// Whatever the draw put into the slots it fills: the first-round lines of a
// bracket, else the slots of the groups (not a final group).
std::vector<int> Drawn_Slots(const SheetInfo& sheet, EventFormat format) {
    std::vector<int> values;
    if (format == EventFormat::PureSE) {
        for (int line = 0; line < Lines(sheet); ++line)
            values.push_back(int(sheet.SquadValue(Line(sheet, line))));
        return values;
    }
    const int groups = format == EventFormat::PureRR ? 1 : int(sheet.LastGroup());
    for (int g = 1; g <= groups; ++g)
        for (int p = 1; p <= int(sheet.Last_Group_Slot_Value(GroupNumber(g))); ++p)
            values.push_back(int(sheet.SquadValue(Group_Slot(g, p))));
    return values;
}

// Everything a draw decides: the drawn slots, and for a two-stage sheet
// also the final stage's slots and where each group's finishers go.
std::vector<QString> Sheet_Picture(const SheetInfo& sheet, EventFormat format) {
    std::vector<QString> picture;
    for (int value : Drawn_Slots(sheet, format))
        picture.push_back(QString::number(value));
    if (format == EventFormat::RR_To_SE) {
        for (int line = 0; line < Lines(sheet); ++line)
            picture.push_back(QStringLiteral("L%1 %2").arg(int(sheet.SquadValue(Line(sheet, line)))).arg(
                sheet.Advance_Target_Value(Line(sheet, line))));
    } else if (format == EventFormat::RR_To_RR) {
        for (int p = 1; p <= int(sheet.Last_Group_Slot_Value(GroupNumber(FinalGroup))); ++p)
            picture.push_back(QStringLiteral("F%1").arg(int(sheet.SquadValue(Group_Slot(FinalGroup, p)))));
    }
    if (format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR)
        for (int g = 1; g <= int(sheet.LastGroup()); ++g)
            for (int a = 1; a <= 2; ++a) {
                const SlotCoordinate link = sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(a));
                picture.push_back(link.Valid() ? link.AsString(Event_ID_Number(1)) : QStringLiteral("none"));
            }
    return picture;
}

int Line_Of(const SheetInfo& sheet, int squad) {
    for (int line = 0; line < Lines(sheet); ++line)
        if (int(sheet.SquadValue(Line(sheet, line))) == squad)
            return line;
    return -1;
}

int First_Opponent(const SheetInfo& sheet, int squad) {
    const int line = Line_Of(sheet, squad);
    return line < 0 ? 0 : int(sheet.SquadValue(Line(sheet, line ^ 1)));
}

TEST(BracketCopyMap, SeedLinesGoToTheEndsOfTheirSections) {
    const std::map<int, std::vector<int>> expected{
        {2, {0, 1}},
        {4, {0, 1, 3, 2}},
        {8, {0, 1, 3, 2, 6, 7, 5, 4}},
        {16, {0, 1, 3, 2, 6, 7, 5, 4, 12, 13, 15, 14, 10, 11, 9, 8}},
    };
    for (const auto& [slots, map] : expected)
        EXPECT_EQ(Bracket_Copy_Map(slots), map) << slots;
    // The largest bracket: a permutation with the two top seeds on the outer lines.
    std::vector<int> map = Bracket_Copy_Map(256);
    EXPECT_EQ(map.front(), 0);
    EXPECT_EQ(map.back(), 128);
    std::sort(map.begin(), map.end());
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(map[std::size_t(k)], k);
}

TEST(MakeDraw, ClubMatesAmongTheTopFourGoToOppositeHalves) {
    std::vector<DrawEntry> entries = Rated_Entries(16);
    entries[0].DrawClub = entries[2].DrawClub = QStringLiteral("Harbour");
    for (int k = 0; k < 8; ++k) {
        UniformLaw::SetSeed(Spread_Seed(k));
        EventElement event = Event(EventFormat::PureSE, Set_Up(16));
        PairMatrix pairs;
        MakeDraw(0, entries, event, pairs);
        const SheetInfo& sheet = *event.Sheet;
        // Lines counted from 1 at the top.
        EXPECT_EQ(Line_Of(sheet, 1) + 1, 1);
        EXPECT_EQ(Line_Of(sheet, 2) + 1, 16);
        EXPECT_EQ(Line_Of(sheet, 3) + 1, 9);
        EXPECT_EQ(Line_Of(sheet, 4) + 1, 8);
    }
}

// P1 and P3 already meet elsewhere. P3 shares a club with P2, so its only
// other first opponent is a club-mate: an ordinary club gives way to the
// repeated pairing, a club marked "!" does not.
TEST(MakeDraw, RepeatedPairingAgainstClubMateInAFourBracket) {
    struct Case {
        QString club;
        int opponentOfP3;
    };
    for (const Case& c : {Case{QStringLiteral("Mill"), 2}, Case{QStringLiteral("!Mill"), 1}}) {
        std::vector<DrawEntry> entries = Rated_Entries(4);
        entries[1].DrawClub = entries[2].DrawClub = c.club;
        for (int k = 0; k < 6; ++k) {
            UniformLaw::SetSeed(Spread_Seed(100 + k));
            EventElement event = Event(EventFormat::PureSE, Set_Up(4));
            PairMatrix pairs;
            pairs.Add(SquadNumber(1), SquadNumber(3), 1.0);
            MakeDraw(0, entries, event, pairs);
            EXPECT_EQ(First_Opponent(*event.Sheet, 3), c.opponentOfP3) << c.club.toStdString();
        }
    }
}

// Five in eight with random byes: the last entry, P5, is likely to face a
// bye in the first round and then the winner of the neighbouring match. P5
// already meets P1 elsewhere and partly meets P3 and P4. Beside P1 it meets
// P1 at once; beside P3 or P4 under P1 it meets that one and, likely, P1
// next: both count as a repeat. Beside P3 or P4 under P2 it meets only
// that one, and beside P2 nobody it knows, so that is where it goes.
TEST(MakeDraw, ABracketCountsTheMeetingAfterALikelyBye) {
    const std::vector<DrawEntry> entries = Rated_Entries(5);
    for (int k = 0; k < 12; ++k) {
        UniformLaw::SetSeed(Spread_Seed(150 + k));
        EventElement event = Event(EventFormat::PureSE, Set_Up(5));
        event.RandomByes = true;
        PairMatrix pairs;
        pairs.Add(SquadNumber(1), SquadNumber(5), 1.0);
        pairs.Add(SquadNumber(5), SquadNumber(3), 0.6);
        pairs.Add(SquadNumber(5), SquadNumber(4), 0.6);
        MakeDraw(0, entries, event, pairs);
        EXPECT_EQ(First_Opponent(*event.Sheet, 5), 2);
    }
}

TEST(MakeDraw, UnratedEntriesAvoidEachOtherWhenChecked) {
    // Six entries in an eight-bracket, the last three unrated: one of them
    // sits on a seed line, and the other two can always keep away from it.
    std::vector<DrawEntry> entries = Rated_Entries(6);
    for (int i = 3; i < 6; ++i)
        entries[std::size_t(i)].Rating = 0;
    for (const auto handling : {Unrated_Fault_Handling::CheckUnrateds, Unrated_Fault_Handling::Do_Not_Check_Unrateds}) {
        int meetings = 0;
        for (int k = 0; k < 40; ++k) {
            UniformLaw::SetSeed(Spread_Seed(200 + k));
            EventElement event = Event(EventFormat::PureSE, Set_Up(6));
            event.RandomByes = true;
            event.UnratedHandling = handling;
            PairMatrix pairs;
            MakeDraw(0, entries, event, pairs);
            for (int squad = 4; squad <= 6; ++squad)
                meetings += First_Opponent(*event.Sheet, squad) >= 4;
        }
        if (handling == Unrated_Fault_Handling::CheckUnrateds)
            EXPECT_EQ(meetings, 0);
        else
            EXPECT_GT(meetings, 0);
    }
}

// Five entries in eight lines without random byes: the rated top seeds get
// the byes beside them, and a bye is added at the end only for a seed that
// could not take one.
TEST(MakeDraw, FiveInEightGivesByesToTheRatedSeeds) {
    struct Case {
        int rated;          // entries 1 .. rated are rated, the others not
        int seedsWithByes;  // entries 1 .. this face a bye
    };
    for (const Case& c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{0, 0}}) {
        for (int k = 0; k < 6; ++k) {
            std::vector<DrawEntry> entries = Rated_Entries(5);
            for (int i = c.rated; i < 5; ++i)
                entries[std::size_t(i)].Rating = 0;
            UniformLaw::SetSeed(Spread_Seed(300 + k));
            EventElement event = Event(EventFormat::PureSE, Set_Up(5));
            event.RandomByes = false;
            PairMatrix pairs;
            MakeDraw(0, entries, event, pairs);
            const SheetInfo& sheet = *event.Sheet;
            const std::vector<int> lines = Drawn_Slots(sheet, EventFormat::PureSE);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), -1), 3) << c.rated;
            for (int squad = 1; squad <= c.seedsWithByes; ++squad)
                EXPECT_EQ(First_Opponent(sheet, squad), -1) << c.rated << " squad " << squad;
            if (c.rated >= 2) {
                EXPECT_EQ(Line_Of(sheet, 1), 0);
                EXPECT_EQ(Line_Of(sheet, 2), 7);
            }
            if (c.rated >= 3) {
                // The two without a bye play each other.
                EXPECT_EQ(First_Opponent(sheet, 4), 5) << c.rated;
            }
        }
    }
}

TEST(MakeDraw, GroupHeadsInOrderAndSeedsGetTheGroupByes) {
    // Ten entries in three groups of four: two byes, to the heads of groups 1 and 2.
    const std::vector<DrawEntry> entries = Rated_Entries(10);
    for (const EventFormat format : {EventFormat::RR_To_SE, EventFormat::RR_To_RR}) {
        for (int k = 0; k < 5; ++k) {
            UniformLaw::SetSeed(Spread_Seed(400 + k));
            EventElement event = Event(format, Set_Up(10, 4, 1, 1, 0));
            ASSERT_EQ(int(event.Sheet->LastGroup()), 3);
            ASSERT_EQ(event.GroupSize, 4);
            event.RandomByes = false;
            PairMatrix pairs;
            MakeDraw(0, entries, event, pairs);
            const SheetInfo& sheet = *event.Sheet;
            for (int g = 1; g <= 3; ++g)
                EXPECT_EQ(int(sheet.SquadValue(Group_Slot(g, 1))), g);
            EXPECT_EQ(int(sheet.SquadValue(Group_Slot(1, 4))), -1);
            EXPECT_EQ(int(sheet.SquadValue(Group_Slot(2, 4))), -1);
            EXPECT_GT(int(sheet.SquadValue(Group_Slot(3, 4))), 0);
            // The second tier is the next three in draw order, one per group.
            std::set<int> second;
            for (int g = 1; g <= 3; ++g)
                second.insert(int(sheet.SquadValue(Group_Slot(g, 2))));
            EXPECT_EQ(second, (std::set<int>{4, 5, 6}));
        }
    }
}

TEST(MakeDraw, GroupEntriesJoinGroupsWithoutTheirClub) {
    // Four groups of three: heads of clubs A, A, B, B; the second tier is two
    // more of A and two of B. Each of them has exactly two groups free of its club.
    std::vector<DrawEntry> entries = Rated_Entries(12);
    for (int squad : {1, 2, 5, 6})
        entries[std::size_t(squad - 1)].DrawClub = QStringLiteral("A");
    for (int squad : {3, 4, 7, 8})
        entries[std::size_t(squad - 1)].DrawClub = QStringLiteral("B");
    for (int k = 0; k < 10; ++k) {
        UniformLaw::SetSeed(Spread_Seed(500 + k));
        EventElement event = Event(EventFormat::RR_To_RR, Set_Up(12, 3, 1, 1, 0));
        ASSERT_EQ(int(event.Sheet->LastGroup()), 4);
        PairMatrix pairs;
        MakeDraw(0, entries, event, pairs);
        std::set<int> underA, underB;
        for (int g = 1; g <= 4; ++g)
            (g <= 2 ? underA : underB).insert(int(event.Sheet->SquadValue(Group_Slot(g, 2))));
        EXPECT_EQ(underA, (std::set<int>{7, 8}));
        EXPECT_EQ(underB, (std::set<int>{5, 6}));
    }
}

TEST(MakeDraw, FinalGroupIsFedWinnersFirstThenRunnersUp) {
    struct Case {
        int entries, size, advance, groups;
    };
    for (const Case c : {Case{9, 3, 2, 3}, Case{12, 3, 1, 4}, Case{24, 4, 2, 6}}) {
        UniformLaw::SetSeed(Spread_Seed(600 + c.entries));
        EventElement event = Event(EventFormat::RR_To_RR, Set_Up(c.entries, c.size, c.advance));
        ASSERT_EQ(int(event.Sheet->LastGroup()), c.groups);
        PairMatrix pairs;
        MakeDraw(0, Rated_Entries(c.entries), event, pairs);
        const SheetInfo& sheet = *event.Sheet;
        for (int place = 1; place <= c.advance; ++place)
            for (int g = 1; g <= c.groups; ++g) {
                const SlotCoordinate target = Group_Slot(FinalGroup, (place - 1) * c.groups + g);
                EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(place)), target)
                    << c.entries << " group " << g << " place " << place;
                EXPECT_TRUE(sheet.Advance_Target_Value(target));
            }
        EXPECT_EQ(int(sheet.Last_Group_Slot_Value(GroupNumber(FinalGroup))), c.advance * c.groups);
    }
}

TEST(MakeDraw, RunnersUpGoToTheHalfOppositeTheirWinner) {
    struct Case {
        int entries;
        bool randomByes;
    };
    for (const Case c : {Case{16, true}, Case{20, false}, Case{20, true}, Case{40, true}}) {
        for (int k = 0; k < 5; ++k) {
            UniformLaw::SetSeed(Spread_Seed(700 + k));
            EventElement event = Event(EventFormat::RR_To_SE, Set_Up(c.entries, 4, 2));
            event.RandomByes = c.randomByes;
            PairMatrix pairs;
            MakeDraw(0, Rated_Entries(c.entries), event, pairs);
            const SheetInfo& sheet = *event.Sheet;
            const int half = Matches_In_Round(RoundNumber(int(sheet.FirstRound()))) / 2;
            std::set<int> matchesWithWinners;
            for (int g = 1; g <= int(sheet.LastGroup()); ++g) {
                const SlotCoordinate winner = sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(1));
                const SlotCoordinate runnerUp = sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(2));
                ASSERT_TRUE(winner.Valid());
                ASSERT_TRUE(runnerUp.Valid());
                EXPECT_NE(int(winner.M()) <= half, int(runnerUp.M()) <= half) << c.entries << " group " << g;
                matchesWithWinners.insert(int(winner.M()));
            }
            if (!c.randomByes) {
                // Every group winner is a top seed among fewer lines than entries: a bye beside each.
                for (int m : matchesWithWinners) {
                    const MatchCoordinate match = MatchCoord(RoundNumber(int(sheet.FirstRound())), MatchNumber(m));
                    EXPECT_FALSE(sheet.NotBye(match)) << "match " << m;
                }
            }
        }
    }
}

TEST(MakeDraw, GroupsOfOneEntryStillLinkTheirRunnerUp) {
    // One entry with two advancers: the final's two slots are group 1's two places.
    for (const int advance : {1, 2}) {
        EventElement event = Event(EventFormat::RR_To_SE, Set_Up(1, 4, advance));
        PairMatrix pairs;
        MakeDraw(0, Rated_Entries(1), event, pairs);
        const SheetInfo& sheet = *event.Sheet;
        ASSERT_EQ(int(sheet.FirstRound()), FinalRound);
        EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(1), AdvanceNumber(1)), Line(sheet, 0));
        if (advance == 2) {
            EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(1), AdvanceNumber(2)), Line(sheet, 1));
        }
        // The lone entry wins its group at once and reaches the final's top line.
        EXPECT_EQ(int(sheet.SquadValue(Line(sheet, 0))), 1);
        EXPECT_EQ(int(sheet.SquadValue(Line(sheet, 1))), -1);
    }
}

TEST(MakeDraw, UnknownFormatIsRefused) {
    EventElement event = Event(EventFormat::PureSE, Set_Up(2));
    event.Format = static_cast<EventFormat>(9);
    PairMatrix pairs;
    EXPECT_THROW(MakeDraw(0, Rated_Entries(2), event, pairs), Unknown_Event_Format_Exception);
}

// ---- Every legal event draws ----

struct Random_Event {
    EventFormat format = EventFormat::PureSE;
    SheetSetUp setUp;
    std::vector<DrawEntry> entries;
    bool separateClubs = true, randomByes = false, handicap = false, unratedsAdvance = true;
    Unrated_Fault_Handling handling = Unrated_Fault_Handling::Do_Not_Check_Unrateds;
    int unratedThreshold = 0;
};

int Rand(int first, int last) {
    return int(UniformLaw::RandomInteger(first, last));
}

Random_Event Make_Random_Event() {
    Random_Event e;
    e.format = static_cast<EventFormat>(Rand(0, 3));
    e.setUp.Desired_Group_Size = Rand(3, 12);
    e.setUp.MaximumUnderflow = Rand(0, 6);
    e.setUp.MaximumOverflow = Rand(0, 9);
    e.setUp.Advance = AdvanceNumber(Rand(1, 2));
    int most = 256;
    switch (e.format) {
    case EventFormat::PureSE:
        most = 256;
        break;
    case EventFormat::PureRR:
        most = 12;
        break;
    case EventFormat::RR_To_SE:
        most = 64 * e.setUp.Desired_Group_Size;
        break;
    case EventFormat::RR_To_RR:
        most = 12 / int(e.setUp.Advance) * 12;
        break;
    }
    // Small events are where the edges are.
    e.setUp.Entries = Rand(0, 1) ? Rand(0, std::min(most, 20)) : Rand(0, most);
    e.separateClubs = Rand(0, 1);
    e.randomByes = Rand(0, 1);
    e.handicap = Rand(0, 4) == 0;
    e.unratedsAdvance = Rand(0, 1);
    e.unratedThreshold = Rand(0, 1) ? 0 : 150;
    e.handling = Rand(0, 1) ? Unrated_Fault_Handling::CheckUnrateds : Unrated_Fault_Handling::Do_Not_Check_Unrateds;
    const int clubMode = Rand(0, 3);  // none, one club, a few clubs, a few with a priority club
    const int ratingMode = Rand(0, 2); // all unrated, all equal, mixed
    for (int k = 1; k <= e.setUp.Entries; ++k) {
        DrawEntry entry = Entry(k, 0);
        entry.Rating = ratingMode == 0 ? 0 : ratingMode == 1 ? 1800 : (Rand(0, 3) == 0 ? 0 : Rand(100, 2600));
        entry.StDev = Rand(0, 3) == 0 ? Rand(0, 300) : 0;
        if (clubMode == 1)
            entry.DrawClub = QStringLiteral("Everyone");
        else if (clubMode >= 2 && Rand(0, 2) != 0)
            entry.DrawClub = (clubMode == 3 && Rand(0, 1) ? QStringLiteral("!C%1") : QStringLiteral("C%1")).arg(Rand(1, 4));
        e.entries.push_back(entry);
    }
    return e;
}

EventElement Element_For(const Random_Event& e) {
    EventElement event = Event(e.format, e.setUp);
    event.SeparateClubs = e.separateClubs;
    event.RandomByes = e.randomByes;
    event.Handicap = e.handicap;
    event.UnratedsAdvance = e.unratedsAdvance;
    event.UnratedHandling = e.handling;
    return event;
}

// Every entry is on the sheet once, every drawn slot is filled, and every
// pairing the sheet already holds is in the pair record.
void Check_Drawn_Sheet(const Random_Event& e, const SheetInfo& sheet, const PairMatrix& pairs, const QString& what) {
    const std::vector<int> slots = Drawn_Slots(sheet, e.format);
    std::multiset<int> squads;
    for (int value : slots) {
        ASSERT_NE(value, 0) << what.toStdString();
        if (value > 0)
            squads.insert(value);
    }
    std::multiset<int> expected;
    for (const DrawEntry& entry : e.entries)
        expected.insert(int(entry.Squad));
    ASSERT_EQ(squads, expected) << what.toStdString();

    if (e.format == EventFormat::PureSE) {
        for (int line = 0; line + 1 < int(slots.size()); line += 2)
            if (slots[std::size_t(line)] > 0 && slots[std::size_t(line + 1)] > 0) {
                ASSERT_DOUBLE_EQ(pairs.Faults(SquadNumber(slots[std::size_t(line)]),
                                              SquadNumber(slots[std::size_t(line + 1)])),
                                 1.0)
                    << what.toStdString();
            }
        return;
    }
    const int groups = e.format == EventFormat::PureRR ? 1 : int(sheet.LastGroup());
    for (int g = 1; g <= groups; ++g) {
        const int size = int(sheet.Last_Group_Slot_Value(GroupNumber(g)));
        for (int a = 1; a <= size; ++a)
            for (int b = a + 1; b <= size; ++b) {
                const int x = int(sheet.SquadValue(Group_Slot(g, a)));
                const int y = int(sheet.SquadValue(Group_Slot(g, b)));
                if (x > 0 && y > 0) {
                    ASSERT_DOUBLE_EQ(pairs.Faults(SquadNumber(x), SquadNumber(y)), 1.0) << what.toStdString();
                }
            }
    }
    if (e.format == EventFormat::RR_To_SE) {
        // The bracket holds no squad of its own: its lines are byes or fed by groups.
        for (int line = 0; line < Lines(sheet); ++line)
            ASSERT_TRUE(sheet.Advance_Target_Value(Line(sheet, line)) ||
                        int(sheet.SquadValue(Line(sheet, line))) == -1)
                << what.toStdString() << " line " << line;
    }
}

TEST(MakeDraw, EveryLegalEventDrawsAndDependsOnlyOnTheSeed) {
    for (int k = 0; k < 600; ++k) {
        UniformLaw::SetSeed(Spread_Seed(1000 + k));
        const Random_Event e = Make_Random_Event();
        const QString what = QStringLiteral("event %1: format %2, %3 entries, size %4, advance %5")
                                 .arg(k)
                                 .arg(int(e.format))
                                 .arg(e.setUp.Entries)
                                 .arg(e.setUp.Desired_Group_Size)
                                 .arg(int(e.setUp.Advance));
        EventElement event = Element_For(e);
        PairMatrix pairs;
        const std::int32_t before = UniformLaw::State();
        ASSERT_NO_THROW(MakeDraw(e.unratedThreshold, e.entries, event, pairs)) << what.toStdString();
        Check_Drawn_Sheet(e, *event.Sheet, pairs, what);

        // Drawn again from the same state into the used sheet, as the next
        // attempt of a batch does: the same sheet.
        const std::vector<QString> first = Sheet_Picture(*event.Sheet, e.format);
        UniformLaw::SetSeed(before);
        PairMatrix morePairs;
        MakeDraw(e.unratedThreshold, e.entries, event, morePairs);
        ASSERT_EQ(Sheet_Picture(*event.Sheet, e.format), first) << what.toStdString();
    }
}

TEST(MakeDraw, LargestShapesDraw) {
    struct Case {
        EventFormat format;
        int entries, size, advance;
        int groups;
    };
    // 256 groups of three into a 256-line bracket; 12 groups of 12 into a final
    // group; a full 256 bracket with everyone in one club.
    for (const Case c : {Case{EventFormat::RR_To_SE, 768, 3, 1, 256}, Case{EventFormat::RR_To_RR, 144, 12, 1, 12},
                         Case{EventFormat::PureSE, 256, 4, 1, 0}, Case{EventFormat::RR_To_SE, 8 * 5, 5, 2, 8}}) {
        UniformLaw::SetSeed(Spread_Seed(2000 + c.entries));
        Random_Event e;
        e.format = c.format;
        e.setUp = Set_Up(c.entries, c.size, c.advance, 0, 0);
        e.entries = Rated_Entries(c.entries);
        // One club for all but a few: the bracket's heads cannot all be apart.
        for (int i = 0; i < c.entries; ++i)
            if (i % 7 != 6)
                e.entries[std::size_t(i)].DrawClub = QStringLiteral("Crowd");
        EventElement event = Element_For(e);
        if (c.groups > 0) {
            ASSERT_EQ(int(event.Sheet->LastGroup()), c.groups);
        }
        PairMatrix pairs;
        MakeDraw(0, e.entries, event, pairs);
        Check_Drawn_Sheet(e, *event.Sheet, pairs, QStringLiteral("%1 entries").arg(c.entries));
    }
}

} // namespace
