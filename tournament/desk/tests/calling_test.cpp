#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/desk/Calling.h"
#include "tournament/desk/CardRecording.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "testing/RecordingJobRunner.h"

#include <gtest/gtest.h>

// Lists of cards show as their words when a check fails.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace drawn_tournament;
using P = TVantrelPlayerTable;
using T = TTournamentTable;
using E = TVantrelEventTable;
using S = PlayerStatus;
using M = SearchMethodology;

namespace {

const QDate Day1(2026, 3, 14);
QDateTime At(int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(Day1, QTime(hour, minute, second, ms));
}

// "E3 G2 R1 C2", followed by the card's kind unless it is a match card.
QString Word(const MatchCardInfo& card) {
    return card.CoordWord() + (card.Card_To_Print == Match_Card_Type::MatchCard
                                   ? QString()
                                   : QLatin1Char(' ') + Card_Type_Word(card.Card_To_Print));
}

QStringList Words(const std::vector<MatchCardInfo>& cards) {
    QStringList words;
    for (const MatchCardInfo& card : cards)
        words << Word(card);
    return words;
}

// The tournament of DrawnTournament.h with managed calling on 99 tables, the
// groups event 3 starting at 11:00 (the others at 10:00), defaulting half an
// hour after an event's start and lunch allowed half an hour, searching by
// round. What is ready: event 1's match of players 2 and 3 (E1 R8 M2), event
// 2's final of the pairs 1 & 2 and 3 & 4 (E2 R9 M1), the three matches of
// each of event 3's groups 2 (players 4, 5, 6) and 3 (players 7, 8, 9), and
// in its final group the match of group 1's finishers, players 1 and 2 (E3
// G0 R1 C2).
class Calling : public ::testing::Test, protected FreshTournament {
protected:
    // The cards recorded by the printers below, in print order.
    std::vector<MatchCardInfo> printed;

    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Change_Event(Groups, [](Record& event) { E::SetStartTime(event, QTime(11, 0)); });
        Change_Settings([](TTournamentTable& t) {
            t.Set(T::Fields().Manage_Match_Calling, true);
            t.Set(T::Fields().Tables, TableNumber(99));
            t.Set(T::Fields().On_Deck, On_Deck_Number(0));
            t.Set(T::Fields().Double_Clipboards, false);
            t.Set(T::Fields().Search_Method, M::ByRound);
            t.Set(T::Fields().Play_Doubles_First, false);
            t.Set(T::Fields().Play_Finals_Last, false);
            t.Set(T::Fields().Event_Default, QTime(0, 30));
            t.Set(T::Fields().Lunch_Default, QTime(0, 30));
            t.Set(T::Fields().Result_Overdue, QTime(0, 30));
        });
    }

