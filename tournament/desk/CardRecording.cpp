/*
 * Turns printed cards into stored state in two steps. Record_Printed_Cards writes the players'
 * match counts and each event's match status inside a transaction. Printed_Cards_Committed, meant
 * for after that transaction commits, updates the card-out table and writes the log.
 * Record_Printed_Card chains both steps for a single card, with a transaction of its own.
 */
#include "tournament/desk/CardRecording.h"

#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/matches/Matches.h"

PrintedCard Printed_Card(const MatchCardInfo& card, const QDateTime& timePrinted) {
    PrintedCard printed{card, timePrinted};
    // The statuses are set on the copy at the moment of printing, so the card keeps what its
    // players were then.
    printed.card.Set_Player_Default_Statuses();
    return printed;
}

void Record_Printed_Cards(TDM& dm, Transaction& transaction, const std::vector<PrintedCard>& cards) {
    for (const PrintedCard& printed : cards) {
        const MatchCardInfo& card = printed.card;
        const Match_Card_Type type = card.Card_To_Print;
        // Only match cards add to Matches Playing; default and discard cards leave the players'
        // counts alone.
        if (type == Match_Card_Type::MatchCard)
            IncMatchCounts(1, card.Slots, dm.Player, transaction);
        // Read afresh: an earlier card of the run may have changed the event.
        const Record event = dm.Event.Find(card.E);
        DrawnEvent drawn(event);
        drawn.Update_Status_For_Card(card.Coord, type, card.Player_Default_Status,
                                     Stored_Day_Time(printed.timePrinted), dm.Tournament.Manage_Match_Calling(),
                                     Event_Sheet_Context(event, dm.Tables()));
        drawn.Post(transaction, dm.Event);
    }
}

void Printed_Cards_Committed(TDM& dm, LogInfo& log, const std::vector<PrintedCard>& cards, CardLogStyle style) {
    // The card-out table takes every card before any log line is written.
    for (const PrintedCard& printed : cards)
        dm.CardOut.Update_For_Outgoing(printed.card.Card_To_Print, printed.card.E, printed.card.Coord,
                                       printed.timePrinted);
    for (const PrintedCard& printed : cards) {
        // Verbose lines carry the print time; terse lines write only the card's own word.
        if (style == CardLogStyle::Verbose)
            log.Write_Time_Stamped(printed.card.Verbose_Card_Word(), dm.Tournament.IsNow(printed.timePrinted), false,
                                   printed.timePrinted);
        else
            log.WriteString(printed.card.CardWord(false));
    }
}

void Record_Printed_Card(TDM& dm, LogInfo& log, MatchCardInfo& card, const QDateTime& timePrinted,
                         CardLogStyle style) {
    const std::vector<PrintedCard> cards{Printed_Card(card, timePrinted)};
    Transaction transaction(dm.MainDatabase);
    Record_Printed_Cards(dm, transaction, cards);
    transaction.Commit();
    Printed_Cards_Committed(dm, log, cards, style);
    // The caller's card gets the copy with the statuses set, so it matches what was recorded.
    card = cards.front().card;
}
