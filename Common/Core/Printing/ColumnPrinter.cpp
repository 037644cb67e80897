/*
 * Lays out text in columns across a printer's body and works out how wide those columns should be.
 * ColumnPrinter keeps its columns in a vector, each placed after the previous one plus
 * IntercolumnWidth and cut to the body. Every Write_* method chooses an x and an alignment inside
 * one column, then hands off to Write_In_Col_At, which clips the text to that column on its line.
 * The width arrays give each column a Value in three steps: minimal values first, then Grow_Toward
 * passes the remaining width out in column order toward a target that depends on the array kind,
 * and finally Set_Up_Printer_Columns turns the values into printer columns.
 */
#include "Common/Core/Printing/ColumnPrinter.h"

namespace {

// Gives ceil(n / 2) for every sign of n. For n >= 0, adding 1 first rounds up, so 7 gives 4 and 6
// gives 3. For negative n, integer division truncates toward zero, which is already upward, so -7
// gives -3.
int Half_Rounded_Up(int n) { return n >= 0 ? (n + 1) / 2 : n / 2; }

} // namespace

// ---------------------------------------------------------------------------
// Columns

const ColumnInfo& ColumnPrinter::Col(int column) const {
    // Columns are numbered from 1, so the valid range is 1..ColumnCount(). The message carries
    // both the requested column and the count.
    VANTREL_ASSERT(1 <= column && column <= ColumnCount(),
                   QStringLiteral("Column %1 of %2 in ColumnPrinter.Col").arg(column).arg(ColumnCount()));
    // Column 1 is stored at index 0.
    return Column[static_cast<std::size_t>(column - 1)];
}

// Example with a body of 1000 and a gap of 20: (100,50) gives start 0 and width 100; (30,80) gives
// start 120, width 80, field 30; (2000,0) gives start 220, cut to width 780; (10,10) starts at
// min(1020,1000) = 1000 with width 0.
void ColumnPrinter::AddColumn(int fieldWidth, int leastWidth) {
    ColumnInfo c;
    // The first column starts at the body's left edge, 0. Each later column starts after the
    // previous column and one gap, but never past BodyWidth(), so the width bound computed next
    // cannot go negative.
    if (!Column.empty())
        c.Start = std::min(Column.back().Start + Column.back().Width + IntercolumnWidth, BodyWidth());
    c.Width = std::clamp(std::max(fieldWidth, leastWidth), 0, BodyWidth() - c.Start);
    // The field is kept within the column, so FieldWidth <= Width always holds.
    c.FieldWidth = std::clamp(fieldWidth, 0, c.Width);
    Column.push_back(c);
}

void ColumnPrinter::Add_Last_Column() {
    ColumnInfo c;
    if (!Column.empty())
        c.Start = std::min(Column.back().Start + Column.back().Width + IntercolumnWidth, BodyWidth());
    // The column fills whatever body is left after the previous column and gap. After a 100-wide
    // column with a gap of 20 in a body of 1000, it starts at 120 and is 880 wide. Its field
    // equals its width.
    c.Width = BodyWidth() - c.Start;
    c.FieldWidth = c.Width;
    Column.push_back(c);
}

void ColumnPrinter::Write_In_Col_At(int line, int column, int x, TextAlignment alignment, const QString& text,
                                    FontStyle style, const char* operation) {
    const ColumnInfo& c = Col(column);
    // The clip spans the column's full width and runs from the line's top (baseline less ascent)
    // down through TextHeight(), all in body coordinates like c.Start. Text that spills past the
    // column is therefore cut rather than overlapping its neighbours.
    const QRect clip(c.Start, LineY(line) - Ascent(), c.Width, TextHeight());
    // operation is the caller's name, passed on to Styled_Font together with the style.
    Draw_Text(Styled_Font(style, operation), x, LineY(line), alignment, text, &clip);
}

void ColumnPrinter::Write_In_Col(int line, int column, const QString& text, FontStyle style) {
    Write_In_Col_At(line, column, Col(column).Start, TextAlignment::AlignedLeft, text, style,
                    "ColumnPrinter.Write_In_Col");
}

