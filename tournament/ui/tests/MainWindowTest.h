#pragma once

#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MainForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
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

    // Types the key into the log list and closes the dialog of class Dialog
    // that it opens; the dialog's title, or "" when none opened.
    template <class Dialog> QString Title_Of_Dialog_Opened_By(Qt::Key key) {
        QString opened;
        // The timer goes with this call when the key opens no dialog, so it
        // never fires on a finished test.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible()) {
                    opened = dialog->windowTitle();
                    dialog->reject();
                }
        });
        QTest::keyClick(form->LogWindow(), key);
        return opened;
    }
};
