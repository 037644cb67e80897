/*
 * Implements a drawing surface that turns writing on numbered lines inside margins into QPainter
 * calls, either on a QPrinter (a system printer or a PDF file) or on any paint device given by the
 * caller. The paper constructor picks the device: a PDF file named by the caller, else the named,
 * default or first system printer, else an automatically named PDF in the job's folder. PDF output
 * goes through a PendingPdfFile, so the file gets its final name only in End_Print_Job. Both
 * constructors end in Start_Painting, which resets font, pen, margins and line. Ending well runs
 * Finish_Print_Job, then places the PDF; aborting or destroying an unended job drops it.
 */
#include "Common/Core/Printing/BetterPrinter.h"

#include "Common/Core/Printing/PendingPdfFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

// Serif is the font Start_Painting starts every job in, SansSerif the family Sans_Serif_Font swaps
// in, and LightGrey the only colour FillRectangle uses.
const QString Serif = QStringLiteral("Times New Roman");
const QString SansSerif = QStringLiteral("Arial");
const QColor LightGrey(192, 192, 192);

// Error messages name the PDF file whenever one is written, and only otherwise the printer.
QString Failure_Subject(const QString& pdfFile, const QString& printerName) {
    return pdfFile.isEmpty() ? QStringLiteral("The printer \"%1\"").arg(printerName)
                             : QStringLiteral("The PDF file \"%1\"").arg(QDir::toNativeSeparators(pdfFile));
}

} // namespace

// ---------------------------------------------------------------------------
// The printer choice

namespace PrinterChoice {

QString PDF_File_Choice() { return QStringLiteral("PDF file"); }

QString Default_Choice() { return QStringLiteral("Default"); }

QStringList System_Printers() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    // QString's case-sensitive compare goes by UTF-16 code units, so every upper-case ASCII name
    // sorts before any lower-case one.
    names.sort(Qt::CaseSensitive);
    return names;
}

QString PDF_File_Path(const QString& folder, const QString& jobTitle, const QDateTime& time) {
    QString kind = jobTitle.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // The title is trimmed first so outer blanks never reach the name; each forbidden or control
    // character becomes '-', so "A/B" gives "A-B".
    for (QChar& c : kind)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    if (kind.isEmpty())
        kind = QStringLiteral("Printout");
    // The time is written with hyphens because ':' is one of the forbidden characters; its
    // resolution is one second, so two jobs of the same title in one second need the numbering
    // below.
    const QString stem = QStringLiteral("%1 %2").arg(kind, time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    // Numbering starts at 2, so the second file is "<stem> (2).pdf". Existence is checked only
    // now, which is why End_Print_Job checks the name again.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
    return path;
}

} // namespace PrinterChoice

// ---------------------------------------------------------------------------
// Creating and ending

