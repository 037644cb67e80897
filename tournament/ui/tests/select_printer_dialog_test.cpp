/*
 * Tests for the printer selection dialog and the command that opens it. The dialog lists
 * "Default", then the given printers sorted case-sensitively, then "PDF file". OK is enabled only
 * when the selection differs from the stored choice. Accepting writes the choice to a settings
 * store that is backed by an ini file in a temporary folder. Cancelling leaves the store as it
 * was. A stored choice of "PDF file" sends the next print job to a PDF file in the tournament
 * folder.
 */
#include "Common/Core/SettingsStore.h"
#include "Common/Core/Printing/BetterPrinter.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/SelectPrinterDialog.h"
#include "testing/TempFolder.h"
#include "MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Collects the combo texts in index order, so a comparison checks both the entries and their
// order.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class SelectPrinterTest : public ::testing::Test {
protected:
    // Declared before settings because members are built in declaration order. The folder must
    // exist when settings opens its file inside it.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
};

} // namespace

TEST_F(SelectPrinterTest, ListsDefaultTheSortedPrintersAndPdfAndStoresAChangedChoice) {
    settings.Write_Current_Printer(QStringLiteral("beta"));
    // An explicit printer list keeps the result independent of the machine's installed printers.
    TSelectPrinterForm dialog(settings, {QStringLiteral("beta"), QStringLiteral("Zeta"), QStringLiteral("Alpha")});
    dialog.show();
    QComboBox* box = dialog.PrinterBox();
    // Sorted with case: capitals first.
    EXPECT_EQ(Items(box), (QStringList{QStringLiteral("Default"), QStringLiteral("Alpha"), QStringLiteral("Zeta"),
                                       QStringLiteral("beta"), QStringLiteral("PDF file")}));
    EXPECT_EQ(box->currentText(), QStringLiteral("beta"));
    EXPECT_FALSE(dialog.NoteLabel()->isVisible());
    // The stored printer is already selected, so nothing has changed yet.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    box->setCurrentIndex(box->findText(QStringLiteral("Zeta")));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    box->setCurrentIndex(box->findText(QStringLiteral("beta")));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "back to the stored choice is no change";
    // Index 0 is always "Default".
    box->setCurrentIndex(0);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "Default" is kept as the empty text.
    EXPECT_EQ(settings.CurrentPrinter(), QString());
    // A second store read from the same file shows that the choice reached disk, not just the
    // in-memory object.
    EXPECT_EQ(TIM(folder.file(QStringLiteral("settings.ini"))).CurrentPrinter(), QString());
}

TEST_F(SelectPrinterTest, TheStoredChoiceIsSelectedOrElseDefault) {
    struct Case {
        QString stored;
        QString selected;
    };
    // Covers an empty stored value, an exact match, a printer no longer listed, a case-only
    // difference (the lookup is case-sensitive, so "office" falls back) and the PDF choice, which
    // matches even though it is not in the printer list.
    for (const Case& c : {Case{QString(), QStringLiteral("Default")}, Case{QStringLiteral("Office"), QStringLiteral("Office")},
                          Case{QStringLiteral("Removed Printer"), QStringLiteral("Default")},
                          Case{QStringLiteral("office"), QStringLiteral("Default")},
                          Case{QStringLiteral("PDF file"), QStringLiteral("PDF file")}}) {
        settings.Write_Current_Printer(c.stored);
        // The dialog is never shown; its constructor alone sets the selection.
        TSelectPrinterForm dialog(settings, {QStringLiteral("Office")});
        EXPECT_EQ(dialog.PrinterBox()->currentText(), c.selected) << c.stored.toStdString();
        // Cancel leaves the stored value as it was.
        dialog.reject();
        EXPECT_EQ(settings.CurrentPrinter(), c.stored);
    }
}

TEST_F(SelectPrinterTest, WithoutPrintersTheDialogOffersThePdfFileAndSaysWhereDefaultPrints) {
    // With no printers, only the two fixed entries remain and the note explains where "Default"
    // prints.
    TSelectPrinterForm dialog(settings, QStringList{});
    dialog.show();
    EXPECT_EQ(Items(dialog.PrinterBox()), (QStringList{QStringLiteral("Default"), QStringLiteral("PDF file")}));
    EXPECT_TRUE(dialog.NoteLabel()->isVisible());
    EXPECT_TRUE(dialog.NoteLabel()->text().contains(QStringLiteral("PDF file")));
    dialog.PrinterBox()->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(settings.CurrentPrinter(), PrinterChoice::PDF_File_Choice());

    // The stored choice sends the next job to a PDF in the tournament folder.
    BetterPrinter printer(PaperJob{QStringLiteral("Match cards"), QPageLayout::Portrait, settings.CurrentPrinter(),
                                   folder.path(), QDateTime(QDate(2026, 3, 14), QTime(10, 20, 5))});
    // Ending the job writes the PDF. Its name is the job title followed by the job's timestamp,
    // with the time parts joined by hyphens.
    printer.End_Print_Job();
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Match cards 2026-03-14 10-20-05.pdf"))));
}

TEST_F(SelectPrinterTest, TheInstalledPrintersAreOffered) {
    TSelectPrinterForm dialog(settings);
    // Uses whatever this machine reports. The test holds only if the dialog keeps the order that
    // System_Printers returns.
    const QStringList printers = PrinterChoice::System_Printers();
    EXPECT_EQ(Items(dialog.PrinterBox()),
              QStringList{QStringLiteral("Default")} + printers + QStringList{QStringLiteral("PDF file")});
    dialog.show();
    // Checked after show(), because isVisible() is false for any widget of a hidden dialog.
    EXPECT_EQ(dialog.NoteLabel()->isVisible(), printers.isEmpty());
}

using SelectPrinterCommandTest = MainWindowTest;

TEST_F(SelectPrinterCommandTest, TheVantrelMenuAndTheKeyQOpenTheDialog) {
    QAction* item = form->Action(QStringLiteral("&Vantrel"), QStringLiteral("Select &Printer"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Select &Printer\tQ"));
    int opened = 0;
    // The zero-delay timer runs inside the modal loop that trigger() or the key press starts.
    // Without it, that loop would block the test forever.
    const auto choose_pdf = [&] {
        QTimer::singleShot(0, [&] {
            // An ASSERT failure here returns only from the lambda, not from the test.
            auto* dialog = qobject_cast<TSelectPrinterForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++opened;
            dialog->PrinterBox()->setCurrentIndex(dialog->PrinterBox()->findText(QStringLiteral("PDF file")));
            dialog->OkButton()->click();
        });
    };
    choose_pdf();
    item->trigger();
    EXPECT_EQ(settings.CurrentPrinter(), QStringLiteral("PDF file"));
    EXPECT_TRUE(form->LogWindow()->Line(form->LogWindow()->Line_Count() - 1)
                    .endsWith(QStringLiteral(" Printer set to PDF file.")));
    // Clearing the stored choice makes the second pick a real change. Otherwise OK would stay
    // disabled, the click would do nothing and the modal loop would never end.
    settings.Write_Current_Printer({});
    choose_pdf();
    // Q is sent to the log window, and from there it must reach the main window's shortcut.
    QTest::keyClick(form->LogWindow(), Qt::Key_Q);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(settings.CurrentPrinter(), QStringLiteral("PDF file"));
}
