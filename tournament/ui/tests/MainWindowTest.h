#pragma once

#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/MainForm.h"

#include <gtest/gtest.h>
#include <memory>

// The real main window, started and shown on a new tournament in a folder of
// its own, with per-user settings of its own.
class MainWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        form = std::make_unique<TMainForm>(dm, settings);
        ASSERT_TRUE(form->Start());
        form->show();
    }
};
