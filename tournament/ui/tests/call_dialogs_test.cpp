#include "Common/Core/Printing/BetterPrinter.h"
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/CallDialogs.h"
#include "tournament/ui/DeskPrinting.h"
#include "tournament/ui/MatchFormFields.h"
#include "tournament/ui/tests/DrawnFolderTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// Texts show as text when a check fails.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace drawn_tournament;
using E = TVantrelEventTable;
using T = TTournamentTable;

namespace {

using result_steps::Semi;

const EventStages First{EventStage::PreliminaryStage}, Second{EventStage::FinalStage}, Both = EventStages::All();

// The drawn tournament of DrawnTournament.h in a folder with its log, cards
// going to a PDF file in that folder. It started in March, so an absent
// player's side is long overdue. Calling is managed unless a test says not.
class CallDialogs : public DrawnFolderTest {
protected:

    void SetUp() override {
        DrawnFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.Write_Current_Printer(PrinterChoice::PDF_File_Choice());
        ASSERT_TRUE(dm.Tournament.Manage_Match_Calling());
    }

    void Set_Managed(bool managed) {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(T::Fields().Manage_Match_Calling, managed);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    void Set_Search_Stages(int id, EventStages stages) {
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, id);
        E::SetSearchStages(event, stages);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    void Set_Player(int id, PlayerStatus status) {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.Find_By_ID(id);
        player.Set(TVantrelPlayerTable::Fields().Status, status);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    QString Errors() const { return messages.Errors().join(QLatin1Char('\n')); }
    QStringList Pdf_Files() const {
        return QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

// ---- Call Some -------------------------------------------------------------------------

TEST_F(CallDialogs, CallSomeTakesOneToThreeDigitsAndGivesTheNumberBack) {
    TCallSomeDialog dialog;
    ASSERT_TRUE(Show_Active(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Call Some"));
    EXPECT_EQ(Focus(), dialog.CountEdit());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    QTest::keyClicks(dialog.CountEdit(), QStringLiteral("1x-2 34"));
    EXPECT_EQ(dialog.CountEdit()->text(), QStringLiteral("123"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.CountEdit()->clear();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.CountEdit(), Qt::Key_Return);  // nothing to take
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.Empty());

    // 0 is refused with the field's message, and the field keeps the focus.
    QTest::keyClicks(dialog.CountEdit(), QStringLiteral("0"));
    ASSERT_TRUE(dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.CountEdit(), Qt::Key_Return);
    EXPECT_EQ(Errors(), QStringLiteral("Value must be at least 1."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Focus(), dialog.CountEdit());

    dialog.CountEdit()->clear();
    QTest::keyClicks(dialog.CountEdit(), QStringLiteral("007"));
    QTest::keyClick(dialog.CountEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Count(), 7);
    EXPECT_EQ(messages.Texts().size(), 1);
}

// ---- Call Stages -----------------------------------------------------------------------

class CallStagesDialog : public CallDialogs {
protected:
    std::unique_ptr<TCallStagesDialog> dialog;

    void Open() {
        dialog = std::make_unique<TCallStagesDialog>(dm);
        ASSERT_TRUE(Show_Active(*dialog));
    }
    QTreeWidgetItem* Top(int i) const { return dialog->List()->topLevelItem(i); }
    static void Tick(QTreeWidgetItem* item, bool ticked = true) {
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The chosen events with the masks of their stages.
    std::vector<std::pair<int, int>> Chosen() const {
        std::vector<std::pair<int, int>> chosen;
        for (int i = 0; i < dialog->Chosen().Count(); ++i)
            chosen.emplace_back(int(dialog->Chosen().ItemValue(i).EventID), dialog->Chosen().ItemValue(i).Stages.mask());
        return chosen;
    }
    void Press_Ok() { QTest::mouseClick(dialog->OkButton(), Qt::LeftButton); }
};

// Unmanaged calling offers every stage needing a search; the groups event
// shows its two stages as children, and ticks pass between them.
TEST_F(CallStagesDialog, TheListOffersEventsWithTheirStagesAndTicksFollowEachOther) {
    Set_Managed(false);
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Call Stages"));
    ASSERT_EQ(dialog->List()->topLevelItemCount(), 3);
    const char* names[] = {"1. Open Singles", "2. Open Doubles", "3. Groups"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Top(i)->text(0), QString::fromLatin1(names[i]));
    EXPECT_EQ(Top(0)->childCount(), 0);
    QTreeWidgetItem* groups = Top(2);
    ASSERT_EQ(groups->childCount(), 2);
    EXPECT_EQ(groups->child(0)->text(0), QStringLiteral("Initial RRs"));
    EXPECT_EQ(groups->child(1)->text(0), QStringLiteral("Final RR"));
    EXPECT_EQ(dialog->MessageLabel()->text(), QString());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());

    Tick(groups);
    EXPECT_EQ(groups->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(groups->child(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Tick(groups->child(1), false);
    EXPECT_EQ(groups->checkState(0), Qt::PartiallyChecked);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Tick(groups->child(0), false);
    EXPECT_EQ(groups->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(dialog->OkButton()->isEnabled());

    // Event 3's initial groups and the doubles are called.
    Tick(groups->child(0));
    ASSERT_EQ(groups->checkState(0), Qt::PartiallyChecked);
    Tick(Top(1));
    Press_Ok();
    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Chosen(), (std::vector<std::pair<int, int>>{{Doubles, Both.mask()}, {Groups, First.mask()}}));
}

TEST_F(CallStagesDialog, AllOrATypedEventIsChosen) {
    Set_Managed(false);
    Open();
    dialog->AllBox()->setChecked(true);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Press_Ok();
    EXPECT_EQ(Chosen(),
              (std::vector<std::pair<int, int>>{{Singles, Both.mask()}, {Doubles, Both.mask()}, {Groups, Both.mask()}}));

    // The event typed, with its final stage picked by keys.
    Open();
    dialog->EventEdit()->setFocus();
    QTest::keyClicks(dialog->EventEdit(), QStringLiteral("3x"));
    EXPECT_EQ(dialog->EventEdit()->text(), QStringLiteral("3"));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());  // no stage yet
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), dialog->StageBox(EventStage::FinalStage));
    QTest::keyClick(Focus(), Qt::Key_Space);
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Chosen(), (std::vector<std::pair<int, int>>{{Groups, Second.mask()}}));
}

// Each refusal keeps the dialog open; ticking an event in the list makes OK
// available, so a half-typed event is refused on OK rather than not reached.
TEST_F(CallStagesDialog, RefusalsOfATypedEvent) {
    struct Case {
        bool managed;
        const char* event;
        EventStages stages;
        const char* message;
    };
    const Case cases[] = {
        {false, "", First, "Please set the ID of the event"},
        {false, "3", {}, "Please set the event stages"},
        {false, "1", First, "Event 1, Open Singles, has only one stage"},
        {true, "2", Second, "Event 2, Open Doubles, has only one stage"},
        {true, "3", Second, "You cannot select stages that are included in the normal search"},
        {true, "1", Both, "You cannot select stages that are included in the normal search"},
        {false, "42", Both, "There is no event with that ID"},
    };
    // Event 3's normal search covers its final stage only: its groups are offered.
    Set_Search_Stages(Groups, Second);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << (c.managed ? ", managed" : ""));
        Set_Managed(c.managed);
        Open();
        Tick(Top(0));
        dialog->EventEdit()->setText(QString::fromLatin1(c.event));
        dialog->StageBox(EventStage::PreliminaryStage)->setChecked(c.stages.contains(EventStage::PreliminaryStage));
        dialog->StageBox(EventStage::FinalStage)->setChecked(c.stages.contains(EventStage::FinalStage));
        ASSERT_TRUE(dialog->OkButton()->isEnabled());
        Press_Ok();
        EXPECT_EQ(Errors(), QString::fromLatin1(c.message) + u'.');
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->Chosen().Count(), 0);
        EXPECT_EQ(Focus(), dialog->EventEdit());
        messages.Clear();
    }
}

// Under managed calling the event typed says at once when the normal search
// covers all of it; what it offers is called.
TEST_F(CallStagesDialog, ManagedCallingOffersOnlyWhatTheNormalSearchLeaves) {
    Set_Search_Stages(Groups, Second);
    Open();
    ASSERT_EQ(dialog->List()->topLevelItemCount(), 1);
    EXPECT_EQ(Top(0)->text(0), QStringLiteral("3. Groups"));
    ASSERT_EQ(Top(0)->childCount(), 1);
    EXPECT_EQ(Top(0)->child(0)->text(0), QStringLiteral("Initial RRs"));

    const std::pair<const char*, const char*> typed[] = {
        {"1", "All stages in event 1, Open Singles, are included in the normal search"},
        {"3", ""},
        {"4", ""},  // no such event: said on OK
        {"", ""},
    };
    for (const auto& [event, message] : typed) {
        dialog->EventEdit()->setText(QString::fromLatin1(event));
        EXPECT_EQ(dialog->MessageLabel()->text(), QString::fromLatin1(message)) << event;
    }
    dialog->AllBox()->setChecked(true);
    Press_Ok();
    EXPECT_EQ(Chosen(), (std::vector<std::pair<int, int>>{{Groups, First.mask()}}));
}

TEST_F(CallStagesDialog, NothingToOfferDisablesTheControls) {
    Open();  // managed, every stage in the normal search
    EXPECT_EQ(dialog->List()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->MessageLabel()->text(), QStringLiteral("No stages to call"));
    for (QWidget* control : {static_cast<QWidget*>(dialog->List()), static_cast<QWidget*>(dialog->AllBox()),
                             static_cast<QWidget*>(dialog->EventEdit()),
                             static_cast<QWidget*>(dialog->StageBox(EventStage::FinalStage)),
                             static_cast<QWidget*>(dialog->OkButton())})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->Chosen().Count(), 0);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

// ---- Call One Match --------------------------------------------------------------------

class CallOneDialog : public CallDialogs {
protected:
    TWindowJobRunner runner{nullptr};
    std::unique_ptr<TCallOneDialog> dialog;

    void Open() {
        dialog = std::make_unique<TCallOneDialog>(dm, log, Window_Card_Printing(dm, log, settings, runner));
        ASSERT_TRUE(Show_Active(*dialog));
    }
    QLineEdit* Field(MatchFormField field) const { return dialog->Form()->Field(field); }
    // Types the match's numbers ("1,8,2,0") as the director does, with Enter
    // after each. A bracket match (column 0, in these events without groups)
    // is displayed by Enter after its match number, with no column typed; a
    // group match by Enter in the column field.
    void Type_Match(const QString& numbers) {
        const QStringList parts = numbers.split(QLatin1Char(','));
        for (int i = 0; i < 4; ++i)
            Field(MatchFormField(i))->clear();
        Field(MatchFormField::Event)->setFocus();
        const int typed = parts.value(3) == QStringLiteral("0") ? 3 : 4;
        for (int i = 0; i < typed; ++i) {
            EXPECT_EQ(Focus(), Field(MatchFormField(i)));
            QTest::keyClicks(Focus(), parts.value(i));
            QTest::keyClick(Focus(), Qt::Key_Return);
        }
    }
    BaseMatchInfo Stored(const MatchCoordinate& coord) { return result_steps::Stored(dm, Singles, coord); }
};

// The director types the match, Enter displays it and puts the focus on OK,
// and Enter prints its card to the PDF file at once.
TEST_F(CallOneDialog, AReadyMatchIsCalledWithEnterAndTheDialogCloses) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Call One Match"));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->Squads()->Name(0)->text(), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(dialog->Squads()->Name(1)->text(), QStringLiteral("Ng, Cy"));
    EXPECT_EQ(dialog->CardLabel()->text(), QString());
    EXPECT_EQ(dialog->MessageLabel()->text(), QString());
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    ASSERT_EQ(Focus(), dialog->OkButton());
    QTest::keyClick(Focus(), Qt::Key_Return);

    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(Semi).Status, MatchStatus::Playing);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    EXPECT_EQ(result_steps::Playing(dm, 2), 1);
    EXPECT_EQ(Pdf_Files().size(), 1);
    const QStringList lines = view.Lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].contains(QStringLiteral(" Called E1 R8 M2 0. "))) << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("Match cards written to "))) << lines.last().toStdString();
}

