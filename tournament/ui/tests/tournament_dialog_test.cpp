/*
 * Tests the tournament settings dialog over the SettingsTournament fixture. Open builds and shows
 * a dialog on the fixture's data, and Type_And_Leave types into a field and tabs out so the
 * field's leave check runs. The tests cover: shown values, caption mnemonics and buddies, tab
 * order, refusals when a field is left, which registration choices are offered for the players'
 * statuses, read-only fields after submission, saving and refused saves, and the Browse button.
 * The last test opens the dialog from the main window with T and shows that setting a start date
 * enables both imports.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/TournamentDialog.h"
#include "FocusWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class TournamentDialogTest : public SettingsTournament {
protected:
    RecordingMessageSink messages;

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    std::unique_ptr<TTournamentDialog> Open() {
        auto dialog = std::make_unique<TTournamentDialog>(dm, log, settings);
        EXPECT_TRUE(Show_Active(*dialog));
        return dialog;
    }
    // Types into the field and leaves it with Tab, as the director would.
    static void Type_And_Leave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(TournamentDialogTest, ShowsTheStoredSettingsWithTheirCaptionsAndLimits) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tournament"));
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Spring Open"));
    // The expected text comes from Date_Text itself, so the comparison follows the same
    // locale-based format, month name included.
    EXPECT_EQ(dialog->StartDateEdit()->text(), TTournamentDialog::Date_Text(QDate(2026, 3, 14)));
    EXPECT_TRUE(dialog->StartDateEdit()->text().contains(QLocale::system().monthName(3)));
    EXPECT_EQ(dialog->StateBox()->currentText(), QStringLiteral("CA"));
    // The combo's item data holds a code that is separate from its display text.
    EXPECT_EQ(dialog->CountryBox()->currentData().toString(), QStringLiteral("USA"));
    EXPECT_EQ(dialog->ThresholdEdit()->text(), QStringLiteral("250"));
    EXPECT_EQ(dialog->MeanEdit()->text(), QString());
    EXPECT_EQ(dialog->DirectorGroup()->title(), QStringLiteral("Korvalis Director"));
    EXPECT_EQ(dialog->PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->NameEdit()->maxLength(), 100);
    EXPECT_EQ(dialog->FeeEdit()->maxLength(), 2);
    EXPECT_EQ(dialog->DirectorIDEdit()->maxLength(), 10);
    EXPECT_EQ(dialog->ProvinceEdit()->maxLength(), 25);

    // Every caption carries its mnemonic and leads to its field.
    const std::vector<std::pair<QString, QWidget*>> captions{
        {QStringLiteral("&Name:"), dialog->NameEdit()},
        {QStringLiteral("Start &date:"), dialog->StartDateEdit()},
        {QStringLiteral("Da&ys:"), dialog->DaysBox()},
        {QStringLiteral("S&tate:"), dialog->StateBox()},
        {QStringLiteral("&Province:"), dialog->ProvinceEdit()},
        {QStringLiteral("&Country:"), dialog->CountryBox()},
        {QStringLiteral("&Registration:"), dialog->RegistrationBox()},
        {QStringLiteral("Registration &fee:"), dialog->FeeEdit()},
        {QStringLiteral("&Juniors:"), dialog->JuniorCutoffEdit()},
        {QStringLiteral("S&eniors:"), dialog->SeniorCutoffEdit()},
        {QStringLiteral("&Advance:"), dialog->AdvanceBox()},
        {QStringLiteral("St. de&v. threshold:"), dialog->ThresholdEdit()},
        {QStringLiteral("&Mean:"), dialog->MeanEdit()},
        {QStringLiteral("&Standard deviation:"), dialog->StDevEdit()},
        {QStringLiteral("Director &ID:"), dialog->DirectorIDEdit()},
        {QStringLiteral("Pass&word:"), dialog->PasswordEdit()},
        {QStringLiteral("Sp&ort:"), dialog->SportBox()},
        {QStringLiteral("List data&base folder:"), dialog->ListFolderEdit()},
    };
    // Labels are matched on their exact text, mnemonic ampersand included, so a changed mnemonic
    // fails the test.
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (const auto& [caption, field] : captions) {
        SCOPED_TRACE(caption.toStdString());
        const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == caption; });
        ASSERT_NE(label, labels.end());
        // The buddy is the widget that the mnemonic moves the focus to.
        EXPECT_EQ((*label)->buddy(), field);
    }

    // Tab visits the fields top to bottom, then the buttons.
    const QList<QWidget*> walk = Tab_Walk(dialog->NameEdit());
    QList<QWidget*> expected;
    // The expected order comes from Fields(), minus disabled fields because Tab skips those. The
    // tab order must therefore follow Fields().
    for (QWidget* field : dialog->Fields())
        if (field->isEnabled())
            expected << field;
    EXPECT_EQ(walk, expected);
}

TEST_F(TournamentDialogTest, AStartDateThatMakesAJuniorTooOldIsRefusedWhenTheFieldIsLeft) {
    auto dialog = Open();
    Type_And_Leave(dialog->StartDateEdit(), QStringLiteral("2026-06-01"));
    // Too_Old_Junior is the fixture's message, and the dialog adds the final period.
    EXPECT_EQ(messages.Errors(), QStringList{Too_Old_Junior + QLatin1Char('.')});
    // A refused value keeps the focus on its field.
    EXPECT_EQ(QApplication::focusWidget(), dialog->StartDateEdit());
    messages.Clear();
    Type_And_Leave(dialog->StartDateEdit(), QStringLiteral("1899-06-01"));
    EXPECT_EQ(messages.Errors(),
              QStringList{QStringLiteral("Date must be between the years 1900 to 2155 inclusive.")});
    messages.Clear();
    Type_And_Leave(dialog->StartDateEdit(), QStringLiteral("2026-05-31"));
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('|')).toStdString();

    // The junior cutoff and the threshold are held against the entries too.
    Type_And_Leave(dialog->JuniorCutoffEdit(), QStringLiteral("2026-06-01"));
    EXPECT_EQ(messages.Errors(), QStringList{Too_Old_Junior + QLatin1Char('.')});
    messages.Clear();
    // A blank cutoff is accepted, since no error is expected for it.
    Type_And_Leave(dialog->JuniorCutoffEdit(), QString());
    Type_And_Leave(dialog->ThresholdEdit(), QStringLiteral("1000"));
    // The field's maximum length cuts "1000" to "100" as it is typed, so the value that gets
    // checked is within range.
    EXPECT_EQ(dialog->ThresholdEdit()->text(), QStringLiteral("100"));  // three digits at most
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    Type_And_Leave(dialog->MeanEdit(), QStringLiteral("3501"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->MeanEdit());  // kept on the bad value
    Type_And_Leave(dialog->MeanEdit(), QString());
    // The two errors arrive in the order the fields were left: the mean above its limit, then the
    // ID below its own.
    Type_And_Leave(dialog->DirectorIDEdit(), QStringLiteral("4999"));
    EXPECT_EQ(messages.Errors(), (QStringList{QStringLiteral("Value must either be blank or be at most 3500."),
                                              QStringLiteral("Value must either be blank or be at least 5000.")}))
        << messages.Texts().join(QLatin1Char('|')).toStdString();
    // Nothing is stored while typing.
    dm.Tournament.Refresh();
    EXPECT_EQ(dm.Tournament.StartDate(), QDate(2026, 3, 14));
}

TEST_F(TournamentDialogTest, RegistrationChoicesFollowWhoIsHere) {
    {
        auto dialog = Open();
        // Players who never came: one-time registration yes, none no.
        EXPECT_TRUE(dialog->Registration_Choice_Enabled(RegistrationFrequency::DailyRegistration));
        EXPECT_TRUE(dialog->Registration_Choice_Enabled(RegistrationFrequency::One_Time_Registration));
        EXPECT_FALSE(dialog->Registration_Choice_Enabled(RegistrationFrequency::NoRegistration));
    }
    // With both players here now, no registration becomes allowed.
    Set_Player_Status(Junior, PlayerStatus::HereNow);
    Set_Player_Status(Adult, PlayerStatus::HereNow);
    EXPECT_TRUE(Open()->Registration_Choice_Enabled(RegistrationFrequency::NoRegistration));
    // One adult who is not here today leaves daily registration as the only choice.
    Set_Player_Status(Adult, PlayerStatus::Not_Here_Today);
    auto dialog = Open();
    EXPECT_FALSE(dialog->Registration_Choice_Enabled(RegistrationFrequency::One_Time_Registration));
    EXPECT_FALSE(dialog->Registration_Choice_Enabled(RegistrationFrequency::NoRegistration));
    EXPECT_TRUE(dialog->Registration_Choice_Enabled(RegistrationFrequency::DailyRegistration));
}

TEST_F(TournamentDialogTest, AfterSubmissionTheStartDateDirectorAndSportAreReadOnly) {
    EXPECT_FALSE(Open()->StartDateEdit()->isReadOnly());
    {
        Transaction transaction(dm.MainDatabase);
        // Posting inside a committed transaction makes the dialogs opened afterwards see the
        // submitted state.
        dm.Tournament.SetSubmitted(true);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    auto dialog = Open();
    EXPECT_TRUE(dialog->StartDateEdit()->isReadOnly());
    EXPECT_TRUE(dialog->DirectorIDEdit()->isReadOnly());
    EXPECT_FALSE(dialog->SportBox()->isEnabled());
    EXPECT_FALSE(dialog->NameEdit()->isReadOnly());
    // Typing into the read-only field changes nothing, and Save keeps the stored start date.
    QTest::keyClicks(dialog->StartDateEdit(), QStringLiteral("2027"));
    dialog->SaveButton()->click();
    EXPECT_EQ(dm.Tournament.StartDate(), QDate(2026, 3, 14));
}

TEST_F(TournamentDialogTest, SavingOnlyTheFeeMarksNoSheetAndARefusalKeepsTheDialogOpen) {
    auto dialog = Open();
    Type_And_Leave(dialog->FeeEdit(), QStringLiteral("12"));
    dialog->SaveButton()->click();
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dm.Tournament.RegistrationFee(), Money::Whole(12));
    // A fee-only change marks no event as modified.
    EXPECT_FALSE(dm.Event.AnyModified());

    // Reassigning the pointer destroys the first dialog before the second one is used.
    dialog = Open();
    // A password without a director ID is refused on save.
    dialog->PasswordEdit()->setText(QStringLiteral("secret"));
    dialog->SaveButton()->click();
    EXPECT_EQ(messages.Errors(),
              QStringList{QStringLiteral("Please set your Korvalis director ID (or clear your password).")});
    EXPECT_TRUE(dialog->isVisible());
    // The refusal puts the focus on the missing ID.
    EXPECT_EQ(QApplication::focusWidget(), dialog->DirectorIDEdit());
    Type_And_Leave(dialog->DirectorIDEdit(), QStringLiteral("12345"));
    dialog->SaveButton()->click();
    // A successful save closes the dialog.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm.Tournament.DirectorPassword(), QStringLiteral("secret"));
    EXPECT_EQ(int(dm.Tournament.DirectorID()), 12345);
}

TEST_F(TournamentDialogTest, TheBrowseButtonReplacesTheListFolderOnlyWithAnotherFolder) {
    std::vector<FileDialogs::Request> requests;
    QString answer = folder.path();
    // For the lifetime of answering, file dialog requests go to this lambda, which records each
    // one and returns the current answer.
    FileDialogs::Scoped_Answer answering([&](const FileDialogs::Request& r) {
        requests.push_back(r);
        return answer;
    });
    auto dialog = Open();
    // "/./" names the same folder in a different spelling. Picking that folder leaves the text
    // untouched, so the comparison is made by folder rather than by text.
    dialog->ListFolderEdit()->setText(folder.path() + QStringLiteral("/./"));
    dialog->BrowseButton()->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("List Database Folder"));
    EXPECT_TRUE(requests[0].folder);
    EXPECT_EQ(dialog->ListFolderEdit()->text(), folder.path() + QStringLiteral("/./"));  // the same folder
    answer = folder.file(QStringLiteral("lists"));
    dialog->BrowseButton()->click();
    // A different folder replaces the text, written with native separators.
    EXPECT_EQ(dialog->ListFolderEdit()->text(), QDir::toNativeSeparators(answer));
}

// A new tournament: Import is closed until the Tournament dialog, opened
// with T, gives it a start date.
TEST(TournamentDialogMainForm, TOpensTheDialogWhoseStartDateOpensTheImports) {
    FreshTournament t;  // the window opens the log itself
    TDM& dm = t.dm;
    // An empty returned string means the folder opened.
    ASSERT_EQ(dm.Open_Folder(t.folder.path(), {}), QString());
    RecordingMessageSink messages;
    TMainForm form(dm, t.settings);
    // Start must succeed before the window is used.
    ASSERT_TRUE(form.Start());
    form.show();
    QAction* modify = form.Action(QStringLiteral("&Tournament"), QStringLiteral("&Modify"));
    ASSERT_NE(modify, nullptr);
    EXPECT_TRUE(modify->isEnabled());
    EXPECT_EQ(form.Menu(QStringLiteral("&Tournament"))->defaultAction(), modify);
    QAction* import = form.Action(QStringLiteral("&Players"), QStringLiteral("&Import"));
    QAction* importEvents = form.Action(QStringLiteral("&Events"), QStringLiteral("&Import"));
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(importEvents->isEnabled());

    bool seen = false;
    // The timer fires inside the modal loop that T starts, where it fills the dialog in and saves.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TTournamentDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->NameEdit()->setText(QStringLiteral("Fall Open"));
        dialog->StartDateEdit()->setText(QStringLiteral("2026-10-03"));
        dialog->StateBox()->setCurrentText(QStringLiteral("OR"));
        dialog->SaveButton()->click();
        // If the save was refused, the dialog is still open. Rejecting it ends the modal loop, so
        // the test fails on its messages instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::keyClick(form.LogWindow(), Qt::Key_T);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dm.Tournament.StartDate(), QDate(2026, 10, 3));
    // The start date just saved is what enables both imports.
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(importEvents->isEnabled());
}
