#pragma once

#include "Common/Core/BetterArray.h"
#include "Common/Core/Printing/BetterPrinter.h"

#include <vector>

// One column of a ColumnPrinter, in pixels from the body's left edge.
struct ColumnInfo {
    int Start = 0;
    int Width = 0;
    int FieldWidth = 0;  // the content field, at most Width
};

// A printer whose body is divided into columns (first column 1) with a gap
// of IntercolumnWidth between two of them. Text written in a column is
// clipped to the column's rectangle on its line.
class ColumnPrinter : public BetterPrinter {
public:
    using BetterPrinter::BetterPrinter;

    int IntercolumnWidth = 0;
    std::vector<ColumnInfo> Column;  // Column[0] is column 1

    int ColumnCount() const { return static_cast<int>(Column.size()); }
    const ColumnInfo& Col(int column) const;
    void ClearColumns() { Column.clear(); }
    // Extra width kept free after the last column (a layout whose last
    // column's lines stand out beyond it sets it).
    int FinalColumnPadding = 0;
    int Final_Column_Padding() const { return FinalColumnPadding; }

    // Appends a column as wide as the larger of the two widths, cut to what is
    // left of the body; its field is fieldWidth cut to the column.
    void AddColumn(int fieldWidth, int leastWidth);
    // Appends a column that takes the rest of the body.
    void Add_Last_Column();

    void Write_In_Col(int line, int column, const QString& text, FontStyle style = FontStyle::Normal);
    void Write_Centered_In_Col(int line, int column, const QString& text, FontStyle style = FontStyle::Normal);
    void Write_Flush_Right_In_Col(int line, int column, const QString& text, FontStyle style = FontStyle::Normal);
    // Right-aligned in the column's field, the field centred in the column.
    void Write_Flush_Right_In_Field(int line, int column, const QString& text, FontStyle style = FontStyle::Normal);
    // Lowers the font a point at a time until text fits the column or the
    // size reaches leastPoints, writes it there clipped, restores the size.
    void Write_So_Fits_In_Col(int line, int column, const QString& text, FontStyle style, int leastPoints);

    // A pen of points (at least one pixel), no wider than the line's leading
    // less twice the buffer (a buffer in points, at least a pixel), odd.
    void Set_Pen_Width(double bufferPoints, double points);
    void Update_Max_Width_For_Half(const QString& text, FontStyle style, int& maximum) const;

private:
    void Write_In_Col_At(int line, int column, int x, TextAlignment alignment, const QString& text, FontStyle style,
                         const char* operation);
};

// Column widths: one element per column, first index 1.
class BaseWidthInfo : public ArrayElementInfo {
public:
    int Value = 0;  // the width to use
    void Clear() override { *this = BaseWidthInfo(); }
};

class NeededWidthInfo : public BaseWidthInfo {
public:
    int Needed = 0;  // the least width that shows the content
    void Clear() override { *this = NeededWidthInfo(); }
};

class DesiredWidthInfo : public NeededWidthInfo {
public:
    int Desired = 0;  // the width the column would like
    void Clear() override { *this = DesiredWidthInfo(); }
};

class ListWidthInfo : public NeededWidthInfo {
public:
    int Field = 0;  // the content field's width
    void Clear() override { *this = ListWidthInfo(); }
};

class RR_Col_Width_Info : public NeededWidthInfo {
public:
    int Header = 0;  // the width the column's header needs
    void Clear() override { *this = RR_Col_Width_Info(); }
};

class Glass_RR_Col_Width_Info : public RR_Col_Width_Info {
public:
    int Desired = 0;
    void Clear() override { *this = Glass_RR_Col_Width_Info(); }
};

class Elim_Col_Width_Info : public BaseWidthInfo {
public:
    int CannotOverflow = 0;  // so as not to overlap the next column
    int CanOverflow = 0;     // so as not to run past the column at all
    void Clear() override { *this = Elim_Col_Width_Info(); }
};

class Glass_Elim_Col_Width_Info : public Elim_Col_Width_Info {
public:
    int Desired = 0;
    void Clear() override { *this = Glass_Elim_Col_Width_Info(); }
};