BetterPrinter::BetterPrinter(const PaperJob& job) : title_(job.Title) {
    // info stays null when a PDF is wanted; otherwise it falls back from the named printer to the
    // default one, then to the first available one, and stays null only on a machine without
    // printers.
    QPrinterInfo info;
    if (job.PDF_File.isEmpty() && job.PrinterName != PrinterChoice::PDF_File_Choice()) {
        if (!job.PrinterName.isEmpty())
            info = QPrinterInfo::printerInfo(job.PrinterName);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            info = QPrinterInfo::availablePrinters().first();
    }
    // A PDF file named by the caller wins over any printer choice.
    if (!job.PDF_File.isEmpty()) {
        const QFileInfo file(job.PDF_File);
        // Paths in messages are cut to 200 characters.
        if (!file.absoluteDir().exists())
            throw Printer_Failure_Exception(QStringLiteral("There is no folder \"%1\" for the PDF file of \"%2\".")
                                                .arg(QDir::toNativeSeparators(file.absolutePath()).left(200), job.Title));
        // An existing directory or symbolic link under that name is refused, never replaced.
        if (file.exists() && (!file.isFile() || file.isSymLink()))
            throw Printer_Failure_Exception(QStringLiteral("\"%1\" is not a regular file, so the PDF file of \"%2\" "
                                                           "cannot be written there.")
                                                .arg(QDir::toNativeSeparators(file.absoluteFilePath()).left(200),
                                                     job.Title));
        pdfFile_ = file.absoluteFilePath();
    } else if (info.isNull()) {
        // The PDF choice, or a machine without printers.
        if (job.PDF_Folder.isEmpty() || !QFileInfo(job.PDF_Folder).isDir())
            throw Printer_Failure_Exception(
                QStringLiteral("There is no folder \"%1\" for the PDF file of \"%2\".")
                    .arg(QDir::toNativeSeparators(job.PDF_Folder).left(200), job.Title));
        // Folder and time are kept so End_Print_Job can pick a fresh name from them if this one is
        // taken meanwhile.
        pdfFile_ = PrinterChoice::PDF_File_Path(job.PDF_Folder, job.Title, job.Time);
        automaticPdf_ = true;
        pdfFolder_ = job.PDF_Folder;
        pdfTime_ = job.Time;
    }
    if (!pdfFile_.isEmpty()) {
        pendingPdf_ = std::make_unique<PendingPdfFile>(pdfFile_, job.Title);
        ownedPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ownedPrinter_->setOutputFormat(QPrinter::PdfFormat);
        // The printer writes to the pending file's own path, not to pdfFile_; the final name is
        // given only by Place.
        ownedPrinter_->setOutputFileName(pendingPdf_->Writing_Path());
    } else {
        ownedPrinter_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    // Printer being non-null is what makes this a paper printer (IsGlass).
    Printer = ownedPrinter_.get();
    Printer->setDocName(job.Title);
    Printer->setPageOrientation(job.Orientation);
    // All measures are device pixels at the printer's resolution; printable_ keeps only the size
    // of the paint rectangle, so its origin is 0,0 and margins count from the printable area, not
    // the paper edge.
    ppi_ = Printer->resolution();
    const QPageLayout layout = Printer->pageLayout();
    printable_ = QRect(QPoint(0, 0), layout.paintRectPixels(ppi_).size());
    // Printer_Name is empty for a PDF, so the failure names the file.
    Start_Painting(*Printer, Failure_Subject(pdfFile_, Printer_Name()));
    painter_.setBrush(Qt::NoBrush);
}

// Printer stays null, so this is a glass printer; FormCurrentPPI is what ScaledPixels scales by.
BetterPrinter::BetterPrinter(int pixelsPerInch, QPaintDevice& canvas)
    : PrivateCanvas(&canvas), FormCurrentPPI(pixelsPerInch) {
    VANTREL_ASSERT(pixelsPerInch > 0, QStringLiteral("No pixels per inch in BetterPrinter.Create"));
    ppi_ = pixelsPerInch;
    // On glass the whole canvas is printable.
    printable_ = QRect(0, 0, canvas.width(), canvas.height());
    Start_Painting(canvas, QStringLiteral("The image"));
    painter_.setBrush(Qt::white);
}

// Callers must set ppi_ and printable_ before this: the font size is converted at ppi_, and the
// margins span printable_.
void BetterPrinter::Start_Painting(QPaintDevice& device, const QString& what) {
    if (!painter_.begin(&device))
        throw Printer_Failure_Exception(QStringLiteral("%1 could not start the job \"%2\".").arg(what, title_));
    font_ = QFont(Serif);
    font_.setStyleStrategy(QFont::PreferOutline);
    // At 600 ppi, 12 points give a 100-pixel font.
    SetFontSize(12);
    pen_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen_);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    LeftMarginX = 0;
    TopMarginY = 0;
    RightMarginX = printable_.width();
    BottomMarginY = printable_.height();
    Line = 1;
}

BetterPrinter::~BetterPrinter() {
    // A paper job left open (by an exception on its way out) is dropped:
    // nothing of it was recorded, so nothing of it may come out. The pending
    // PDF file goes with it.
    if (!finished_ && Printer)
        Printer->abort();
    if (painter_.isActive())
        painter_.end();
}

