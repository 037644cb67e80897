/*
 * Runs a single-elimination bracket whose rounds run from a movable first round up to round 9, the
 * final, each round a fixed array of two-slot matches held by BracketKernel. SE_Sheet reaches
 * slots through Match and SlotOf, and Update walks every match in round order, finishing bye
 * matches and copying each finished match's advancer into the empty slot it feeds, so byes cascade
 * in one pass. The bracket grows toward round 2 through Decrement_First_Round, which turns each
 * first-round slot into a won bye match one round earlier, and shrinks through Prune and
 * Increment_First_Round; GetSlotInfo still answers for coordinates in dropped rounds. Withdrawals
 * go through ScratchSlot and Carry_Forward, undoing through ZeroBranch, and the stream form writes
 * the first round followed by each round's counted matches.
 */
#include "tournament/sheets/SESheet.h"

#include "Common/Core/EnumTraits.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Ratings.h"

#include <utility>

namespace {

// The final is match 1 of round 9; a first round above it (10) means the bracket holds no rounds,
// which several methods check before touching any match.
constexpr int Final_Round = 9;

RoundNumber Round(int r) {
    return RoundNumber(r);
}

MatchCoordinate Final_Match() {
    return MatchCoord(Round(Final_Round), MatchNumber(1));
}

// Converts through int; each caller in this file passes only values IsPlayer accepts, so byes and
// empties never reach it.
SquadNumber Squad(ExtSquadNumber p) {
    return SquadNumber(std::int64_t(int(p)));
}

} // namespace

// ---- SE_Match_Info ---------------------------------------------------------------

bool SE_Match_Info::LoserAdvanced() const {
    // The stored mark counts only on a finished match, so a mark left on an unfinished match reads
    // as false.
    return Status == MatchStatus::Finished && Private_Loser_Advanced;
}

bool SE_Match_Info::NotBye() const {
    // An empty slot is not a bye, so a match still awaiting a squad counts as no bye.
    return Slot[0].P != Bye_Slot && Slot[1].P != Bye_Slot;
}

bool SE_Match_Info::Played() const {
    // A default or a bye finishes a match without it being played.
    return Status == MatchStatus::Finished && DefaultStatus != DefaultState::Defaulted && NotBye();
}

bool SE_Match_Info::Playing_Or_Played() const {
    return Status == MatchStatus::Playing || Played();
}

bool SE_Match_Info::Needed() const {
    // Prune keeps a round while any of its matches is needed: two non-bye slots, or two slots both
    // marked as advance targets.
    return NotBye() || (Slot[0].AdvanceTarget && Slot[1].AdvanceTarget);
}

bool SE_Match_Info::BothReady() const {
    return IsReady(Slot[0].P) && IsReady(Slot[1].P);
}

void SE_Match_Info::Clear() {
    // Besides the base match state, resets both slots through their own Clear and drops the
    // loser-advanced mark.
    RR_Match_Info::Clear();
    Private_Loser_Advanced = false;
    Slot[0].Clear();
    Slot[1].Clear();
}

ExtSquadNumber SE_Match_Info::Advancer() const {
    // Empty while unfinished, a bye after a double default (Winner 0), else the winner's squad, or
    // the loser's when LoserAdvanced holds; e.g. Winner 2 with the loser advanced gives slot 1's
    // squad.
    if (Status != MatchStatus::Finished)
        return ExtSquadNumber(Empty_Slot);
    if (Winner == 0)
        return ExtSquadNumber(Bye_Slot);
    const SlotNumber winner{int(Winner)};
    return SlotValue(LoserAdvanced() ? OtherSlot(winner) : winner).P;
}

void SE_Match_Info::Determine_If_Loser_Advances(const SheetContext& context) {
    // Recomputed from scratch: the mark is set only for a played match between two squads, when
    // unrateds may not advance and the winner is effectively unrated but the loser is not.
    Private_Loser_Advanced = false;
    if (context.UnratedsAdvance || !Played() || Winner == 0)
        return;
    const SlotNumber winner{int(Winner)};
    const ExtSquadNumber w = SlotValue(winner).P;
    const ExtSquadNumber l = SlotValue(OtherSlot(winner)).P;
    if (!IsPlayer(w) || !IsPlayer(l))
        return;
    Private_Loser_Advanced = context.Effectively_Unrated(Squad(w)) && !context.Effectively_Unrated(Squad(l));
}

void SE_Match_Info::Save_To_Stream(BinaryStream& stream) const {
    // Layout: the base match state, then per slot its squad and target mark, then the
    // loser-advanced mark; Load_From_Stream reads the same order.
    RR_Match_Info::Save_To_Stream(stream);
    for (const SlotInfo& slot : Slot) {
        WriteInteger(int(slot.P), stream);
        WriteBoolean(slot.AdvanceTarget, stream);
    }
    WriteBoolean(Private_Loser_Advanced, stream);
}

