/*
 * Turns the state of matches, slots and players into words for the screen, for match cards and for
 * the web. It also decides which card a match needs and whether its squads are overdue. SlotSquad
 * is filled from a sheet slot by Set_Slot_Info and supplies names, clubs and ratings. MatchInfo
 * builds on its two slots to report results, check players against a busy set and keep player
 * statuses for comparison once a default card exists. Match_Card_Sequence stores copies of matches
 * as typed cards, counting each type and marking where a new page starts.
 */
#include "tournament/sheets/MatchCards.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/NumberWords.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/sheets/MatchFormats.h"

namespace {

bool Contains_Comma(const QString& text) {
    return text.contains(u',');
}

// The moment is set and lies at or before now.
bool Has_Passed(const QDateTime& moment, const QDateTime& now) {
    // An unset moment never counts as passed, so an unset defaulting start keeps defaulting off.
    return moment.isValid() && moment <= now;
}

} // namespace

// ---- Players -------------------------------------------------------------------------

QString ShortName(const QString& name) {
    const qsizetype comma = name.indexOf(u',');
    // A name with no comma is returned whole.
    if (comma < 0)
        return name;
    const QString family = name.left(comma);
    qsizetype first = comma + 1;
    while (first < name.size() && name.at(first).isSpace())
        ++first;
    // If nothing but blanks follows the comma, only the family name is kept: "Smith, " gives
    // Smith.
    if (first >= name.size())
        return family;
    // A character outside the basic plane is two UTF-16 units: keep both.
    const QChar lead = name.at(first);
    const bool pair =
        lead.isHighSurrogate() && first + 1 < name.size() && name.at(first + 1).isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(lead, name.at(first + 1)) : lead.unicode();
    const qsizetype units = pair ? 2 : 1;
    // "Smith, John" gives "Smith, J."; "Smith, 3rd" gives "Smith, 3" with no dot, because only
    // letters take one.
    QString word = family + QStringLiteral(", ") + name.mid(first, units);
    if (QChar::isLetter(code))
        word += u'.';
    return word;
}

QString MatchPlayerInfo::StatusWord(const QDateTime& now) const {
    QString word = Player_Not_Ready_Status_Word(Status);
    // Only the lunch status carries a time, and only when a time stamp was recorded.
    if (Status == PlayerStatus::AtLunch && TimeStamp.isValid())
        word += QStringLiteral(" since ") + Brief_Local_Day_Time_Word(TimeStamp, now);
    return word;
}

QString MatchPlayerInfo::Status_Or_Playing_Word(const QDateTime& now) const {
    QString word = StatusWord(now);
    // A not-ready status word wins over playing; with MatchesPlaying at 2 the word is "playing 2
    // matches".
    if (word.isEmpty() && Playing()) {
        word = QStringLiteral("playing");
        if (MatchesPlaying > 1)
            word += QStringLiteral(" %1 matches").arg(MatchesPlaying.value());
    }
    return word;
}

// ---- Slots ---------------------------------------------------------------------------

void SlotSquad::Set_Slot_Info(const SheetSlotInfo& info) {
    // Every field is reset before filling, so nothing from the slot's previous squad survives.
    Players = {};
    SquadID = info.P;
    Target = info.Target;
    FromG = Ext_Regular_Group_Number();
    FromA = AdvanceNumber();
    // Only target slots record the source group and advance number; other slots keep both empty.
    if (Target) {
        FromG = Ext_Regular_Group_Number::From(info.G, "SlotSquad.Set_Slot_Info");
        FromA = AdvanceNumber::From(info.A, "SlotSquad.Set_Slot_Info");
    }
    Place = info.Place_In_Group;
    Advanced = false;
    The_Advance_Number = AdvanceNumber();
    Overdue = false;
    // A bye, or an empty target slot, shows a placeholder as its first member's name, such as
    // "group 3" followed by the advance word.
    if (SquadID == Bye_Slot)
        Player(MemberNumber(1)).PName = QStringLiteral("bye");
    else if (SquadID == Empty_Slot && Target)
        Player(MemberNumber(1)).PName =
            QStringLiteral("group %1 %2").arg(FromG.value()).arg(AdvanceWord(FromA));
}

