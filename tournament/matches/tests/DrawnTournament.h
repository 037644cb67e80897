#pragma once

#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/sheets/TwoStageSheets.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A tournament from 14 March 2026 with players 1 .. 9 ("Lee, Ann" 1800, "Kim,
// Bo" 1700, "Ng, Cy" 1600, "Diaz, Eve" 1500, then "Player, 5" .. "Player, 9")
// and three drawn events, each starting at 10:00 on day 1:
// - event 1, singles elimination: players 1, 2, 3 in a four-slot bracket,
//   1 against a bye (so already in the final) and 2 against 3;
// - event 2, doubles elimination: the pair 1 & 2 against the pair 3 & 4;
// - event 3, three groups of three whose winners and runners-up go to a
//   final group (group g's advancer a to its row 2(g - 1) + a): group 1 is
//   players 1, 2, 3 and fully played in that order, groups 2 and 3 (players
//   4 .. 6 and 7 .. 9) not yet.
// The sheets are drawn and stored as the draw stores them.
namespace drawn_tournament {

inline constexpr int Singles = 1, Doubles = 2, Groups = 3;

inline const char* const Names[] = {"Lee, Ann", "Kim, Bo", "Ng, Cy", "Diaz, Eve", "Player, 5",
                                    "Player, 6", "Player, 7", "Player, 8", "Player, 9"};

inline Record Event_Record(TDM& dm, int id) {
    return dm.Event.Find(Event_ID_Number(id));
}

inline void Add_Event(TDM& dm, Transaction& transaction, int id, EventFormat format, bool doubles,
                      const QString& name) {
    Record event = dm.Event.NewRecord();
    TVantrelEventTable::InitializeRecord(event, Base_Event_Element{});
    TVantrelEventTable::SetID(event, Event_ID_Number(id));
    TVantrelEventTable::SetAutoname(event, false);
    TVantrelEventTable::SetEName(event, name);
    TVantrelEventTable::SetFormat(event, format);
    TVantrelEventTable::SetDoubles(event, doubles);
    TVantrelEventTable::SetAdvance(event, AdvanceNumber(2));
    TVantrelEventTable::SetStartDay(event, DayNumber(1));
    TVantrelEventTable::SetStartTime(event, QTime(10, 0));
    dm.Event.Post(transaction, event);
}

// Enters the team in the event and gives its squad.
inline SquadNumber Enter(TDM& dm, Transaction& transaction, int event, int player1, int player2 = 0) {
    Team_Member_List team;
    team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(player1);
    team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(player2);
    const SquadNumber squad =
        player2 == 0 ? Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(player1), dm.Tables())
                     : Make_Sure_Squad_Exists_For_Team(transaction, team, dm.Tables());
    dm.Entry.Add(transaction, squad, Event_ID_Number(event));
    Record record = Event_Record(dm, event);
    dm.Event.InsertSquad(transaction, record, squad);
    return squad;
}

inline void Attach(TDM& dm, Transaction& transaction, int event, std::unique_ptr<SheetInfo> sheet) {
    const Record record = Event_Record(dm, event);
    DrawnEvent drawn = DrawnEvent::Attach(record, std::move(sheet), Event_Sheet_Context(record, dm.Tables()));
    drawn.Post(transaction, dm.Event);
}

// A sheet's set-up: entries in groups of `size`, `advance` from each group.
inline SheetSetUp Sheet_Set_Up(int entries, int size, int advance) {
    SheetSetUp setUp;
    setUp.Entries = entries;
    setUp.Desired_Group_Size = size;
    setUp.Advance = AdvanceNumber(advance);
    return setUp;
}

// A three-game win (5, 5, 5) for slot 1.
inline BaseMatchInfo Three_Game_Win() {
    BaseMatchInfo result;
    result.Status = MatchStatus::Finished;
    result.Winner = WinnerNumber(1);
    result.Score.Set_Last_Game(ExtGameNumber(3));
    for (int game = 1; game <= 3; ++game)
        result.Score.SetScore(game, ScoreNumber(5));
    return result;
}

// The row squad of a group match wins it.
inline void Row_Wins(SheetInfo& sheet, const MatchCoordinate& coord) {
    static_cast<BaseMatchInfo&>(sheet.Match(coord)) = Three_Game_Win();
}

inline void Build(TDM& dm) {
    Transaction transaction(dm.MainDatabase);
    dm.Tournament.SetStartDate(QDate(2026, 3, 14));
    dm.Tournament.Post(transaction);
    for (int id = 1; id <= 9; ++id) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, QString::fromUtf8(Names[id - 1]));
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1900 - 100 * id));
        player.Set(TVantrelPlayerTable::Fields().Status, PlayerStatus::HereNow);
        dm.Player.Post(transaction, player);
    }
    Add_Event(dm, transaction, Singles, EventFormat::PureSE, false, QStringLiteral("Open Singles"));
    Add_Event(dm, transaction, Doubles, EventFormat::PureSE, true, QStringLiteral("Open Doubles"));
    Add_Event(dm, transaction, Groups, EventFormat::RR_To_RR, false, QStringLiteral("Groups"));

    {
        const SquadNumber s1 = Enter(dm, transaction, Singles, 1), s2 = Enter(dm, transaction, Singles, 2),
                          s3 = Enter(dm, transaction, Singles, 3);
        std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
        SheetSetUp setUp;
        setUp.Entries = 3;
        sheet->SetUp(setUp);
        EXPECT_EQ(int(sheet->FirstRound()), 8);
        const int order[4] = {int(s1), ByeSquad, int(s2), int(s3)};
        for (int i = 0; i < 4; ++i)
            sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(i / 2 + 1), SlotNumber(i % 2 + 1)),
                            ExtSquadNumber(order[i]));
        Attach(dm, transaction, Singles, std::move(sheet));
    }
    {
        const SquadNumber pair1 = Enter(dm, transaction, Doubles, 1, 2), pair2 = Enter(dm, transaction, Doubles, 3, 4);
        std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
        SheetSetUp setUp;
        setUp.Entries = 2;
        sheet->SetUp(setUp);
        EXPECT_EQ(int(sheet->FirstRound()), 9);
        sheet->SetSquad(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(1)), ExtSquadNumber(int(pair1)));
        sheet->SetSquad(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(2)), ExtSquadNumber(int(pair2)));
        Attach(dm, transaction, Doubles, std::move(sheet));
    }
    {
        std::vector<SquadNumber> squads;
        for (int id = 1; id <= 9; ++id)
            squads.push_back(Enter(dm, transaction, Groups, id));
        auto sheet = std::make_unique<RR_To_RR_Sheet>();
        sheet->SetUp(Sheet_Set_Up(9, 3, 2));
        EXPECT_EQ(int(sheet->LastGroup()), 3);
        for (int g = 1; g <= 3; ++g) {
            for (int a = 1; a <= 2; ++a)
                sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(a),
                                                 SlotCoord(GroupNumber(0), Group_Slot_Number(2 * (g - 1) + a)));
            for (int row = 1; row <= 3; ++row)
                sheet->SetSquad(SlotCoord(GroupNumber(g), Group_Slot_Number(row)),
                                ExtSquadNumber(int(squads[std::size_t(3 * (g - 1) + row - 1)])));
        }
        for (int row = 1; row <= 2; ++row)
            for (int col = row + 1; col <= 3; ++col)
                Row_Wins(*sheet, MatchCoord(GroupNumber(1), Group_Slot_Number(row), Group_Slot_Number(col)));
        Attach(dm, transaction, Groups, std::move(sheet));
    }
    transaction.Commit();
}

} // namespace drawn_tournament