void ColumnPrinter::Write_Centered_In_Col(int line, int column, const QString& text, FontStyle style) {
    const ColumnInfo& c = Col(column);
    // The anchor is the column's midpoint, Start + Width/2. A column at 320 that is 400 wide
    // centres text on 520.
    Write_In_Col_At(line, column, c.Start + c.Width / 2, TextAlignment::Centered, text, style,
                    "ColumnPrinter.Write_Centered_In_Col");
}

void ColumnPrinter::Write_Flush_Right_In_Col(int line, int column, const QString& text, FontStyle style) {
    const ColumnInfo& c = Col(column);
    // The anchor is the column's right end. The same column ends text at 720.
    Write_In_Col_At(line, column, c.Start + c.Width, TextAlignment::AlignedRight, text, style,
                    "ColumnPrinter.Write_Flush_Right_In_Col");
}

void ColumnPrinter::Write_Flush_Right_In_Field(int line, int column, const QString& text, FontStyle style) {
    const ColumnInfo& c = Col(column);
    // The field is centred in the column, so its right edge lies at Start + (Width - FieldWidth)/2
    // + FieldWidth, which equals Start + (Width + FieldWidth)/2. A field of 100 in a column of 400
    // at 320 ends at 570.
    Write_In_Col_At(line, column, c.Start + (c.Width + c.FieldWidth) / 2, TextAlignment::AlignedRight, text, style,
                    "ColumnPrinter.Write_Flush_Right_In_Field");
}

void ColumnPrinter::Write_So_Fits_In_Col(int line, int column, const QString& text, FontStyle style,
                                         int leastPoints) {
    // The line keeps the place and the clip of the original size.
    const ColumnInfo& c = Col(column);
    // The baseline and clip are taken at the original size, so the shrunken text keeps its line
    // position and its clip height.
    const int baseline = LineY(line);
    const QRect clip(c.Start, baseline - Ascent(), c.Width, TextHeight());
    // The caller's size is saved here and restored after drawing, so the font size seen outside is
    // unchanged.
    const int size = GetFontSize();
    // The loop stops at the first size whose width fits, which is the largest fitting size not
    // below leastPoints. If nothing fits, it stops at leastPoints. A size already at or below
    // leastPoints is never lowered.
    while (GetFontSize() > leastPoints && TextWidth(text, style) > c.Width)
        SetFontSize(GetFontSize() - 1);
    Draw_Text(Styled_Font(style, "ColumnPrinter.Write_So_Fits_In_Col"), c.Start, baseline, TextAlignment::AlignedLeft,
              text, &clip);
    SetFontSize(size);
}

void ColumnPrinter::Set_Pen_Width(double bufferPoints, double points) {
    // The buffer is taken on both sides of the pen, inside the line's external leading.
    const int buffer = Points_To_Pixels(bufferPoints);
    // The pen is bounded by the requested points and by the leading less two buffers, and is at
    // least 1 pixel. If the buffers eat the whole leading, the bound drops below 1 and the width
    // becomes 1.
    int width = std::max(1, std::min(Points_To_Pixels(points), External_Leading() - 2 * buffer));
    // An even width drops by one, so 4 becomes 3. Since the width is at least 1 and 1 is odd, the
    // result is never below 1.
    if (width % 2 == 0)
        --width;
    SetPenWidth(width);
}

void ColumnPrinter::Update_Max_Width_For_Half(const QString& text, FontStyle style, int& maximum) const {
    // Takes half of the text's width less one gap, rounded up, and only ever raises maximum. A
    // 95-pixel text with a gap of 10 gives ceil(85/2) = 43. Text narrower than the gap gives a
    // non-positive half and leaves maximum alone.
    maximum = std::max(maximum, Half_Rounded_Up(TextWidth(text, style) - IntercolumnWidth));
}

// ---------------------------------------------------------------------------
// Width arrays

void Desired_Width_Info_Array::Try_To_Grow_Columns_To_Desired_Size(int& remainingWidth) {
    // Columns already at or beyond Desired do not grow. Earlier columns take from remainingWidth
    // first.
    Grow_Toward([](const DesiredWidthInfo& e) { return e.Desired; }, remainingWidth);
}

void List_Width_Info_Array::Make_Needed_At_Least_Field() {
    // Raises Needed to the field's width, so the minimal column set by Set_Up_Minimal_Columns can
    // hold the whole field.
    for (int i = First(); i <= Last(); ++i)
        Item(i).Needed = std::max(Item(i).Needed, Item(i).Field);
}

