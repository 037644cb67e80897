/*
 * Fills match records for a drawn event from its sheet and the member and player tables, keeps
 * players' match counts, and writes the desk's list of cards out. Squad_Player_Cache reads each
 * squad and player when first asked for, or all of them through Read_All, and keeps every answer,
 * misses included. Event_Match_Reader reads the sheet once when made and builds slots, matches and
 * cards from it, caching each group's advancers and the defaulting start. The free functions of
 * the same names build a new reader on every call, while List_Matches_Playing keeps one reader per
 * event.
 */
#include "tournament/matches/Matches.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "tournament/data/EventSheets.h"
#include "tournament/sheets/TwoStageSheets.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

using Events = TVantrelEventTable;
using Players = TVantrelPlayerTable;

// A delay kept as a time of day; an unset one is no delay.
qint64 Delay_Milliseconds(const QTime& delay) {
    // An unset QTime gives 0, so no delay; QTime(0, 15) gives 900000 ms.
    return delay.isValid() ? delay.msecsSinceStartOfDay() : 0;
}

} // namespace

// ---- The players as read once ----------------------------------------------------------

namespace {

// Copies the fields a match record shows. Read_All and Player both build their entries through it,
// so either way of reading gives the same entry.
MatchPlayerInfo Player_Info(Ext_Player_Tournament_ID_Number id, const Record& player) {
    MatchPlayerInfo info;
    info.ID = id;
    info.PName = Players::PName(player);
    info.Rating = Players::Rating(player);
    info.StDev = Players::StDev(player);
    info.Status = Players::Status(player);
    info.MatchesPlaying = Players::MatchesPlaying(player);
    info.TimeStamp = Players::TimeStamp(player);
    info.Short_Draw_Club = Players::Short_Draw_Club(player);
    return info;
}

} // namespace

void Squad_Player_Cache::Read_All() {
    // Clearing first means entries read one at a time earlier are replaced by the table's current
    // contents.
    teams_.clear();
    players_.clear();
    using Members = TMemberTable;
    tables_.Member.ForEach(Members::Fields().By_Squad, {}, [this](const Record& member) {
        // The walk is by squad, so a squad's members arrive in a row: the first one found becomes
        // member 1 and the second becomes member 2. A third member trips the assertion.
        std::optional<Team_Member_List>& team = teams_[int(Members::SquadID(member))];
        const Ext_Player_Tournament_ID_Number id(Members::PlayerID(member));
        if (!team) {
            team = Team_Member_List{};
            (*team)[MemberNumber(1)] = id;
        } else {
            VANTREL_ASSERT((*team)[MemberNumber(2)].IsNone(),
                           QStringLiteral("More than two players found in TMemberTable.Get_Team_Members"));
            (*team)[MemberNumber(2)] = id;
        }
        return true;
    });
    tables_.Player.ForEach({}, {}, [this](const Record& player) {
        const Ext_Player_Tournament_ID_Number id(int(player.Get(Players::Fields().ID)));
        players_.insert_or_assign(qint64(id.value()), Player_Info(id, player));
        return true;
    });
    // From here on, a squad or player missing from the maps is never looked up in the tables. Team
    // and Player answer from the maps alone.
    complete_ = true;
}

const std::optional<Team_Member_List>& Squad_Player_Cache::Team(SquadNumber squad) {
    // try_emplace stores an empty entry for a squad not yet seen. A squad without members
    // therefore stays cached as none and is not searched for again.
    const auto [at, added] = teams_.try_emplace(int(squad));
    if (added && !complete_ && tables_.Member.Squad_Has_Members(squad))
        at->second = tables_.Member.Team_Of(squad);
    return at->second;
}

const MatchPlayerInfo& Squad_Player_Cache::Player(Ext_Player_Tournament_ID_Number id) {
    // Every none ID shares the key -1 and is never searched for, so it always gets a default-built
    // record. A player not found in the table also keeps a default record, and that miss is
    // cached.
    const auto [at, added] = players_.try_emplace(id.IsNone() ? qint64(-1) : qint64(id.value()));
    Record player;
    if (added && !complete_ && !id.IsNone() && tables_.Player.Find_By_ID(int(id), player))
        at->second = Player_Info(id, player);
    return at->second;
}

// ---- Reading one event ---------------------------------------------------------------

Event_Match_Reader::Event_Match_Reader(Record event, const TournamentTables& tables,
                                       std::shared_ptr<Squad_Player_Cache> players)
    : event_(std::move(event)), tables_(tables), sheet_(Read_Event_Sheet(event_)), players_(std::move(players)) {
    // event_ is declared before sheet_, so it is already moved in when Read_Event_Sheet reads it.
    // Reordering the members would make the sheet be read from an empty record.
    Check_Placed_Squads_Entered(event_, *sheet_, tables_.Entry);
    if (!players_)
        players_ = std::make_shared<Squad_Player_Cache>(tables_);
}

Event_ID_Number Event_Match_Reader::ID() const {
    return Events::ID(event_);
}