void SE_Match_Info::Load_From_Stream(BinaryStream& stream) {
    // Reads into a fresh match and assigns only at the end, so a throw on a bad value leaves this
    // match unchanged.
    SE_Match_Info read;
    read.RR_Match_Info::Load_From_Stream(stream);
    for (SlotInfo& slot : read.Slot) {
        const std::int32_t p = NextInteger(stream, "a bracket slot's squad");
        if (!ExtSquadNumber::Contains(p))
            throw Stream_Read_Exception(QStringLiteral("a bracket slot's squad"),
                                        QStringLiteral("%1 is not a squad, a bye or empty").arg(p));
        slot.P = ExtSquadNumber(p);
        slot.AdvanceTarget = NextBoolean(stream, "a bracket slot's target mark");
    }
    read.Private_Loser_Advanced = NextBoolean(stream, "a bracket match's loser-advanced mark");
    *this = std::move(read);
}

// ---- SE_Match_Info_Array -----------------------------------------------------------

SE_Match_Info_Array::SE_Match_Info_Array(RoundNumber round)
    : round_(round), items_(std::size_t(Matches_In_Round(round))) {}

// Matches are numbered from 1 and stored at index match - 1.
SE_Match_Info& SE_Match_Info_Array::ItemValue(int match) {
    if (match < 1 || match > Count())
        throw Range_Error(QStringLiteral("Match %1 is not in round %2 in SE_Match_Info_Array.ItemValue")
                              .arg(match)
                              .arg(int(round_)));
    return items_[std::size_t(match - 1)];
}

const SE_Match_Info& SE_Match_Info_Array::ItemValue(int match) const {
    // Shares the range check of the non-const overload and hands back a const reference.
    return const_cast<SE_Match_Info_Array*>(this)->ItemValue(match);
}

// ---- BracketKernel ---------------------------------------------------------------