QString BetterPrinter::Printer_Name() const {
    // Empty for glass printers as well as PDF files.
    return Printer && pdfFile_.isEmpty() ? Printer->printerName() : QString();
}

void BetterPrinter::Finish_Print_Job() {
    if (finished_)
        return;
    // finished_ is set before painter_.end, so a failing end is neither retried here nor aborted
    // again by the destructor.
    finished_ = true;
    if (!painter_.end()) {
        // On failure the pending PDF is dropped before the throw, so no partial file gets a name.
        pendingPdf_.reset();
        throw Printer_Failure_Exception(
            QStringLiteral("%1 could not finish the job \"%2\".").arg(Failure_Subject(pdfFile_, Printer_Name()), title_));
    }
    if (pendingPdf_)
        pendingPdf_->Check();
}

void BetterPrinter::End_Print_Job(bool abort) {
    // ended_ makes each later call a no-op, whether the first one aborted or not.
    if (ended_)
        return;
    ended_ = true;
    if (abort) {
        // A job already finished is not aborted again; only the painter and the pending file are
        // dropped.
        if (Printer && !finished_)
            Printer->abort();
        finished_ = true;
        if (painter_.isActive())
            painter_.end();
        pendingPdf_.reset();
        return;
    }
    // On glass this only ends the drawing, since there is no pending PDF.
    Finish_Print_Job();
    if (pendingPdf_) {
        // Another job of the same second may have taken the automatic name.
        if (automaticPdf_ && QFileInfo::exists(pdfFile_)) {
            pdfFile_ = PrinterChoice::PDF_File_Path(pdfFolder_, title_, pdfTime_);
            pendingPdf_->Retarget(pdfFile_);
        }
        // Place gets true only for a file named by the caller.
        pendingPdf_->Place(!automaticPdf_);
    }
}

void BetterPrinter::Withdraw_PDF_File() {
    // Does nothing for a job sent to a system printer.
    if (pendingPdf_)
        pendingPdf_->Withdraw();
}

void BetterPrinter::NewPage() {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.NewPage"));
    // The message names the page that failed to start, one past the last counted.
    if (!Printer->newPage())
        throw Printer_Failure_Exception(
            QStringLiteral("%1 could not start page %2 of \"%3\".")
                .arg(Failure_Subject(pdfFile_, Printer_Name()))
                .arg(page_ + 1)
                .arg(title_));
    // page_ starts at 1 for the first page and counts each new page; the line count restarts on
    // it.
    ++page_;
    Line = 1;
}

// ---------------------------------------------------------------------------
// Paper and glass measures

void BetterPrinter::Next_Job_In_Same_File(const QString& title, QPageLayout::Orientation orientation) {
    // Only PDF paper printers may take the next job into the same file.
    VANTREL_ASSERT(Printer && !pdfFile_.isEmpty(), QStringLiteral("No PDF file in BetterPrinter.Next_Job_In_Same_File"));
    title_ = title;
    // A PDF file takes a new page layout from its next page on.
    Printer->setPageOrientation(orientation);
    NewPage();
    printable_ = QRect(QPoint(0, 0), Printer->pageLayout().paintRectPixels(ppi_).size());
    // The margins reset to the whole printable area, as Start_Painting sets them, but the font and
    // pen carry over.
    LeftMarginX = 0;
    TopMarginY = 0;
    RightMarginX = printable_.width();
    BottomMarginY = printable_.height();
}

int BetterPrinter::PageNumber() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.PageNumber"));
    return page_;
}

QPageLayout::Orientation BetterPrinter::Orientation() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.Orientation"));
    return Printer->pageLayout().orientation();
}

// Physical measures are of the whole paper, in device pixels at ppi_.
int BetterPrinter::PhysicalWidth() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.PhysicalWidth"));
    return Printer->pageLayout().fullRectPixels(ppi_).width();
}

