#pragma once

#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/LogWindow.h"
#include "FocusWalk.h"

#include <QStringList>
#include <gtest/gtest.h>

// The drawn tournament of DrawnTournament.h stored in a folder of its own,
// with per-user settings of its own and the tournament log open; the messages
// the program shows are recorded. A dialog's fixture derives from it and opens
// its dialog after SetUp.
class DrawnFolderTest : public ::testing::Test {
protected:
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    MemoryLogView view;
    LogInfo log{view};
    RecordingMessageSink messages;

    void SetUp() override {
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        drawn_tournament::Build(dm);
        bool ok = true;
        log.SetUp(folder.path(), ok);
        ASSERT_TRUE(ok);
    }

    QStringList Log_Lines() const {
        QStringList lines;
        for (int i = 0; i < view.Line_Count(); ++i)
            lines << view.Line(i);
        return lines;
    }
    QString Last_Log_Line() const { return view.Lines().value(view.Line_Count() - 1); }
};