    void Change_Settings(const std::function<void(TTournamentTable&)>& change) {
        Transaction transaction(dm.MainDatabase);
        change(dm.Tournament);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    void Change_Event(int id, const std::function<void(Record&)>& change) {
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, id);
        change(event);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    void Set_Player(int id, S status, const QDateTime& stamp = At(8)) {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.Find_By_ID(id);
        player.Set(P::Fields().Status, status);
        player.Set(P::Fields().TimeStamp, stamp);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    // Pretends that many match cards of other matches are out.
    void Cards_Out(int count) {
        for (int m = 1; m <= count; ++m)
            dm.CardOut.AddCard(Match_Card_Type::MatchCard, Event_ID_Number(Singles),
                               MatchCoord(RoundNumber(2), MatchNumber(m)), At(9));
    }

    // Prints without paper: records the cards at `at` together once the
    // run is over, as the card printer does; aborts before card number
    // abortAt (from 0) when it is given.
    Print_Card_List Printer(const QDateTime& at, int abortAt = -1) {
        return [this, at, abortAt](Match_Card_Sequence& cards, CardLogStyle style) {
            std::vector<PrintedCard> run;
            for (int i = 0; i < cards.Count() && i != abortAt; ++i)
                run.push_back(Printed_Card(cards.Item(i), at));
            Transaction transaction(dm.MainDatabase);
            Record_Printed_Cards(dm, transaction, run);
            transaction.Commit();
            Printed_Cards_Committed(dm, log, run, style);
            for (const PrintedCard& card : run)
                printed.push_back(card.card);
            return abortAt >= 0 && abortAt < cards.Count();
        };
    }
    Call_Outcome Call_At(const QDateTime& now, int desired = 0) {
        return Call(desired, dm, log, Printer(now), now);
    }
    // The cards a managed search by the tournament's method finds now.
    QStringList Search(const QDateTime& now, int desired = 0) {
        Match_Search search(dm, desired, now);
        search.Search_By_Search_Method(dm.Tournament.SearchMethod());
        return Words(search.Cards().Cards());
    }
    // The printed cards of event 3's group 2.
    QStringList Group_2_Words() const { return Words(printed).filter(QStringLiteral("E3 G2 ")); }
    // The log's lines, each without the time stamp of `now` it begins with
    // (in either of its forms).
    QStringList Log_Texts(const QDateTime& now) {
        QStringList texts;
        for (QString line : view.Lines()) {
            for (bool playedNow : {true, false}) {
                const QString stamp = WithPeriod(Log_Time_Stamp(now, playedNow)) + QLatin1Char(' ');
                if (line.startsWith(stamp))
                    line = line.mid(stamp.size());
            }
            texts << line;
        }
        return texts;
    }
};

// Each method's walk over singles and doubles, groups and brackets, events
// starting at two times. Busy players decide much: player 4 of group 2's
// first match (4 v 5) cannot play its second (4 v 6), and the pairs' final
// shares players 2 and 3 with event 1's match, so whichever comes first wins.
TEST_F(Calling, EachMethodVisitsTheMatchesInItsOrder) {
    struct Case {
        M method;
        bool doublesFirst, finalsLast;
        QStringList expected;
    };
    // Groups, then final groups, then bracket rounds: the final group's match
    // keeps player 2 from event 1's match.
    const QStringList byRound{"E3 G2 R1 C2", "E3 G3 R1 C2", "E3 G0 R1 C2"};
    // The pairs' final first, taking player 4 before group 2 is walked.
    const QStringList pairsFirst{"E2 R9 M1 0", "E3 G3 R1 C2", "E3 G2 R2 C3"};
    // Event 1's match before the others: it starts earlier, or the pairs'
    // final waits for the other rounds.
    const QStringList singlesFirst{"E1 R8 M2 0", "E3 G2 R1 C2", "E3 G3 R1 C2"};
    const Case cases[] = {
        {M::ByRound, false, false, byRound},
        {M::ByRound, true, false, pairsFirst},
        {M::ByEvent, false, false, pairsFirst}, // doubles come first in the search order
        {M::ByEvent, false, true, singlesFirst},
        {M::ByEvent, true, true, singlesFirst}, // never doubles first by event
        // The second pass starts afresh and replaces the first one's cards...
        {M::By_Round_Then_Event, false, false, pairsFirst},
        // ...and plays doubles first as well.
        {M::By_Round_Then_Event, true, true, pairsFirst},
        {M::By_Time_Round, false, false, singlesFirst},
        {M::By_Time_Round, true, false, pairsFirst},
        {M::By_Time_Round_Then_Time_Event, false, false, pairsFirst},
        {M::By_Time_Round_Then_Time_Event, false, true, singlesFirst},
        {M::By_Time_Round_Then_Event, false, false, pairsFirst},
        {M::ByMatch, false, false, byRound},
        {M::ByMatch, true, false, pairsFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((Search_Methodology_Word(c.method) + (c.doublesFirst ? " doubles first" : "") +
                      (c.finalsLast ? " finals last" : ""))
                         .toStdString());
        Change_Settings([&](TTournamentTable& t) {
            t.Set(T::Fields().Search_Method, c.method);
            t.Set(T::Fields().Play_Doubles_First, c.doublesFirst);
            t.Set(T::Fields().Play_Finals_Last, c.finalsLast);
        });
        EXPECT_EQ(Search(At(12)), c.expected);
    }
}

// Before event 3 starts only the 10:00 events are searched; by time, a start
// that has not come ends the walk.
TEST_F(Calling, EventsAreSearchedOnlyOnceStarted) {
    for (M method : {M::ByRound, M::By_Time_Round, M::ByMatch, M::ByEvent}) {
        SCOPED_TRACE(Search_Methodology_Word(method).toStdString());
        Change_Settings([&](TTournamentTable& t) { t.Set(T::Fields().Search_Method, method); });
        const QStringList expected =
            method == M::ByEvent ? QStringList{"E2 R9 M1 0"} : QStringList{"E1 R8 M2 0"};
        EXPECT_EQ(Search(At(10, 59, 59)), expected);
        EXPECT_TRUE(Search(At(9, 59)).isEmpty());
    }
}

TEST_F(Calling, FinalsLastPutsEveryFinalAfterTheOtherRounds) {
    Change_Event(Groups, [](Record& event) { E::SetStartTime(event, QTime(10, 0)); });
    Change_Settings([](TTournamentTable& t) {
        t.Set(T::Fields().Search_Method, M::ByEvent);
        t.Set(T::Fields().Play_Finals_Last, true);
    });
    // Without finals last the pairs' final would come first and keep player 4
    // from group 2's first match.
    EXPECT_EQ(Search(At(12)), (QStringList{"E1 R8 M2 0", "E3 G2 R1 C2", "E3 G3 R1 C2"}));
}

TEST_F(Calling, TheTablesLimitTheCardsOut) {
    struct Case {
        int tables, onDeck;
        bool doubleClipboards;
        int out;
        QStringList expected;
        int queued;
    };
    const Case cases[] = {
        // 6 of 8 out: two cards, the third match queued (its players still
        // keep event 1's match back), and no second pass since 6 + 2 is not
        // below 8.
        {8, 0, false, 6, {"E3 G2 R1 C2", "E3 G3 R1 C2"}, 1},
        // 4 of 8: all three, and as 7 is below 8 the pass by event replaces them.
        {8, 0, false, 4, {"E2 R9 M1 0", "E3 G3 R1 C2", "E3 G2 R2 C3"}, 0},
        // An on-deck match: 9 may be out, and 6 + 3 is not at most 8.
        {8, 1, false, 6, {"E3 G2 R1 C2", "E3 G3 R1 C2", "E3 G0 R1 C2"}, 0},
        // Double clipboards: 16 may be out.
        {8, 0, true, 14, {"E3 G2 R1 C2", "E3 G3 R1 C2"}, 1},
        {8, 0, false, 14, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tables << " tables, " << c.onDeck << " on deck, "
                     << (c.doubleClipboards ? "double clipboards, " : "") << c.out << " out");
        Change_Settings([&](TTournamentTable& t) {
            t.Set(T::Fields().Search_Method, M::By_Round_Then_Event);
            t.Set(T::Fields().Tables, TableNumber(c.tables));
            t.Set(T::Fields().On_Deck, On_Deck_Number(c.onDeck));
            t.Set(T::Fields().Double_Clipboards, c.doubleClipboards);
        });
        dm.CardOut.Delete_All_Records();
        Cards_Out(c.out);
        Match_Search search(dm, 0, At(12));
        search.Search_By_Search_Method(M::By_Round_Then_Event);
        EXPECT_EQ(Words(search.Cards().Cards()), c.expected);
        EXPECT_EQ(search.Cards().MatchesQueued(), c.queued);
    }
}

// A side is overdue once the event's defaulting has started (11:30 for event
// 3), a player at lunch once lunch has lasted half an hour as well, and a
// player gone at once. Player 5 plays group 2's matches 1 (v 4) and 3 (v 6).
TEST_F(Calling, AnAbsentPlayersMatchGetsADefaultCardOnceOverdue) {
    struct Case {
        S status;
        QDateTime now;
        QStringList expected;
    };
    const QStringList nothing{"E3 G2 R1 C3"};
    const QStringList defaults{"E3 G2 R1 C2 Default Card", "E3 G2 R1 C3", "E3 G2 R2 C3 Default Card"};
    const Case cases[] = {
        {S::NeverHere, At(11, 29, 59, 999), nothing},
        {S::NeverHere, At(11, 30), defaults},
        {S::Not_Here_Today, At(11, 30), defaults},
        // At lunch since 11:10: overdue from 11:40.
        {S::AtLunch, At(11, 39, 59), nothing},
        {S::AtLunch, At(11, 40), defaults},
        {S::Gone_For_The_Day, At(11, 0), defaults},
        {S::Gone_For_Good, At(11, 0), defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (Player_Status_Word(c.status) + QStringLiteral(" at ") + c.now.toString()).toStdString());
        Set_Player(5, c.status, At(11, 10));
        Match_Search search(dm, 0, c.now);
        search.Search_By_Search_Method(M::ByRound);
        EXPECT_EQ(Words(search.Cards().Cards()).filter(QStringLiteral("E3 G2 ")), c.expected);
    }
}

// Players 4 and 5 absent: default cards for all of group 2. Once they check
// in, every one of those cards is discarded, and in the same call the first
// match gets its match card; the others wait for players 4 and 5.
TEST_F(Calling, ACheckedInPlayerBringsADiscardCardAndAMatchCard) {
    Set_Player(4, S::NeverHere);
    Set_Player(5, S::NeverHere);
    Call_At(At(12));
    EXPECT_EQ(Group_2_Words(), (QStringList{"E3 G2 R1 C2 Default Card", "E3 G2 R1 C3 Default Card",
                                            "E3 G2 R2 C3 Default Card"}));
    // Nothing changes while they stay away.
    printed.clear();
    Call_At(At(12, 5));
    EXPECT_TRUE(Group_2_Words().isEmpty());

    Set_Player(4, S::HereNow, At(12, 8));
    Set_Player(5, S::HereNow, At(12, 8));
    printed.clear();
    const Call_Outcome outcome = Call_At(At(12, 10));
    EXPECT_EQ(Group_2_Words(), (QStringList{"E3 G2 R1 C2 Discard Card", "E3 G2 R1 C2",
                                            "E3 G2 R1 C3 Discard Card", "E3 G2 R2 C3 Discard Card"}));
    EXPECT_EQ(outcome.discardCards, 4); // and the pairs' final, which player 4 plays as well
    EXPECT_EQ(Read_Event_Sheet(Event_Record(dm, Groups))
                  ->Match(MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)))
                  .Status,
              MatchStatus::Playing);
    EXPECT_EQ(dm.CardOut.Default_Cards_For_Event(Event_ID_Number(Groups)), 0);
}

// "Call Some" counts match cards only, whatever the tables allow.
TEST_F(Calling, CallSomeCapsTheMatchCardsAlone) {
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Tables, TableNumber(1)); });
    Set_Player(6, S::NeverHere);
    const Call_Outcome outcome = Call_At(At(12), 2);
    EXPECT_EQ(Words(printed), (QStringList{"E3 G2 R1 C2", "E3 G3 R1 C2", "E3 G2 R1 C3 Default Card",
                                           "E3 G2 R2 C3 Default Card"}));
    EXPECT_EQ(outcome.queued, 1); // the final group's match
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);
    const QStringList texts = Log_Texts(At(12));
    EXPECT_EQ(texts.first(), QStringLiteral("Calling up to 2 matches..."));
    EXPECT_EQ(texts.mid(1, 4),
              (QStringList{"E3 G2 R1 C2. Diaz, Eve vs. Player, 5.", "E3 G3 R1 C2. Player, 7 vs. Player, 8.",
                           "E3 G2 R1 C3. Default Card. Diaz, Eve vs. Player, 6.",
                           "E3 G2 R2 C3. Default Card. Player, 5 vs. Player, 6."}))
        << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texts.mid(5),
              (QStringList{"Match cards printed: 2. Default cards printed: 2. Matches in queue: 1.", ""}));

    printed.clear();
    view.Clear();
    Call_At(At(12, 1), 1);
    EXPECT_EQ(Log_Texts(At(12, 1)).first(), QStringLiteral("Calling up to 1 match..."));
    EXPECT_EQ(Words(printed), QStringList{"E3 G0 R1 C2"});
}