int BetterPrinter::PhysicalHeight() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.PhysicalHeight"));
    return Printer->pageLayout().fullRectPixels(ppi_).height();
}

int BetterPrinter::Physical_Offset_X() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.Physical_Offset_X"));
    // The offsets are where the printable area starts on the paper, that is, the width of the
    // unprintable strip at the left or top.
    return Printer->pageLayout().paintRectPixels(ppi_).left();
}

int BetterPrinter::Physical_Offset_Y() const {
    VANTREL_ASSERT(Printer, QStringLiteral("No Printer in BetterPrinter.Physical_Offset_Y"));
    return Printer->pageLayout().paintRectPixels(ppi_).top();
}

int BetterPrinter::ScaledPixels(int n) const {
    VANTREL_ASSERT(IsGlass(), QStringLiteral("Not a glass printer in BetterPrinter.ScaledPixels"));
    // Integer division truncates: 10 pixels at FormCurrentPPI 144 give 15, at 100 give 10.
    return n * FormCurrentPPI / 96;
}

int BetterPrinter::Inches_To_Pixels(double inches) const {
    // Rounds to the nearest pixel and never goes below 0; 0.5 inches at 600 ppi give 300.
    return static_cast<int>(std::max(0L, std::lround(inches * ppi_)));
}

// Never less than 1 pixel: 0.25 points give 2 pixels at 600 ppi, but round to 0 and so give 1 at
// 96 ppi.
int BetterPrinter::Points_To_Pixels(double points) const { return std::max(1, Inches_To_Pixels(points / 72.0)); }

// ---------------------------------------------------------------------------
// Fonts

int BetterPrinter::Font_Pixels(int points) const {
    // 12 points at 96 ppi give 16 pixels; never less than 1.
    return std::max(1, static_cast<int>(std::lround(double(points) * ppi_ / 72.0)));
}

void BetterPrinter::SetFontSize(int points) {
    fontPoints_ = std::max(1, points);
    font_.setPixelSize(Font_Pixels(fontPoints_));
}

int BetterPrinter::GetFontHeight() const { return font_.pixelSize(); }

void BetterPrinter::SetFontHeight(int pixels) {
    font_.setPixelSize(std::max(1, pixels));
    // The point size is derived back from the pixels and rounded, so 25 pixels at 96 ppi give 19
    // points, which in turn give 25 pixels again.
    fontPoints_ = std::max(1, static_cast<int>(std::lround(double(font_.pixelSize()) * 72.0 / ppi_)));
}

void BetterPrinter::SetFontName(const QString& family) { font_.setFamily(family); }

QFontMetrics BetterPrinter::Metrics(const QFont& font) const {
    // Metrics are taken on the device drawn on, so widths and heights match its resolution.
    return QFontMetrics(font, Printer ? static_cast<QPaintDevice*>(Printer) : PrivateCanvas);
}

int BetterPrinter::Ascent() const { return Metrics().ascent(); }
int BetterPrinter::Descent() const { return Metrics().descent(); }
// The part of the text height above the font's pixel size, never negative.
int BetterPrinter::Internal_Leading() const { return std::max(0, TextHeight() - font_.pixelSize()); }
int BetterPrinter::External_Leading() const { return std::max(0, Metrics().leading()); }
int BetterPrinter::EmWidth() const { return Metrics().horizontalAdvance(QLatin1Char('M')); }
// Half the em width, rounded up.
int BetterPrinter::EnWidth() const { return (EmWidth() + 1) / 2; }
int BetterPrinter::AverageCharWidth() const { return Metrics().averageCharWidth(); }
// How far the ink of a glyph may run past its advance (slanted faces).
int BetterPrinter::TextOverhang() const { return std::max(0, -Metrics().minRightBearing()); }

// The widest digit, so a column of numbers can be given one fixed width per digit.
int BetterPrinter::DigitWidth() const {
    const QFontMetrics metrics = Metrics();
    int widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
    return widest;
}

