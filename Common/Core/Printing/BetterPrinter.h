#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Exceptions.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

class PendingPdfFile;
class QPaintDevice;
class QPrinter;

// A printer that cannot take or finish a job: the message names the printer
// and what failed. A print run shows it and ends.
class Printer_Failure_Exception : public MyException {
public:
    using MyException::MyException;
};

// Where paper printouts go. The choice kept in the per-user settings is one of
// the texts of Printer_Choices: the empty text for the system's default
// printer, a system printer's name, or PDF_File_Choice for a PDF file in the
// tournament folder. A machine without printers prints to that PDF file.
namespace PrinterChoice {

// The choice that writes each job to a PDF file.
QString PDF_File_Choice();
// The word the dialog shows for the system's default printer.
QString Default_Choice();
// The names of the system's printers, sorted (case-sensitive).
QStringList System_Printers();
// The PDF file of a job: "<title> <yyyy-MM-dd hh-mm-ss>.pdf" in folder, with
// " (2)", " (3)" ... added before ".pdf" while the name is taken. Characters a
// file name cannot hold become "-".
QString PDF_File_Path(const QString& folder, const QString& jobTitle, const QDateTime& time);

} // namespace PrinterChoice

// What a paper job is asked for: its title and orientation, the printer
// chosen (see PrinterChoice), the folder for a PDF file and the time that
// names it.
struct PaperJob {
    QString Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QString PrinterName;
    QString PDF_Folder;
    QDateTime Time = QDateTime::currentDateTime();
    // A PDF file named by the caller, whatever the printer chosen: written
    // in place of one in PDF_Folder. Its folder must exist; an existing file
    // is replaced only when it is a regular file.
    QString PDF_File;
    // A PDF file is written whole or not at all (see PendingPdfFile): it
    // appears under its name only when End_Print_Job has ended the job well.
};

// A page with margins on which text is written on numbered lines. A paper
// printer draws on a system printer or a PDF file, a glass printer on an image
// canvas; every printout's layout draws through this class and never asks
// which. All measures are integer device pixels; writing positions are
// relative to the body, the rectangle inside the margins.
class BetterPrinter {
public:
    // A paper printer: starts the job (see PaperJob), in "Times New Roman" 12
    // points, black, a solid black pen of one pixel and a clear brush, at line
    // 1. Raises Printer_Failure_Exception when the job cannot start.
    explicit BetterPrinter(const PaperJob& job);
    // A glass printer drawing on canvas (any paint device, usually a QImage)
    // at pixelsPerInch; the brush is solid white. The canvas must outlive it.
    BetterPrinter(int pixelsPerInch, QPaintDevice& canvas);
    virtual ~BetterPrinter();
    BetterPrinter(const BetterPrinter&) = delete;
    BetterPrinter& operator=(const BetterPrinter&) = delete;

    bool IsGlass() const { return Printer == nullptr; }
    // The PDF file a paper job writes, empty when it goes to a printer.
    const QString& PDF_File() const { return pdfFile_; }
    // The name of the system printer a paper job went to, empty for a PDF.
    QString Printer_Name() const;

    // Aborts (abort true) or ends the paper job; only a job ended well
    // reaches the spooler, and a PDF file gets its name only then, once it is
    // checked complete and written to the disk. Raises
    // Printer_Failure_Exception when the job could not be finished; nothing
    // is left then. Ending a glass printer ends its drawing. A paper job
    // neither ended nor aborted when the printer is destroyed (an exception
    // on its way out) is aborted: nothing of it comes out.
    void End_Print_Job(bool abort = false);
    // The first half of ending a job well: the drawing ends, and a PDF file
    // is checked complete but not yet given its name (End_Print_Job does
    // that). Raises as End_Print_Job does.
    void Finish_Print_Job();
    // Removes the PDF file of a job ended well again, when what it holds
    // could not be recorded.
    void Withdraw_PDF_File();
    virtual void NewPage();
    // Goes on to the next job of a run whose jobs all go into one PDF file:
    // a new page in orientation, the whole page the body again, and failures
    // named by title from now on. Paper PDF printers only. Raises
    // Printer_Failure_Exception when the page cannot start.
    void Next_Job_In_Same_File(const QString& title, QPageLayout::Orientation orientation);

    // Paper only.
    int PageNumber() const;
    QPageLayout::Orientation Orientation() const;
    int PhysicalWidth() const;
    int PhysicalHeight() const;
    int Physical_Offset_X() const;
    int Physical_Offset_Y() const;

    // Glass only: n pixels at 96 per inch, scaled to the canvas.
    int ScaledPixels(int n) const;

    // The device.
    int PixelsPerInch() const { return ppi_; }
    int Printable_Width() const { return printable_.width(); }
    int Printable_Height() const { return printable_.height(); }

    int Inches_To_Pixels(double inches) const;
    int Points_To_Pixels(double points) const;

