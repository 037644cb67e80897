#include "TestLists.h"

#include "tournament/data/DatabaseModule.h"

void Add_Club(TDM& dm, int id, const QString& name) {
    Transaction transaction(dm.ListDatabase);
    Record club = dm.Club.NewRecord();
    club.SetInt(QStringLiteral("ID"), id);
    club.SetText(QStringLiteral("Name"), name);
    dm.Club.Post(transaction, club);
    transaction.Commit();
}