void BracketKernel::Set_First_Round(ExtRoundNumber round) {
    // Rounds are stored from the first round up, so raising the first round erases that many
    // arrays from the front and lowering it inserts fresh arrays ahead of the kept ones, which
    // keep their state; e.g. 7 to 5 inserts rounds 5 and 6, and 5 to 8 erases rounds 5, 6 and 7.
    const int from = int(firstRound_);
    const int to = int(round);
    if (to > from) {
        rounds_.erase(rounds_.begin(), rounds_.begin() + (to - from));
    } else {
        std::vector<SE_Match_Info_Array> added;
        for (int r = to; r < from; ++r)
            added.emplace_back(Round(r));
        rounds_.insert(rounds_.begin(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }
    firstRound_ = round;
}

// Turns a round into a vector index (round minus first round), throwing Range_Error naming the
// operation when the round lies outside the bracket.
std::size_t BracketKernel::Index(RoundNumber round, const char* operation) const {
    if (!Contains(round))
        throw Range_Error(QStringLiteral("Round %1 is not in the bracket (first round %2) in BracketKernel.%3")
                              .arg(int(round))
                              .arg(int(firstRound_))
                              .arg(QString::fromUtf8(operation)));
    return std::size_t(int(round) - int(firstRound_));
}

SE_Match_Info_Array& BracketKernel::RoundValue(RoundNumber round) {
    return rounds_[Index(round, "RoundValue")];
}

const SE_Match_Info_Array& BracketKernel::RoundValue(RoundNumber round) const {
    return rounds_[Index(round, "RoundValue")];
}

void BracketKernel::SetRound(RoundNumber round, SE_Match_Info_Array value) {
    // The array must be built for the same round, since its match count depends on the round.
    VANTREL_ASSERT(value.Round() == round, QStringLiteral("Round mismatch in BracketKernel.SetRound"));
    rounds_[Index(round, "SetRound")] = std::move(value);
}

// ---- SE_Sheet: the kind ----------------------------------------------------------

namespace {

// The kind of a pure single-elimination sheet: up to 256 squads and entries - 1 matches, one per
// squad knocked out; fewer than 2 entries need none.
class SE_Kind final : public One_Stage_Kind {
public:
    EventFormat Format() const override { return EventFormat::PureSE; }
    std::unique_ptr<SheetInfo> Create() const override { return std::make_unique<SE_Sheet>(); }
    Sheet_Capacity_Value SquadCapacity() const override { return Sheet_Capacity_Value(256); }
    Match_Count_Number ExpectedMatches(int entries) const override {
        return Match_Count_Number(entries < 2 ? 0 : entries - 1);
    }
    using One_Stage_Kind::ExpectedMatches;
};

} // namespace

const SheetKind& SE_Sheet::TheKind() {
    static const SE_Kind kind;
    return kind;
}

// ---- SE_Sheet: slots and matches --------------------------------------------------

template <class F> void SE_Sheet::For_Each_Match(F f) const {
    // Visits earlier rounds first and matches in order; Update relies on this so a squad copied
    // into the next round is seen when that round comes up in the same pass.
    for (int r = int(FirstRound()); r <= Final_Round; ++r)
        for (int m = 1; m <= LastMatch(Round(r)); ++m)
            f(MatchCoord(Round(r), MatchNumber(m)));
}

template <class F> void SE_Sheet::For_Each_First_Round_Slot(F f) const {
    // An empty bracket (first round 10) has no slots to visit.
    if (int(FirstRound()) > Final_Round)
        return;
    const RoundNumber first = Round(int(FirstRound()));
    for (int m = 1; m <= LastMatch(first); ++m)
        for (int s = 1; s <= 2; ++s)
            f(SlotCoord(first, MatchNumber(m), SlotNumber(s)));
}

void SE_Sheet::Set_Last_Group(Ext_Regular_Group_Number group) {
    // Only group 0 is accepted; the bracket keeps no group count.
    VANTREL_ASSERT(group == 0, QStringLiteral("Bad group number in SE_Sheet.Set_Last_Group"));
}

SE_Match_Info& SE_Sheet::Match(const MatchCoordinate& coord) {
    // The kernel and the round array check round and match, throwing Range_Error outside the
    // bracket.
    return Bracket.RoundValue(coord.R()).ItemValue(coord.M());
}

const SE_Match_Info& SE_Sheet::Match(const MatchCoordinate& coord) const {
    return Bracket.RoundValue(coord.R()).ItemValue(coord.M());
}

SlotInfo& SE_Sheet::SlotOf(const SlotCoordinate& coord) {
    return Match(coord.AsMatchCoord()).SlotValue(coord.S());
}

const SlotInfo& SE_Sheet::SlotOf(const SlotCoordinate& coord) const {
    return Match(coord.AsMatchCoord()).SlotValue(coord.S());
}

bool SE_Sheet::Is_Winner(const SlotCoordinate& coord) const {
    // Winner holds the winning slot number (1 or 2), 0 for none.
    return Match(coord.AsMatchCoord()).Winner == int(coord.S());
}

ExtSquadNumber SE_Sheet::SquadValue(const SlotCoordinate& coord) const {
    return SlotOf(coord).P;
}

void SE_Sheet::SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) {
    SlotOf(coord).P = p;
}

bool SE_Sheet::Advance_Target_Value(const SlotCoordinate& coord) const {
    return SlotOf(coord).AdvanceTarget;
}

void SE_Sheet::Set_Advance_Target(const SlotCoordinate& coord, bool value) {
    SlotOf(coord).AdvanceTarget = value;
}

bool SE_Sheet::NotBye(const MatchCoordinate& coord) const {
    return Match(coord).NotBye();
}

bool SE_Sheet::Played(const MatchCoordinate& coord) const {
    return Match(coord).Played();
}

bool SE_Sheet::LoserAdvanced(const MatchCoordinate& coord) const {
    return Match(coord).LoserAdvanced();
}

SlotCoordinate SE_Sheet::ExistingCoord(const SlotCoordinate& coord) const {
    // Follows a slot in a dropped round forward through NextSlot to the slot it feeds in the
    // current first round; a slot already in the bracket comes back unchanged, and running past
    // the final is a fault of the caller.
    SlotCoordinate result = coord;
    while (result.Valid() && int(result.R()) < int(FirstRound()))
        result = NextSlot(result);
    VANTREL_ASSERT(result.Valid(), QStringLiteral("Result round less than FirstRound in SE_Sheet.ExistingCoord"));
    return result;
}

SheetSlotInfo SE_Sheet::GetSlotInfo(const SlotCoordinate& coord) const {
    SheetSlotInfo info;
    // A dropped round's slot shows the content of the slot it feeds only when it is the side
    // PreviousSlot leads back to, the side Decrement_First_Round fills; e.g. one round before the
    // first, back is the existing slot's PreviousSlot, and any other slot there reads as a bye.
    const SlotCoordinate existing = ExistingCoord(coord);
    SlotCoordinate back = existing;
    while (back.Valid() && int(back.R()) > int(coord.R()))
        back = back.PreviousSlot();
    if (back != coord) {
        // The bye side of a match that was dropped.
        info.P = ExtSquadNumber(Bye_Slot);
        return info;
    }
    info.P = SquadValue(existing);
    info.Target = Advance_Target_Value(existing);
    return info;
}

SlotCoordinate SE_Sheet::Coord_Of_Squad(SquadNumber squad) const {
    // Searches first-round slots in order and keeps the first hit; stays default-constructed when
    // no slot holds the squad.
    SlotCoordinate found;
    For_Each_First_Round_Slot([&](const SlotCoordinate& slot) {
        if (!found.Valid() && int(SquadValue(slot)) == int(squad))
            found = slot;
    });
    return found;
}

std::vector<SquadNumber> SE_Sheet::Placed_Squads() const {
    // Only first-round slots are read, since every squad enters there; byes and empties are
    // skipped.
    std::vector<SquadNumber> squads;
    For_Each_First_Round_Slot([&](const SlotCoordinate& slot) {
        const int squad = int(SquadValue(slot));
        if (IsPlayer(squad))
            squads.push_back(SquadNumber(squad));
    });
    return squads;
}

void SE_Sheet::Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate&, const SheetContext&) {
    // An empty bracket takes the asked round as its first round with fresh matches; otherwise the
    // first round is doubled one step at a time, keeping placed squads, until the asked round
    // exists.
    if (int(FirstRound()) > Final_Round) {
        // Nothing to double yet: the rounds come fresh.
        Bracket.Set_First_Round(ExtRoundNumber(int(coord.R())));
        return;
    }
    while (int(coord.R()) < int(FirstRound()))
        Decrement_First_Round();
}