    // Fonts.
    int GetFontSize() const { return fontPoints_; }
    void SetFontSize(int points);
    int GetFontHeight() const;
    void SetFontHeight(int pixels);
    QString FontName() const { return font_.family(); }
    void SetFontName(const QString& family);
    int Ascent() const;
    int Descent() const;
    int Internal_Leading() const;
    int External_Leading() const;
    int TypographicAscent() const { return Ascent() - Internal_Leading(); }
    int EmWidth() const;
    int EnWidth() const;
    int DigitWidth() const;
    int AverageCharWidth() const;
    int TextOverhang() const;
    int TextWidth(const QString& text, FontStyle style = FontStyle::Normal) const;
    int Bold_SS_Width(const QString& text) const;

    // Lines.
    int Line = 1;
    int TextHeight() const { return Ascent() + Descent(); }
    int LineHeight() const { return TextHeight() + External_Leading(); }
    int LineY(int line) const { return (line - 1) * LineHeight() + Ascent(); }
    int BottomY(int line) const { return LineY(line) + Descent(); }
    int CurrentY() const { return LineY(Line); }
    void NextLine() { ++Line; }
    int Lines_Per_Page() const;
    int Height_Of_Lines(int n) const { return n * LineHeight() - External_Leading(); }

    // Margins (device pixels from the printable area's top-left corner).
    int TopMarginY = 0;
    int BottomMarginY = 0;
    int LeftMarginX = 0;
    int RightMarginX = 0;
    int BodyWidth() const { return std::max(0, RightMarginX - LeftMarginX); }
    int BodyHeight() const { return std::max(0, BottomMarginY - TopMarginY); }
    void Set_Top_And_Bottom_Margins(double topInches, double bottomInches);
    void Set_Side_Margins(double leftInches, double rightInches);
    void Set_Constrained_Side_Margins(int& remainingWidth, double nominalInches);
    void Increase_Left_Margin(int& remainingWidth, double nominalInches);

    // Writing; a blank text writes nothing.
    void TextOut(int x, int y, TextAlignment alignment, const QString& text);
    void Write_On_Line_At(int line, int x, TextAlignment alignment, const QString& text);
    void Write_On_Line(int line, const QString& text) { Write_On_Line_At(line, 0, TextAlignment::AlignedLeft, text); }
    void WriteLine(const QString& text);
    void Write_Centered_On_Line(int line, const QString& text, FontStyle style = FontStyle::Normal);
    void Write_Flush_Right_On_Line(int line, const QString& text, FontStyle style = FontStyle::Normal);
    void Write_Sans_Serif_Centered(int line, const QString& text);
    void Write_Bold_SS_On_Line(int line, const QString& text);
    void Write_Bold_SS_Flush_Right_On_Line(int line, const QString& text);
    void Write_Large_Sans_Serif_Centered(int line, const QString& text);
    void Write_Center_Header(int leftHeaderWidth, const QString& text);
    // The point size Write_Large_Sans_Serif_Centered writes at: twice points,
    // but above 16 no more than 18.
    static int Large_Font_Size(int points);

    // Lines and areas, relative to the body.
    void SetPenWidth(int pixels);
    int PenWidth() const { return pen_.width(); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line_To_X(int x) { LineTo(x, penAt_.y()); }
    void Line_To_Y(int y) { LineTo(penAt_.x(), y); }
    void Polyline(const std::vector<QPoint>& points);
    void FillRectangle(int left, int top, int bottom, int right);
    // A full-width rule just under the descent of line, 0.25 points wide.
    void Rule_Under_Line(int line);

    void UpdateMaxWidth(const QString& text, FontStyle style, int& maximum) const;
    void UpdateMaxWidth(int number, FontStyle style, int& maximum) const;

    QPrinter* Printer = nullptr;
    QPaintDevice* PrivateCanvas = nullptr;
    int FormCurrentPPI = 0;

protected:
    QPainter& Painter() { return painter_; }
    // The current font in style; Unknown_Font_Style_Exception names operation
    // for a style outside FontStyle.
    QFont Styled_Font(FontStyle style, const char* operation) const;
    QFont Sans_Serif_Font(bool bold) const;
    const QFont& Font() const { return font_; }
    QFontMetrics Metrics(const QFont& font) const;
    QFontMetrics Metrics() const { return Metrics(font_); }
    // Writes text in font with its baseline at y (both relative to the
    // body), clipped to clip (body-relative) when one is given.
    void Draw_Text(const QFont& font, int x, int y, TextAlignment alignment, const QString& text,
                   const QRect* clip = nullptr);

private:
    void Start_Painting(QPaintDevice& device, const QString& what);
    int Font_Pixels(int points) const;

    std::unique_ptr<QPrinter> ownedPrinter_;
    std::unique_ptr<PendingPdfFile> pendingPdf_;
    // The file is named by the folder and the time, not by the caller.
    bool automaticPdf_ = false;
    QString pdfFolder_;
    QDateTime pdfTime_;
    QPainter painter_;
    QFont font_;
    QPen pen_;
    QPoint penAt_;
    int ppi_ = 96;
    int fontPoints_ = 12;
    QRect printable_;  // the printable area: origin 0,0 and its size
    QString pdfFile_;
    QString title_;
    int page_ = 1;
    bool finished_ = false;
    bool ended_ = false;
};
