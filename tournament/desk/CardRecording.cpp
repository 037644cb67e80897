#include "tournament/desk/CardRecording.h"

#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/matches/Matches.h"
#include "tournament/sheets/MatchCards.h"

void Record_Printed_Card(TDM& dm, LogInfo& log, MatchCardInfo& card, const QDateTime& timePrinted,
                         CardLogStyle style) {
    if (style == CardLogStyle::Verbose)
        log.Write_Time_Stamped(card.Verbose_Card_Word(), dm.Tournament.IsNow(timePrinted), false, timePrinted);
    else
        log.WriteString(card.CardWord(false));
    card.Set_Player_Default_Statuses();

    const Match_Card_Type type = card.Card_To_Print;
    {
        Transaction transaction(dm.MainDatabase);
        if (type == Match_Card_Type::MatchCard)
            IncMatchCounts(1, card.Slots, dm.Player, transaction);
        const Record event = dm.Event.Find(card.E);
        DrawnEvent drawn(event);
        drawn.Update_Status_For_Card(card.Coord, type, card.Player_Default_Status, Stored_Day_Time(timePrinted),
                                     dm.Tournament.Manage_Match_Calling(), Event_Sheet_Context(event, dm.Tables()));
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    dm.CardOut.Update_For_Outgoing(type, card.E, card.Coord, timePrinted);
}
