/*
 * Tests for the words and state of match cards. They cover short player names, presence and
 * playing words, a slot's names, ratings and clubs, and the card, result and undo words. They also
 * cover scores and handicaps, the advancer of a bracket match, which card to print and when to
 * retract a default card, busy players, overdue squads, and the sequence that gathers cards for
 * printing. Most cases use one card of event 3, round 7 match 2, with a single player in slot 1
 * and a pair in slot 2. Tests whose words hold times use a fixture that sets an English (US)
 * locale first.
 */
#include "Common/Core/FormatSettings.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/MatchFormats.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using PS = PlayerStatus;

// Saturday, 9 March 2024.
const QDate Saturday(2024, 3, 9);
// Times fall on the Saturday unless another day is passed, so most cases differ only by hour and
// minute.
QDateTime At(int hour, int minute, QDate day = Saturday) {
    return QDateTime(day, QTime(hour, minute));
}

// Members default to here now with a stamp of 8:00, earlier than any time the tests use as now.
MatchPlayerInfo Member(int id, const QString& name, int rating = 0, const QString& club = {},
                       PS status = PS::HereNow) {
    MatchPlayerInfo player;
    player.ID = Ext_Player_Tournament_ID_Number(id);
    player.PName = name;
    player.Rating = ExtRatingNumber(rating);
    player.Short_Draw_Club = club;
    player.Status = status;
    player.TimeStamp = At(8, 0);
    return player;
}

// A squad of one player, or of two when a second is given.
SlotSquad Squad(int squad, const MatchPlayerInfo& first, const std::optional<MatchPlayerInfo>& second = {}) {
    // Member 2 stays default-built when no second player is given, and the later tests treat it as
    // no player.
    SlotSquad slot;
    slot.SquadID = ExtSquadNumber(squad);
    slot.Players[0] = first;
    if (second)
        slot.Players[1] = *second;
    return slot;
}

// Builds a slot the way the sheet fills one. Content is a squad number or a marker such as
// Bye_Slot or Empty_Slot. Target, group and advancer tell which group place an empty slot waits
// for.
SlotSquad From_Sheet(int content, bool target = false, int group = 0, int advancer = 0, int place = 0) {
    SheetSlotInfo info;
    info.P = ExtSquadNumber(content);
    info.Target = target;
    info.G = group;
    info.A = advancer;
    info.Place_In_Group = ExtPlaceNumber(place);
    SlotSquad slot;
    slot.Set_Slot_Info(info);
    return slot;
}

// A complete score typed as at the desk, for a match of that many games.
MatchScore Score(const QStringList& games, int count) {
    // Complete_Score gives nothing for a score that is not complete for that many games. The test
    // then fails but gets an empty score, so it can go on.
    const std::optional<MatchScore> score = Complete_Score(games, count);
    EXPECT_TRUE(score.has_value()) << games.join(u' ').toStdString();
    return score.value_or(MatchScore());
}

// A single player in slot 1 and a pair whose first name holds a comma in slot 2.
const SlotSquad Smith = Squad(7, Member(12, "Smith, John", 1500, "ABC"));
const SlotSquad Lee_And_Kim =
    Squad(9, Member(21, "Lee, Ann", 1450, "XYZ"), Member(40, "Kim, Bo", 1351, "QRS"));

// Event 3, quarterfinal match 2.
MatchCardInfo Card(MatchStatus status = MatchStatus::Ready, int winner = 0,
                   DefaultState defaultState = DefaultState::NoDefault) {
    // Every card has Smith in slot 1 and the pair in slot 2, so winner 2 names the pair.
    MatchCardInfo card;
    card.E = Event_ID_Number(3);
    card.Coord = MatchCoord(RoundNumber(7), MatchNumber(2));
    card.Status = status;
    card.Winner = WinnerNumber(winner);
    card.DefaultStatus = defaultState;
    card.Slots = {Smith, Lee_And_Kim};
    return card;
}

