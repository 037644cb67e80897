/*
 * Tests what the program sets up about itself at start. That covers the application's
 * organisation, name and version, its window icon in three sizes, and the desktop entry installed
 * with it. It also covers the conversion of a logical desktop size to device pixels, which decides
 * whether a tournament folder opens, and the About dialog's lines. Set_Up_Application runs at the
 * start of each test that reads application-wide values. A test that changes one of them restores
 * it before it ends.
 */
#include "tournament/data/DatabaseModule.h"
#include "tournament/net/RatingService.h"
#include "tournament/ui/AboutDialog.h"
#include "tournament/ui/ProgramIdentity.h"
#include "testing/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ProgramIdentity;

TEST(ProgramIdentity, CaptionsGetNoDisplayNameAppended) {
    Set_Up_Application();
    EXPECT_EQ(QApplication::organizationName(), QStringLiteral("Korvalis"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Vantrel"));
    EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("36.0"));
    // A display name that was never set follows the application name; one
    // that was set would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Probe"));
    // Restores the name so that later tests in the same process see the program's own name.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
}

TEST(ProgramIdentity, TheWindowIconComesInItsThreeSizes) {
    Set_Up_Application();
    const QIcon icon = QApplication::windowIcon();
    // The sizes must be exactly these three and in this order; a fourth size or a different order
    // fails the check.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
    for (int size : {48, 128, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        // Drawn, not blank: the tile's centre is opaque, its corner clear.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    }
}

TEST(ProgramIdentity, TheInstalledDesktopEntryNamesTheProgramAndItsIcon) {
    // A string macro gives the source tree's path, so the test reads the entry file as it sits in
    // the sources.
    QFile file(QStringLiteral(VANTREL_SOURCE_DIR "/app/vantrel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    // Only the header is bound to the first line; each key line may appear anywhere but must match
    // in full. The Icon line is built from Icon_Name, so the entry and the installed SVG share one
    // name.
    for (const QString& line : {QStringLiteral("Type=Application"), QStringLiteral("Name=Vantrel"),
                                QStringLiteral("Exec=vantrel"), QStringLiteral("Icon=") + Icon_Name()})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    // The icon installed under that name is the one drawn for the program.
    EXPECT_TRUE(QFile::exists(QStringLiteral(VANTREL_SOURCE_DIR "/app/icons/") + Icon_Name() + QStringLiteral(".svg")));
}

TEST(ProgramIdentity, TheDesktopIsMeasuredInDevicePixels) {
    struct Case {
        QSize logical;
        qreal ratio;
        QSize device;
        bool starts;
    };
    // 1280 x 800 at 200 %, 1024 x 768 at 125 % (819 x 614 logical), and a
    // real 800 x 600 at 150 % that reports 533 x 400.
    const Case cases[] = {
        {{640, 400}, 2.0, {1280, 800}, true},
        {{819, 614}, 1.25, {1024, 768}, true},
        {{533, 400}, 1.5, {800, 600}, true},
        {{640, 400}, 1.0, {640, 400}, false},
        {{1024, 599}, 1.0, {1024, 599}, false},
    };
    for (const Case& c : cases) {
        const QSize device = Device_Pixels(c.logical, c.ratio);
        EXPECT_EQ(device, c.device) << c.logical.width() << "x" << c.logical.height() << " at " << c.ratio;
        // Each case gets a fresh folder and settings file, so one case's opened folder cannot
        // affect the next.
        TempFolder folder;
        TIM settings(folder.file(QStringLiteral("settings.ini")));
        TDM dm(settings);
        TDM::Options options;
        options.desktop = device;
        // An empty result from Open_Folder is taken as the folder having opened, and any text as a
        // refusal.
        EXPECT_EQ(dm.Open_Folder(folder.path(), options).isEmpty(), c.starts)
            << c.logical.width() << "x" << c.logical.height() << " at " << c.ratio;
    }
    // Given a null argument, Desktop_Size yields no size.
    EXPECT_FALSE(Desktop_Size(nullptr).has_value());
}

TEST(AboutDialog, ShowsTheVersionsAndTheServiceAsPlainText) {
    TempFolder folder;
    TIM settings(folder.file(QStringLiteral("settings.ini")));
    // The address holds markup tags, so the test can see whether they are shown literally. The
    // dialog's line gives the address back with a trailing slash.
    settings.Write(RatingService::Address_Setting, QStringLiteral("https://<b>ratings</b>.example.org"));
    TAboutDialog dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Vantrel"));
    EXPECT_EQ(dialog.Lines(),
              (QStringList{QStringLiteral("Vantrel 36.0"), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
                           QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion()),
                           QStringLiteral("Rating service: https://<b>ratings</b>.example.org/")}));
    // Each non-empty label must use plain text, so the address's tags appear as typed instead of
    // being rendered as bold.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    // Shown first so that the width checked below is the laid-out width.
    dialog.show();
    // Room for the whole caption beside the title bar's icon and buttons.
    EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 120);
}