QFont BetterPrinter::Styled_Font(FontStyle style, const char* operation) const {
    // A copy: the current font is never changed, and a style outside the three known ones throws,
    // naming operation.
    QFont font = font_;
    switch (style) {
    case FontStyle::Normal:
        break;
    case FontStyle::Bold:
        font.setBold(true);
        break;
    case FontStyle::Italic:
        font.setItalic(true);
        break;
    default:
        throw Unknown_Font_Style_Exception(QString::fromLatin1(operation));
    }
    return font;
}

QFont BetterPrinter::Sans_Serif_Font(bool bold) const {
    // A copy of the current font with its size kept; only family and weight change.
    QFont font = font_;
    font.setFamily(SansSerif);
    font.setBold(bold);
    return font;
}

int BetterPrinter::TextWidth(const QString& text, FontStyle style) const {
    return Metrics(Styled_Font(style, "BetterPrinter.TextWidth")).horizontalAdvance(text);
}

int BetterPrinter::Bold_SS_Width(const QString& text) const {
    return Metrics(Sans_Serif_Font(true)).horizontalAdvance(text);
}

void BetterPrinter::UpdateMaxWidth(const QString& text, FontStyle style, int& maximum) const {
    // maximum is read and written, so repeated calls keep the widest text seen.
    maximum = std::max(maximum, TextWidth(text, style));
}

void BetterPrinter::UpdateMaxWidth(int number, FontStyle style, int& maximum) const {
    UpdateMaxWidth(QString::number(number), style, maximum);
}

// The last line needs no leading after it, so n lines fit when n * LineHeight - External_Leading
// fits: with height 1000, line height 50 and leading 5, 1005 / 50 gives 20 lines, taking 995
// pixels.
int BetterPrinter::Lines_Per_Page() const { return (Printable_Height() + External_Leading()) / LineHeight(); }

// ---------------------------------------------------------------------------
// Margins

void BetterPrinter::Set_Top_And_Bottom_Margins(double topInches, double bottomInches) {
    // Margins are given from the paper edge but kept relative to the printable area. At 600 ppi
    // with offset 100, paper 6600 and printable 6400 high, 0.5 inches give TopMarginY 200 and
    // BottomMarginY 6400 + 100 - 300 = 6200. Glass has no offsets.
    const int offset = IsGlass() ? 0 : Physical_Offset_Y();
    const int bottomOffset = IsGlass() ? 0 : PhysicalHeight() - Printable_Height() - offset;
    TopMarginY = std::max(0, Inches_To_Pixels(topInches) - offset);
    BottomMarginY =
        std::clamp(Printable_Height() + bottomOffset - Inches_To_Pixels(bottomInches), 0, Printable_Height());
}

void BetterPrinter::Set_Side_Margins(double leftInches, double rightInches) {
    // As for top and bottom: each side subtracts its unprintable strip, and the right margin is
    // clamped into the printable width.
    const int offset = IsGlass() ? 0 : Physical_Offset_X();
    const int rightOffset = IsGlass() ? 0 : PhysicalWidth() - Printable_Width() - offset;
    LeftMarginX = std::max(0, Inches_To_Pixels(leftInches) - offset);
    RightMarginX = std::clamp(Printable_Width() + rightOffset - Inches_To_Pixels(rightInches), 0, Printable_Width());
}