class MatchCardWords : public ::testing::Test {
protected:
    // Status words hold times and weekdays, so an English (US) locale fixes their form, as in
    // 12:30 pm and Fri.
    void SetUp() override { Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

} // namespace

TEST(MatchCards, ShortNameTakesTheInitialOfTheGivenName) {
    // The part before the first comma stays whole. After the blanks that follow the comma, the
    // next character is kept, with a period only if it is a letter. A character outside the basic
    // plane is kept as both of its UTF-16 units.
    const std::vector<std::pair<QString, QString>> cases{
        {"Smith, John", "Smith, J."},
        {"Smith,  John", "Smith, J."}, // the blanks after the comma are skipped
        {"van der Berg, anna maria", "van der Berg, a."},
        {"Lee, Ann, Jr.", "Lee, A."}, // only the first comma counts
        {"Smith, 3rd", "Smith, 3"},   // no period after a character that is not a letter
        {"Smith, (Bud)", "Smith, ("},
        {"Madonna", "Madonna"}, // no comma: the name stays whole
        {"Smith,", "Smith"},    // nothing after the comma
        {"Smith,   ", "Smith"},
        {"Åberg, Émile", "Åberg, É."},
        {QString::fromUtf8("Li, \xF0\xA0\x80\x80x"),
         QString::fromUtf8("Li, \xF0\xA0\x80\x80.")}, // two UTF-16 units
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ShortName(name), expected) << name.toStdString();
}

TEST_F(MatchCardWords, PresenceAndPlayingWords) {
    struct Case {
        PS status;
        int playing;
        QDateTime stamp;
        QString status_word, status_or_playing;
    };
    const QDateTime now = At(14, 0);
    // Here now has no status word, and its other word counts the matches out. Every other status
    // replaces the playing word, so gone for good with 2 matches still reads Gone for Good. At
    // lunch adds the time of its stamp, with the weekday once the stamp lies on a day other than
    // now's, and no time when the stamp is null.
    const std::vector<Case> cases{
        {PS::HereNow, 0, At(9, 0), "", ""},
        {PS::HereNow, 1, At(9, 0), "", "playing"},
        {PS::HereNow, 3, At(9, 0), "", "playing 3 matches"},
        {PS::Not_Here_Today, 1, At(9, 0), "Not Here Today", "Not Here Today"},
        {PS::NeverHere, 0, At(9, 0), "Never Here", "Never Here"},
        {PS::AtLunch, 0, At(12, 30), "At Lunch since 12:30 pm", "At Lunch since 12:30 pm"},
        {PS::AtLunch, 0, At(12, 30, Saturday.addDays(-1)), "At Lunch since Fri. 12:30 pm",
         "At Lunch since Fri. 12:30 pm"},
        {PS::AtLunch, 0, QDateTime(), "At Lunch", "At Lunch"},
        {PS::Gone_For_The_Day, 0, At(9, 0), "Gone for the Day", "Gone for the Day"},
        {PS::Gone_For_Good, 2, At(9, 0), "Gone for Good", "Gone for Good"},
    };
    for (const Case& c : cases) {
        MatchPlayerInfo player = Member(5, "Smith, John", 0, {}, c.status);
        player.MatchesPlaying = Match_Count_Number(c.playing);
        player.TimeStamp = c.stamp;
        EXPECT_EQ(player.StatusWord(now), c.status_word) << Ordinal(c.status);
        EXPECT_EQ(player.Status_Or_Playing_Word(now), c.status_or_playing) << Ordinal(c.status);
    }
}

TEST(MatchCards, SlotWords) {
    struct Case {
        const char* what;
        SlotSquad slot;
        QString id, team, printed, printed_with_clubs, team_with_clubs;
        int rating;
    };
    // A pair's rating is the mean of both with the fraction dropped: (1450 + 1351) / 2 = 1400.5
    // gives 1400, and 2000 and 1000 give 1500. One unrated member makes it 0. A first name holding
    // a comma gets one more comma before the "&". Clubs show in parentheses once one is known,
    // blanks counting as none, and an unknown club is left empty as in (,QRS). Printed names
    // shorten a pair's names but not a single player's.
    const std::vector<Case> cases{
        {"single player", Smith, "(12)", "Smith, John", "Smith, John", "Smith, John (ABC)",
         "Smith, John (ABC)", 1500},
        {"single player without a club", Squad(7, Member(12, "Smith, John", 1500, "  ")), "(12)",
         "Smith, John", "Smith, John", "Smith, John", "Smith, John", 1500},
        {"pair, comma in the first name", Lee_And_Kim, "(21,40)", "Lee, Ann, & Kim, Bo", "Lee, A., & Kim, B.",
         "Lee, A., & Kim, B. (XYZ,QRS)", "Lee, Ann, & Kim, Bo (XYZ,QRS)", 1400},
        {"pair, no comma in the first name, one unrated",
         Squad(9, Member(21, "Madonna", 0), Member(40, "Kim, Bo", 1351)), "(21,40)", "Madonna & Kim, Bo",
         "Madonna & Kim, B.", "Madonna & Kim, B.", "Madonna & Kim, Bo", 0},
        {"pair, only the second club known",
         Squad(9, Member(21, "Lee, Ann"), Member(40, "Kim, Bo", 0, "QRS")), "(21,40)", "Lee, Ann, & Kim, Bo",
         "Lee, A., & Kim, B.", "Lee, A., & Kim, B. (,QRS)", "Lee, Ann, & Kim, Bo (,QRS)", 0},
        {"pair, clubs with a comma and an ampersand stay plain",
         Squad(9, Member(21, "O'Neil, <Sam>", 2000, "A&B"), Member(40, "Kim, Bo", 1000, "C,D")), "(21,40)",
         "O'Neil, <Sam>, & Kim, Bo", "O'Neil, <, & Kim, B.", "O'Neil, <, & Kim, B. (A&B,C,D)",
         "O'Neil, <Sam>, & Kim, Bo (A&B,C,D)", 1500},
        {"bye", From_Sheet(Bye_Slot), "", "bye", "bye", "bye", "bye", 0},
        {"empty target", From_Sheet(Empty_Slot, true, 3, 2), "", "group 3 runner-up", "group 3 runner-up",
         "group 3 runner-up", "group 3 runner-up", 0},
        {"empty target of a winner", From_Sheet(Empty_Slot, true, 12, 1), "", "group 12 winner",
         "group 12 winner", "group 12 winner", "group 12 winner", 0},
        {"empty slot", From_Sheet(Empty_Slot), "", "", "", "", "", 0},
    };
    // An empty target names its group and place, advancer 1 as winner and 2 as runner-up. An empty
    // slot that is no target yields empty words and rating 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.slot.ID_Word(), c.id);
        EXPECT_EQ(c.slot.TeamName(), c.team);
        EXPECT_EQ(c.slot.Printed_Team_Name(false), c.printed);
        EXPECT_EQ(c.slot.Printed_Team_Name(true), c.printed_with_clubs);
        EXPECT_EQ(c.slot.Team_Name_And_Short_Draw_Club(false), c.team);
        EXPECT_EQ(c.slot.Team_Name_And_Short_Draw_Club(true), c.team_with_clubs);
        EXPECT_EQ(c.slot.Rating(), c.rating);
    }
}