QString SlotSquad::ID_Word() const {
    // Byes and empty slots have no ID word.
    if (!IsPlayer(SquadID))
        return {};
    return Player_ID_Word(Player(MemberNumber(1)).ID, Player(MemberNumber(2)).ID);
}

QString SlotSquad::Joined_Names(const QString& first, const QString& second) const {
    if (!IsPair())
        return first;
    // A first name holding a comma gets a separating comma: "Smith, J." and "Jones, K." join as
    // "Smith, J., & Jones, K."; a single squad returns the first name alone.
    return first + (Contains_Comma(first) ? QStringLiteral(",") : QString()) + QStringLiteral(" & ") + second;
}

QString SlotSquad::TeamName() const {
    return Joined_Names(Player(MemberNumber(1)).PName, Player(MemberNumber(2)).PName);
}

QString SlotSquad::Printed_Team_Name(bool showClubs) const {
    // Pairs print short names, while a single player keeps the full name.
    const QString names =
        IsPair() ? Joined_Names(Player(MemberNumber(1)).ShortName(), Player(MemberNumber(2)).ShortName())
                 : Player(MemberNumber(1)).PName;
    return names + Team_Short_Draw_Club_Word(showClubs);
}

QString SlotSquad::Team_Short_Draw_Club_Word(bool showClubs) const {
    if (!showClubs || !IsPlayer(SquadID))
        return {};
    const QString& first = Player(MemberNumber(1)).Short_Draw_Club;
    const QString& second = Player(MemberNumber(2)).Short_Draw_Club;
    const bool pair = IsPair();
    // Nothing is added when every relevant club is blank. Otherwise a pair gives " (A,B)" and a
    // single player " (A)".
    if (first.trimmed().isEmpty() && (!pair || second.trimmed().isEmpty()))
        return {};
    return QStringLiteral(" (") + first + (pair ? u',' + second : QString()) + u')';
}

QString SlotSquad::Team_Name_And_Short_Draw_Club(bool showClubs) const {
    return TeamName() + Team_Short_Draw_Club_Word(showClubs);
}

QString SlotSquad::PlaceWord() const {
    // An unset place gives an empty word.
    return Place.IsNone() ? QString() : QString::number(Place.value());
}

ExtRatingNumber SlotSquad::Rating() const {
    if (!IsPlayer(SquadID))
        return {};
    // A pair's rating is derived from both members by Pair_Handicap_Rating; non-player slots have
    // no rating.
    if (IsPair())
        return Pair_Handicap_Rating(Player(MemberNumber(1)).Rating, Player(MemberNumber(2)).Rating);
    return Player(MemberNumber(1)).Rating;
}

bool Squad_Is_Overdue(const SlotSquad& slot, const QDateTime& now, const QDateTime& defaultingStart,
                      std::chrono::seconds lunchDelay) {
    // Computed once, because the defaulting start applies to every member alike.
    const bool defaulting = Has_Passed(defaultingStart, now);
    for (const MatchPlayerInfo& player : slot.Players) {
        // Members for whom Present() is false are skipped.
        if (!player.Present())
            continue;
        switch (player.Status) {
        case PlayerStatus::NeverHere:
        case PlayerStatus::Not_Here_Today:
            // Missing players become overdue only once defaulting has started.
            if (defaulting)
                return true;
            break;
        case PlayerStatus::AtLunch:
            // A player at lunch is overdue once defaulting has started and either no time stamp
            // exists or the stamp plus lunchDelay has passed: gone at 12:00 with a 1800-second
            // delay, the player is overdue from 12:30 on.
            if (defaulting && (!player.TimeStamp.isValid() ||
                               Has_Passed(player.TimeStamp.addSecs(lunchDelay.count()), now)))
                return true;
            break;
        case PlayerStatus::Gone_For_The_Day:
        case PlayerStatus::Gone_For_Good:
            // Leaving for the day or for good makes the squad overdue at once, even before
            // defaulting starts.
            return true;
        case PlayerStatus::HereNow:
            break;
        }
    }
    // A squad with no present members, or with all of them here, is not overdue.
    return false;
}