// Fitting the columns of a printer's printable width. The usable width is the
// printable width less the gaps between columns and the final padding; the
// remaining width is the usable width less the columns' values.
template <class Element> class Width_Info_Array : public BetterArray<Element> {
public:
    using BetterArray<Element>::BetterArray;
    using BetterArray<Element>::First;
    using BetterArray<Element>::Last;
    using BetterArray<Element>::Count;
    using BetterArray<Element>::Item;

    int Total_Padding(const ColumnPrinter& printer) const {
        return std::max(0, Count() - 1) * printer.IntercolumnWidth + printer.Final_Column_Padding();
    }
    int Usable_Width(const ColumnPrinter& printer) const { return printer.Printable_Width() - Total_Padding(printer); }
    int Remaining_Width(const ColumnPrinter& printer) const {
        int remaining = Usable_Width(printer);
        for (int i = First(); i <= Last(); ++i)
            remaining -= Item(i).Value;
        return remaining;
    }
    // Replaces the printer's columns with one per element.
    virtual void Set_Up_Printer_Columns(ColumnPrinter& printer) const {
        printer.ClearColumns();
        for (int i = First(); i <= Last(); ++i)
            printer.AddColumn(Item(i).Value, Item(i).Value);
    }

protected:
    // Grows value toward target by what the remaining width allows.
    static void Try_To_Increase_Value(int& value, int target, int& remainingWidth) {
        const int growth = std::max(0, std::min(target - value, remainingWidth));
        value += growth;
        remainingWidth -= growth;
    }
    // Serves the columns in order, each toward target(element).
    template <class Target> void Grow_Toward(Target target, int& remainingWidth) {
        for (int i = First(); i <= Last(); ++i)
            Try_To_Increase_Value(Item(i).Value, target(Item(i)), remainingWidth);
    }
};

template <class Element> class Needed_Width_Array : public Width_Info_Array<Element> {
public:
    using Width_Info_Array<Element>::Width_Info_Array;
    void Set_Up_Minimal_Columns() {
        for (int i = this->First(); i <= this->Last(); ++i)
            this->Item(i).Value = this->Item(i).Needed;
    }
};

using Base_Width_Info_Array = Width_Info_Array<BaseWidthInfo>;
using Needed_Width_Info_Array = Needed_Width_Array<NeededWidthInfo>;

class Desired_Width_Info_Array : public Needed_Width_Array<DesiredWidthInfo> {
public:
    using Needed_Width_Array::Needed_Width_Array;
    void Try_To_Grow_Columns_To_Desired_Size(int& remainingWidth);
};

using Card_Width_Info_Array = Desired_Width_Info_Array;

class List_Width_Info_Array : public Needed_Width_Array<ListWidthInfo> {
public:
    using Needed_Width_Array::Needed_Width_Array;
    void Make_Needed_At_Least_Field();
    void Zero();
    // Each column with its field and its value as the least width.
    void Set_Up_Printer_Columns(ColumnPrinter& printer) const override;
};

// The round-robin arrays share one element class; a glass array's elements
// are Glass_RR_Col_Width_Info.
class RR_Col_Width_Info_Array : public Needed_Width_Array<RR_Col_Width_Info> {
public:
    using Needed_Width_Array::Needed_Width_Array;
};

class Paper_RR_Col_Width_Info_Array : public RR_Col_Width_Info_Array {
public:
    explicit Paper_RR_Col_Width_Info_Array(int count = 0) : RR_Col_Width_Info_Array(1, count) {}
    void Try_To_Grow_Columns_So_Headers_Fit(int& remainingWidth);
};

class Glass_RR_Col_Width_Info_Array : public RR_Col_Width_Info_Array {
public:
    explicit Glass_RR_Col_Width_Info_Array(int count = 0);
    Glass_RR_Col_Width_Info& Glass_Item(int i) { return static_cast<Glass_RR_Col_Width_Info&>(Item(i)); }
    // Every value the largest of Needed, Header and Desired.
    void Set_Values();
};

class Elim_Col_Width_Info_Array : public Width_Info_Array<Elim_Col_Width_Info> {
public:
    using Width_Info_Array::Width_Info_Array;
};

class Paper_Elim_Col_Width_Info_Array : public Elim_Col_Width_Info_Array {
public:
    explicit Paper_Elim_Col_Width_Info_Array(int count = 0) : Elim_Col_Width_Info_Array(1, count) {}
    void Set_Up_Minimal_Columns();
    void ShrinkColumns(int usableWidth);
    void Try_To_Grow_Columns_To_Avoid_Overlap(int& remainingWidth);
    void Try_To_Grow_Columns_To_Avoid_Overflow(int& remainingWidth);
};

class Glass_Elim_Col_Width_Info_Array : public Elim_Col_Width_Info_Array {
public:
    explicit Glass_Elim_Col_Width_Info_Array(int count = 0);
    Glass_Elim_Col_Width_Info& Glass_Item(int i) { return static_cast<Glass_Elim_Col_Width_Info&>(Item(i)); }
    // Every value the largest of CannotOverflow, CanOverflow and Desired.
    void Set_Values();
};