// Resets every element's widths but keeps the element count.
void List_Width_Info_Array::Zero() {
    for (int i = First(); i <= Last(); ++i)
        Item(i).Clear();
}

// Each printer column is max(Field, Value) wide and keeps Field as its field. With values 80 and
// 120, fields 80 and 40, and a gap of 10, column 2 starts at 90, is 120 wide, and has a field of
// 40.
void List_Width_Info_Array::Set_Up_Printer_Columns(ColumnPrinter& printer) const {
    printer.ClearColumns();
    for (int i = First(); i <= Last(); ++i)
        printer.AddColumn(Item(i).Field, Item(i).Value);
}

void Paper_RR_Col_Width_Info_Array::Try_To_Grow_Columns_So_Headers_Fit(int& remainingWidth) {
    // A column whose header is narrower than its current Value gets no growth, because
    // Try_To_Increase_Value never shrinks.
    Grow_Toward([](const RR_Col_Width_Info& e) { return e.Header; }, remainingWidth);
}

// The factory builds every element as a Glass_RR_Col_Width_Info, indexed from 1. Glass_Item's
// static_cast depends on this.
Glass_RR_Col_Width_Info_Array::Glass_RR_Col_Width_Info_Array(int count)
    : RR_Col_Width_Info_Array(1, count, [] { return std::make_unique<Glass_RR_Col_Width_Info>(); }) {}

void Glass_RR_Col_Width_Info_Array::Set_Values() {
    for (int i = First(); i <= Last(); ++i) {
        Glass_RR_Col_Width_Info& e = Glass_Item(i);
        // Glass columns take the largest of their three widths outright, without sharing out a
        // remaining width.
        e.Value = std::max({e.Needed, e.Header, e.Desired});
    }
}

void Paper_Elim_Col_Width_Info_Array::Set_Up_Minimal_Columns() {
    // The last column has no next column to overlap, so it may need its full CanOverflow width.
    // Its CannotOverflow is raised to match: 100 and 250 give 250.
    if (Count() > 0) {
        Elim_Col_Width_Info& last = Item(Last());
        last.CannotOverflow = std::max(last.CannotOverflow, last.CanOverflow);
    }
    // The minimal width of each column is its CannotOverflow, which already includes the last
    // column's raised value.
    for (int i = First(); i <= Last(); ++i)
        Item(i).Value = Item(i).CannotOverflow;
}

void Paper_Elim_Col_Width_Info_Array::ShrinkColumns(int usableWidth) {
    // An empty array returns before the division by Count().
    if (Count() == 0)
        return;
    // Each column is capped at an equal share of the usable width, rounded down: 1000 over three
    // columns gives 333. Columns already narrower keep their values.
    const int most = usableWidth / Count();
    for (int i = First(); i <= Last(); ++i)
        Item(i).Value = std::min(Item(i).Value, most);
}

void Paper_Elim_Col_Width_Info_Array::Try_To_Grow_Columns_To_Avoid_Overlap(int& remainingWidth) {
    // This runs before Try_To_Grow_Columns_To_Avoid_Overflow on the same remainingWidth, so
    // avoiding overlap is served first.
    Grow_Toward([](const Elim_Col_Width_Info& e) { return e.CannotOverflow; }, remainingWidth);
}

void Paper_Elim_Col_Width_Info_Array::Try_To_Grow_Columns_To_Avoid_Overflow(int& remainingWidth) {
    Grow_Toward([](const Elim_Col_Width_Info& e) { return e.CanOverflow; }, remainingWidth);
}

// The factory builds every element as a Glass_Elim_Col_Width_Info, indexed from 1. Glass_Item's
// static_cast depends on this.
Glass_Elim_Col_Width_Info_Array::Glass_Elim_Col_Width_Info_Array(int count)
    : Elim_Col_Width_Info_Array(1, count, [] { return std::make_unique<Glass_Elim_Col_Width_Info>(); }) {}

void Glass_Elim_Col_Width_Info_Array::Set_Values() {
    for (int i = First(); i <= Last(); ++i) {
        Glass_Elim_Col_Width_Info& e = Glass_Item(i);
        // A column with only Desired set takes Desired, since the other two widths start at 0.
        e.Value = std::max({e.CannotOverflow, e.CanOverflow, e.Desired});
    }
}
