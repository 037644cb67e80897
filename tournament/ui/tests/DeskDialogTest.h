#pragma once

#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/ui/MatchFormFields.h"
#include "DrawnFolderTest.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

// A desk dialog over the match form, real and shown, on the drawn tournament
// of DrawnTournament.h (best-of-5 matches) stored in a folder with its log.
template <class Dialog> class DeskDialogTest : public DrawnFolderTest {
protected:
    std::unique_ptr<Dialog> dialog;

    void SetUp() override {
        DrawnFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        dialog = std::make_unique<Dialog>(dm, log);
        ASSERT_TRUE(Show_Active(*dialog));
    }

    QLineEdit* Field(MatchFormField field) const { return dialog->Form()->Field(field); }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Call(int event, const MatchCoordinate& coord) { result_steps::Call(dm, log, event, coord); }
    void Store(int event, const MatchCoordinate& coord, const ResultEntry& entry) {
        ASSERT_EQ(result_steps::Enter(dm, log, event, coord, entry), QString());
    }
    BaseMatchInfo Stored(int event, const MatchCoordinate& coord) { return result_steps::Stored(dm, event, coord); }
};