TEST_F(Calling, AnAbortedPrintRecordsOnlyThePrintedCards) {
    const Call_Outcome outcome = Call(0, dm, log, Printer(At(12), 1), At(12));
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(Words(printed), QStringList{"E3 G2 R1 C2"});
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    const QStringList texts = Log_Texts(At(12));
    EXPECT_EQ(texts, (QStringList{"Calling...", "E3 G2 R1 C2. Diaz, Eve vs. Player, 5.",
                                  "Aborted, so remaining cards not printed.", ""}));
    // The next call finds the rest.
    printed.clear();
    Call_At(At(12, 1));
    EXPECT_EQ(Words(printed), (QStringList{"E3 G3 R1 C2", "E3 G0 R1 C2"}));
}

TEST_F(Calling, AnUnknownMethodIsRefused) {
    Match_Search search(dm, 0, At(12));
    EXPECT_THROW(search.Search_By_Search_Method(static_cast<M>(7)), Unknown_Search_Methodology_Exception);
}

// Unmanaged: every ready match at once, whoever is here, each group in its
// own order of play on a new page, and a default card out discarded before
// its match gets its card.
TEST_F(Calling, UnmanagedCallingCardsEveryReadyMatch) {
    Set_Player(3, S::NeverHere);
    MatchCardInfo card = Get_Match_Card_Info(MatchCoord(RoundNumber(8), MatchNumber(2)),
                                             Event_Record(dm, Singles), dm.Tables(), At(12));
    ASSERT_EQ(card.Card_To_Print, Match_Card_Type::DefaultCard);
    Record_Printed_Card(dm, log, card, At(12), CardLogStyle::Terse);
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, false); });

    Match_Search search(dm, 0, At(12));
    search.Unmanaged_Search();
    QStringList cards;
    for (const MatchCardInfo& c : search.Cards().Cards())
        cards << Word(c) + QStringLiteral(" #%1").arg(int(c.PlaySequence)) +
                     (c.NewPage ? QStringLiteral(" new page") : QString());
    EXPECT_EQ(cards, (QStringList{"E1 R8 M2 0 Discard Card #0 new page", "E1 R8 M2 0 #0",
                                  "E2 R9 M1 0 #0 new page", "E3 G2 R1 C2 #1 new page", "E3 G2 R1 C3 #2",
                                  "E3 G2 R2 C3 #3", "E3 G3 R1 C2 #1 new page", "E3 G3 R1 C3 #2",
                                  "E3 G3 R2 C3 #3", "E3 G0 R1 C2 #13 new page"}));
    EXPECT_EQ(search.Cards().MatchesQueued(), 0);
}

