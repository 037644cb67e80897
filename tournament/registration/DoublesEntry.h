#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/Record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct TournamentTables;

// Entering pairs in a doubles event, as the Doubles Events dialog and
// `vantrel-cli enter --partner` / `scratch` do it: the checks of a pair's
// members and the save that scratches and adds pairs in one transaction.
// Nothing here opens a window: refusals are the messages the caller shows,
// and the save returns the log lines to write once committed.

// Two players' tournament IDs; a pair in either order is the same pair.
using PlayerPair = std::array<int, 2>;

inline const QString Team_Needs_Two_Players = QStringLiteral("A team must have two players");

// A member as typed: blank is no player (id 0); else an integer ("Value must
// be an integer") from 1 to 999 ("Value must be at least 1", "Value must be
// at most 999"). "" when it passes.
QString Pair_Member_Text(const QString& text, int& id);

// Whether the player may stand in a pair of the event, in order: not one of
// `others`, the players already standing in the event ("Player is already in
// event"); an existing player ("There is no player with that ID"); eligible
// for the event together with the partner when there is one, each member
// with the other ("Player or team is not eligible for this event"). "" when
// the player may.
QString Pair_Member_Refusal(int player, std::optional<int> partner, const Record& event,
                            const std::vector<int>& others, const TournamentTables& tables);

// The pairs entered in the event, in entry order, and their members.
std::vector<PlayerPair> Entered_Pairs(Event_ID_Number event, const TournamentTables& tables);
std::vector<int> Players_Of(const std::vector<PlayerPair>& pairs);

struct DoublesSaveOutcome {
    // The log lines, to write once committed.
    QStringList lines;
    // Pairs that went to a group that overflowed or is new.
    int overflowed = 0;
    // The draw status changed: the caller discards the event's default cards
    // once committed.
    bool statusChanged = false;
};
// Inside the caller's transaction, the event's pairs become `pairs` and its
// draw status `status`: an entered pair no longer among them is scratched
// (logged "Lee, Ann, (1) & Kim, Bo, (2). Scratch: 2" when the event was
// drawn), the new draw status is stored, every new pair gets its squad and
// is added (placed on the sheet of a drawn event, logged "... Add: 2" with
// the group note), and the members' amounts owed are recomputed. An undrawn
// event's pairs are told as "Event 2 pairs: 1 added, 0 scratched", a new
// status as "Event 2 draw status set to Yes". A pair that has played cannot
// be scratched ("Team has played in event 2 and cannot be scratched"); that
// and a refused addition raise Registration_Exception.
DoublesSaveOutcome Save_Doubles_Pairs(Transaction& transaction, const TournamentTables& tables, Event_ID_Number event,
                                      const std::vector<PlayerPair>& pairs, DrawStatus status);