SlotCoordinate SE_Sheet::FreeSlot(MatchNumber match) const {
    const RoundNumber first = Round(int(FirstRound()));
    // Tries the match's preferred side, then the other; a match with neither side free and clear
    // is a fault of the caller.
    const SlotCoordinate preferred = SlotCoord(first, match, PreferredSlot(match));
    if (Slot_Is_Free_And_Clear(preferred))
        return preferred;
    const SlotCoordinate other = preferred.As_Other_Slot();
    if (Slot_Is_Free_And_Clear(other))
        return other;
    VANTREL_FAIL(QStringLiteral("No free slot in SE_Sheet.FreeSlot"));
}

// ---- SE_Sheet: questions ----------------------------------------------------------

bool SE_Sheet::BranchCalled(const MatchCoordinate& coord) const {
    // Follows the path forward: a match being played or played means the branch is called, one not
    // yet finished means it is not, and one finished without play defers to the match it feeds;
    // walking past the final gives false.
    MatchCoordinate at = coord;
    while (at.Valid()) {
        const SE_Match_Info& match = Match(at);
        if (match.Status == MatchStatus::Playing)
            return true;
        if (match.Status != MatchStatus::Finished)
            return false;
        if (match.Played())
            return true;
        // Decided by a bye or a default: what matters is what follows.
        at = NextMatch(at);
    }
    return false;
}

bool SE_Sheet::BranchCalled(const SlotCoordinate& coord) const {
    return BranchCalled(coord.AsMatchCoord());
}

bool SE_Sheet::Parent_Branch_Called(const MatchCoordinate& coord) const {
    // Asks whether the branch from the match this one feeds is called.
    return coord.Valid() && BranchCalled(NextMatch(coord));
}

SlotCoordinate SE_Sheet::Past_Unplayed_Wins(const SlotCoordinate& coord) const {
    // Follows the squad forward while it wins finished matches without play (byes and default
    // wins), stopping at the first slot whose match is unfinished, played or lost; past the final
    // the result is not valid.
    SlotCoordinate at = coord;
    while (at.Valid()) {
        const SE_Match_Info& match = Match(at.AsMatchCoord());
        if (match.Status != MatchStatus::Finished || match.Played() || !Is_Winner(at))
            return at;
        at = NextSlot(at);
    }
    return at;
}

bool SE_Sheet::Slot_Has_Played(const SlotCoordinate& coord) const {
    const SlotCoordinate at = Past_Unplayed_Wins(coord);
    // True only when that stopping match was really played.
    return at.Valid() && Match(at.AsMatchCoord()).Played();
}

bool SE_Sheet::Slot_Can_Be_Cleared(const SlotCoordinate& coord) const {
    const SlotCoordinate at = Past_Unplayed_Wins(coord);
    // Clearable when the squad won everything so far without play, or its next real match has
    // neither started nor been played.
    return !at.Valid() || !Match(at.AsMatchCoord()).Playing_Or_Played();
}

PlayingStatus SE_Sheet::Slot_Playing_Status(const SlotCoordinate& coord) const {
    // Each pass skips unplayed wins and looks at the match reached: unfinished means more to play,
    // a played match the squad went on from restarts at the slot it feeds, and any other finished
    // match ends it; winning the final also ends as AllDone.
    for (SlotCoordinate at = Past_Unplayed_Wins(coord); at.Valid(); at = Past_Unplayed_Wins(NextSlot(at))) {
        const SE_Match_Info& match = Match(at.AsMatchCoord());
        if (match.Status != MatchStatus::Finished)
            return PlayingStatus::More_To_Play;
        // A played match: the squad plays on where its content went, normally
        // the winner's but the loser's when the unrated winner was held back.
        const bool wentOn = match.Played() && (match.LoserAdvanced() ? !Is_Winner(at) : Is_Winner(at));
        if (!wentOn)
            return PlayingStatus::AllDone;
    }
    return PlayingStatus::AllDone;
}

bool SE_Sheet::Slot_Has_Defaulted(const SlotCoordinate& coord) const {
    // Empty and bye slots never count as defaulted.
    if (!coord.Valid() || !IsPlayer(SlotOf(coord).P))
        return false;
    // The squad lost by default before it played anybody.
    const SlotCoordinate at = Past_Unplayed_Wins(coord);
    // The stopping match is finished and unplayed only when the squad lost it by default or both
    // sides defaulted, because default wins and byes were skipped.
    if (!at.Valid() || !IsPlayer(SlotOf(at).P))
        return false;
    const SE_Match_Info& match = Match(at.AsMatchCoord());
    return match.Status == MatchStatus::Finished && !match.Played();
}

