#include "Common/Core/UniformLaw.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/sheets/TwoStageSheets.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using E = TVantrelEventTable;
const Event_ID_Number Event(1);

// A stored tournament in a fresh folder with event 1 of a given format. Its
// players are rated and clubbed as a test needs, entered in event 1 and
// placed on a sheet built by hand, stored as the draw stores it.
struct Tournament {
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    Tournament() { EXPECT_EQ(dm.Open_Folder(folder.path(), {}), QString()); }

    // Player `id` with a rating (0: unrated) and a draw club; gives the squad.
    SquadNumber Player(Transaction& transaction, int id, int rating, const QString& club = {}) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(rating));
        player.Set(TVantrelPlayerTable::Fields().DrawClub, club);
        dm.Player.Post(transaction, player);
        return Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(id), dm.Tables());
    }
    // Players first .. last rated 2000 - id, entered in the event.
    std::vector<SquadNumber> Entered(Transaction& transaction, int first, int last) {
        std::vector<SquadNumber> squads;
        for (int id = first; id <= last; ++id) {
            squads.push_back(Player(transaction, id, 2000 - id));
            Enter(transaction, squads.back());
        }
        return squads;
    }

    void New_Event(Transaction& transaction, EventFormat format, const std::function<void(Record&)>& change = {},
                   Event_ID_Number id = Event) {
        Record event = dm.Event.NewRecord();
        E::InitializeRecord(event, Base_Event_Element{});
        E::SetID(event, id);
        E::SetFormat(event, format);
        if (change)
            change(event);
        dm.Event.Post(transaction, event);
    }

    void Enter(Transaction& transaction, SquadNumber squad, Event_ID_Number id = Event) {
        dm.Entry.Add(transaction, squad, id);
        Record event = dm.Event.Find(id);
        dm.Event.InsertSquad(transaction, event, squad);
    }

    void Attach(Transaction& transaction, std::unique_ptr<SheetInfo> sheet, Event_ID_Number id = Event) {
        const Record event = dm.Event.Find(id);
        DrawnEvent drawn = DrawnEvent::Attach(event, std::move(sheet), Event_Sheet_Context(event, dm.Tables()));
        drawn.Post(transaction, dm.Event);
    }

    // A bracket whose first-round lines hold these squads (-1 a bye) in order.
    void Drawn_Bracket(Transaction& transaction, const std::vector<int>& lines) {
        std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
        SheetSetUp setUp;
        setUp.Entries = int(lines.size());
        sheet->SetUp(setUp);
        const RoundNumber first(int(sheet->FirstRound()));
        EXPECT_EQ(Slots_In_Round(first), int(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i)
            sheet->SetSquad(SlotCoord(first, MatchNumber(int(i) / 2 + 1), SlotNumber(int(i) % 2 + 1)),
                            ExtSquadNumber(lines[i]));
        Attach(transaction, std::move(sheet));
    }

    Record Stored_Event() const { return dm.Event.Find(Event); }
    std::unique_ptr<SheetInfo> Stored_Sheet() const { return Read_Event_Sheet(Stored_Event()); }

    // Adds the squad and commits unless refused.
    AddResult Add(SquadNumber squad) {
        Transaction transaction(dm.MainDatabase);
        AddResult result = Add_To_Event(transaction, squad, Event, dm.Tables());
        if (result.Refusal.isEmpty())
            transaction.Commit();
        return result;
    }
};

// Groups of these squads, as many slots each as its squads. The links into
// the final stage are left to the caller.
template <class Sheet> std::unique_ptr<Sheet> Groups(const std::vector<std::vector<SquadNumber>>& groups) {
    auto sheet = std::make_unique<Sheet>();
    SheetSetUp setUp;
    for (const auto& group : groups) {
        setUp.Entries += int(group.size());
        setUp.Desired_Group_Size = std::max(setUp.Desired_Group_Size, int(group.size()));
    }
    setUp.MaximumUnderflow = setUp.Desired_Group_Size / 2;
    setUp.MaximumOverflow = 0;
    sheet->SetUp(setUp);
    sheet->Set_Last_Group(Ext_Regular_Group_Number(int(groups.size())));
    for (std::size_t g = 1; g <= groups.size(); ++g) {
        const GroupNumber group{int(g)};
        sheet->Set_Last_Group_Slot(group, Ext_Group_Slot_Number(int(groups[g - 1].size())));
        for (std::size_t k = 0; k < groups[g - 1].size(); ++k)
            sheet->SetSquad(SlotCoord(group, Group_Slot_Number(int(k) + 1)), ExtSquadNumber(int(groups[g - 1][k])));
    }
    return sheet;
}

