#pragma once

#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/desk/CardRecording.h"
#include "tournament/desk/Results.h"

#include <gtest/gtest.h>

// The desk's steps as tests take them on a drawn tournament: a match called,
// a result stored and committed as the dialogs store it, what the sheet and
// the player table then hold.
namespace result_steps {

// In event 1 of DrawnTournament.h: Kim, Bo v Ng, Cy, whose winner meets Lee,
// Ann in the final.
inline const MatchCoordinate Semi = MatchCoord(RoundNumber(8), MatchNumber(2));
inline const MatchCoordinate Final = MatchCoord(RoundNumber(9), MatchNumber(1));

inline DeskMatch Display(TDM& dm, int event, const MatchCoordinate& coord,
                         const QDateTime& now = QDateTime::currentDateTime()) {
    return Read_Desk_Match(dm.Tables(), Event_ID_Number(event), coord, now);
}

// The match's card goes out, as the card printer records it.
inline void Call(TDM& dm, LogInfo& log, int event, const MatchCoordinate& coord,
                 const QDateTime& now = QDateTime::currentDateTime()) {
    MatchCardInfo card = Display(dm, event, coord, now).match;
    Record_Printed_Card(dm, log, card, now, CardLogStyle::Terse);
}

// Stores the entry and commits it; the refusal, or "".
inline QString Enter(TDM& dm, LogInfo& log, int event, const MatchCoordinate& coord, const ResultEntry& entry,
                     const QDateTime& now = QDateTime::currentDateTime()) {
    const DeskMatch displayed = Display(dm, event, coord, now);
    Transaction transaction(dm.MainDatabase);
    const DeskChange change = Store_Result(transaction, dm.Tables(), displayed, entry);
    if (change.Ok())
        Commit_Desk_Change(transaction, dm, log, change, now);
    return change.message;
}

inline BaseMatchInfo Stored(TDM& dm, int event, const MatchCoordinate& coord) {
    return Read_Event_Sheet(dm.Event.Find(Event_ID_Number(event)))->Match(coord);
}

inline int Playing(TDM& dm, int player) {
    return int(TVantrelPlayerTable::MatchesPlaying(dm.Player.Find_By_ID(player)));
}

} // namespace result_steps
