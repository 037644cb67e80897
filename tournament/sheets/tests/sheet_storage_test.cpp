#include "tournament/sheets/TwoStageSheets.h"
#include "tournament/sheets/tests/SheetFixtures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>

// The stored form of every kind of sheet: a played sheet survives saving and
// loading byte for byte, and damaged bytes are either read as a sheet that
// saves back what was read (an invalid slot coordinate's meaningless bytes as
// zeros), or refused as damaged data. Nothing in between: no crash, no
// assertion, and no allocation sized by a damaged count.

// ---- Allocation watch -----------------------------------------------------------------
// Every allocation of this test program passes through here; while a load is
// watched, the total and the largest request are recorded.

namespace {

struct Allocation_Watch {
    bool on = false;
    std::size_t total = 0;
    std::size_t largest = 0;
};
Allocation_Watch watch;

void* Allocate(std::size_t size) {
    if (watch.on) {
        watch.total += size;
        if (size > watch.largest)
            watch.largest = size;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// ---- Played sheets --------------------------------------------------------------------

MatchCoordinate Bracket_Match(int round, int match) {
    return MatchCoord(RoundNumber(round), MatchNumber(match));
}

double Printed_At(int minute) {
    return Stored_Day_Time(QDateTime(QDate(2026, 3, 14), QTime(9, 0).addSecs(60 * minute)));
}

// A win for slot `winner` (1 the row or upper slot) in `games` games, the
// loser taking the last but one.
void Win(SheetInfo& sheet, const MatchCoordinate& coord, int winner, int games = 3) {
    RR_Match_Info& match = sheet.Match(coord);
    match.Status = MatchStatus::Finished;
    match.Winner = WinnerNumber(winner);
    match.DefaultStatus = DefaultState::NoDefault;
    match.TimePrinted = Printed_At(games * 7);
    match.Score.Set_Last_Game(ExtGameNumber(games));
    for (int game = 1; game <= games; ++game)
        match.Score.SetScore(game, ScoreNumber(game == games - 1 ? -9 : 6 + game));
    for (auto& slot : match.Player_Default_Status)
        slot = {PlayerStatus::HereNow, PlayerStatus::NeverHere};
}

// The other slot's squad did not turn up: `winner` wins by default.
void Default(SheetInfo& sheet, const MatchCoordinate& coord, int winner) {
    RR_Match_Info& match = sheet.Match(coord);
    match.Status = MatchStatus::Finished;
    match.Winner = WinnerNumber(winner);
    match.DefaultStatus = DefaultState::Defaulted;
    match.TimePrinted = Printed_At(40);
    match.Player_Default_Status[std::size_t(winner - 1)] = {PlayerStatus::HereNow, PlayerStatus::NeverHere};
    match.Player_Default_Status[std::size_t(2 - winner)] = {PlayerStatus::Gone_For_The_Day, PlayerStatus::NeverHere};
}

// A match card out (the match is being played).
void Calling(SheetInfo& sheet, const MatchCoordinate& coord) {
    RR_Match_Info& match = sheet.Match(coord);
    match.Status = MatchStatus::Playing;
    match.TimePrinted = Printed_At(55);
}

// A default card out: one squad is here, the other is not.
void Default_Card(SheetInfo& sheet, const MatchCoordinate& coord) {
    RR_Match_Info& match = sheet.Match(coord);
    match.DefaultStatus = DefaultState::Default_Card_Printed;
    match.TimePrinted = Printed_At(58);
    match.Player_Default_Status = {{{PlayerStatus::HereNow, PlayerStatus::NeverHere},
                                    {PlayerStatus::AtLunch, PlayerStatus::NeverHere}}};
}

void Fill_Group(SheetInfo& sheet, int group, std::initializer_list<int> squads) {
    int row = 1;
    for (int squad : squads)
        sheet.SetSquad(Group_Slot(group, row++), ExtSquadNumber(squad));
}

// Every match of the group that is not a bye: the row squad wins, except the
// listed upsets; the first listed default is won by its column squad.
void Play_Group(SheetInfo& sheet, int group, const std::vector<std::pair<int, int>>& upsets = {},
                std::pair<int, int> defaulted = {0, 0}) {
    const int last = sheet.Last_Group_Slot_Value(GroupNumber(group));
    for (int row = 1; row < last; ++row)
        for (int col = row + 1; col <= last; ++col) {
            const MatchCoordinate coord = Group_Match(group, row, col);
            if (!sheet.NotBye(coord))
                continue;
            const bool upset = std::find(upsets.begin(), upsets.end(), std::pair{row, col}) != upsets.end();
            if (defaulted == std::pair{row, col})
                Default(sheet, coord, 2);
            else
                Win(sheet, coord, upset ? 2 : 1, 3 + (row + col) % 3);
        }
}

struct Played_Sheets : public ::testing::Test {
    Ratings ratings;
    FirstChoice first;
    SheetContext context;
    SheetStateInfo state;

    Played_Sheets() {
        context.Squads = &ratings;
        context.Random = &first;
        for (int squad = 1; squad <= 40; ++squad)
            ratings.rating[squad] = 2000 - 10 * squad;
    }

    // Twelve squads in a sixteen-slot bracket with four byes; squad 9 is
    // unrated and may not go on past the rated squad it beats.
    std::unique_ptr<SheetInfo> Bracket() {
        context.UnratedsAdvance = false;
        ratings.rating.erase(9);
        auto sheet = SheetClass(EventFormat::PureSE).Create();
        sheet->SetUp(Set_Up(12, 4, 1));
        EXPECT_EQ(int(sheet->FirstRound()), 6);
        for (int m = 1; m <= 8; ++m) {
            const bool bye = m == 1 || m == 3 || m == 6 || m == 8;
            sheet->SetSquad(Bracket_Slot(6, m, 1), ExtSquadNumber(2 * m - 1));
            sheet->SetSquad(Bracket_Slot(6, m, 2), ExtSquadNumber(bye ? ByeSquad : 2 * m));
        }
        sheet->Update_And_Prune(context, state);
        Win(*sheet, Bracket_Match(6, 2), 2, 5);
        Default(*sheet, Bracket_Match(6, 4), 1);
        Win(*sheet, Bracket_Match(6, 5), 1, 4);
        Calling(*sheet, Bracket_Match(6, 7));
        sheet->Update_And_Prune(context, state);
        Win(*sheet, Bracket_Match(7, 1), 1);
        Default_Card(*sheet, Bracket_Match(7, 2));
        sheet->Update_And_Prune(context, state);
        // The rated loser went on in place of the unrated winner.
        EXPECT_TRUE(sheet->LoserAdvanced(Bracket_Match(6, 5)));
        EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(7, 3, 1))), 10);
        EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 1);
        return sheet;
    }

    // A group of five squads and a bye, played out: one upset, one default.
    std::unique_ptr<SheetInfo> Group() {
        auto sheet = SheetClass(EventFormat::PureRR).Create();
        sheet->SetUp(Set_Up(6, 6, 1));
        Fill_Group(*sheet, 1, {11, 12, 13, 14, 15, ByeSquad});
        sheet->Update_And_Prune(context, state);
        Play_Group(*sheet, 1, {{2, 3}}, {1, 5});
        sheet->Update_And_Prune(context, state);
        EXPECT_TRUE(sheet->Group_Places_Calculated(GroupNumber(1)));
        return sheet;
    }

    // Four groups (the last of three and a bye) feeding an eight-slot
    // bracket, two from each: three groups over, one still playing, the
    // first bracket match played and the next called.
    std::unique_ptr<SheetInfo> Groups_To_Bracket() {
        auto sheet = std::make_unique<RR_To_SE_Sheet>();
        sheet->SetUp(Set_Up(16, 4, 2));
        EXPECT_EQ(int(sheet->LastGroup()), 4);
        EXPECT_EQ(int(sheet->FirstRound()), 7);
        for (int g = 1; g <= 4; ++g) {
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1), Bracket_Slot(7, g, 1));
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(2), Bracket_Slot(7, 5 - g, 2));
        }
        Fill_Group(*sheet, 1, {1, 8, 9, 16});
        Fill_Group(*sheet, 2, {2, 7, 10, 15});
        Fill_Group(*sheet, 3, {3, 6, 11, 14});
        Fill_Group(*sheet, 4, {4, 5, 12, ByeSquad});
        sheet->Update_And_Prune(context, state);
        Play_Group(*sheet, 1, {}, {2, 4});
        Play_Group(*sheet, 2, {{1, 2}});
        Play_Group(*sheet, 4);
        Win(*sheet, Group_Match(3, 1, 2), 1);
        Calling(*sheet, Group_Match(3, 3, 4));
        sheet->Update_And_Prune(context, state);
        EXPECT_NE(int(sheet->SquadValue(Bracket_Slot(7, 1, 2))), 0);
        Win(*sheet, Bracket_Match(7, 1), 2, 4);
        Calling(*sheet, Bracket_Match(7, 2));
        sheet->Update_And_Prune(context, state);
        return sheet;
    }

    // Three groups of four feeding a final group of six, two from each: two
    // groups over, their four advancers part way through the final group.
    std::unique_ptr<SheetInfo> Groups_To_Final_Group() {
        auto sheet = std::make_unique<RR_To_RR_Sheet>();
        sheet->SetUp(Set_Up(12, 4, 2));
        EXPECT_EQ(int(sheet->LastGroup()), 3);
        for (int g = 1; g <= 3; ++g)
            for (int a = 1; a <= 2; ++a)
                sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(a),
                                                 Group_Slot(0, 2 * (g - 1) + a));
        Fill_Group(*sheet, 1, {1, 6, 7, 12});
        Fill_Group(*sheet, 2, {2, 5, 8, 11});
        Fill_Group(*sheet, 3, {3, 4, 9, 10});
        sheet->Update_And_Prune(context, state);
        Play_Group(*sheet, 1, {{3, 4}}, {1, 3});
        Play_Group(*sheet, 2);
        Default_Card(*sheet, Group_Match(3, 1, 2));
        sheet->Update_And_Prune(context, state);
        EXPECT_NE(int(sheet->SquadValue(Group_Slot(0, 4))), 0);
        Win(*sheet, Group_Match(0, 1, 3), 1, 5);
        Default(*sheet, Group_Match(0, 2, 4), 1);
        Calling(*sheet, Group_Match(0, 1, 4));
        sheet->Update_And_Prune(context, state);
        return sheet;
    }

    struct Kind {
        const char* name;
        EventFormat format;
        std::function<std::unique_ptr<SheetInfo>(Played_Sheets&)> build;
    };
    static std::vector<Kind> Kinds() {
        return {{"bracket", EventFormat::PureSE, &Played_Sheets::Bracket},
                {"group", EventFormat::PureRR, &Played_Sheets::Group},
                {"groups to a bracket", EventFormat::RR_To_SE, &Played_Sheets::Groups_To_Bracket},
                {"groups to a final group", EventFormat::RR_To_RR, &Played_Sheets::Groups_To_Final_Group}};
    }
};