// A match that cannot be called says why and leaves OK off; changing a
// number forgets what was shown.
TEST_F(CallOneDialog, AMatchThatIsNotReadySaysWhat) {
    result_steps::Call(dm, log, Doubles, result_steps::Final);
    Open();
    struct Case {
        const char* numbers;
        const char* message;
        bool besideTheForm;  // the match form's own refusal
    };
    const Case cases[] = {
        {"2,9,1,0", "Match is playing", false},
        {"3,1,1,2", "Match is finished", false},
        {"1,9,1,0", "Match is not ready", true},
    };
    for (const auto& [numbers, message, besideTheForm] : cases) {
        Type_Match(QString::fromLatin1(numbers));
        EXPECT_EQ(besideTheForm ? dialog->Form()->Message(MatchFormField::GroupOrRound)->text()
                                : dialog->MessageLabel()->text(),
                  QString::fromLatin1(message))
            << numbers;
        EXPECT_EQ(dialog->Squads()->Name(0)->text(), QString()) << numbers;
        EXPECT_FALSE(dialog->OkButton()->isEnabled()) << numbers;
    }
    Type_Match(QStringLiteral("1,8,2,0"));
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::keyClicks(Field(MatchFormField::RowOrMatch), QStringLiteral("1"));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(dialog->Squads()->Name(0)->text(), QString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
}

// An absent player's overdue match gets a default card; once it is out the
// match cannot be called again until the player comes, and then the default
// card is discarded before the match card.
TEST_F(CallOneDialog, DefaultCardsOfAnAbsentPlayer) {
    Set_Player(3, PlayerStatus::NeverHere);
    Open();
    // Unmanaged calling always prints a match card.
    Set_Managed(false);
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->CardLabel()->text(), QString());
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Set_Managed(true);
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->CardLabel()->text(), QStringLiteral("Default Card"));
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
    EXPECT_EQ(Stored(Semi).DefaultStatus, DefaultState::Default_Card_Printed);
    EXPECT_EQ(Stored(Semi).Status, MatchStatus::Ready);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 0);
    EXPECT_FALSE(dm.CardOut.IsEmpty());

    Open();
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->CardLabel()->text(), QStringLiteral("Default Card"));
    EXPECT_EQ(dialog->MessageLabel()->text(), QStringLiteral("Default card already printed"));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());

    Set_Player(3, PlayerStatus::HereNow);
    const qsizetype before = view.Line_Count();
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->CardLabel()->text(), QString());
    EXPECT_EQ(dialog->MessageLabel()->text(), QString());
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_TRUE(messages.Empty()) << Errors().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored(Semi).DefaultStatus, DefaultState::NoDefault);
    EXPECT_EQ(Stored(Semi).Status, MatchStatus::Playing);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    const QStringList added = view.Lines().mid(before);
    ASSERT_EQ(added.size(), 3) << added.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(added[0].contains(QStringLiteral(" Printed E1 R8 M2 0. ")) && added[0].contains(QStringLiteral("Discard Card")))
        << added[0].toStdString();
    EXPECT_TRUE(added[1].contains(QStringLiteral(" Called E1 R8 M2 0. "))) << added[1].toStdString();
}

} // namespace
