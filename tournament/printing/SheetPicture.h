#pragma once

#include "tournament/sheets/SheetView.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The sheet window's picture of an event: its groups, then its bracket one
// line below them, with a margin of 5 pixels (at 96 pixels per inch) all
// round. The picture is never drawn whole: a canvas is handed the part of it
// that it shows, and only what crosses that part is drawn there, so a sheet
// of 256 groups costs no more memory than the window.
class SheetPicture {
public:
    SheetPicture(const SheetView& view, bool includeClubs, int pixelsPerInch);

    QSize Size() const { return size_; }
    // Clears the canvas to white and draws `region` of the picture on it.
    void Paint(QPaintDevice& canvas, const QRect& region) const;

private:
    const SheetView& view_;
    bool includeClubs_;
    int ppi_;
    int margin_ = 0;
    int bracketTop_ = 0;
    QSize size_;
};

// The tallest band of a picture written to one file.
inline constexpr int Most_Picture_Height = 16384;
// Writes the picture as PNG files: file, and when it is taller than
// Most_Picture_Height, its further bands to file's name with "-2", "-3" ...
// before the extension, drawn band by band. Gives the files written, or
// raises MyException naming the file that could not be written.
QStringList Write_Sheet_Pictures(const SheetPicture& picture, const QString& file);