// Groups whose winners go to the final group, in group order.
std::unique_ptr<SheetInfo> Groups_To_Final_Group(const std::vector<std::vector<SquadNumber>>& groups) {
    auto sheet = Groups<RR_To_RR_Sheet>(groups);
    sheet->Set_Last_Group_Slot(GroupNumber(0), Ext_Group_Slot_Number(int(groups.size())));
    for (int g = 1; g <= int(groups.size()); ++g)
        sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1),
                                         SlotCoord(GroupNumber(0), Group_Slot_Number(g)));
    return sheet;
}

// A four-slot bracket: 1 (1800) against a bye, 2 (1700) against 3 (1600).
// The new entry takes the bye when nothing speaks against it, and the
// bracket keeps its size. When the bye's opponent is unrated like the entry,
// every state before squeezing in keeps unrated entries apart, so the entry
// meets 2 or 3 in a new earlier match.
TEST(AddToEvent, BracketTakesAFreeByeOrSqueezesIn) {
    struct Case {
        int firstRating;
        int newRating;
        bool squeezed;
    };
    const Case cases[] = {{1800, 1500, false}, {0, 0, true}};
    for (const Case& c : cases)
        for (const std::int64_t seed : {11, 4242, 987654}) {
            SCOPED_TRACE(testing::Message() << "new rating " << c.newRating << ", seed " << seed);
            Tournament t;
            SquadNumber s1(1), s2(1), s3(1), late(1);
            {
                Transaction transaction(t.dm.MainDatabase);
                t.New_Event(transaction, EventFormat::PureSE);
                s1 = t.Player(transaction, 1, c.firstRating);
                s2 = t.Player(transaction, 2, 1700);
                s3 = t.Player(transaction, 3, 1600);
                late = t.Player(transaction, 4, c.newRating);
                for (SquadNumber s : {s1, s2, s3})
                    t.Enter(transaction, s);
                t.Drawn_Bracket(transaction, {int(s1), ByeSquad, int(s2), int(s3)});
                transaction.Commit();
            }
            UniformLaw::SetSeed(seed);
            const AddResult result = t.Add(late);
            ASSERT_EQ(result.Refusal, QString());
            EXPECT_TRUE(result.Displaced.empty());
            EXPECT_EQ(result.Receptacle.Size_Word_If_Overflowed_Or_New(), QString());
            EXPECT_EQ(int(E::Entries(t.Stored_Event())), 4);
            EXPECT_TRUE(t.dm.Entry.Exists(late, Event));
            const std::unique_ptr<SheetInfo> sheet = t.Stored_Sheet();
            const SlotCoordinate at = sheet->Coord_Of_Squad(late);
            ASSERT_TRUE(at.Valid());
            const ExtSquadNumber opponent = sheet->SquadValue(at.As_Other_Slot());
            if (c.squeezed) {
                EXPECT_EQ(int(sheet->FirstRound()), 7);
                EXPECT_EQ(int(at.R()), 7);
                ASSERT_TRUE(opponent == int(s2) || opponent == int(s3)) << int(opponent);
                // The other squads get byes in the new round.
                EXPECT_EQ(sheet->SquadValue(sheet->Coord_Of_Squad(s1).As_Other_Slot()), ByeSquad);
            } else {
                EXPECT_EQ(int(sheet->FirstRound()), 8);
                EXPECT_EQ(at, SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)));
                EXPECT_EQ(opponent, int(s1));
            }
        }
}