QByteArray Saved(const SheetInfo& sheet) {
    BinaryStream stream;
    sheet.Save_To_Stream(stream);
    return stream.Bytes();
}

// ---- The stored layout, walked independently of the loaders ------------------------------
// Finds the offset of every Int32 that sizes what follows (counts, and the
// bracket's first round), and checks that the layout covers the bytes exactly.

class Layout_Walk {
public:
    explicit Layout_Walk(const QByteArray& bytes) : bytes_(bytes) {}
    std::vector<int> counts;

    bool Walk(EventFormat format) {
        switch (format) {
        case EventFormat::PureSE: Bracket(); break;
        case EventFormat::PureRR: Group(); break;
        case EventFormat::RR_To_SE: Groups(); Bracket(); break;
        case EventFormat::RR_To_RR: Groups(); Group(); break;
        default: return false;
        }
        return pos_ == bytes_.size();
    }

private:
    std::int32_t Count() {
        counts.push_back(pos_);
        std::int32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value * 256 + std::uint8_t(bytes_.at(pos_ + i));
        pos_ += 4;
        return value;
    }
    // Status, winner, default state, four presence bytes, the time printed, the score.
    void Match() {
        pos_ += 3 + 4 + 8;
        pos_ += 4 * Count();
    }
    void Group() {
        const int n = Count();
        pos_ += 6 * n;
        for (int c = 2; c <= n; ++c)
            for (int r = 1, k = Count(); r <= k; ++r)
                Match();
        pos_ += 1;
    }
    void Groups() {
        for (int g = 1, n = Count(); g <= n; ++g) {
            Group();
            pos_ += 2 * SlotCoordinate::StreamSize;
        }
    }
    void Bracket() {
        for (int r = Count(); r <= 9; ++r)
            for (int m = 1, k = Count(); m <= k; ++m) {
                Match();
                pos_ += 2 * 5 + 1;
            }
    }