// ---- Matches -------------------------------------------------------------------------

template <class Visit> void MatchInfo::For_Present_Members(Visit visit) const {
    // Visits slot 1's present members first, then slot 2's.
    for (const SlotSquad& slot : Slots)
        for (const MatchPlayerInfo& player : slot.Players)
            if (player.Present())
                visit(player);
}

bool MatchInfo::Both_Are_Players() const {
    return IsPlayer(Slots[0].SquadID) && IsPlayer(Slots[1].SquadID);
}

bool MatchInfo::Played() const {
    // A defaulted match, or one against a bye or empty slot, can be finished without counting as
    // played.
    return Status == MatchStatus::Finished && DefaultStatus != DefaultState::Defaulted && Both_Are_Players();
}

SlotNumber MatchInfo::LowerRated() const {
    return ::LowerRated(Slots[0].Rating(), Slots[1].Rating());
}

HandicapNumber MatchInfo::HandicapPoints(Event_Match_Format format) const {
    return Handicap_Points(format, Slots[0].Rating(), Slots[1].Rating());
}

QString MatchInfo::MatchWord() const {
    // A finished match with a winner puts the winner's name first, joined by "over". An unfinished
    // or winnerless match lists the slots in order with "vs.".
    if (Status == MatchStatus::Finished && Winner != 0) {
        const SlotNumber winner(Winner.value());
        return Slot(winner).TeamName() + QStringLiteral(" over ") + Slot(OtherSlot(winner)).TeamName();
    }
    return Slots[0].TeamName() + QStringLiteral(" vs. ") + Slots[1].TeamName();
}

Match_Card_Type MatchInfo::Determine_Card_To_Print() const {
    bool allHere = true;
    For_Present_Members(
        [&allHere](const MatchPlayerInfo& player) { allHere &= player.Status == PlayerStatus::HereNow; });
    return allHere ? Match_Card_Type::MatchCard : Match_Card_Type::DefaultCard;
}

void MatchInfo::Set_Player_Default_Statuses() {
    for (std::size_t s = 0; s < Slots.size(); ++s)
        for (std::size_t m = 0; m < Slots[s].Players.size(); ++m) {
            const MatchPlayerInfo& player = Slots[s].Players[m];
            // This snapshot is what Need_To_Retract_Default_Card compares against; absent members
            // are recorded as NeverHere.
            Player_Default_Status[s][m] = player.Present() ? player.Status : PlayerStatus::NeverHere;
        }
}

bool MatchInfo::Need_To_Retract_Default_Card() const {
    if (DefaultStatus == DefaultState::Need_To_Retract)
        return true;
    // Only a printed default card can go stale; any other state needs no retraction.
    if (DefaultStatus != DefaultState::Default_Card_Printed)
        return false;
    for (std::size_t s = 0; s < Slots.size(); ++s)
        for (std::size_t m = 0; m < Slots[s].Players.size(); ++m) {
            const MatchPlayerInfo& player = Slots[s].Players[m];
            // Any change in a present member's status since the snapshot makes the printed card
            // stale; absent members are not compared.
            if (player.Present() && player.Status != Player_Default_Status[s][m])
                return true;
        }
    return false;
}

bool MatchInfo::Players_Are_Not_Playing(const Busy_Player_Set& busy) const {
    bool free = true;
    For_Present_Members([&](const MatchPlayerInfo& player) {
        // Each present member must be neither playing elsewhere nor already marked in busy, whose
        // bit index is the player's ID.
        free &= !player.Playing() && !busy.test(std::size_t(player.ID.value()));
    });
    return free;
}

void MatchInfo::Mark_Players_In_Playing_Array(Busy_Player_Set& busy) const {
    // Marks each present member's ID, so a later Players_Are_Not_Playing on a match sharing a
    // player returns false.
    For_Present_Members([&busy](const MatchPlayerInfo& player) { busy.set(std::size_t(player.ID.value())); });
}

// ---- Printed and published matches ----------------------------------------------------

