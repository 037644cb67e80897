#pragma once

#include <QString>

class TDM;
class Transaction;
struct TournamentTables;

// Giving the players new tournament IDs in name order (Abel 1, Baker 2,
// Cole 3, ...), as the Print Lists dialog's "Renumber players" does before
// the lists are printed and as `vantrel-cli renumber-players` does. The new
// IDs are carried into every stored reference to a player (the member rows
// that make the squads: every entry, pair and sheet names squads), so
// afterwards every sheet, entry and card names the same people as before.
namespace PlayerRenumbering {

// "" when the players may be renumbered, else why not: once the tournament
// has been submitted the rating service knows players without an official
// ID by their tournament ID, and new official IDs come back keyed by it.
QString Check_Renumber(const TournamentTables& tables);

struct Outcome {
    int players = 0; // players renumbered
    int changed = 0; // of them, players whose ID changed
    int cardsOut = 0; // match and default cards out, printed with the old IDs
    // The tournament log's lines: what was done, and a warning for the cards out.
    QStringList Log_Lines() const;
};

// Renumbers inside the caller's transaction (a rollback leaves every ID as it
// was). When an ID changed, every drawn event is marked modified in both
// stages and to be published again, for its sheets show the IDs. Raises
// Registration_Exception with Check_Renumber's message when refused.
Outcome Renumber_Players(Transaction& transaction, TDM& dm);

} // namespace PlayerRenumbering