// Eight lines: 1 (1800) and 4 (1500) with byes in the top half, 2 (1700) and
// 3 (1600) with byes in the bottom half. An entry rated above everybody stays
// out of the top seed's half whatever the generator gives.
TEST(AddToEvent, TopRatedEntryAvoidsTheTopSeedsHalf) {
    Tournament t;
    SquadNumber late(1);
    {
        Transaction transaction(t.dm.MainDatabase);
        t.New_Event(transaction, EventFormat::PureSE);
        const SquadNumber s1 = t.Player(transaction, 1, 1800), s2 = t.Player(transaction, 2, 1700),
                          s3 = t.Player(transaction, 3, 1600), s4 = t.Player(transaction, 4, 1500);
        late = t.Player(transaction, 5, 2000);
        for (SquadNumber s : {s1, s2, s3, s4})
            t.Enter(transaction, s);
        t.Drawn_Bracket(transaction, {int(s1), ByeSquad, int(s4), ByeSquad, int(s2), ByeSquad, int(s3), ByeSquad});
        transaction.Commit();
    }
    const QByteArray before = t.Stored_Event().Get(E::Fields().Sheet);
    for (const std::int64_t seed : {1, 2, 3, 77, 5000, 123456}) {
        SCOPED_TRACE(seed);
        UniformLaw::SetSeed(seed);
        // Not committed, so every seed starts from the same sheet.
        Transaction transaction(t.dm.MainDatabase);
        const AddResult result = Add_To_Event(transaction, late, Event, t.dm.Tables());
        ASSERT_EQ(result.Refusal, QString());
        const SlotCoordinate at = t.Stored_Sheet()->Coord_Of_Squad(late);
        ASSERT_TRUE(at.Valid());
        EXPECT_EQ(int(at.R()), 7);
        EXPECT_GE(int(at.M()), 3) << "in the top seed's half";
    }
    EXPECT_EQ(t.Stored_Event().Get(E::Fields().Sheet), before);
    EXPECT_FALSE(t.dm.Entry.Exists(late, Event));
}

// A bracket of 1 against a bye and 2 against a bye (stored as their final).
// The new entry already plays 1 in a group of another drawn event, so it
// meets 2 first, whatever the generator gives.
TEST(AddToEvent, AnEntryAvoidsWhomItMeetsInAnotherEvent) {
    Tournament t;
    SquadNumber s1(1), s2(1), late(1);
    {
        Transaction transaction(t.dm.MainDatabase);
        t.New_Event(transaction, EventFormat::PureSE);
        const Event_ID_Number other(2);
        t.New_Event(transaction, EventFormat::PureRR, {}, other);
        s1 = t.Player(transaction, 1, 1800);
        s2 = t.Player(transaction, 2, 1700);
        late = t.Player(transaction, 3, 1600);
        t.Enter(transaction, s1);
        t.Enter(transaction, s2);
        t.Drawn_Bracket(transaction, {int(s1), ByeSquad, int(s2), ByeSquad});
        t.Enter(transaction, s1, other);
        t.Enter(transaction, late, other);
        t.Attach(transaction, Groups<RR_Sheet>({{s1, late}}), other);
        transaction.Commit();
    }
    for (const std::int64_t seed : {1, 2, 3, 400, 50000}) {
        SCOPED_TRACE(seed);
        UniformLaw::SetSeed(seed);
        Transaction transaction(t.dm.MainDatabase);
        ASSERT_EQ(Add_To_Event(transaction, late, Event, t.dm.Tables()).Refusal, QString());
        const std::unique_ptr<SheetInfo> sheet = t.Stored_Sheet();
        const SlotCoordinate at = sheet->Coord_Of_Squad(late);
        ASSERT_TRUE(at.Valid());
        EXPECT_EQ(sheet->SquadValue(at.As_Other_Slot()), int(s2));
    }
}