bool SE_Sheet::Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const {
    const SlotInfo& slot = SlotOf(coord);
    // A bye slot that no advancer is due to fill and whose branch nothing has called.
    return !slot.AdvanceTarget && slot.P == Bye_Slot && !BranchCalled(coord);
}

bool SE_Sheet::Slot_Is_Effectively_Free(const SlotCoordinate& coord) const {
    const SlotInfo& slot = SlotOf(coord);
    // Also counts a slot whose squad defaulted before playing.
    return !BranchCalled(coord) && !slot.AdvanceTarget && (slot.P == Bye_Slot || Slot_Has_Defaulted(coord));
}

bool SE_Sheet::Slot_Can_Be_Moved(const SlotCoordinate& coord) const {
    // Maps a dropped-round slot to the first-round slot it feeds, as ExistingCoord does but
    // without asserting.
    SlotCoordinate at = coord;
    while (at.Valid() && int(at.R()) < int(FirstRound()))
        at = NextSlot(at);
    return !BranchCalled(at);
}

bool SE_Sheet::Full() const {
    bool full = true;
    // With first round 2 the bracket cannot be doubled, so only effectively free slots keep it
    // from being full; in a later first round every slot must also have its branch called, as
    // Effectively_Free_Slots counts an uncalled slot as room.
    const bool firstRoundIsTwo = int(FirstRound()) == 2;
    For_Each_First_Round_Slot([&](const SlotCoordinate& slot) {
        if (!firstRoundIsTwo && !BranchCalled(slot))
            full = false;
        if (Slot_Is_Effectively_Free(slot))
            full = false;
    });
    return full;
}

bool SE_Sheet::All_Matches_Finished() const {
    return int(FirstRound()) <= Final_Round && Match(Final_Match()).Status == MatchStatus::Finished;
}

int SE_Sheet::Effectively_Free_Slots() const {
    const int first = int(FirstRound());
    // Counts room as if the first round were doubled down to round 2, each doubling splitting a
    // slot in two: a free slot counts 2^(first - 2), an uncalled one half that, its squad keeping
    // one side; e.g. first round 4 gives 4 and 2, round 2 gives 1 and 0.
    const int free = first >= 2 ? 1 << (first - 2) : 0;
    const int halfFree = first >= 3 ? 1 << (first - 3) : 0;
    int count = 0;
    For_Each_First_Round_Slot([&](const SlotCoordinate& slot) {
        if (Slot_Is_Effectively_Free(slot))
            count += free;
        else if (!BranchCalled(slot))
            count += halfFree;
    });
    return count;
}

// ---- SE_Sheet: update --------------------------------------------------------------

void SE_Sheet::Update(const SheetContext& context, SheetStateInfo& state) {
    // Every call recounts from the whole bracket.
    state.Initialize();
    Match_Count_Number defaultsOut;
    std::int64_t playingOrPlayed = 0;
    std::int64_t completed = 0;
    For_Each_Match([&](const MatchCoordinate& coord) {
        SE_Match_Info& match = Match(coord);
        // A ready match with a bye is finished at once below.
        if (match.Status == MatchStatus::NotReady && match.BothReady())
            match.Status = MatchStatus::Ready;
        if (match.Status == MatchStatus::Ready && !match.NotBye()) {
            match.Status = MatchStatus::Finished;
            // The non-bye side wins; with byes in both slots slot 1 ends as winner, so the bye
            // itself advances.
            if (match.Slot[0].P == Bye_Slot)
                match.Winner = WinnerNumber(2);
            if (match.Slot[1].P == Bye_Slot)
                match.Winner = WinnerNumber(1);
            // A bye win is no default; a default card already printed for it
            // still has to be taken back.
            if (match.DefaultStatus == DefaultState::Defaulted)
                match.DefaultStatus = DefaultState::NoDefault;
            else if (match.DefaultStatus == DefaultState::Default_Card_Printed)
                match.DefaultStatus = DefaultState::Need_To_Retract;
            match.Score.Clear();
        }
        match.Update_Some_Sheet_State(defaultsOut, state);
        if (match.Playing_Or_Played())
            ++playingOrPlayed;
        // Only matches between two non-bye slots count as completed, so the bye match a double
        // default creates is never counted on its own.
        if (match.Status == MatchStatus::Finished && match.NotBye()) {
            ++completed;
            // A double default also turns the following match into a bye.
            if (match.DefaultStatus == DefaultState::Defaulted && match.Winner == 0)
                ++completed;
        }
        if (match.Status != MatchStatus::Finished)
            return;
        // Past the final there is no slot to fill, so only the loser-advanced mark is recomputed,
        // on every update.
        const SlotCoordinate next = NextSlot(coord);
        if (!next.Valid()) {
            match.Determine_If_Loser_Advances(context);
            return;
        }
        SlotInfo& nextSlot = SlotOf(next);
        // A filled next slot keeps its squad and this match's mark stays as it was when it
        // advanced.
        if (nextSlot.P != Empty_Slot)
            return;
        // The mark is worked out first because Advancer reads it.
        match.Determine_If_Loser_Advances(context);
        nextSlot.P = match.Advancer();
    });
    state.DefaultsOut = defaultsOut;
    state.Playing_Or_Played = Match_Count_Number(playingOrPlayed);
    state.Completed = Match_Count_Number(completed);
}