TEST(MatchCards, SlotInfoFromTheSheetReplacesThePlayers) {
    // Set_Slot_Info takes the slot over from the sheet. It sets the squad, clears both flags and
    // both players, and keeps the place in group for PlaceWord, which is empty when the place is
    // 0.
    SlotSquad slot = Lee_And_Kim;
    slot.Advanced = true;
    slot.Overdue = true;
    SheetSlotInfo info;
    info.P = ExtSquadNumber(Bye_Slot);
    info.Place_In_Group = ExtPlaceNumber(2);
    slot.Set_Slot_Info(info);
    EXPECT_EQ(slot.SquadID, Bye_Slot);
    EXPECT_FALSE(slot.Advanced);
    EXPECT_FALSE(slot.Overdue);
    EXPECT_FALSE(slot.Player(MemberNumber(1)).Present());
    EXPECT_EQ(slot.Player(MemberNumber(2)), MatchPlayerInfo());
    EXPECT_EQ(slot.PlaceWord(), "2");
    EXPECT_EQ(From_Sheet(5).PlaceWord(), "");

    // A target slot keeps its group and advancer as FromG and FromA.
    const SlotSquad target = From_Sheet(Empty_Slot, true, 3, 2);
    EXPECT_TRUE(target.Target);
    EXPECT_EQ(target.FromG, 3);
    EXPECT_EQ(target.FromA, 2);
    // A squad that has reached its target keeps the target's origin but is
    // named by its players, which the caller fills.
    EXPECT_EQ(From_Sheet(17, true, 3, 2).TeamName(), "");
}

