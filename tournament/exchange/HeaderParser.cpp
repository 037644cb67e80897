/*
 * Maps a CSV header line onto the reader's known column names. The constructor numbers the known
 * names from 1, Parse records for each name the 1-based file column that holds it, and GetValue
 * then reads a data line's field through that column. Until Parse runs, every column is 0, so
 * Has_Column is false and every value is empty. Element, Current and the Next cursor all find an
 * element at index ID minus one.
 */
#include "tournament/exchange/HeaderParser.h"

#include "Common/Core/Comparisons.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"

QString GetValue(const HeaderElement& element, const StringSequence& fields, const QString& message) {
    // Once a line has an error, every further read is empty, so the first error stays the one
    // reported. Fields count from 1: a Column of 3 on a line of 2 fields reads as an absent value,
    // not as out of range.
    if (!message.isEmpty() || element.Column <= 0 || element.Column > fields.Count())
        return {};
    return fields[element.Column];
}

HeaderParser::HeaderParser(const QStringList& known_names) {
    elements_.reserve(known_names.size());
    std::int32_t id = 0;
    for (const QString& name : known_names)
        elements_.push_back(HeaderElement{++id, 0, name});
}

void HeaderParser::Parse(const StringSequence& header, QString& message) {
    // Columns are reset so that a second Parse does not call a name a duplicate because of the
    // previous header.
    for (HeaderElement& element : elements_)
        element.Column = 0;
    columns_in_file_ = header.Count();
    // A message that is already set skips every field, though the columns above were still reset.
    for (std::int32_t column = 1; column <= header.Count() && message.isEmpty(); ++column) {
        const QString& field = header[column];
        HeaderElement* found = nullptr;
        for (HeaderElement& element : elements_)
            if (Compare_Strings_Ignoring_Case(element.Name, field) == 0) {
                found = &element;
                break;
            }
        if (found == nullptr)
            message = QStringLiteral("Bad header: ") + Quoted_Excerpt(field);
        else if (found->Column != 0)
            message = QStringLiteral("Duplicate header: ") + Quoted_Excerpt(field);
        else
            found->Column = column;
    }
}

const HeaderElement& HeaderParser::Element(std::int32_t id) const {
    VANTREL_ASSERT(id >= 1 && id <= Count(), QStringLiteral("HeaderParser.Element failed"));
    return elements_[static_cast<std::size_t>(id - 1)];
}

QString HeaderParser::GetValue(std::int32_t id, const StringSequence& fields, const QString& message) const {
    return ::GetValue(Element(id), fields, message);
}

bool HeaderParser::Next() {
    // After Rewind, a Count of 3 gives true three times, then false with current_ left at 3.
    if (current_ >= Count())
        return false;
    ++current_;
    return true;
}

const HeaderElement& HeaderParser::Current() const {
    // Calling Current before the first Next trips this assertion.
    VANTREL_ASSERT(current_ >= 1, QStringLiteral("HeaderParser.Current failed"));
    return Element(current_);
}