// remainingWidth is the width the margins may take, and is reduced by what they take. With wanted
// margins of 200 each and 300 remaining, the shortfall of 100 leaves 150 on each side and 0
// remaining. With nothing remaining, both margins are 0.
void BetterPrinter::Set_Constrained_Side_Margins(int& remainingWidth, double nominalInches) {
    int left = 0;
    int right = 0;
    if (remainingWidth > 0) {
        const int offset = IsGlass() ? 0 : Physical_Offset_X();
        const int rightOffset = IsGlass() ? 0 : PhysicalWidth() - Printable_Width() - offset;
        const int nominal = Inches_To_Pixels(nominalInches);
        const int wantedLeft = std::max(0, nominal - offset);
        const int wantedRight = std::max(0, nominal - rightOffset);
        const int shortfall = std::max(0, wantedLeft + wantedRight - remainingWidth);
        // The right margin gives up the first half of the shortfall.
        right = std::clamp(wantedRight - (shortfall + 1) / 2, 0, remainingWidth);
        // The left side takes what the right leaves, then the right takes back any of that the
        // left did not want, so together they never exceed remainingWidth.
        left = std::min(wantedLeft, remainingWidth - right);
        right = std::min(wantedRight, remainingWidth - left);
        remainingWidth -= left + right;
    }
    LeftMarginX = left;
    // These margins replace any set before, measured from the printable area's edges.
    RightMarginX = Printable_Width() - right;
}

// The margin only grows, toward the nominal width from the paper edge, and by no more than
// remainingWidth, which shrinks by the growth.
void BetterPrinter::Increase_Left_Margin(int& remainingWidth, double nominalInches) {
    const int offset = IsGlass() ? 0 : Physical_Offset_X();
    const int wanted = std::max(0, Inches_To_Pixels(nominalInches) - offset);
    const int growth = std::clamp(wanted - LeftMarginX, 0, std::max(0, remainingWidth));
    LeftMarginX += growth;
    remainingWidth -= growth;
}

// ---------------------------------------------------------------------------
// Writing

void BetterPrinter::Draw_Text(const QFont& font, int x, int y, TextAlignment alignment, const QString& text,
                              const QRect* clip) {
    // Whitespace-only text is skipped before any measuring or font change.
    if (text.trimmed().isEmpty())
        return;
    int left = x;
    switch (alignment) {
    case TextAlignment::AlignedLeft:
        break;
    case TextAlignment::Centered:
        // x is the centre here, halved by integer division, and the right end for AlignedRight.
        left = x - Metrics(font).horizontalAdvance(text) / 2;
        break;
    case TextAlignment::AlignedRight:
        left = x - Metrics(font).horizontalAdvance(text);
        break;
    default:
        throw Unknown_Text_Alignment_Exception(QStringLiteral("BetterPrinter.SetAlignment"));
    }
    painter_.setFont(font);
    if (clip) {
        // The clip is saved and restored so it applies to this text only; it is shifted by the
        // margins like the text.
        painter_.save();
        painter_.setClipRect(clip->translated(LeftMarginX, TopMarginY));
    }
    // y is the baseline, relative to the body.
    painter_.drawText(QPoint(LeftMarginX + left, TopMarginY + y), text);
    if (clip)
        painter_.restore();
}

void BetterPrinter::TextOut(int x, int y, TextAlignment alignment, const QString& text) {
    Draw_Text(font_, x, y, alignment, text);
}

void BetterPrinter::Write_On_Line_At(int line, int x, TextAlignment alignment, const QString& text) {
    TextOut(x, LineY(line), alignment, text);
}

void BetterPrinter::WriteLine(const QString& text) {
    // Writes on the current line, then advances it.
    Write_On_Line(Line, text);
    NextLine();
}

void BetterPrinter::Write_Centered_On_Line(int line, const QString& text, FontStyle style) {
    // x is relative to the body, so half the body width centres the text between the margins.
    Draw_Text(Styled_Font(style, "BetterPrinter.Write_Centered_On_Line"), BodyWidth() / 2, LineY(line),
              TextAlignment::Centered, text);
}

void BetterPrinter::Write_Flush_Right_On_Line(int line, const QString& text, FontStyle style) {
    Draw_Text(Styled_Font(style, "BetterPrinter.Write_Flush_Right_On_Line"), BodyWidth(), LineY(line),
              TextAlignment::AlignedRight, text);
}

void BetterPrinter::Write_Sans_Serif_Centered(int line, const QString& text) {
    Draw_Text(Sans_Serif_Font(false), BodyWidth() / 2, LineY(line), TextAlignment::Centered, text);
}

