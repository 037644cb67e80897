#pragma once

#include "Common/Core/Exceptions.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

// A text file that cannot be read or written, or is not UTF-8 text.
class Text_File_Exception : public MyException {
public:
    using MyException::MyException;
};

// A string added to a sorted sequence that refuses duplicates.
class Duplicate_String_Exception : public MyException {
public:
    Duplicate_String_Exception(const QString& text, const QString& operation);
};

// What a sorted StringSequence does with a string it already holds.
enum class Duplicate_Handling { AcceptDuplicates, IgnoreDuplicates, Duplicates_Are_Errors };

// An ordered list of strings, indexed from 1, each optionally paired with an
// object. The objects are values (QVariant, which may hold a number or a pointer
// the caller keeps alive): the sequence never owns what a pointer refers to.
//
// When Sorted is set the strings are kept in order (setting it sorts them, Add
// inserts at the string's place, lookups search binarily) and Duplicates says
// what Add does with a string already present; SetItem and Insert are faults on
// a sorted sequence. CaseSensitive decides whether letter case counts when
// strings are compared; either way they are compared in the order of the user's
// language.
//
// The sequence also holds one line of comma-separated values, one field per
// item: GetCommaText writes the line and SetSloppy_Comma_Text splits one.
class StringSequence {
public:
    StringSequence() = default;
    StringSequence(std::initializer_list<QString> items);
    virtual ~StringSequence() = default;
    StringSequence(const StringSequence&) = default;
    StringSequence& operator=(const StringSequence&) = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Last() const { return Count(); }
    bool IsEmpty() const { return items_.empty(); }
    bool NotEmpty() const { return !items_.empty(); }

    std::int32_t Capacity() const { return static_cast<std::int32_t>(items_.capacity()); }
    void SetCapacity(std::int32_t capacity);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool CaseSensitive() const { return case_sensitive_; }
    void SetCaseSensitive(bool caseSensitive);
    Duplicate_Handling Duplicates() const { return duplicates_; }
    void SetDuplicates(Duplicate_Handling duplicates) { duplicates_ = duplicates; }

    // Each Add returns the index of the string added (in a sorted sequence that
    // ignores duplicates, the index of the string already there).
    std::int32_t Add(const QString& text);
    std::int32_t Add(const QString& text, const QVariant& object);
    std::int32_t Add_Right_Trimmed(const QString& text);
    // The user's short date; empty for an invalid date.
    std::int32_t Add_Date(const QDate& date);
    // Year-month-day joined by hyphens; empty for an invalid date.
    std::int32_t Add_ISO_Date(const QDate& date);
    // Year-month-day joined by hyphens, "T", hours (0 .. 23), minutes and seconds
    // joined by colons; empty for an invalid moment.
    std::int32_t Add_ISO_Date_Time(const QDateTime& moment);
    void Add_Empty_Strings(std::int32_t count);
    void Insert(std::int64_t index, const QString& text, const QVariant& object = {});

    const QString& ItemValue(std::int64_t index) const;
    const QString& operator[](std::int64_t index) const { return ItemValue(index); }
    void SetItem(std::int64_t index, const QString& text);
    const QVariant& ObjectValue(std::int64_t index) const;
    void SetObject(std::int64_t index, const QVariant& object);

    // The index of text, 0 when absent.
    std::int32_t IndexOf(const QString& text) const;
    // Binary search of a sorted sequence: whether text is present; index is its
    // index, or else where it would be inserted.
    bool Find(const QString& text, std::int32_t& index) const;

    void Delete(std::int64_t index);
    void Clear();
    void Sort();

    void TrimAll();
    void Remove_Blank_Lines_And_Trim();

    QStringList Strings() const;

    // Reads a UTF-8 text file, with or without byte-order mark, one item per line
    // (lines end with CR LF, LF or CR). Nothing changes when the file cannot be read.
    void Load_From_File(const QString& path);
    // Writes UTF-8 with a byte-order mark, every item followed by CR LF. The file
    // is replaced only when it has been written completely.
    void Save_To_File(const QString& path) const;

    // Every delimiter ends one item and the text after the last one is the final
    // item: "a,,b," gives a, "", b and "". Nothing is trimmed; an empty text gives
    // no item.
    void Set_From_Delimited_String(const QString& text, QChar delimiter);
    QString As_Delimited_String(const QString& delimiter) const;

    // The items as one line of comma-separated values. A field holding a comma,
    // a double quote or any character up to a blank is quoted, with inner double
    // quotes doubled; line breaks inside a field become blanks first, since every
    // reader takes a file line by line. A list of just one empty field is "".
    QString GetCommaText() const;
    // Splits a line of comma-separated values tolerantly into the items: blanks
    // before a field are skipped and after an unquoted field removed; a quoted
    // field keeps its blanks and may hold commas and doubled quotes, and text after
    // its closing quote starts another field; a comma at the very end adds an
    // empty field.
    void SetSloppy_Comma_Text(const QString& line);

protected:
    int Compare(const QString& a, const QString& b) const;

private:
    struct Item {
        QString text;
        QVariant object;
    };

    std::size_t Position(std::int64_t index, const char* operation) const;
    void Exchange(std::int32_t a, std::int32_t b) { std::swap(items_[a - 1], items_[b - 1]); }

    std::vector<Item> items_;
    bool sorted_ = false;
    bool case_sensitive_ = false;
    Duplicate_Handling duplicates_ = Duplicate_Handling::AcceptDuplicates;
};