    const QByteArray& bytes_;
    int pos_ = 0;
};

// ---- Loading damaged bytes -----------------------------------------------------------------

struct Load_Outcome {
    // Empty when the outcome is allowed, else what went wrong.
    QString fault;
    bool loaded = false;
    std::size_t allocated = 0;
    std::size_t largest = 0;
};

Load_Outcome Load(EventFormat format, const QByteArray& bytes) {
    Load_Outcome outcome;
    std::unique_ptr<SheetInfo> sheet = SheetClass(format).Create();
    BinaryStream stream(bytes);
    watch = Allocation_Watch{true, 0, 0};
    try {
        sheet->Load_From_Stream(stream);
        outcome.loaded = true;
    } catch (const Stream_Read_Exception&) {
    } catch (const Range_Error&) {
    } catch (const Internal_Error& e) {
        outcome.fault = QStringLiteral("internal error: ") + e.message();
    } catch (const MyException& e) {
        outcome.fault = QStringLiteral("unexpected exception: ") + e.message();
    } catch (const std::exception& e) {
        outcome.fault = QStringLiteral("unexpected exception: ") + QString::fromUtf8(e.what());
    }
    watch.on = false;
    outcome.allocated = watch.total;
    outcome.largest = watch.largest;
    // What was accepted is what the sheet writes back, but for the meaningless
    // bytes of an invalid slot coordinate, which are written as zeros: so the
    // bytes written have the length read, and read again they write themselves.
    if (outcome.loaded) {
        const QByteArray saved = Saved(*sheet);
        std::unique_ptr<SheetInfo> again = SheetClass(format).Create();
        BinaryStream reread(saved);
        again->Load_From_Stream(reread);
        if (saved.size() != stream.Position() || Saved(*again) != saved)
            outcome.fault = QStringLiteral("loaded, but saves back other bytes");
    }
    return outcome;
}