// Groups feeding a final group, the event wanting groups of 4 with one more
// allowed when adding. A new entry rated below every group's best joins a
// group with the fewest players; the group's size then decides the word.
TEST(AddToEvent, AGroupWithTheFewestPlayersTakesTheEntry) {
    struct Case {
        std::vector<int> sizes;
        std::vector<int> groups; // where the entry may go
        int players;
        QString word;
    };
    const Case cases[] = {
        {{4, 4, 3}, {3}, 4, QString()},
        {{4, 4}, {1, 2}, 5, QString()},
        {{5, 5}, {1, 2}, 6, QStringLiteral(" (group of 6)")},
    };
    for (const Case& c : cases)
        for (const std::int64_t seed : {5, 600}) {
            SCOPED_TRACE(testing::Message() << "first group of " << c.sizes[0] << ", seed " << seed);
            Tournament t;
            SquadNumber late(1);
            {
                Transaction transaction(t.dm.MainDatabase);
                t.New_Event(transaction, EventFormat::RR_To_RR, [&](Record& event) {
                    E::SetDesired_Group_Size(event, Nominal_Group_Size(4));
                    E::SetAddingMaxOverflow(event, OverflowNumber(1));
                });
                std::vector<std::vector<SquadNumber>> groups;
                int next = 1;
                for (int size : c.sizes) {
                    groups.push_back(t.Entered(transaction, next, next + size - 1));
                    next += size;
                }
                late = t.Player(transaction, 100, 1000);
                t.Attach(transaction, Groups_To_Final_Group(groups));
                transaction.Commit();
            }
            UniformLaw::SetSeed(seed);
            const AddResult result = t.Add(late);
            ASSERT_EQ(result.Refusal, QString());
            EXPECT_EQ(result.Receptacle.Players, c.players);
            EXPECT_EQ(result.Receptacle.Size_Word_If_Overflowed_Or_New(), c.word);
            EXPECT_FALSE(result.Receptacle.IsNew());
            const SlotCoordinate at = t.Stored_Sheet()->Coord_Of_Squad(late);
            ASSERT_TRUE(at.Valid());
            EXPECT_NE(std::find(c.groups.begin(), c.groups.end(), int(at.G())), c.groups.end()) << int(at.G());
            EXPECT_EQ(int(at.Row()), c.players);
            EXPECT_EQ(int(t.Stored_Sheet()->LastGroup()), int(c.sizes.size()));
        }
}

// Two groups of 12 feeding a four-slot bracket (their winners on lines 1
// and 4, byes on lines 2 and 3): the entry opens group 3, whose winner gets
// one of the free bye lines, and the bracket keeps its size.
TEST(AddToEvent, FullGroupsOpenANewGroupWithABracketSlot) {
    for (const std::int64_t seed : {9, 31337}) {
        SCOPED_TRACE(seed);
        Tournament t;
        SquadNumber late(1);
        {
            Transaction transaction(t.dm.MainDatabase);
            t.New_Event(transaction, EventFormat::RR_To_SE);
            auto sheet = Groups<RR_To_SE_Sheet>({t.Entered(transaction, 1, 12), t.Entered(transaction, 13, 24)});
            sheet->Set_First_Round(ExtRoundNumber(8));
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(1), AdvanceNumber(1),
                                             SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(1)));
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(2), AdvanceNumber(1),
                                             SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(2)));
            sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)), ExtSquadNumber(ByeSquad));
            sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(1)), ExtSquadNumber(ByeSquad));
            late = t.Player(transaction, 100, 1000);
            t.Attach(transaction, std::move(sheet));
            transaction.Commit();
        }
        UniformLaw::SetSeed(seed);
        const AddResult result = t.Add(late);
        ASSERT_EQ(result.Refusal, QString());
        EXPECT_TRUE(result.Receptacle.IsNew());
        EXPECT_EQ(result.Receptacle.Size_Word_If_Overflowed_Or_New(), QStringLiteral(" (new group)"));
        const std::unique_ptr<SheetInfo> sheet = t.Stored_Sheet();
        EXPECT_EQ(int(sheet->LastGroup()), 3);
        EXPECT_EQ(sheet->Coord_Of_Squad(late), SlotCoord(GroupNumber(3), Group_Slot_Number(1)));
        EXPECT_EQ(int(sheet->FirstRound()), 8);
        const SlotCoordinate link = sheet->Advance_To_Value(Regular_Group_Number(3), AdvanceNumber(1));
        EXPECT_TRUE(link == SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)) ||
                    link == SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(1)))
            << link.AsString(Event).toStdString();
        EXPECT_TRUE(sheet->Advance_Target_Value(link));
    }
}

