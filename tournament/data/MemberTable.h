#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

#include <optional>
#include <vector>

// Which players form each squad: one row for a singles squad, two for a pair.
class MemberDictionary : public DataDictionaryInfo {
public:
    const Field<Sparse_Player_ID_Number> PlayerID = Integer<Sparse_Player_ID_Number>(QStringLiteral("Player ID"));
    const Field<SquadNumber> SquadID = Integer<SquadNumber>(QStringLiteral("Squad ID"));

    // A player's rows, and a squad's rows in ascending player-ID order.
    const Index By_Player = Duplicates_Index(QStringLiteral("Player ID"), {PlayerID});
    const Index By_Squad = Unique_Index(QStringLiteral("Squad ID"), {SquadID, PlayerID});
};

// The table "Member". Shared: a reader may visit it while another reads it.
class TMemberTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Member");
    static constexpr int CurrentVersion = 36;

    TMemberTable();

    static const MemberDictionary& Fields() { return The_Dictionary<MemberDictionary>(); }

    static Sparse_Player_ID_Number PlayerID(const Record& member);
    static SquadNumber SquadID(const Record& member);

    // The rows of one player (on By_Player) or of one squad (on By_Squad).
    static KeyRange Player_ID_Range(Sparse_Player_ID_Number player);
    static KeyRange Squad_ID_Range(SquadNumber squad);

    // The smallest and the largest squad number with a member, if any.
    std::optional<SquadNumber> First_Squad_ID() const;
    std::optional<SquadNumber> Last_Squad_ID() const;
    bool Squad_Has_Members(SquadNumber squad) const;
    // The squads a player belongs to, in ascending order.
    std::vector<SquadNumber> Squads_Of_Player(Sparse_Player_ID_Number player) const;
    // Every squad with a member, in ascending order, each once.
    std::vector<SquadNumber> All_Squads() const;

    // The squad's players in ascending ID order, member 2 being 0 for a squad
    // of one. A squad without members stops with the assertion "No players
    // found in TMemberTable.Get_Team_Members".
    void Get_Team_Members(SquadNumber squad, Team_Member_List& team) const;
    Team_Member_List Team_Of(SquadNumber squad) const;

    // The changes below run inside the caller's transaction.
    void Add(Transaction& transaction, Sparse_Player_ID_Number player, SquadNumber squad);
    void Delete_Squad(Transaction& transaction, SquadNumber squad);
    // Gives every member row of the old player ID the new one.
    void Update_Player_ID(Transaction& transaction, Sparse_Player_ID_Number oldID, Sparse_Player_ID_Number newID);
    // Renumbering the players: first every player ID moves up by 999 (into
    // 1000 .. 1998), then each moved ID becomes its new ID from the translation.
    void Move_Player_IDs(Transaction& transaction);
    void RenumberMembers(Transaction& transaction, const Player_ID_Translation_List& translation);

};