TEST_F(MatchCardWords, CoordinateMatchAndCardWords) {
    struct Case {
        const char* what;
        MatchCardInfo card;
        QString card_word, overdue_card_word, verbose;
    };
    // The card kinds differ only in Card_To_Print, so each one starts from the same ready card.
    MatchCardInfo defaultCard = Card();
    defaultCard.Card_To_Print = Match_Card_Type::DefaultCard;
    MatchCardInfo discardCard = Card();
    discardCard.Card_To_Print = Match_Card_Type::DiscardCard;
    MatchCardInfo byeCard = Card();
    byeCard.Slot(SlotNumber(2)) = From_Sheet(Bye_Slot);
    MatchCardInfo targetCard = Card();
    targetCard.Slot(SlotNumber(1)) = From_Sheet(Empty_Slot, true, 3, 2);
    const QString vs = "Smith, John vs. Lee, Ann, & Kim, Bo";
    // The card word is the coordinate, then "Overdue." when asked for, then the card's kind for
    // default and discard cards. After that come both sides joined by "vs.", or by "over" with the
    // winner first once the match is finished. The verbose word starts with Called for a match
    // card and with Printed for the other kinds, which move the kind to the end.
    const std::vector<Case> cases{
        {"match card", Card(), "E3 R7 M2 0. " + vs, "E3 R7 M2 0. Overdue. " + vs, "Called E3 R7 M2 0. " + vs},
        {"default card", defaultCard, "E3 R7 M2 0. Default Card. " + vs,
         "E3 R7 M2 0. Overdue. Default Card. " + vs, "Printed E3 R7 M2 0. " + vs + ". Default Card"},
        {"discard card", discardCard, "E3 R7 M2 0. Discard Card. " + vs,
         "E3 R7 M2 0. Overdue. Discard Card. " + vs, "Printed E3 R7 M2 0. " + vs + ". Discard Card"},
        {"against a bye", byeCard, "E3 R7 M2 0. Smith, John vs. bye",
         "E3 R7 M2 0. Overdue. Smith, John vs. bye", "Called E3 R7 M2 0. Smith, John vs. bye"},
        {"awaiting a runner-up", targetCard, "E3 R7 M2 0. group 3 runner-up vs. Lee, Ann, & Kim, Bo",
         "E3 R7 M2 0. Overdue. group 3 runner-up vs. Lee, Ann, & Kim, Bo",
         "Called E3 R7 M2 0. group 3 runner-up vs. Lee, Ann, & Kim, Bo"},
        {"finished", Card(MatchStatus::Finished, 2), "E3 R7 M2 0. Lee, Ann, & Kim, Bo over Smith, John",
         "E3 R7 M2 0. Overdue. Lee, Ann, & Kim, Bo over Smith, John",
         "Called E3 R7 M2 0. Lee, Ann, & Kim, Bo over Smith, John"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.card.CardWord(false), c.card_word);
        EXPECT_EQ(c.card.CardWord(true), c.overdue_card_word);
        EXPECT_EQ(c.card.Verbose_Card_Word(), c.verbose);
    }

    // CoordWord follows Match_Coordinate_Text, and the printing form puts two blanks between
    // parts.
    MatchCardInfo group = Card();
    group.Coord = MatchCoord(GroupNumber(4), Group_Slot_Number(1), Group_Slot_Number(2));
    EXPECT_EQ(group.CoordWord(), "E3 G4 R1 C2");
    EXPECT_EQ(group.Coord_Word_For_Printing(), "E3  G4  R1  C2");
    EXPECT_EQ(Card().Coord_Word_For_Printing(), "E3  R7  M2  0");
    EXPECT_EQ(group.Coord_And_Match_Word(), "E3 G4 R1 C2. " + vs);
}

