#pragma once

#include "Common/Core/StringSequence.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One column a CSV file may have: ID is its place in the reader's list of
// known header names (from 1), Column the file's column that holds it (from
// 1; 0 when the file has no such column), Name the known header text.
struct HeaderElement {
    std::int32_t ID = 0;
    std::int32_t Column = 0;
    QString Name;
};

// The field of element's column in fields; empty when the column is 0 or
// beyond the line's last field, or when message already holds an error.
QString GetValue(const HeaderElement& element, const StringSequence& fields, const QString& message);

// Maps the named columns of a file's header line, in any order and any
// letter case, onto the reader's known header names.
class HeaderParser {
public:
    // One element per known name, IDs in list order, every column 0.
    explicit HeaderParser(const QStringList& known_names);

    // Assigns each field of the header line, in file order, to its known
    // name, ignoring letter case in the user's language. Stops at the first
    // error: "Bad header: " + field for an unknown name, "Duplicate header: "
    // + field for a name met before, the field cut short (Quoted_Excerpt).
    // Does nothing when message is already set.
    void Parse(const StringSequence& header, QString& message);

    std::int32_t Count() const { return static_cast<std::int32_t>(elements_.size()); }
    // The element of a known name by its ID (1 .. Count()).
    const HeaderElement& Element(std::int32_t id) const;
    // Whether the file's header has the column of that ID.
    bool Has_Column(std::int32_t id) const { return Element(id).Column > 0; }
    // The number of fields of the file's header line.
    std::int32_t Columns_In_File() const { return columns_in_file_; }

    // GetValue for the element of the ID.
    QString GetValue(std::int32_t id, const StringSequence& fields, const QString& message) const;

    // A cursor over the elements in ID order: Rewind, then while (Next())
    // read Current().
    void Rewind() { current_ = 0; }
    bool Next();
    const HeaderElement& Current() const;

    std::vector<HeaderElement>::const_iterator begin() const { return elements_.begin(); }
    std::vector<HeaderElement>::const_iterator end() const { return elements_.end(); }

private:
    std::vector<HeaderElement> elements_;
    std::int32_t columns_in_file_ = 0;
    std::int32_t current_ = 0;
};