QString Printed_Published_Match_Info::Typeset_Score_Word() const {
    // A defaulted match shows "def" in place of a score.
    return DefaultStatus == DefaultState::Defaulted ? QStringLiteral("def") : Score.Typeset();
}

QString Printed_Published_Match_Info::Typeset_Score_Word_With_Web_Line_Breaks() const {
    return DefaultStatus == DefaultState::Defaulted ? QStringLiteral("def")
                                                    : Score.Typeset_With_Web_Line_Breaks();
}

QString Printed_Published_Match_Info::Short_Handicap_Word(Event_Match_Format format) const {
    // The terse and verbose words differ only in the Rhetoric passed to Handicap_Text.
    return Handicap_Text(HandicapPoints(format), Rhetoric::Terse);
}

QString Printed_Published_Match_Info::Long_Handicap_Word(Event_Match_Format format) const {
    return Handicap_Text(HandicapPoints(format), Rhetoric::Verbose);
}

const SlotSquad& Printed_Published_Elim_Match_Info::Advancing_Slot() const {
    const SlotNumber winner(Winner.value());
    // With LoserAdvanced the other slot moves on. Winner must be 1 or 2 here, so callers deal with
    // 0 first.
    return Slot(LoserAdvanced ? OtherSlot(winner) : winner);
}

ExtSquadNumber Printed_Published_Elim_Match_Info::Advancer() const {
    // An unfinished match has no advancer yet and reports an empty slot; a finished one with
    // winner 0 reports a bye.
    if (Status != MatchStatus::Finished)
        return ExtSquadNumber(Empty_Slot);
    if (Winner == 0)
        return ExtSquadNumber(Bye_Slot);
    return Advancing_Slot().SquadID;
}

QString Printed_Published_Elim_Match_Info::Printed_Advancer_Name() const {
    // Winner 0 is named "bye" here, so Advancing_Slot is never asked for slot 0.
    if (Winner == 0)
        return QStringLiteral("bye");
    return Advancing_Slot().Printed_Team_Name(false);
}

QString Printed_Published_Elim_Match_Info::Published_Advancer_Name() const {
    if (Winner == 0)
        return QStringLiteral("bye");
    // Escapes the five characters that have special meaning in HTML.
    QString name = Advancing_Slot().TeamName();
    // The ampersand first, so that the entities added after it stay whole.
    name.replace(u'&', QStringLiteral("&amp;"));
    name.replace(u'<', QStringLiteral("&lt;"));
    name.replace(u'>', QStringLiteral("&gt;"));
    name.replace(u'"', QStringLiteral("&quot;"));
    name.replace(u'\'', QStringLiteral("&apos;"));
    return name;
}

// ---- Cards ---------------------------------------------------------------------------

void MatchCardInfo::Set_Overdue_Squads(const QDateTime& now, const QDateTime& defaultingStart,
                                       std::chrono::seconds lunchDelay) {
    for (SlotSquad& slot : Slots)
        slot.Overdue = Squad_Is_Overdue(slot, now, defaultingStart, lunchDelay);
}

QString MatchCardInfo::CoordWord() const {
    return Match_Coordinate_Text(E, Coord);
}

QString MatchCardInfo::Coord_Word_For_Printing() const {
    return Printed_Match_Coordinate_Text(E, Coord);
}

QString MatchCardInfo::Coord_And_Match_Word() const {
    return CoordWord() + QStringLiteral(". ") + MatchWord();
}

QString MatchCardInfo::CardWord(bool overdue) const {
    // Builds the coordinate, then "Overdue" if asked, then the card type for anything but a plain
    // match card, then the match word, with each part ending in a period and a blank.
    QString word = CoordWord() + QStringLiteral(". ");
    if (overdue)
        word += QStringLiteral("Overdue. ");
    if (Card_To_Print != Match_Card_Type::MatchCard)
        word += Card_Type_Word(Card_To_Print) + QStringLiteral(". ");
    return word + MatchWord();
}

