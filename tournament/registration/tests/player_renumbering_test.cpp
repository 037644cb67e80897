#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/registration/PlayerEditing.h"
#include "tournament/registration/PlayerRenumbering.h"

#include <gtest/gtest.h>
#include <map>

using namespace drawn_tournament;
using E = TVantrelEventTable;
using P = TVantrelPlayerTable;

namespace {

// The drawn tournament of DrawnTournament.h: "Lee, Ann" 1, "Kim, Bo" 2,
// "Ng, Cy" 3, "Diaz, Eve" 4, "Player, 5" .. "Player, 9"; in name order Diaz,
// Kim, Lee and Ng: Diaz, Lee and Ng get new IDs, the others keep theirs.
class PlayerRenumbering : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
    }

    // Who each squad is, by name: what every entry and sheet slot (which name
    // squads) means.
    std::map<int, std::string> People_By_Squad() {
        std::map<int, std::string> people;
        for (const SquadNumber squad : dm.Member.All_Squads()) {
            const Team_Member_List team = dm.Member.Team_Of(squad);
            QStringList names;
            for (int m = 1; m <= 2; ++m)
                if (!team[MemberNumber(m)].IsNone())
                    names << P::PName(dm.Player.Find_By_ID(int(team[MemberNumber(m)])));
            names.sort();
            people[int(squad)] = names.join(QStringLiteral(" & ")).toStdString();
        }
        return people;
    }

    std::map<std::string, int> IDs_By_Name() {
        std::map<std::string, int> ids;
        for (const Record& player : dm.Player.Records())
            ids[P::PName(player).toStdString()] = int(player.Get(P::Fields().ID));
        return ids;
    }

    void Clear_Marks() {
        Transaction transaction(dm.MainDatabase);
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }

    ::PlayerRenumbering::Outcome Renumber() {
        Transaction transaction(dm.MainDatabase);
        const auto outcome = ::PlayerRenumbering::Renumber_Players(transaction, dm);
        transaction.Commit();
        return outcome;
    }
};

TEST_F(PlayerRenumbering, GivesIDsInNameOrderAndEverySquadKeepsItsPeople) {
    Clear_Marks();
    const std::map<int, std::string> before = People_By_Squad();
    const std::vector<SquadNumber> doublesEntries = dm.Entry.Squads_In_Event(Event_ID_Number(Doubles));

    const auto outcome = Renumber();

    EXPECT_EQ(outcome.players, 9);
    EXPECT_EQ(outcome.changed, 3);
    const std::map<std::string, int> ids = IDs_By_Name();
    EXPECT_EQ(ids.at("Diaz, Eve"), 1);
    EXPECT_EQ(ids.at("Kim, Bo"), 2);
    EXPECT_EQ(ids.at("Lee, Ann"), 3);
    EXPECT_EQ(ids.at("Ng, Cy"), 4);
    EXPECT_EQ(ids.at("Player, 7"), 7);
    // Members carry the new IDs, so every squad (and so every entry, pair and
    // sheet slot) names the same people as before.
    EXPECT_EQ(People_By_Squad(), before);
    EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(Doubles)), doublesEntries);
    // The sheets show IDs: every drawn event is to be printed and published again.
    for (const int event : {Singles, Doubles, Groups}) {
        const Record record = Event_Record(dm, event);
        EXPECT_EQ(E::Modified(record), EventStages::All()) << event;
        EXPECT_TRUE(E::UpdatePublication(record)) << event;
    }
    EXPECT_EQ(outcome.Log_Lines().join(u'|').toStdString(), "Renumbered players in name order: 3 of 9 player IDs changed.");

    // A second run finds them in order and marks nothing.
    Clear_Marks();
    const auto again = Renumber();
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(E::Modified(Event_Record(dm, Singles)), EventStages());
    EXPECT_EQ(again.Log_Lines().join(u'|').toStdString(),
              "Renumbered players: the 9 player IDs were already in name order.");
}

TEST_F(PlayerRenumbering, IsRefusedAfterSubmissionAndARollbackKeepsEveryID) {
    const std::map<std::string, int> ids = IDs_By_Name();
    const std::map<int, std::string> people = People_By_Squad();
    {
        Transaction transaction(dm.MainDatabase);
        (void)::PlayerRenumbering::Renumber_Players(transaction, dm);
        // Not committed: the transaction rolls back.
    }
    EXPECT_EQ(IDs_By_Name(), ids);
    EXPECT_EQ(People_By_Squad(), people);

    {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetSubmitted(true);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    EXPECT_NE(::PlayerRenumbering::Check_Renumber(dm.Tables()), QString());
    {
        Transaction transaction(dm.MainDatabase);
        EXPECT_THROW(::PlayerRenumbering::Renumber_Players(transaction, dm), Registration_Exception);
    }
    EXPECT_EQ(IDs_By_Name(), ids);
}

} // namespace