void Event_Match_Reader::Fill_Members(SlotSquad& slot) const {
    // Byes and empty slots have no members to fill.
    if (!IsPlayer(slot.SquadID))
        return;
    const std::optional<Team_Member_List>& team = players_->Team(SquadNumber(int(slot.SquadID)));
    if (!team)
        return;
    for (int m = 1; m <= 2; ++m) {
        const MatchPlayerInfo& player = players_->Player((*team)[MemberNumber(m)]);
        // A member that is not present leaves the slot's default player in place.
        if (player.Present())
            slot.Player(MemberNumber(m)) = player;
    }
}

const std::vector<ExtSquadNumber>& Event_Match_Reader::Advancers(Regular_Group_Number group) const {
    const auto [at, added] = advancers_.try_emplace(int(group));
    if (added) {
        // The reference cast throws std::bad_cast on a sheet that is not two-stage. Get_Slot_Squad
        // only asks for advancers when the sheet is two-stage.
        const auto& twoStage = dynamic_cast<const Two_Stage_Sheet&>(*sheet_);
        const SheetContext context = Event_Sheet_Context(event_, tables_);
        // With Advance 2 the vector holds the group's finishers 1 and 2, in that order. The vector
        // is worked out once per group and then served from advancers_.
        for (int a = 1; a <= int(Events::Advance(event_)); ++a)
            at->second.push_back(twoStage.Advancer(group, AdvanceNumber(a), context));
    }
    return at->second;
}

SlotSquad Event_Match_Reader::Get_Slot_Squad(const SlotCoordinate& coord) const {
    SlotSquad slot;
    slot.Set_Slot_Info(sheet_->GetSlotInfo(coord));
    Fill_Members(slot);
    if (IsPlayer(slot.SquadID) && coord.Is_Regular_Group() && sheet_->Kind().Two_Stage()) {
        const std::vector<ExtSquadNumber>& advancers = Advancers(Regular_Group_Number(int(coord.G())));
        const auto found = std::find(advancers.begin(), advancers.end(), slot.SquadID);
        if (found != advancers.end()) {
            slot.Advanced = true;
            // The position in the list gives the advance number. With advancers {7, 3}, squad 3 is
            // found at index 1 and gets The_Advance_Number 2.
            slot.The_Advance_Number = AdvanceNumber(int(found - advancers.begin()) + 1);
        }
    }
    return slot;
}

MatchInfo Event_Match_Reader::GetMatchInfo(const MatchCoordinate& coord) const {
    MatchInfo match;
    match.Assign(static_cast<const BaseMatchInfo&>(sheet_->Match(coord.AsUpper())));
    // The sheet keeps a group match once, from its upper row; a coordinate
    // that names it the other way round sees winner and presence swapped.
    match.Winner = sheet_->WinnerValue(coord);
    if (coord.T() == CoordinateType::RR && coord.Row() > coord.Col())
        std::swap(match.Player_Default_Status[0], match.Player_Default_Status[1]);
    // Both slots go through Get_Slot_Squad, so they come with their members and advanced marks.
    for (int k = 1; k <= 2; ++k) {
        SlotCoordinate slot;
        slot.SetTo(coord, SlotNumber(k));
        match.Slot(SlotNumber(k)) = Get_Slot_Squad(slot);
    }
    return match;
}

Printed_Published_Elim_Match_Info Event_Match_Reader::Get_Elimination_Match_Info(const MatchCoordinate& coord) const {
    Printed_Published_Elim_Match_Info match;
    match.Assign(GetMatchInfo(coord));
    // The elimination record is the match record plus whether the loser advanced.
    match.LoserAdvanced = sheet_->LoserAdvanced(coord);
    return match;
}

QDateTime Event_Match_Reader::Defaulting_Start() const {
    // An invalid result is cached too, so a tournament without a start date is not worked out
    // again.
    if (!defaultingStart_) {
        const QDateTime start = Events::Start_Date_Time(event_, tables_.Tournament.StartDate());
        // A start of 10:00 with an event-default delay of 00:15 gives 10:15. An unset delay makes
        // defaulting start at the event's start.
        defaultingStart_ = start.isValid()
                               ? start.addMSecs(Delay_Milliseconds(tables_.Tournament.EventDefault()))
                               : QDateTime();
    }
    return *defaultingStart_;
}

MatchCardInfo Event_Match_Reader::Get_Match_Card_Info(const MatchCoordinate& coord, const QDateTime& now) const {
    MatchCardInfo card;
    card.Assign(GetMatchInfo(coord));
    card.E = ID();
    card.Coord = coord;
    // The card is chosen after the match, event and place are copied in.
    card.Card_To_Print = card.Determine_Card_To_Print();
    // The lunch-default delay is truncated to whole seconds: 00:30 is 1800000 ms, which gives 1800
    // s.
    card.Set_Overdue_Squads(now, Defaulting_Start(),
                            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(
                                Delay_Milliseconds(tables_.Tournament.LunchDefault()))));
    return card;
}