QString MatchCardInfo::Verbose_Card_Word() const {
    // A match card reads as called; every other card reads as printed, with the card type at the
    // end.
    if (Card_To_Print == Match_Card_Type::MatchCard)
        return QStringLiteral("Called ") + Coord_And_Match_Word();
    return QStringLiteral("Printed ") + Coord_And_Match_Word() + QStringLiteral(". ") +
           Card_Type_Word(Card_To_Print);
}

QString MatchCardInfo::ResultWord() const {
    QString word = QStringLiteral("Result for ") + Coord_And_Match_Word() + QStringLiteral(". ");
    // A defaulted result has no score: a winner means one side defaulted, and winner 0 means both
    // did.
    if (DefaultStatus == DefaultState::Defaulted)
        return word + (Winner != 0 ? QStringLiteral("Default") : QStringLiteral("Double default"));
    return word + Score.AsString();
}

QString MatchCardInfo::UndoneWord() const {
    QString what;
    // Chooses the undone item from the match status: Ready for a default card, Playing for a match
    // card, Finished for a result; any other status throws.
    switch (Status) {
    case MatchStatus::Ready:
        what = QStringLiteral("Default card");
        break;
    case MatchStatus::Playing:
        what = QStringLiteral("Match card");
        break;
    case MatchStatus::Finished:
        what = QStringLiteral("Result");
        break;
    default:
        throw Unexpected_Match_Status_Exception(QStringLiteral("MatchCardInfo.UndoneWord"));
    }
    return CoordWord() + QStringLiteral(". ") + what + QStringLiteral(" undone");
}

// ---- Card sequence -------------------------------------------------------------------

void Match_Card_Sequence::AddCard(Match_Card_Type type, Ext_Order_Of_Play_Number playSequence,
                                  const MatchCardInfo& match, bool* newPage) {
    int* counter = nullptr;
    // The counter is picked before anything is stored, so an unknown type throws without adding a
    // card.
    switch (type) {
    case Match_Card_Type::MatchCard:
        counter = &matchCards_;
        break;
    case Match_Card_Type::DefaultCard:
        counter = &defaultCards_;
        break;
    case Match_Card_Type::DiscardCard:
        counter = &discardCards_;
        break;
    default:
        throw Unknown_Match_Card_Type_Exception(QStringLiteral("Match_Card_Sequence.AddCard"));
    }
    // The card is a copy, so later changes to match do not reach it.
    MatchCardInfo card = match;
    card.Card_To_Print = type;
    card.PlaySequence = playSequence;
    // Only the first card after a page request starts a new page; the caller's flag is cleared
    // below, so later cards continue that page.
    card.NewPage = newPage != nullptr && *newPage;
    cards_.push_back(std::move(card));
    ++*counter;
    if (newPage != nullptr)
        *newPage = false;
}

void Match_Card_Sequence::Add(const MatchCardInfo& match) {
    // Keeps the card type and play sequence already on match.
    AddCard(match.Card_To_Print, match.PlaySequence, match, nullptr);
}

void Match_Card_Sequence::Add(const MatchCardInfo& match, bool& newPage) {
    AddCard(match.Card_To_Print, match.PlaySequence, match, &newPage);
}

void Match_Card_Sequence::Add_Match_Card(Ext_Order_Of_Play_Number playSequence, const MatchCardInfo& match,
                                         bool& newPage) {
    AddCard(Match_Card_Type::MatchCard, playSequence, match, &newPage);
}

void Match_Card_Sequence::Add_Discard_Card(const MatchCardInfo& match) {
    // Discard cards carry an empty play sequence.
    AddCard(Match_Card_Type::DiscardCard, Ext_Order_Of_Play_Number(), match, nullptr);
}

void Match_Card_Sequence::Add_Discard_Card(const MatchCardInfo& match, bool& newPage) {
    AddCard(Match_Card_Type::DiscardCard, Ext_Order_Of_Play_Number(), match, &newPage);
}

void Match_Card_Sequence::Clear() {
    cards_.clear();
    matchCards_ = 0;
    defaultCards_ = 0;
    discardCards_ = 0;
    // queued_ is reset along with the card counts.
    queued_ = 0;
}