// A group of 12 has no room: the event is refused by name and nothing of it,
// its entries or its sheet changes.
TEST(AddToEvent, AFullEventIsRefusedWithNothingChanged) {
    Tournament t;
    SquadNumber late(1);
    {
        Transaction transaction(t.dm.MainDatabase);
        t.New_Event(transaction, EventFormat::PureRR);
        auto sheet = Groups<RR_Sheet>({t.Entered(transaction, 1, 12)});
        late = t.Player(transaction, 100, 1000);
        t.Attach(transaction, std::move(sheet));
        transaction.Commit();
    }
    const Record before = t.Stored_Event();
    const AddResult result = t.Add(late);
    EXPECT_EQ(result.Refusal, QStringLiteral("Event 1 is full"));
    EXPECT_EQ(t.Stored_Event().Get(E::Fields().Sheet), before.Get(E::Fields().Sheet));
    EXPECT_EQ(int(E::Entries(t.Stored_Event())), 12);
    EXPECT_FALSE(t.dm.Entry.Exists(late, Event));
    EXPECT_EQ(t.dm.Entry.Entry_Count(Event), 12);
}

// A defaulted squad's slot is effectively free: the entry takes it and the
// defaulted squad leaves the event, its entry with it.
TEST(AddToEvent, ADefaultedSquadGivesItsPlaceUp) {
    Tournament t;
    std::vector<SquadNumber> squads;
    SquadNumber late(1);
    {
        Transaction transaction(t.dm.MainDatabase);
        t.New_Event(transaction, EventFormat::PureRR);
        squads = t.Entered(transaction, 1, 12);
        auto sheet = Groups<RR_Sheet>({squads});
        // Player 12 defaulted every match.
        for (int row = 1; row <= 11; ++row) {
            RR_Match_Info& match =
                sheet->Match(MatchCoord(GroupNumber(1), Group_Slot_Number(row), Group_Slot_Number(12)));
            match.Status = MatchStatus::Finished;
            match.Winner = WinnerNumber(1);
            match.DefaultStatus = DefaultState::Defaulted;
        }
        late = t.Player(transaction, 100, 1000);
        t.Attach(transaction, std::move(sheet));
        transaction.Commit();
    }
    ASSERT_TRUE(t.Stored_Sheet()->Slot_Has_Defaulted(SlotCoord(GroupNumber(1), Group_Slot_Number(12))));
    const AddResult result = t.Add(late);
    ASSERT_EQ(result.Refusal, QString());
    EXPECT_EQ(result.Displaced, std::vector<SquadNumber>{squads.back()});
    EXPECT_EQ(t.Stored_Sheet()->Coord_Of_Squad(late), SlotCoord(GroupNumber(1), Group_Slot_Number(12)));
    EXPECT_FALSE(t.dm.Entry.Exists(squads.back(), Event));
    EXPECT_EQ(int(E::Entries(t.Stored_Event())), 12);
}

// An undrawn event takes the entry without a sheet; a squad is entered once.
TEST(AddToEvent, AnUndrawnEventTakesTheEntryOnce) {
    Tournament t;
    SquadNumber squad(1);
    {
        Transaction transaction(t.dm.MainDatabase);
        t.New_Event(transaction, EventFormat::PureSE);
        squad = t.Player(transaction, 1, 1800);
        transaction.Commit();
    }
    EXPECT_EQ(t.Add(squad).Refusal, QString());
    EXPECT_EQ(t.Add(squad).Refusal, QStringLiteral("Already entered in event 1"));
    EXPECT_EQ(int(E::Entries(t.Stored_Event())), 1);
    EXPECT_EQ(t.dm.Entry.Entry_Count(Event), 1);
    EXPECT_EQ(E::Draw(t.Stored_Event()), DrawStatus::DoDraw);
}

TEST(AddToEvent, ReceptacleWords) {
    struct Case {
        ReceptacleElement element;
        QString word;
    };
    const auto element = [](bool overflowed, bool only, int players, bool opened) {
        ReceptacleElement e;
        e.Overflowed = overflowed;
        e.Is_Only_Group = only;
        e.Players = players;
        e.OpenedGroup = opened;
        return e;
    };
    const Case cases[] = {
        {element(false, false, 5, false), QString()},
        {element(true, false, 6, false), QStringLiteral(" (group of 6)")},
        {element(false, false, 1, true), QStringLiteral(" (new group)")},
        // An existing empty group that took the entry is not new.
        {element(false, false, 1, false), QString()},
        {element(false, true, 1, false), QString()},
    };
    ReceptacleArray array;
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.Size_Word_If_Overflowed_Or_New(), c.word);
        array.Add(c.element);
    }
    EXPECT_EQ(array.Count(), 2);
}

} // namespace
