#pragma once

#include <QDateTime>

class LogInfo;
class MatchCardInfo;
class TDM;

// Recording a card as it leaves the printer: what the tournament believes is
// out at the tables follows the paper card by card.

// How a recorded card is written to the log: a single call writes the
// time-stamped "Called E3 R7 M2 0. A vs. B"; a search writes the plain card
// line, without an overdue mark.
enum class CardLogStyle { Terse, Verbose };

// Writes the card to the log, records the players' present statuses on it,
// then in one transaction: a match card adds one to "Matches Playing" of each
// of its players; the event records the card on the match (a match card makes
// it playing at timePrinted, a default card records the players' statuses, a
// discard card withdraws the default card); with managed calling a match card
// marks its stage modified. Once committed the card-out table takes the card.
// A failure inside the transaction rolls it back and raises; the log line has
// been written, since the card is already on paper.
void Record_Printed_Card(TDM& dm, LogInfo& log, MatchCardInfo& card, const QDateTime& timePrinted,
                         CardLogStyle style);