// Offering, checking and calling chosen stages. Event 3's normal search
// covers its final stage only, so with managed calling its groups are offered.
TEST_F(Calling, CallingStages) {
    Change_Event(Groups,
                 [](Record& event) { E::SetSearchStages(event, EventStages{EventStage::FinalStage}); });
    const std::vector<Stage_Offer> managed = Call_Stages_Offer(dm.Event, true);
    ASSERT_EQ(managed.size(), 1u);
    EXPECT_EQ(int(managed[0].event), Groups);
    EXPECT_EQ(managed[0].stages, EventStages{EventStage::PreliminaryStage});
    ASSERT_EQ(managed[0].children.size(), 1u);
    EXPECT_EQ(managed[0].children[0].second, QStringLiteral("Initial RRs"));
    const std::vector<Stage_Offer> unmanaged = Call_Stages_Offer(dm.Event, false);
    ASSERT_EQ(unmanaged.size(), 3u);
    EXPECT_TRUE(unmanaged[0].children.empty()); // a one-stage event

    struct Case {
        bool managed;
        int event;
        EventStages stages;
        QString message;
    };
    const EventStages first{EventStage::PreliminaryStage}, second{EventStage::FinalStage},
        both = EventStages::All();
    const Case cases[] = {
        {true, 0, first, "Please set the ID of the event"},
        {true, 3, {}, "Please set the event stages"},
        {true, 1, second, "Event 1, Open Singles, has only one stage"},
        {false, 1, first, "Event 1, Open Singles, has only one stage"},
        {true, 3, second, "You cannot select stages that are included in the normal search"},
        {true, 1, both, "You cannot select stages that are included in the normal search"},
        {false, 1, both, ""},
        {true, 3, first, ""},
        {true, 3, both, ""},
        {true, 42, both, "There is no event with that ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", stages " << c.stages.mask()
                                        << (c.managed ? ", managed" : ""));
        Call_Stages_Choice choice;
        choice.typedEvent = c.event;
        choice.typedStages = c.stages;
        Draw_Sheet_Stages_Sequence chosen;
        EXPECT_EQ(Check_Call_Stages_Choice(dm.Event, managed, choice, c.managed, chosen), c.message);
        ASSERT_EQ(chosen.Count(), c.message.isEmpty() ? 1 : 0);
        if (c.message.isEmpty()) {
            EXPECT_EQ(chosen.ItemValue(0).Stages, c.stages);
        }
        EXPECT_EQ(Call_Stages_Ok_Enabled(choice), c.event != 0 && !c.stages.empty());
    }
    EXPECT_EQ(Call_Stages_Event_Message(dm.Event, 1, true),
              QStringLiteral("All stages in event 1, Open Singles, are included in the normal search"));
    EXPECT_EQ(Call_Stages_Event_Message(dm.Event, 3, true), QString());
    EXPECT_EQ(Call_Stages_Event_Message(dm.Event, 1, false), QString());

    // "All" takes what is offered; ticks are taken as they are.
    Call_Stages_Choice all;
    all.all = true;
    Draw_Sheet_Stages_Sequence chosen;
    EXPECT_TRUE(Call_Stages_Ok_Enabled(all));
    EXPECT_EQ(Check_Call_Stages_Choice(dm.Event, managed, all, true, chosen), QString());
    ASSERT_EQ(chosen.Count(), 1);
    EXPECT_EQ(chosen.ItemValue(0).Stages, first);

    // Called with managed calling: no overdue test, no busy players, no
    // queue; a match with an absent player gets a default card at once.
    Set_Player(5, S::NeverHere);
    const Call_Outcome outcome = CallStages(dm, log, Printer(At(11, 5)), chosen, At(11, 5));
    QStringList cards;
    for (const MatchCardInfo& c : printed)
        cards << Word(c) + (c.NewPage ? QStringLiteral(" new page") : QString());
    EXPECT_EQ(cards,
              (QStringList{"E3 G2 R1 C2 Default Card new page", "E3 G2 R1 C3", "E3 G2 R2 C3 Default Card",
                           "E3 G3 R1 C2 new page", "E3 G3 R1 C3", "E3 G3 R2 C3"}));
    EXPECT_EQ(outcome.matchCards, 4);
    const QStringList texts = Log_Texts(At(11, 5));
    EXPECT_EQ(texts.first(), QStringLiteral("Calling stages..."));
    EXPECT_EQ(texts.mid(texts.size() - 2),
              (QStringList{"Match cards printed: 4. Default cards printed: 2.", ""}));
}

