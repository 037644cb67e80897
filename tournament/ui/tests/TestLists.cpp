/*
 * Writes one club record into the list database and commits its own transaction before returning.
 */
#include "TestLists.h"

#include "tournament/data/DatabaseModule.h"

void Add_Club(TDM& dm, int id, const QString& name) {
    Transaction transaction(dm.ListDatabase);
    Record club = dm.Club.NewRecord();
    club.Set(TClubTable::Fields().ID, Club_ID_Number(id));
    club.Set(TClubTable::Fields().Name, name);
    dm.Club.Post(transaction, club);
    transaction.Commit();
}