void BetterPrinter::Write_Bold_SS_On_Line(int line, const QString& text) {
    const QFont font = Sans_Serif_Font(true);
    // Never so high that the top of the text would leave the page.
    const int y = std::max(LineY(line), Metrics(font).ascent() - TopMarginY);
    Draw_Text(font, 0, y, TextAlignment::AlignedLeft, text);
}

void BetterPrinter::Write_Bold_SS_Flush_Right_On_Line(int line, const QString& text) {
    const QFont font = Sans_Serif_Font(true);
    // As in Write_Bold_SS_On_Line, the baseline is lowered so the ascent stays on the page.
    const int y = std::max(LineY(line), Metrics(font).ascent() - TopMarginY);
    Draw_Text(font, BodyWidth(), y, TextAlignment::AlignedRight, text);
}

// 8 points give 16; 9 points or more give 18.
int BetterPrinter::Large_Font_Size(int points) { return 2 * points <= 16 ? 2 * points : std::min(2 * points, 18); }

void BetterPrinter::Write_Large_Sans_Serif_Centered(int line, const QString& text) {
    QFont font = Sans_Serif_Font(false);
    // The size is set in pixels from the current point size, not from the current pixel height, so
    // SetFontHeight's rounding does not carry over.
    font.setPixelSize(Font_Pixels(Large_Font_Size(fontPoints_)));
    // Its descent ends where the line's does.
    Draw_Text(font, BodyWidth() / 2, BottomY(line) - Metrics(font).descent(), TextAlignment::Centered, text);
}

void BetterPrinter::Write_Center_Header(int leftHeaderWidth, const QString& text) {
    const int half = BodyWidth() / 2;
    // Centred unless its left half would come within an en of the left header; then it starts one
    // en after that header. With body 1000, left header 300 and an en of 20, text up to 360 wide
    // is centred.
    if (TextWidth(text) / 2 + leftHeaderWidth + EnWidth() <= half)
        Write_Centered_On_Line(1, text);
    else
        Write_On_Line_At(1, leftHeaderWidth + EnWidth(), TextAlignment::AlignedLeft, text);
}

// ---------------------------------------------------------------------------
// Lines and areas

void BetterPrinter::SetPenWidth(int pixels) {
    // Never under 1 pixel, and set on the painter at once.
    pen_.setWidth(std::max(1, pixels));
    painter_.setPen(pen_);
}

void BetterPrinter::MoveTo(int x, int y) { penAt_ = QPoint(x, y); }

void BetterPrinter::LineTo(int x, int y) {
    const QPoint body(LeftMarginX, TopMarginY);
    // The pen is set again on each line, so a pen changed through Painter() does not carry over.
    painter_.setPen(pen_);
    painter_.drawLine(penAt_ + body, QPoint(x, y) + body);
    penAt_ = QPoint(x, y);
}

void BetterPrinter::Polyline(const std::vector<QPoint>& points) {
    // An empty list draws nothing; a single point only moves the pen.
    if (points.empty())
        return;
    MoveTo(points.front().x(), points.front().y());
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void BetterPrinter::FillRectangle(int left, int top, int bottom, int right) {
    if (right <= left || bottom <= top)
        return;
    // Note the argument order left, top, bottom, right; the right and bottom edges are excluded,
    // and an empty or inverted rectangle draws nothing.
    painter_.fillRect(QRect(LeftMarginX + left, TopMarginY + top, right - left, bottom - top), LightGrey);
}

void BetterPrinter::Rule_Under_Line(int line) {
    const int saved = pen_.width();
    SetPenWidth(Points_To_Pixels(0.25));
    // The rule sits half of one pixel less than the leading below the descent: 2 pixels for a
    // leading of 5, none for a leading of 0.
    const int y = BottomY(line) + std::max(0, External_Leading() - 1) / 2;
    MoveTo(0, y);
    Line_To_X(BodyWidth());
    // The caller's pen width is restored after the rule.
    SetPenWidth(saved);
}