TEST_F(Calling, CallingOneMatch) {
    const MatchCoordinate ready = MatchCoord(RoundNumber(8), MatchNumber(2));
    struct Case {
        MatchCoordinate coord;
        QString message;
    };
    const Case refused[] = {
        {MatchCoord(RoundNumber(9), MatchNumber(1)), "Match is not ready"},
        {MatchCoord(RoundNumber(7), MatchNumber(1)), "No such match"},
    };
    for (const Case& c : refused) {
        const Call_One_View view = Call_One_View_Of(dm, Event_ID_Number(Singles), c.coord, At(12));
        EXPECT_EQ(view.message, c.message);
        EXPECT_FALSE(view.okEnabled);
        EXPECT_EQ(Call_One(dm, Printer(At(12)), Event_ID_Number(Singles), c.coord, At(12)), c.message);
    }
    EXPECT_EQ(Call_One_View_Of(dm, Event_ID_Number(Groups),
                               MatchCoord(GroupNumber(1), Group_Slot_Number(1), Group_Slot_Number(2)), At(12))
                  .message,
              QStringLiteral("Match is finished"));

    // Player 3 away: a default card, even before the event's defaulting starts.
    Set_Player(3, S::NeverHere);
    Call_One_View view = Call_One_View_Of(dm, Event_ID_Number(Singles), ready, At(10, 5));
    EXPECT_EQ(view.cardLabel, QStringLiteral("Default Card"));
    EXPECT_TRUE(view.okEnabled);
    ASSERT_TRUE(view.card);
    EXPECT_EQ(view.card->Slot(SlotNumber(2)).Player(MemberNumber(1)).Status, S::NeverHere);
    EXPECT_EQ(Call_One(dm, Printer(At(10, 5)), Event_ID_Number(Singles), ready, At(10, 5)), QString());
    EXPECT_EQ(Words(printed), QStringList{"E1 R8 M2 0 Default Card"});

    view = Call_One_View_Of(dm, Event_ID_Number(Singles), ready, At(10, 6));
    EXPECT_EQ(view.message, QStringLiteral("Default card already printed"));
    EXPECT_FALSE(view.okEnabled);
    // Unmanaged, the card is a match card whoever is missing.
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, false); });
    view = Call_One_View_Of(dm, Event_ID_Number(Singles), ready, At(10, 6));
    EXPECT_EQ(view.cardLabel, QString());
    EXPECT_TRUE(view.okEnabled);
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, true); });

    // Player 3 arrives: the default card is discarded and the match called.
    Set_Player(3, S::HereNow, At(10, 7));
    view = Call_One_View_Of(dm, Event_ID_Number(Singles), ready, At(10, 8));
    EXPECT_EQ(view.cardLabel, QString());
    EXPECT_TRUE(view.okEnabled);
    printed.clear();
    EXPECT_EQ(Call_One(dm, Printer(At(10, 8)), Event_ID_Number(Singles), ready, At(10, 8)), QString());
    EXPECT_EQ(Words(printed), (QStringList{"E1 R8 M2 0 Discard Card", "E1 R8 M2 0"}));
    const QStringList texts = Log_Texts(At(10, 8));
    EXPECT_EQ(texts.mid(texts.size() - 2),
              (QStringList{"Printed E1 R8 M2 0. Kim, Bo vs. Ng, Cy. Discard Card.",
                           "Called E1 R8 M2 0. Kim, Bo vs. Ng, Cy."}));
    EXPECT_EQ(Call_One_View_Of(dm, Event_ID_Number(Singles), ready, At(10, 9)).message,
              QStringLiteral("Match is playing"));
}

