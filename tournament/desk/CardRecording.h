#pragma once

#include <QDateTime>
#include <vector>

#include "tournament/sheets/MatchCards.h"

class LogInfo;
class TDM;
class Transaction;

// Recording the cards of a print run once the run has put them on paper:
// what the tournament believes is out at the tables is exactly what came
// out, so a run that fails records nothing and one aborted records the cards
// it printed.

// How a recorded card is written to the log: a single call writes the
// time-stamped "Called E3 R7 M2 0. A vs. B"; a search writes the plain card
// line, without an overdue mark.
enum class CardLogStyle { Terse, Verbose };

// A card as it was printed: the card, with the players' statuses it showed,
// and the moment printed on it.
struct PrintedCard {
    MatchCardInfo card;
    QDateTime timePrinted;
};

// Notes on the card the present statuses of its players, as it is printed.
PrintedCard Printed_Card(const MatchCardInfo& card, const QDateTime& timePrinted);

// Writes the cards of a run in the open transaction, in print order: a match
// card adds one to "Matches Playing" of each of its players; the event
// records the card on the match (a match card makes it playing at its time
// printed, a default card records the players' statuses, a discard card
// withdraws the default card); with managed calling a match card marks its
// stage modified. A failure raises; the caller's transaction then rolls
// everything back.
void Record_Printed_Cards(TDM& dm, Transaction& transaction, const std::vector<PrintedCard>& cards);

// Once the transaction of Record_Printed_Cards has committed: the card-out
// table takes the cards, then the log gets a line per card in style.
void Printed_Cards_Committed(TDM& dm, LogInfo& log, const std::vector<PrintedCard>& cards, CardLogStyle style);

// One card recorded on its own, in a transaction of its own: as a run of
// one card that came out.
void Record_Printed_Card(TDM& dm, LogInfo& log, MatchCardInfo& card, const QDateTime& timePrinted,
                         CardLogStyle style);
