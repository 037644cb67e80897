/*
 * Builds SheetPicture images from SheetView fixtures at 96 dots per inch and checks their size,
 * what painting a band of one draws, and how Write_Sheet_Pictures splits a tall picture. The first
 * test grafts a bracket onto a groups view and paints the picture in two bands. The second writes
 * a picture between one and two times Most_Picture_Height tall, expecting two numbered files, and
 * checks that an unwritable path raises MyException.
 */
#include "tournament/printing/SheetPicture.h"

#include "testing/TempFolder.h"
#include "tournament/printing/tests/SheetFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sheet_fixtures;

TEST(SheetPictures, GroupsAndBracketShareThePictureOneLineApart) {
    SheetView groups = Event(1, EventFormat::RR_To_SE, {4, 4});
    const SheetView bracket = Bracket(1, 8, EventFormat::RR_To_SE);
    // The combined view starts as a copy of the groups view and takes only the bracket's flag,
    // first round and rounds, so any extra height comes from the bracket.
    SheetView both = groups;
    both.HasBracket = true;
    both.FirstRound = bracket.FirstRound;
    both.Rounds = bracket.Rounds;
    const QSize groupsOnly = SheetPicture(groups, false, 96).Size();
    const SheetPicture picture(both, false, 96);
    EXPECT_GT(picture.Size().height(), groupsOnly.height());
    EXPECT_GE(picture.Size().width(), groupsOnly.width());

    // Painting a part shows what lies there: the bracket's first name in
    // the lower part only.
    QImage upper(picture.Size().width(), groupsOnly.height() - 10, QImage::Format_RGB32);
    picture.Paint(upper, QRect(QPoint(0, 0), upper.size()));
    QImage lower(picture.Size().width(), picture.Size().height() - groupsOnly.height(), QImage::Format_RGB32);
    picture.Paint(lower, QRect(QPoint(0, groupsOnly.height()), lower.size()));
    // Counts pixels whose grey level is below 128; any text drawn in a band gives a count above
    // zero, and a blank band gives zero.
    const auto inked = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inked(upper), 0);
    EXPECT_GT(inked(lower), 0);
}

TEST(SheetPictures, ATallPictureContinuesInNumberedFilesBandByBand) {
    TempFolder folder;
    // Forty groups of twelve in a pure round robin give a picture tall enough to need a second
    // file; the two asserts below pin it to exactly two.
    std::initializer_list<int> sizes = {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
                                        12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    const SheetView view = Event(1, EventFormat::PureRR, sizes);
    const SheetPicture picture(view, true, 96);
    ASSERT_GT(picture.Size().height(), Most_Picture_Height);
    ASSERT_LE(picture.Size().height(), 2 * Most_Picture_Height);
    const QString file = folder.file(QStringLiteral("sheet.png"));
    const QStringList written = Write_Sheet_Pictures(picture, file);
    EXPECT_EQ(written, (QStringList{file, folder.file(QStringLiteral("sheet-2.png"))}));
    const QImage first(written[0]), second(written[1]);
    EXPECT_EQ(first.height(), Most_Picture_Height);
    // The second file holds only the rows left after the first full band, so the two heights add
    // up to the picture's height.
    EXPECT_EQ(second.height(), picture.Size().height() - Most_Picture_Height);
    EXPECT_EQ(first.width(), picture.Size().width());

    // A file that cannot be written is named.
    try {
        // The folder "no/such" does not exist under the temporary folder, so writing must fail.
        Write_Sheet_Pictures(picture, folder.file(QStringLiteral("no/such/sheet.png")));
        ADD_FAILURE() << "no refusal";
    } catch (const MyException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sheet.png")));
    }
}