// ---- SE_Sheet: undoing and withdrawing ---------------------------------------------

void SE_Sheet::ZeroBranch(const MatchCoordinate& coord) {
    SE_Match_Info& match = Match(coord);
    // Clears forward first: a finished match has sent its advancer on, so the slot it fed and
    // everything after are emptied before this match is zeroed.
    if (match.Status == MatchStatus::Finished) {
        const SlotCoordinate next = NextSlot(coord);
        if (next.Valid())
            ZeroBranch(next);
    }
    match.Zero();
}

void SE_Sheet::ZeroBranch(const SlotCoordinate& coord) {
    if (!coord.Valid())
        return;
    // The slot is emptied, not made a bye, so Update treats it as awaiting an advancer.
    SlotOf(coord).P = ExtSquadNumber(Empty_Slot);
    ZeroBranch(coord.AsMatchCoord());
}

void SE_Sheet::ScratchSlot(const SlotCoordinate& coord) {
    if (!coord.Valid())
        return;
    SE_Match_Info& match = Match(coord.AsMatchCoord());
    SlotOf(coord).P = ExtSquadNumber(Bye_Slot);
    // A printed default card here is to be taken back whether or not the match is finished.
    if (match.DefaultStatus == DefaultState::Default_Card_Printed)
        match.DefaultStatus = DefaultState::Need_To_Retract;
    // An unfinished match needs nothing more: the next Update plays it out as a bye.
    if (match.Status != MatchStatus::Finished)
        return;
    const SlotCoordinate other = coord.As_Other_Slot();
    const ExtSquadNumber otherSquad = SquadValue(other);
    if (otherSquad == Bye_Slot) {
        // The bye moves on in the withdrawn squad's place.
        ScratchSlot(NextSlot(coord));
    } else if (match.Winner != int(other.S())) {
        // The withdrawn squad had won by default (or both had defaulted): the
        // other squad takes the match over and the withdrawn squad's place.
        match.Winner = WinnerNumber(int(other.S()));
        match.DefaultStatus = DefaultState::NoDefault;
        match.Private_Loser_Advanced = false;
        // The other squad takes the withdrawn squad's place in the next round and is carried
        // through the matches that place had reached.
        const SlotCoordinate next = NextSlot(coord);
        if (next.Valid()) {
            SetSquad(next, otherSquad);
            Carry_Forward(next);
        }
    }
    // Here the other squad had won by default; the match stays finished with the withdrawn side a
    // bye, so no default stands.
    if (match.DefaultStatus == DefaultState::Defaulted)
        match.DefaultStatus = DefaultState::NoDefault;
}

// Takes the slot the carried squad was just put in and walks forward rewriting each result the
// withdrawn squad had there.
void SE_Sheet::Carry_Forward(SlotCoordinate at) {
    // The carried squad had defaulted before, so it cannot win by play: it
    // passes byes and loses to the next squad by default.
    while (at.Valid()) {
        SE_Match_Info& match = Match(at.AsMatchCoord());
        const SlotCoordinate opponent = at.As_Other_Slot();
        const ExtSquadNumber opponentSquad = SquadValue(opponent);
        // An empty opponent slot means the match still waits; nothing to rewrite.
        if (opponentSquad == Empty_Slot)
            return;
        if (opponentSquad == Bye_Slot) {
            if (match.Status != MatchStatus::Finished)
                return; // the next update plays the bye out
            // A finished bye match now goes to the carried squad, which moves into the next slot
            // and is followed on.
            match.Winner = WinnerNumber(int(at.S()));
            match.DefaultStatus = DefaultState::NoDefault;
            const SlotCoordinate next = NextSlot(at);
            if (next.Valid())
                SetSquad(next, SquadValue(at));
            at = next;
            continue;
        }
        // An opponent that has not played this match yet wins it by default at once.
        if (match.Status != MatchStatus::Finished) {
            match.Status = MatchStatus::Finished;
            match.Winner = WinnerNumber(int(opponent.S()));
            match.DefaultStatus = DefaultState::Defaulted;
            match.Score.Clear();
            return; // the next update advances the opponent
        }
        if (match.Winner == int(opponent.S())) {
            // Won before as a bye or by default: now it is a default win over
            // the carried squad, never a played match.
            match.DefaultStatus = DefaultState::Defaulted;
        } else if (match.Winner == int(at.S())) {
            // The withdrawn squad had won here by default over a squad that
            // defaulted as well: a double default, and the withdrawn squad's
            // later place becomes a bye.
            match.Winner = WinnerNumber(0);
            match.DefaultStatus = DefaultState::Defaulted;
            match.Private_Loser_Advanced = false;
            ScratchSlot(NextSlot(at));
        }
        // A winner of 0, already a double default, is left as it is.
        return;
    }
}

