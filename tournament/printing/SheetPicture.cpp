/*
 * Sizes and draws the sheet window's picture of an event, and writes it out as PNG bands. The
 * constructor measures the groups and the bracket on two throwaway 1x1 images to fix the picture's
 * size and where the bracket starts. Paint draws the groups printer and then the bracket printer
 * onto the canvas for the region asked. Write_Sheet_Pictures paints one band at a time into a
 * fresh image.
 */
#include "tournament/printing/SheetPicture.h"

#include "Common/Core/Exceptions.h"
#include "tournament/printing/BracketPages.h"
#include "tournament/printing/GroupPages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {

constexpr int MarginPixels = 5;

// The name of band `band` (from 1) of a picture written to file.
QString Band_File(const QString& file, int band) {
    // Band 1 keeps the name as given; later bands put "-band" before the last suffix, so "a.b.png"
    // band 2 is "a.b-2.png" and "x" with no suffix is "x-2".
    if (band == 1)
        return file;
    const QFileInfo info(file);
    const QString name = info.suffix().isEmpty()
                             ? info.fileName() + QStringLiteral("-%1").arg(band)
                             : QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(band).arg(info.suffix());
    return info.dir().filePath(name);
}

} // namespace

SheetPicture::SheetPicture(const SheetView& view, bool includeClubs, int pixelsPerInch)
    : view_(view), includeClubs_(includeClubs), ppi_(pixelsPerInch) {
    // One canvas for each printer: a canvas takes one painter at a time.
    QImage probe(1, 1, QImage::Format_RGB32), bracketProbe(1, 1, QImage::Format_RGB32);
    ColumnPrinter groupPage(ppi_, probe);
    // The margin is scaled to the canvas's pixels per inch once, and both printers are handed the
    // same value.
    margin_ = groupPage.ScaledPixels(MarginPixels);
    const QSize groups = Glass_Round_Robin_Sheet_Printer(groupPage, view_, includeClubs_, margin_).DetermineSize();
    ColumnPrinter bracketPage(ppi_, bracketProbe);
    const QSize bracket = Glass_Elimination_Sheet_Printer(bracketPage, view_, includeClubs_, margin_).DetermineSize();
    const bool both = groups.height() > 0 && bracket.height() > 0;
    // The bracket begins one line below the groups, less the font's external leading; with no
    // groups it begins at the top margin.
    bracketTop_ = margin_ + (groups.height() > 0
                                 ? groups.height() + groupPage.LineHeight() - groupPage.External_Leading()
                                 : 0);
    // The width is the wider of the two parts; the heights add up, with a line between them only
    // when both parts have height.
    size_ = QSize(std::max(groups.width(), bracket.width()) + 2 * margin_,
                  groups.height() + bracket.height() + (both ? groupPage.LineHeight() : 0) + 2 * margin_);
}

void SheetPicture::Paint(QPaintDevice& canvas, const QRect& region) const {
    {
        // The clearing painter is scoped so it has ended before a ColumnPrinter takes the same
        // canvas.
        QPainter clear(&canvas);
        clear.fillRect(QRect(0, 0, canvas.width(), canvas.height()), Qt::white);
    }
    {
        ColumnPrinter page(ppi_, canvas);
        // This printer also ends with its block, before the bracket printer opens the canvas.
        Glass_Round_Robin_Sheet_Printer(page, view_, includeClubs_, margin_).DisplayGroups(region);
    }
    ColumnPrinter page(ppi_, canvas);
    Glass_Elimination_Sheet_Printer(page, view_, includeClubs_, margin_).DisplayBracket(bracketTop_, region);
}

QStringList Write_Sheet_Pictures(const SheetPicture& picture, const QString& file) {
    QStringList written;
    const QSize size = picture.Size();
    // A picture 40000 pixels tall gives three bands at tops 0, 16384 and 32768, of heights 16384,
    // 16384 and 7232.
    for (int top = 0, band = 1; top < size.height(); top += Most_Picture_Height, ++band) {
        const int height = std::min(Most_Picture_Height, size.height() - top);
        QImage image(size.width(), height, QImage::Format_RGB32);
        // A null image means the band could not be allocated; nothing later is painted or saved.
        if (image.isNull())
            throw MyException(QStringLiteral("The picture is too large to draw (%1 pixels wide).").arg(size.width()));
        picture.Paint(image, QRect(0, top, size.width(), height));
        const QString name = Band_File(file, band);
        if (!image.save(name, "PNG"))
            throw MyException(
                QStringLiteral("Could not write the picture \"%1\".").arg(QDir::toNativeSeparators(name)));
        written << name;
    }
    return written;
}