TEST(MatchCards, ResultAndUndoneWords) {
    struct Case {
        const char* what;
        MatchCardInfo card;
        QString match, result;
    };
    // The score keeps the games as typed, -0 included, joined by commas. A default with a winner
    // adds Default, while one with winner 0 is a double default and is read with "vs.".
    MatchCardInfo won = Card(MatchStatus::Finished, 2);
    won.Score = Score({"5", "-0", "10"}, 3);
    MatchCardInfo defaulted = Card(MatchStatus::Finished, 1, DefaultState::Defaulted);
    MatchCardInfo doubleDefault = Card(MatchStatus::Finished, 0, DefaultState::Defaulted);
    const std::vector<Case> cases{
        {"won", won, "Lee, Ann, & Kim, Bo over Smith, John",
         "Result for E3 R7 M2 0. Lee, Ann, & Kim, Bo over Smith, John. 5,-0,10"},
        {"default", defaulted, "Smith, John over Lee, Ann, & Kim, Bo",
         "Result for E3 R7 M2 0. Smith, John over Lee, Ann, & Kim, Bo. Default"},
        {"double default", doubleDefault, "Smith, John vs. Lee, Ann, & Kim, Bo",
         "Result for E3 R7 M2 0. Smith, John vs. Lee, Ann, & Kim, Bo. Double default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.card.MatchWord(), c.match);
        EXPECT_EQ(c.card.ResultWord(), c.result);
    }

    // A winner is named only once the match is finished.
    EXPECT_EQ(Card(MatchStatus::Playing, 1).MatchWord(), "Smith, John vs. Lee, Ann, & Kim, Bo");

    // Undoing a ready card undoes its default card, a playing one its match card, and a finished
    // one its result. A card that is not ready has nothing to undo and throws.
    const std::vector<std::pair<MatchStatus, QString>> undone{
        {MatchStatus::Ready, "E3 R7 M2 0. Default card undone"},
        {MatchStatus::Playing, "E3 R7 M2 0. Match card undone"},
        {MatchStatus::Finished, "E3 R7 M2 0. Result undone"},
    };
    for (const auto& [status, word] : undone)
        EXPECT_EQ(Card(status).UndoneWord(), word);
    try {
        Card(MatchStatus::NotReady).UndoneWord();
        ADD_FAILURE() << "no exception";
    } catch (const Unexpected_Match_Status_Exception& e) {
        EXPECT_EQ(e.message(), "Unexpected match status in MatchCardInfo.UndoneWord");
    }
}

TEST(MatchCards, ScoreAndHandicapWords) {
    Printed_Published_Match_Info match;
    match.Slots = {Smith, Lee_And_Kim};
    match.Status = MatchStatus::Finished;
    match.Winner = WinnerNumber(1);
    // Typeset scores use the minus sign U+2212 for a lost game, and the web form allows a line
    // break after each comma with <wbr>. A defaulted match with no games reads def.
    match.Score = Score({"0", "-9", "5", "10"}, 5);
    EXPECT_EQ(match.Typeset_Score_Word(), QString::fromUtf8("0,\u22129,5,10"));
    EXPECT_EQ(match.Typeset_Score_Word_With_Web_Line_Breaks(),
              QString::fromUtf8("0,<wbr>\u22129,<wbr>5,<wbr>10"));
    match.DefaultStatus = DefaultState::Defaulted;
    match.Score.Clear();
    EXPECT_EQ(match.Typeset_Score_Word(), "def");
    EXPECT_EQ(match.Typeset_Score_Word_With_Web_Line_Breaks(), "def");

    // 1500 against the pair's mean of 1400: 9 points to the pair at 41 points.
    EXPECT_EQ(match.HandicapPoints(Event_Match_Format::Handicap_To_41_Points), 9);
    // The pair at 1400 is the lower rated, so slot 2, and after the swap it is slot 1. Equal
    // ratings give slot 2 and no handicap points.
    EXPECT_EQ(match.LowerRated(), 2);
    EXPECT_EQ(match.Short_Handicap_Word(Event_Match_Format::Handicap_To_41_Points), "h=9");
    EXPECT_EQ(match.Long_Handicap_Word(Event_Match_Format::Handicap_To_41_Points), "handicap: 9");
    std::swap(match.Slots[0], match.Slots[1]);
    EXPECT_EQ(match.LowerRated(), 1);
    match.Slots[1] = match.Slots[0];
    EXPECT_EQ(match.LowerRated(), 2); // neither is strictly lower
    EXPECT_EQ(match.HandicapPoints(Event_Match_Format::Handicap_To_31_Points), 0);
    // A format that is not a handicap format has no handicap points and throws.
    try {
        match.HandicapPoints(Event_Match_Format::Best_Of_5);
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Event_Match_Format_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown event match format in MatchInfo.HandicapPoints");
    }
}

TEST(MatchCards, AdvancerOfABracketMatch) {
    // The name holds every character that HTML escapes, to check that only the published name
    // escapes them.
    const SlotSquad quoted = Squad(7, Member(12, "O'Brien, <Pat> \"Red\" & Co", 1500, "ABC"));
    struct Case {
        MatchStatus status;
        int winner;
        bool loserAdvanced;
        int advancer;
        QString printed, published;
    };
    const QString pair = "Lee, A., & Kim, B.";
    const QString pairPublished = "Lee, Ann, &amp; Kim, Bo";
    // The advancer is 0 while the match is playing and -1 once it is finished without a winner,
    // and both name bye. Otherwise it is the winner's squad, or the loser's when LoserAdvanced is
    // set. Printed names take the short form, so the pair is shortened and the single player is
    // not.
    const std::vector<Case> cases{
        {MatchStatus::Playing, 0, false, 0, "bye", "bye"},
        {MatchStatus::Finished, 0, false, -1, "bye", "bye"},
        {MatchStatus::Finished, 1, false, 7, "O'Brien, <Pat> \"Red\" & Co",
         "O&apos;Brien, &lt;Pat&gt; &quot;Red&quot; &amp; Co"},
        {MatchStatus::Finished, 1, true, 9, pair, pairPublished},
        {MatchStatus::Finished, 2, false, 9, pair, pairPublished},
        {MatchStatus::Finished, 2, true, 7, "O'Brien, <Pat> \"Red\" & Co",
         "O&apos;Brien, &lt;Pat&gt; &quot;Red&quot; &amp; Co"},
    };
    for (const Case& c : cases) {
        Printed_Published_Elim_Match_Info match;
        match.Slots = {quoted, Lee_And_Kim};
        match.Status = c.status;
        match.Winner = WinnerNumber(c.winner);
        match.LoserAdvanced = c.loserAdvanced;
        SCOPED_TRACE(testing::Message()
                     << "winner " << c.winner << (c.loserAdvanced ? ", loser advanced" : ""));
        EXPECT_EQ(match.Advancer(), c.advancer);
        EXPECT_EQ(match.Printed_Advancer_Name(), c.printed);
        EXPECT_EQ(match.Published_Advancer_Name(), c.published);
    }
}

TEST(MatchCards, PlayedAndBothPlayers) {
    struct Case {
        const char* what;
        MatchStatus status;
        DefaultState defaultState;
        int content2;
        bool both, played;
    };
    // Both_Are_Players is false once slot 2 holds a bye or is empty. Played also needs the match
    // finished, and not by default.
    const std::vector<Case> cases{
        {"finished over the table", MatchStatus::Finished, DefaultState::NoDefault, 9, true, true},
        {"finished by default", MatchStatus::Finished, DefaultState::Defaulted, 9, true, false},
        {"playing", MatchStatus::Playing, DefaultState::NoDefault, 9, true, false},
        {"against a bye", MatchStatus::Finished, DefaultState::NoDefault, Bye_Slot, false, false},
        {"against an empty slot", MatchStatus::Ready, DefaultState::NoDefault, Empty_Slot, false, false},
    };
    for (const Case& c : cases) {
        MatchInfo match;
        match.Slots = {Smith, Lee_And_Kim};
        match.Slots[1].SquadID = ExtSquadNumber(c.content2);
        match.Status = c.status;
        match.DefaultStatus = c.defaultState;
        EXPECT_EQ(match.Both_Are_Players(), c.both) << c.what;
        EXPECT_EQ(match.Played(), c.played) << c.what;
    }
}

TEST(MatchCards, AssignCopiesTheSheetFieldsAndOnlyFromAMatchTheSlots) {
    // Assigning from a BaseMatchInfo copies its fields and leaves the slots alone. Assigning from
    // a MatchInfo copies the slots too, which makes the two equal.
    BaseMatchInfo base;
    base.Status = MatchStatus::Finished;
    base.Winner = WinnerNumber(2);
    base.TimePrinted = 45000.5;
    base.Score = Score({"3", "4"}, 3);
    MatchInfo match;
    match.Slots = {Smith, Lee_And_Kim};
    match.Assign(base);
    EXPECT_EQ(static_cast<const BaseMatchInfo&>(match), base);
    EXPECT_EQ(match.Slot(SlotNumber(2)), Lee_And_Kim);

    MatchInfo other;
    other.Assign(match);
    EXPECT_EQ(other, match);
}

TEST(MatchCards, CardToPrintAndRetractingADefaultCard) {
    // Slot 1 is a single player: member 2 (no player) never counts.
    MatchInfo match;
    // A member's status counts only when it is a player. So Gone_For_Good on Smith's empty member
    // 2 still gives a match card, while the pair's member at lunch calls for a default card.
    match.Slots = {Smith, Lee_And_Kim};
    match.Slots[0].Players[1].Status = PS::Gone_For_Good;
    EXPECT_EQ(match.Determine_Card_To_Print(), Match_Card_Type::MatchCard);
    match.Slots[1].Players[1].Status = PS::AtLunch;
    EXPECT_EQ(match.Determine_Card_To_Print(), Match_Card_Type::DefaultCard);

    // These recorded statuses are what later changes are judged against. The empty member is
    // recorded as NeverHere whatever its status.
    match.Set_Player_Default_Statuses();
    EXPECT_EQ(match.Player_Default_Status[1][1], PS::AtLunch);
    EXPECT_EQ(match.Player_Default_Status[0][1], PS::NeverHere); // no player there

    struct Case {
        const char* what;
        DefaultState state;
        std::optional<PS> arrives; // the new status of the pair's second member
        bool retract;
    };
    // A printed default card must be retracted once a real member's status differs from the
    // recorded one, whether that member came back or left. Need_To_Retract always asks for
    // retracting. No default card, or a default already given, never does.
    const std::vector<Case> cases{
        {"no default card", DefaultState::NoDefault, PS::HereNow, false},
        {"printed, nobody changed", DefaultState::Default_Card_Printed, {}, false},
        {"printed, the absent member came back", DefaultState::Default_Card_Printed, PS::HereNow, true},
        {"printed, the absent member left for the day", DefaultState::Default_Card_Printed,
         PS::Gone_For_The_Day, true},
        {"marked for retracting", DefaultState::Need_To_Retract, {}, true},
        {"already defaulted", DefaultState::Defaulted, PS::HereNow, false},
    };
    for (const Case& c : cases) {
        MatchInfo called = match;
        called.DefaultStatus = c.state;
        if (c.arrives)
            called.Slots[1].Players[1].Status = *c.arrives;
        EXPECT_EQ(called.Need_To_Retract_Default_Card(), c.retract) << c.what;
    }

    // The missing member of slot 1 holds a status other than the one recorded
    // for it; it is no player, so no card is retracted for it.
    MatchInfo printed = match;
    printed.DefaultStatus = DefaultState::Default_Card_Printed;
    EXPECT_FALSE(printed.Need_To_Retract_Default_Card());
}

TEST(MatchCards, BusyPlayers) {
    // Marking puts each real member's ID in the set: 12, 21 and 40 make three, and the empty
    // member adds nothing. Kim's 40 then blocks the second match, while the third, with other IDs,
    // stays free.
    MatchInfo first;
    first.Slots = {Smith, Lee_And_Kim};
    MatchInfo second; // Kim plays again, against a bye
    second.Slots = {Squad(11, Member(40, "Kim, Bo")), From_Sheet(Bye_Slot)};
    MatchInfo third;
    third.Slots = {Squad(12, Member(999, "Last, One")), Squad(13, Member(1, "First, One"))};

    Busy_Player_Set busy;
    EXPECT_TRUE(first.Players_Are_Not_Playing(busy));
    first.Mark_Players_In_Playing_Array(busy);
    EXPECT_EQ(busy.count(), 3u);
    EXPECT_FALSE(busy.test(0)); // the missing member is nobody
    EXPECT_FALSE(second.Players_Are_Not_Playing(busy));
    EXPECT_TRUE(third.Players_Are_Not_Playing(busy));
    third.Mark_Players_In_Playing_Array(busy);
    EXPECT_TRUE(busy.test(999) && busy.test(1));

    // A player with a match out is not free whatever the set says.
    MatchInfo playing = third;
    playing.Slots[1].Players[0].MatchesPlaying = Match_Count_Number(1);
    EXPECT_FALSE(playing.Players_Are_Not_Playing(Busy_Player_Set()));
    // A missing member's count is not looked at.
    MatchInfo single = third;
    single.Slots[0].Players[1].MatchesPlaying = Match_Count_Number(2);
    EXPECT_TRUE(single.Players_Are_Not_Playing(Busy_Player_Set()));
}

TEST(MatchCards, OverdueSquads) {
    // The event starts at 9:45 with a 15-minute default delay, so defaulting
    // starts at 10:00; the lunch delay is 45 minutes.
    const QDateTime defaultingStart = At(10, 0);
    constexpr std::chrono::seconds lunch = 45min;
    struct Case {
        const char* what;
        PS status;
        QDateTime stamp, now;
        bool overdue;
    };
    const std::vector<Case> cases{
        {"here", PS::HereNow, At(8, 0), At(23, 0), false},
        {"never here, before defaulting", PS::NeverHere, At(8, 0), At(9, 59), false},
        {"never here, defaulting started", PS::NeverHere, At(8, 0), At(10, 0), true},
        {"not here today, defaulting started", PS::Not_Here_Today, At(8, 0), At(10, 0), true},
        {"at lunch, within the delay", PS::AtLunch, At(10, 30), At(11, 14), false},
        {"at lunch, delay over", PS::AtLunch, At(10, 30), At(11, 15), true},
        {"at lunch since early, before defaulting", PS::AtLunch, At(8, 0), At(9, 59), false},
        {"at lunch since early, defaulting started", PS::AtLunch, At(8, 0), At(10, 0), true},
        {"at lunch, time unknown", PS::AtLunch, QDateTime(), At(10, 0), true},
        {"at lunch, time unknown, before defaulting", PS::AtLunch, QDateTime(), At(9, 0), false},
        {"gone for the day, before defaulting", PS::Gone_For_The_Day, At(8, 0), At(8, 0), true},
        {"gone for good", PS::Gone_For_Good, At(8, 0), At(8, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pair's second member decides; the first is here.
        SlotSquad pair = Lee_And_Kim;
        pair.Player(MemberNumber(2)).Status = c.status;
        pair.Player(MemberNumber(2)).TimeStamp = c.stamp;
        EXPECT_EQ(Squad_Is_Overdue(pair, c.now, defaultingStart, lunch), c.overdue);
        // A missing member is never overdue, whatever its fields hold.
        SlotSquad single = Smith;
        // The copied member keeps its status and stamp but loses its ID, so it is judged as a
        // missing member.
        single.Players[1] = pair.Player(MemberNumber(2));
        single.Players[1].ID = Ext_Player_Tournament_ID_Number();
        EXPECT_FALSE(Squad_Is_Overdue(single, c.now, defaultingStart, lunch));
    }
    // An event without a start has not begun defaulting.
    SlotSquad absent = Smith;
    absent.Player(MemberNumber(1)).Status = PS::NeverHere;
    EXPECT_FALSE(Squad_Is_Overdue(absent, At(23, 0), QDateTime(), lunch));

    // A card is overdue when either squad is, and its default card is due.
    MatchCardInfo card = Card();
    // Only the pair's second member is away, so a default card is due. At 11:14 no squad is
    // overdue yet; at 11:15 only slot 2 is, and that makes the card overdue.
    card.Slot(SlotNumber(2)).Player(MemberNumber(2)).Status = PS::AtLunch;
    card.Slot(SlotNumber(2)).Player(MemberNumber(2)).TimeStamp = At(10, 30);
    EXPECT_EQ(card.Determine_Card_To_Print(), Match_Card_Type::DefaultCard);
    card.Set_Overdue_Squads(At(11, 14), defaultingStart, lunch);
    EXPECT_FALSE(card.Overdue());
    card.Set_Overdue_Squads(At(11, 15), defaultingStart, lunch);
    EXPECT_FALSE(card.Slot(SlotNumber(1)).Overdue);
    EXPECT_TRUE(card.Slot(SlotNumber(2)).Overdue);
    EXPECT_TRUE(card.Overdue());
}

TEST(MatchCards, CardSequenceCountsCopiesAndPages) {
    Match_Card_Sequence cards;
    MatchCardInfo match = Card();
    match.PlaySequence = Ext_Order_Of_Play_Number(5);
    bool newPage = true;

    // The first card added while newPage is set starts the new page and clears the flag, and Add
    // without a flag stays on the current page. Add_Match_Card gives its copy play sequence 7,
    // while Add keeps the match's own 5. The discard and default cards carry 0.
    cards.Add_Discard_Card(match, newPage);
    cards.Add_Match_Card(Ext_Order_Of_Play_Number(7), match, newPage);
    MatchCardInfo defaultCard = Card();
    defaultCard.Card_To_Print = Match_Card_Type::DefaultCard;
    cards.Add(defaultCard);
    newPage = true;
    cards.Add(match, newPage);
    // Add_Queued_Match counts a queued match without adding a card.
    cards.Add_Queued_Match();
    EXPECT_FALSE(newPage);

    // The copies are the sequence's own.
    match.Slots[0].Players[0].PName = "Changed, Name";

    struct Expected {
        Match_Card_Type type;
        int playSequence;
        bool newPage;
    };
    const std::vector<Expected> expected{
        {Match_Card_Type::DiscardCard, 0, true},
        {Match_Card_Type::MatchCard, 7, false},
        {Match_Card_Type::DefaultCard, 0, false},
        {Match_Card_Type::MatchCard, 5, true},
    };
    ASSERT_EQ(cards.Count(), int(expected.size()));
    for (int i = 0; i < cards.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards.Item(i).Card_To_Print, expected[i].type);
        EXPECT_EQ(cards.Item(i).PlaySequence, expected[i].playSequence);
        EXPECT_EQ(cards.Item(i).NewPage, expected[i].newPage);
        EXPECT_EQ(cards.Item(i).Slot(SlotNumber(1)).TeamName(), "Smith, John");
    }
    EXPECT_EQ(cards.MatchCards(), 2);
    EXPECT_EQ(cards.DefaultCards(), 1);
    EXPECT_EQ(cards.DiscardCards(), 1);
    EXPECT_EQ(cards.MatchesQueued(), 1);

    // A card type outside the enumeration adds nothing and keeps the page flag.
    MatchCardInfo unknown = Card();
    // The throw comes before any card, counter or page flag changes, as the checks that follow
    // show.
    unknown.Card_To_Print = static_cast<Match_Card_Type>(3);
    newPage = true;
    try {
        cards.Add(unknown, newPage);
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Match_Card_Type_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown card type in Match_Card_Sequence.AddCard");
    }
    EXPECT_TRUE(newPage);
    EXPECT_EQ(cards.Count(), 4);
    EXPECT_EQ(cards.MatchCards() + cards.DefaultCards() + cards.DiscardCards(), 4);

    // Clear empties the cards and resets every counter, queued matches included.
    cards.Clear();
    EXPECT_EQ(cards.Count(), 0);
    EXPECT_EQ(cards.MatchCards(), 0);
    EXPECT_EQ(cards.DefaultCards(), 0);
    EXPECT_EQ(cards.DiscardCards(), 0);
    EXPECT_EQ(cards.MatchesQueued(), 0);
}