SlotSquad Get_Slot_Squad(const SlotCoordinate& coord, const Record& event, const TournamentTables& tables) {
    // Each of these reads the sheet and the players again. Callers filling many records should
    // keep one Event_Match_Reader.
    return Event_Match_Reader(event, tables).Get_Slot_Squad(coord);
}

MatchInfo GetMatchInfo(const MatchCoordinate& coord, const Record& event, const TournamentTables& tables) {
    return Event_Match_Reader(event, tables).GetMatchInfo(coord);
}

Printed_Published_Elim_Match_Info Get_Elimination_Match_Info(const MatchCoordinate& coord, const Record& event,
                                                             const TournamentTables& tables) {
    return Event_Match_Reader(event, tables).Get_Elimination_Match_Info(coord);
}

MatchCardInfo Get_Match_Card_Info(const MatchCoordinate& coord, const Record& event,
                                  const TournamentTables& tables, const QDateTime& now) {
    return Event_Match_Reader(event, tables).Get_Match_Card_Info(coord, now);
}

// ---- Match counts ----------------------------------------------------------------------

void IncMatchCounts(int delta, const std::array<SlotSquad, 2>& slots, TVantrelPlayerTable& players,
                    Transaction& transaction) {
    VANTREL_ASSERT(delta != 0, QStringLiteral("Matches is zero in IncMatchCounts"));
    for (const SlotSquad& slot : slots)
        for (const MatchPlayerInfo& member : slot.Players) {
            Record player;
            // The count is taken from the player table, not from the slot's copy of the player, so
            // it is current inside the transaction.
            if (!member.Present() || !players.Find_By_ID(int(member.ID), player))
                continue;
            // The clamp keeps a count at 0: a count of 0 with delta -1 gives max(0, -1) = 0.
            const int count = std::max(0, int(Players::MatchesPlaying(player)) + delta);
            Players::SetMatchesPlaying(player, Match_Count_Number(count));
            players.Post(transaction, player);
        }
}

// ---- The log -----------------------------------------------------------------------------

QString Match_Log_Line(const MatchCardInfo& card, const CardOut& out, const QDateTime& now,
                       const QTime& resultOverdue) {
    // Printed at 14:00 with a result-overdue interval of 01:00, the card is overdue from 15:00
    // onward. Without a valid print time a card is never overdue.
    const bool overdue = out.Card == Match_Card_Type::MatchCard && out.TimePrinted.isValid() &&
                         now >= out.TimePrinted.addMSecs(Delay_Milliseconds(resultOverdue));
    MatchCardInfo shown = card;
    // A copy is made so the word names the card actually out, not the one the match would call for
    // now.
    shown.Card_To_Print = out.Card;
    return QStringLiteral("    ") + WithPeriod(Local_Day_Time_Word(out.TimePrinted)) + QLatin1Char(' ') +
           shown.CardWord(overdue);
}

void Write_Match_To_Log_Window(const Event_Match_Reader& reader, const CardOut& out, const TournamentTables& tables,
                               LogInfo& log, const QDateTime& now) {
    // The card is rebuilt from the sheet as of now, so the line reflects the current state of the
    // match.
    const MatchCardInfo card = reader.Get_Match_Card_Info(out.Coord, now);
    log.WriteString(Match_Log_Line(card, out, now, tables.Tournament.ResultOverdue()), false, true);
}

void List_Matches_Playing(const TournamentTables& tables, const Card_Out_Table& cardOut, LogInfo& log,
                          const QDateTime& now) {
    const std::vector<CardOut> cards = cardOut.In_Time_Order();
    const bool playedNow = tables.Tournament.IsNow(now);
    // With no cards, only the one time-stamped line is written, and no blank line follows it.
    if (cards.empty()) {
        log.Write_Time_Stamped(QStringLiteral("No matches playing or default cards outstanding"), playedNow, false,
                               now);
        return;
    }
    log.Write_Time_Stamped(QStringLiteral("Matches playing and default cards outstanding:"), playedNow, false, now);
    // Readers are kept by event, so each sheet is read once however many of that event's cards are
    // out. Each reader reads its own players.
    std::map<int, Event_Match_Reader> readers;
    for (const CardOut& out : cards) {
        auto found = readers.find(int(out.Event));
        if (found == readers.end())
            found = readers.try_emplace(int(out.Event), tables.Event.Find(out.Event), tables).first;
        Write_Match_To_Log_Window(found->second, out, tables, log, now);
    }
    log.SkipLine();
}

QString Discard_Default_Cards(Event_ID_Number event, Card_Out_Table& cardOut) {
    const int count = cardOut.Default_Cards_For_Event(event);
    // The count is taken first, so when there are no default cards nothing is deleted and the
    // message is empty.
    if (count == 0)
        return {};
    cardOut.Delete_Default_Cards_For_Event(event);
    return Discard_Default_Cards_Message(count);
}