// A fresh tournament from 14 March 2026 with players 1 and 2, events added
// by the tests.
class Drawing_Then_Calling : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(Day1);
        dm.Tournament.Set(T::Fields().Manage_Match_Calling, true);
        dm.Tournament.Post(transaction);
        for (int id = 1; id <= 2; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(P::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(P::Fields().Name, QString::fromUtf8(Names[id - 1]));
            player.Set(P::Fields().Status, PlayerStatus::HereNow);
            dm.Player.Post(transaction, player);
        }
        transaction.Commit();
    }
    // An elimination event of players 1 and 2, to be drawn as draw says.
    std::vector<SquadNumber> Add_Event(int id, DrawStatus draw) {
        Transaction transaction(dm.MainDatabase);
        drawn_tournament::Add_Event(dm, transaction, id, EventFormat::PureSE, false, QStringLiteral("Open"));
        const std::vector<SquadNumber> squads{Enter(dm, transaction, id, 1), Enter(dm, transaction, id, 2)};
        Record event = Event_Record(dm, id);
        E::SetDraw(event, draw);
        dm.Event.Post(transaction, event);
        transaction.Commit();
        return squads;
    }
    // The event drawn with its one match already won.
    void Add_Finished_Event(int id) {
        const std::vector<SquadNumber> squads = Add_Event(id, DrawStatus::DoDraw);
        Transaction transaction(dm.MainDatabase);
        std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
        SheetSetUp setUp;
        setUp.Entries = 2;
        sheet->SetUp(setUp);
        for (int slot = 1; slot <= 2; ++slot)
            sheet->SetSquad(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(slot)),
                            ExtSquadNumber(int(squads[std::size_t(slot - 1)])));
        static_cast<BaseMatchInfo&>(sheet->Match(MatchCoord(RoundNumber(9), MatchNumber(1)))) =
            Three_Game_Win();
        Attach(dm, transaction, id, std::move(sheet));
        transaction.Commit();
        ASSERT_TRUE(E::Finished(Event_Record(dm, id)));
    }
    Autodraw_Call_Outcome Call_Now() {
        const Print_Card_List print = [this](Match_Card_Sequence& cards, CardLogStyle) {
            printedCards += cards.Count();
            return false;
        };
        return Autodraw_And_Call(0, dm, log, runner, print, At(12));
    }
    QString Last_Line() const { return view.Lines().isEmpty() ? QString() : view.Lines().last(); }

    RecordingJobRunner runner;
    int printedCards = 0;
};