// ---- SE_Sheet: whole sheet ---------------------------------------------------------

void SE_Sheet::Get_Order_Of_Finish(const SheetContext&, Squad_Place_Array& places) const {
    // Only the final gives places: its advancer first and the other side second; every other squad
    // gets none.
    places.Clear();
    if (int(FirstRound()) > Final_Round)
        return;
    const SE_Match_Info& theFinal = Match(Final_Match());
    // Winner 0, no result or a double default, gives no places.
    if (theFinal.Winner == 0)
        return;
    SlotNumber winner{int(theFinal.Winner)};
    if (theFinal.LoserAdvanced())
        winner = OtherSlot(winner);
    places.Add(theFinal.SlotValue(winner).P, Adjusted_Place_Number(1));
    places.Add(theFinal.SlotValue(OtherSlot(winner)).P, Adjusted_Place_Number(2));
    // A bye reaching the final is dropped from the list.
    places.Sort_And_Remove_Byes();
}

void SE_Sheet::Prune() {
    // Drops first rounds while none of their matches is needed, never the final; after a round
    // goes, the round behind it is checked the same way.
    while (int(FirstRound()) < Final_Round) {
        bool needed = false;
        for (int m = 1; m <= LastMatch(Round(int(FirstRound()))) && !needed; ++m)
            needed = Match(MatchCoord(Round(int(FirstRound())), MatchNumber(m))).Needed();
        if (needed)
            return;
        Increment_First_Round();
    }
}

void SE_Sheet::ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const {
    const bool checkUnrateds = handling == Unrated_Fault_Handling::CheckUnrateds;
    const int first = int(FirstRound());
    // Pairs each first-round player that has not defaulted with the opponent of its next real
    // match: weight 1 for a known opponent, split between the two squads of the feeding match
    // otherwise.
    For_Each_First_Round_Slot([&](const SlotCoordinate& slot) {
        const ExtSquadNumber p = SquadValue(slot);
        if (!IsPlayer(p) || Slot_Has_Defaulted(slot))
            return;
        const SquadNumber squad = Squad(p);
        // Past the matches decided without play to the first real opponent.
        SlotCoordinate at = slot;
        while (true) {
            const SE_Match_Info& match = Match(at.AsMatchCoord());
            if (match.Status != MatchStatus::Finished || match.Played())
                break;
            const SlotCoordinate next = NextSlot(at);
            if (!next.Valid())
                break;
            at = next;
        }
        const SlotCoordinate opponent = at.As_Other_Slot();
        const ExtSquadNumber o = SquadValue(opponent);
        if (IsPlayer(o)) {
            pairs.Add(squad, Squad(o), 1.0);
            // When checked, a pairing of two effectively unrated squads counts one unrated fault.
            if (checkUnrateds && context.Effectively_Unrated(squad) && context.Effectively_Unrated(Squad(o)))
                pairs.Add_Unrated_Faults(1);
            return;
        }
        // An opponent slot in the first round has no feeding match, so an empty or bye opponent
        // there adds nothing.
        if (int(opponent.R()) <= first)
            return;
        // The opponent is whoever wins the match that feeds that slot.
        const SlotCoordinate feederA = opponent.PreviousSlot();
        const SlotCoordinate feederB = feederA.As_Other_Slot();
        const ExtSquadNumber a = SquadValue(feederA);
        const ExtSquadNumber b = SquadValue(feederB);
        if (IsPlayer(a) && IsPlayer(b)) {
            // pA, the weight for a, comes from WinProbability over both effective ratings; b gets
            // the rest, so the two weights sum to 1.
            const double pA = WinProbability(int(context.Effective_Rating(Squad(a))),
                                             int(context.Effective_Rating(Squad(b))), context.UnratedsAdvance);
            pairs.Add(squad, Squad(a), pA);
            pairs.Add(squad, Squad(b), 1.0 - pA);
            if (checkUnrateds && context.Effectively_Unrated(squad) && context.Effectively_Unrated(Squad(a)) &&
                context.Effectively_Unrated(Squad(b)))
                pairs.Add_Unrated_Faults(1);
        } else if (IsPlayer(a)) {
            // With only one feeding squad known, that squad gets half a pairing.
            pairs.Add(squad, Squad(a), 0.5);
        } else if (IsPlayer(b)) {
            pairs.Add(squad, Squad(b), 0.5);
        }
    });
}

Sheet_Capacity_Value SE_Sheet::SetUp(const SheetSetUp& setUp) {
    // Picks the latest first round whose slots hold every entry, counting down from the final;
    // e.g. with 2, 4 and 8 slots in rounds 9, 8 and 7, 5 entries stop at round 7 and return
    // capacity 8.
    VANTREL_ASSERT(setUp.Entries <= 256, QStringLiteral("Too many entries in SE_Sheet.SetUp"));
    int first = Final_Round;
    while (Slots_In_Round(Round(first)) < setUp.Entries)
        --first;
    Bracket.Set_First_Round(ExtRoundNumber(first));
    // Clears after resizing, so kept rounds lose their old state too.
    Clear();
    return Sheet_Capacity_Value(Slots_In_Round(Round(first)));
}

