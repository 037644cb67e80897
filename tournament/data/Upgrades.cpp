#include "tournament/data/Upgrades.h"

#include "tournament/data/EntryTable.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/PlayerTable.h"
#include "tournament/data/TournamentTable.h"

namespace {

// 32 to 33: an expiration means the USATT membership's, so a player without a
// USATT ID has none.
void Clear_Expirations_Without_USATT_ID(Transaction& transaction, TBetterDatabase& database) {
    TVantrelPlayerTable players;
    players.OpenExisting(database);
    players.Clear_USATT_Expiration_If_No_USATT_ID(transaction);
}

} // namespace

const std::vector<Upgrade_Step>& Upgrade_Steps() {
    // 35 to 36 added the players' short draw clubs: restructuring adds the
    // field, and the start-up fills it once the club list is open
    // (Need_To_Set_Up_Short_Draw_Clubs), since the list lives in another file.
    static const std::vector<Upgrade_Step> steps{
        {32, "clear the USATT expiration of players without a USATT ID", TVantrelPlayerTable::Name,
         &Clear_Expirations_Without_USATT_ID},
    };
    return steps;
}

void Run_Upgrade_Steps(Transaction& transaction, TBetterDatabase& database, const QString& table, int oldVersion) {
    for (const Upgrade_Step& step : Upgrade_Steps())
        if (step.from >= oldVersion && step.table == table)
            step.run(transaction, database);
}

void UpdateDatabase(Transaction& transaction, TBetterDatabase& database, int oldVersion) {
    TTournamentTable::RestructureTournament(transaction, database);
    TVantrelEventTable::RestructureEvent(transaction, database);
    TVantrelPlayerTable::RestructurePlayer(transaction, oldVersion, database);
    database.Set_Table_Version(transaction, {TEntryTable::Name, TMemberTable::Name}, TVantrelPlayerTable::CurrentVersion);
}
