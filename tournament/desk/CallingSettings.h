#pragma once

#include "Common/Core/Enumerations.h"

#include <QString>
#include <QTime>

class TDM;
class TTournamentTable;
class Transaction;

// The settings of match calling, as the "Match Calling" dialog shows and
// saves them, with the dialog's rules kept here so that they hold wherever
// the settings are changed.
struct MatchCallingValues {
    bool manage = false;
    int tables = 1;
    int onDeck = 0;
    bool doubleClipboards = false;
    SearchMethodology method = SearchMethodology::ByRound;
    bool doublesFirst = false;
    bool finalsLast = false;
    QTime eventDefault{0, 0};
    QTime lunchDefault{0, 0};
    QTime resultOverdue{0, 0};

    bool operator==(const MatchCallingValues&) const = default;
};

namespace MatchCalling {

inline constexpr int Min_Tables = 1, Max_Tables = 99;
inline constexpr int Min_On_Deck = 0, Max_On_Deck = 99;
// The delays are typed as h:mm, 0:00 to 9:59.
inline constexpr int Max_Delay_Minutes = 9 * 60 + 59;

MatchCallingValues Of(const TTournamentTable& tournament);

// "Play Doubles First" means nothing to the search by event; "Play Finals
// Last" only to the methods that walk event by event.
bool Doubles_First_Applies(SearchMethodology method);
bool Finals_Last_Applies(SearchMethodology method);

// Managed calling cannot be turned on while calling is unmanaged and some
// player who is not here has a match playing: the search would never free
// that player.
bool Manage_Box_Locked(const TDM& dm);

// The message of a typed delay: "Invalid value" unless it reads h:mm (one or
// two digits, a colon, two digits, minutes below 60), "Value must be at most
// 9:59" beyond; "" when it is fine, with the delay in `value`.
QString Delay_Message(const QString& text, QTime& value);
// A delay as typed: "0:45", "1:30".
QString Delay_Text(const QTime& delay);

// The message of a value out of its range, "" when the values can be saved.
QString Check(const MatchCallingValues& values);

// Stores the values in the caller's transaction and returns the log line,
// e.g. "Match calling set to managed, 8 tables, 2 on-deck matches, double
// clipboards, method Round, doubles first; defaults after 0:45, lunch 0:45,
// results overdue after 1:30", or "Match calling set to unmanaged". Check
// the values first.
QString Save(Transaction& transaction, TTournamentTable& tournament, const MatchCallingValues& values);

} // namespace MatchCalling
