#pragma once

#include "testing/TempFolder.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <functional>
#include <gtest/gtest.h>

// The tournament of DrawnTournament.h stored in the folder for the command-line
// tool to open, with what `more` adds in the same transaction; closed as the
// program closes it.
inline void Store_Drawn_Tournament(const TempFolder& folder, const std::function<void(TDM&, Transaction&)>& more = {}) {
    TIM settings(folder.file(QStringLiteral("settings.ini")));
    TDM dm(settings);
    ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
    drawn_tournament::Build(dm);
    Transaction transaction(dm.MainDatabase);
    if (more)
        more(dm, transaction);
    transaction.Commit();
    dm.Do_Normal_Shutdown = true;
}

// Event 4 entered (player 5) but not drawn, and event 5 drawn but with a
// damaged stored sheet.
inline void Add_Undrawn_And_Damaged_Events(TDM& dm, Transaction& transaction) {
    using namespace drawn_tournament;
    Add_Event(dm, transaction, 4, EventFormat::PureSE, false, QStringLiteral("Later"));
    Enter(dm, transaction, 4, 5);
    Add_Event(dm, transaction, 5, EventFormat::PureSE, false, QStringLiteral("Damaged"));
    Record damaged = Event_Record(dm, 5);
    damaged.Set(TVantrelEventTable::Fields().Draw, DrawStatus::Drawn);
    damaged.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("sheet"));
    dm.Event.Post(transaction, damaged);
}

// A test of the tool on a tournament stored in a folder of its own.
class StoredTournamentTest : public ::testing::Test {
protected:
    TempFolder folder;

    // The tournament log as the tool left it.
    QString Log() const { return QString::fromUtf8(folder.read(QStringLiteral("TournamentLog.txt"))); }
    // Opens the stored tournament after the tool has run, for `check` to
    // read, and closes it as the program does.
    template <class F> void With_Tournament(F check) {
        TIM settings(folder.file(QStringLiteral("settings.ini")));
        TDM dm(settings);
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        check(dm);
        dm.Do_Normal_Shutdown = true;
    }
};