void SE_Sheet::Clear() {
    // The rounds stay; each match is reset.
    For_Each_Match([&](const MatchCoordinate& coord) { Match(coord).Clear(); });
}

bool SE_Sheet::Clear_Outstanding_Cards() {
    bool cleared = false;
    // Every match is visited even after one reports a cleared card.
    For_Each_Match([&](const MatchCoordinate& coord) {
        if (Match(coord).Clear_Outstanding_Cards())
            cleared = true;
    });
    return cleared;
}

// ---- SE_Sheet: growing and shrinking -----------------------------------------------

void SE_Sheet::Decrement_First_Round() {
    const int old = int(FirstRound());
    // Round 2 is the earliest round, so only first rounds 3 to 9 can be doubled.
    VANTREL_ASSERT(old >= 3 && old <= Final_Round,
                   QStringLiteral("First round %1 cannot be doubled in SE_Sheet.Decrement_First_Round").arg(old));
    Bracket.Set_First_Round(ExtRoundNumber(old - 1));
    const RoundNumber oldRound = Round(old);
    // Each slot of the old first round is copied, squad and target mark, into the slot
    // PreviousSlot gives, faced by a bye and marked won, so the next Update finds the old slot
    // filled and leaves it.
    for (int m = 1; m <= LastMatch(oldRound); ++m)
        for (int s = 1; s <= 2; ++s) {
            const SlotCoordinate from = SlotCoord(oldRound, MatchNumber(m), SlotNumber(s));
            const SlotCoordinate to = from.PreviousSlot();
            SE_Match_Info& match = Match(to.AsMatchCoord());
            match.SlotValue(to.S()) = SlotOf(from);
            match.SlotValue(OtherSlot(to.S())).P = ExtSquadNumber(Bye_Slot);
            match.Status = MatchStatus::Finished;
            match.Winner = WinnerNumber(int(to.S()));
        }
}

void SE_Sheet::Increment_First_Round() {
    const int old = int(FirstRound());
    VANTREL_ASSERT(old < Final_Round,
                   QStringLiteral("First round %1 cannot be dropped in SE_Sheet.Increment_First_Round").arg(old));
    // Only the first round moves; the dropped round's matches are discarded.
    Bracket.Set_First_Round(ExtRoundNumber(old + 1));
}

bool SE_Sheet::CanDecrement() const {
    // Round 2 is the earliest round the bracket may start at.
    return int(FirstRound()) > 2;
}

SlotCoordinate SE_Sheet::Try_To_Find_First_Opponent(const SlotCoordinate& coord) const {
    // The first opposite slot along the path that is not a bye, empty or filled;
    // default-constructed when every opponent up to the final is a bye.
    for (SlotCoordinate at = coord; at.Valid(); at = NextSlot(at)) {
        const SlotCoordinate opponent = at.As_Other_Slot();
        if (SquadValue(opponent) != Bye_Slot)
            return opponent;
    }
    return SlotCoordinate();
}

// ---- SE_Sheet: stream form ---------------------------------------------------------

void SE_Sheet::Save_To_Stream(BinaryStream& stream) const {
    // Layout: the first round, then per round up to the final its match count and matches; an
    // empty bracket writes only the first round.
    WriteInteger(int(FirstRound()), stream);
    for (int r = int(FirstRound()); r <= Final_Round; ++r) {
        const SE_Match_Info_Array& round = Bracket.RoundValue(Round(r));
        WriteInteger(round.Count(), stream);
        for (int m = 1; m <= round.Count(); ++m)
            round.ItemValue(m).Save_To_Stream(stream);
    }
}

void SE_Sheet::Load_From_Stream(BinaryStream& stream) {
    const std::int32_t first = NextInteger(stream, "a bracket's first round");
    // The first round must lie in 2 to 10; 10 reads as an empty bracket with no rounds following.
    if (!ExtRoundNumber::Contains(first))
        throw Stream_Read_Exception(QStringLiteral("a bracket's first round"),
                                    QStringLiteral("%1 is not a round from 2 to 10").arg(first));
    // Builds a separate kernel and moves it in only after every round has been read, so damaged
    // data leaves the bracket as it was.
    BracketKernel read;
    read.Set_First_Round(ExtRoundNumber(first));
    for (int r = first; r <= Final_Round; ++r) {
        SE_Match_Info_Array& round = read.RoundValue(Round(r));
        const std::int32_t count = NextInteger(stream, "a bracket round's match count");
        // The stored count must equal the round's fixed match count.
        if (count != round.Count())
            throw Stream_Read_Exception(QStringLiteral("a bracket round's match count"),
                                        QStringLiteral("round %1 has %2 matches, not %3")
                                            .arg(r)
                                            .arg(round.Count())
                                            .arg(count));
        for (int m = 1; m <= count; ++m)
            round.ItemValue(m).Load_From_Stream(stream);
    }
    Bracket = std::move(read);
}