TEST_F(Drawing_Then_Calling, SaysWhyNothingWasCalled) {
    const QString stamp = WithPeriod(Log_Time_Stamp(At(12), dm.Tournament.IsNow(At(12)))) + QLatin1Char(' ');
    Autodraw_Call_Outcome outcome = Call_Now();
    EXPECT_EQ(Last_Line(), stamp + QStringLiteral("No drawn events."));
    Add_Finished_Event(1);
    outcome = Call_Now();
    EXPECT_EQ(Last_Line(), stamp + QStringLiteral("All events are finished."));
    Add_Event(2, DrawStatus::DoDraw);
    outcome = Call_Now();
    EXPECT_EQ(Last_Line(), stamp + QStringLiteral("All drawn events are finished."));
    EXPECT_FALSE(outcome.call);
    EXPECT_FALSE(outcome.eventsModified);
    EXPECT_EQ(printedCards, 0);
    EXPECT_TRUE(runner.captions.isEmpty());
}

// An event due for automatic drawing is drawn first, and then called.
TEST_F(Drawing_Then_Calling, AnEventDueIsDrawnAndCalled) {
    Add_Event(1, DrawStatus::Autodraw);
    const Autodraw_Call_Outcome outcome = Call_Now();
    EXPECT_TRUE(outcome.eventsModified);
    EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Drawing Event")});
    EXPECT_EQ(E::Draw(Event_Record(dm, 1)), DrawStatus::Drawn);
    ASSERT_TRUE(outcome.call);
    EXPECT_EQ(outcome.call->matchCards, 1);
    EXPECT_EQ(printedCards, 1);
}

} // namespace