void Put_Int32(QByteArray& bytes, int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(std::uint32_t(value) >> (8 * i));
}

TEST_F(Played_Sheets, SavingWhatWasLoadedGivesTheSameBytes) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        state.Initialize();
        const std::unique_ptr<SheetInfo> played = kind.build(*this);
        SheetStateInfo playedState;
        played->Update(context, playedState);
        const QByteArray bytes = Saved(*played);

        Layout_Walk walk(bytes);
        EXPECT_TRUE(walk.Walk(kind.format)) << "the stored layout does not cover the bytes";

        const std::unique_ptr<SheetInfo> loaded = SheetClass(kind.format).Create();
        BinaryStream stream(bytes);
        loaded->Load_From_Stream(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(Saved(*loaded), bytes);
        // Everything the update derives comes back from the stored form: an
        // update of the loaded sheet finds the same state and changes nothing.
        SheetStateInfo loadedState;
        loaded->Update_And_Prune(context, loadedState);
        EXPECT_EQ(loadedState, playedState);
        EXPECT_EQ(Saved(*loaded), bytes);
        EXPECT_EQ(loaded->All_Matches_Finished(), played->All_Matches_Finished());
        EXPECT_EQ(loaded->Full(), played->Full());
    }
}

TEST_F(Played_Sheets, HugeAndNegativeCountsAreRefusedBeforeAnythingIsSizedByThem) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray bytes = Saved(*kind.build(*this));
        const Load_Outcome intact = Load(kind.format, bytes);
        ASSERT_TRUE(intact.loaded);
        // The watch sees what a load allocates.
        ASSERT_GT(intact.allocated, 0u);
        Layout_Walk walk(bytes);
        ASSERT_TRUE(walk.Walk(kind.format));
        ASSERT_FALSE(walk.counts.empty());
        for (const int offset : walk.counts)
            for (const std::int32_t value : {std::int32_t(0x7FFFFFFF), std::int32_t(-1),
                                             std::int32_t(-0x7FFFFFFF - 1), std::int32_t(0x01000000)}) {
                QByteArray damaged = bytes;
                Put_Int32(damaged, offset, value);
                const Load_Outcome outcome = Load(kind.format, damaged);
                EXPECT_FALSE(outcome.loaded) << offset << " " << value;
                EXPECT_TRUE(outcome.fault.isEmpty()) << offset << " " << outcome.fault.toStdString();
                EXPECT_LE(outcome.allocated, intact.allocated) << offset << " " << value;
            }
    }
}

