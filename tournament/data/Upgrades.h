#pragma once

#include "Common/Core/Tables/BetterDatabase.h"

#include <QString>
#include <vector>

// The upgrade of a tournament from an older version. Every table is first
// rebuilt with its current fields (restructuring copies each row by field name,
// so it covers every version's added and dropped fields at once); then the
// steps below change the data that the versions in between changed, oldest
// first. A new version adds its step here, and a new schema snapshot.
struct Upgrade_Step {
    int from;            // the step takes data of this version to the next one
    const char* what;    // for the record, as a developer reads it
    const QString& table;
    void (*run)(Transaction& transaction, TBetterDatabase& database);
};

// Every step, oldest first.
const std::vector<Upgrade_Step>& Upgrade_Steps();

// Runs, inside the caller's transaction, the steps of one table that data of
// `oldVersion` needs (those from oldVersion on).
void Run_Upgrade_Steps(Transaction& transaction, TBetterDatabase& database, const QString& table, int oldVersion);

// The whole upgrade of the tournament's tables from `oldVersion`, inside the
// caller's transaction: the settings, event and player tables restructured
// (each with its steps) and every table stamped with the current version.
void UpdateDatabase(Transaction& transaction, TBetterDatabase& database, int oldVersion);