// Thousands of damaged copies of each played sheet, the same ones every run.
TEST_F(Played_Sheets, DamagedBytesAreReadOrRefusedNeverAnythingElse) {
    std::mt19937 random(20260314);
    auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
    enum Damage { ByteChanged, Cut, Inserted, CountChanged, DamageKinds };
    const char* const damageName[DamageKinds] = {"a byte changed", "bytes cut off", "bytes inserted",
                                                 "a count changed"};
    constexpr int Copies = 2500;
    // No single request sized by damaged data: the largest honest one is a
    // round of 128 bracket matches.
    constexpr std::size_t Largest_Request = 64 * 1024;

    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray bytes = Saved(*kind.build(*this));
        Layout_Walk walk(bytes);
        ASSERT_TRUE(walk.Walk(kind.format));
        QStringList faults;
        int loaded[DamageKinds] = {};
        int refused[DamageKinds] = {};
        for (int copy = 0; copy < Copies; ++copy) {
            QByteArray damaged = bytes;
            const Damage damage = Damage(copy % DamageKinds);
            switch (damage) {
            case ByteChanged: {
                const int at = pick(0, int(bytes.size()) - 1);
                damaged[at] = char(std::uint8_t(damaged[at]) ^ std::uint8_t(pick(1, 255)));
                break;
            }
            case Cut:
                damaged.truncate(pick(0, int(bytes.size()) - 1));
                break;
            case Inserted: {
                QByteArray extra;
                for (int n = pick(1, 8); n > 0; --n)
                    extra.append(char(pick(0, 255)));
                damaged.insert(pick(0, int(bytes.size())), extra);
                break;
            }
            case CountChanged: {
                const int at = walk.counts[std::size_t(pick(0, int(walk.counts.size()) - 1))];
                const std::int32_t values[] = {0x7FFFFFFF, -1, -0x7FFFFFFF - 1, 0x10000, pick(-3, 300)};
                Put_Int32(damaged, at, values[pick(0, 4)]);
                break;
            }
            case DamageKinds:
                break;
            }
            const Load_Outcome outcome = Load(kind.format, damaged);
            (outcome.loaded ? loaded : refused)[damage]++;
            QString fault = outcome.fault;
            if (fault.isEmpty() && outcome.largest > Largest_Request)
                fault = QStringLiteral("a request of %1 bytes").arg(outcome.largest);
            if (!fault.isEmpty() && faults.size() < 10)
                faults << QStringLiteral("copy %1 (%2): %3").arg(copy).arg(damageName[damage]).arg(fault);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // The sweep reaches past the first bytes: every kind of damage is
        // refused somewhere, and a changed byte is sometimes still a sheet.
        for (int d = 0; d < DamageKinds; ++d)
            EXPECT_GT(refused[d], 0) << damageName[d];
        EXPECT_GT(loaded[ByteChanged], 0);
    }
}

} // namespace
