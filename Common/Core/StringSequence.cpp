/*
 * Implements a list of strings indexed from 1, each with an attached value, kept either in
 * insertion order or sorted. When sorted, Find binary-searches using Compare, which follows the
 * case flag, and Add inserts at the slot Find reports after checking the duplicate rule; changing
 * the sort or case flag, or trimming, sorts again. Position turns a 1-based index into a vector
 * offset or raises Range_Error, and every indexed accessor goes through it. The rest converts the
 * items to and from UTF-8 files, delimited text and one comma-separated line.
 */
#include "Common/Core/StringSequence.h"

#include "Common/Core/DateTimeWords.h"

#include "Common/Core/Comparisons.h"
#include "Common/Core/QuickSort.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr QChar Quote = u'"';
constexpr QChar Comma = u',';
constexpr char Utf8_Byte_Order_Mark[] = "\xEF\xBB\xBF";

// Covers codes 0 through 32; unlike Is_Skipped_Before_Field it includes code 0, and it decides
// both quoting and the trimming after a field.
bool Is_Blank_Or_Control(QChar c) {
    return c.unicode() <= 32;
}

// Characters with codes 1 .. 32, which are skipped before a field.
bool Is_Skipped_Before_Field(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Any comma, quote, blank or control character forces quotes, so a b is quoted while ab is written
// bare.
bool Needs_Quotes(const QString& field) {
    for (const QChar c : field)
        if (c == Comma || c == Quote || Is_Blank_Or_Control(c))
            return true;
    return false;
}

// Only trailing characters that QChar::isSpace accepts are dropped; leading blanks stay.
QString Right_Trimmed(const QString& text) {
    auto end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

} // namespace

Duplicate_String_Exception::Duplicate_String_Exception(const QString& text, const QString& operation)
    : MyException(QStringLiteral("Duplicate string \"%1\" in %2").arg(text, operation)) {}

// Items keep the given order; a new sequence is unsorted, so no duplicate check happens here.
StringSequence::StringSequence(std::initializer_list<QString> items) {
    items_.reserve(items.size());
    for (const auto& text : items)
        items_.push_back({text, {}});
}

// A larger capacity reserves room; one between the count and the current capacity only asks the
// vector to shrink to fit; one below the count leaves storage alone.
void StringSequence::SetCapacity(std::int32_t capacity) {
    if (capacity < 0)
        throw Range_Error(
            QStringLiteral("Range check error: capacity %1 in StringSequence.SetCapacity").arg(capacity));
    if (std::size_t(capacity) > items_.capacity())
        items_.reserve(std::size_t(capacity));
    else if (std::size_t(capacity) >= items_.size())
        items_.shrink_to_fit();
}

// Turning sorting on sorts the existing items first so that later binary searches hold; turning it
// off keeps the current order.
void StringSequence::SetSorted(bool sorted) {
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

// A sorted sequence is sorted again because Find relies on the items being in the order the new
// comparison gives.
void StringSequence::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == case_sensitive_)
        return;
    case_sensitive_ = caseSensitive;
    if (sorted_)
        Sort();
}

int StringSequence::Compare(const QString& a, const QString& b) const {
    return case_sensitive_ ? Compare_Strings_With_Case(a, b) : Compare_Strings_Ignoring_Case(a, b);
}

// Accepts 1 through Count and returns the offset one lower, so index 3 gives offset 2; any index
// on an empty sequence raises the error naming the operation.
std::size_t StringSequence::Position(std::int64_t index, const char* operation) const {
    if (index < 1 || index > std::int64_t(items_.size()))
        throw Range_Error(QStringLiteral("Range check error: index %1 outside 1 .. %2 in %3")
                              .arg(index)
                              .arg(items_.size())
                              .arg(QString::fromLatin1(operation)));
    return static_cast<std::size_t>(index - 1);
}

std::int32_t StringSequence::Add(const QString& text) {
    return Add(text, QVariant());
}

// Unsorted, the item is appended and the new Count returned; sorted, Find yields the matching
// index or the insertion index, and the item takes that 1-based slot.
std::int32_t StringSequence::Add(const QString& text, const QVariant& object) {
    VANTREL_ASSERT(items_.size() < std::size_t(2147483647),
                   QStringLiteral("Sequence is full in StringSequence.Add"));
    if (!sorted_) {
        items_.push_back({text, object});
        return Count();
    }
    std::int32_t index = 0;
    if (Find(text, index)) {
        // With AcceptDuplicates a match falls through, and the new copy is inserted at the index
        // Find reported.
        if (duplicates_ == Duplicate_Handling::IgnoreDuplicates)
            return index;
        if (duplicates_ == Duplicate_Handling::Duplicates_Are_Errors)
            throw Duplicate_String_Exception(text, QStringLiteral("StringSequence.Add"));
    }
    // The index is 1-based, hence the minus one; an index of Count plus one appends.
    items_.insert(items_.begin() + (index - 1), Item{text, object});
    return index;
}

std::int32_t StringSequence::Add_Right_Trimmed(const QString& text) {
    return Add(Right_Trimmed(text));
}

std::int32_t StringSequence::Add_Date(const QDate& date) { return Add(Local_Date_Word(date)); }

std::int32_t StringSequence::Add_ISO_Date(const QDate& date) { return Add(ISO_Date_Word(date)); }

std::int32_t StringSequence::Add_ISO_Date_Time(const QDateTime& moment) { return Add(ISO_Date_Time_Word(moment)); }

// Every empty string goes through Add, so a sorted sequence that ignores duplicates stores at most
// one, and one that refuses them throws once an empty string is present.
void StringSequence::Add_Empty_Strings(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        Add(QString());
}

// Index Count plus one appends; any other index must exist, and the new item takes that slot,
// moving the later ones back: with three items, index 4 appends and index 2 goes before the old
// second.
void StringSequence::Insert(std::int64_t index, const QString& text, const QVariant& object) {
    VANTREL_ASSERT(!sorted_, QStringLiteral("Sequence is sorted in StringSequence.Insert"));
    if (index == Count() + 1) {
        Add(text, object);
        return;
    }
    items_.insert(items_.begin() + Position(index, "StringSequence.Insert"), Item{text, object});
}

const QString& StringSequence::ItemValue(std::int64_t index) const {
    return items_[Position(index, "StringSequence.ItemValue")].text;
}

void StringSequence::SetItem(std::int64_t index, const QString& text) {
    // A changed text could break the order Find depends on; objects do not affect order, so
    // SetObject has no such check.
    VANTREL_ASSERT(!sorted_, QStringLiteral("Sequence is sorted in StringSequence.SetItem"));
    items_[Position(index, "StringSequence.SetItem")].text = text;
}

const QVariant& StringSequence::ObjectValue(std::int64_t index) const {
    return items_[Position(index, "StringSequence.ObjectValue")].object;
}

void StringSequence::SetObject(std::int64_t index, const QVariant& object) {
    items_[Position(index, "StringSequence.SetObject")].object = object;
}

// A sorted sequence is binary-searched; an unsorted one is scanned from the front, returning the
// first match under the current case rule.
std::int32_t StringSequence::IndexOf(const QString& text) const {
    std::int32_t index = 0;
    if (sorted_)
        return Find(text, index) ? index : 0;
    for (std::size_t p = 0; p < items_.size(); ++p)
        if (Compare(text, items_[p].text) == 0)
            return static_cast<std::int32_t>(p + 1);
    return 0;
}

// The search covers 1 through Count, with Compare giving the sign of text against the middle item,
// so its answer holds only while the items are in Compare's order.
bool StringSequence::Find(const QString& text, std::int32_t& index) const {
    return Binary_Search(
        1, Count(), [&](std::int32_t mid) { return Compare(text, items_[mid - 1].text); }, index);
}

void StringSequence::Delete(std::int64_t index) {
    items_.erase(items_.begin() + Position(index, "StringSequence.Delete"));
}

void StringSequence::Clear() {
    items_.clear();
}

void StringSequence::Sort() {
    if (case_sensitive_) {
        // Exchange swaps whole items, so every object moves with its string.
        Quick_Sort(
            1, Count(),
            [&](std::int32_t a, std::int32_t b) {
                return Compare_Strings_With_Case(items_[a - 1].text, items_[b - 1].text);
            },
            [&](std::int32_t a, std::int32_t b) { Exchange(a, b); });
        return;
    }
    // Each string is case-folded once rather than at every comparison; the
    // folded keys travel with their items.
    std::vector<QString> folded;
    folded.reserve(items_.size());
    for (const auto& item : items_)
        folded.push_back(item.text.toCaseFolded());
    Quick_Sort(
        1, Count(),
        [&](std::int32_t a, std::int32_t b) { return Compare_Folded_Strings(folded[a - 1], folded[b - 1]); },
        [&](std::int32_t a, std::int32_t b) {
            // Both swaps must happen together, or the folded keys would describe the wrong items.
            Exchange(a, b);
            std::swap(folded[a - 1], folded[b - 1]);
        });
}

void StringSequence::TrimAll() {
    // Trimming can change the order of a sorted sequence.
    for (auto& item : items_)
        item.text = item.text.trimmed();
    if (sorted_)
        Sort();
}

// Each item is trimmed, then only the non-empty ones are moved into a new vector, so a line of
// nothing but blanks disappears.
void StringSequence::Remove_Blank_Lines_And_Trim() {
    std::vector<Item> kept;
    kept.reserve(items_.size());
    for (auto& item : items_) {
        item.text = item.text.trimmed();
        if (!item.text.isEmpty())
            kept.push_back(std::move(item));
    }
    items_ = std::move(kept);
    if (sorted_)
        Sort();
}

QStringList StringSequence::Strings() const {
    QStringList strings;
    strings.reserve(Count());
    for (const auto& item : items_)
        strings.append(item.text);
    return strings;
}

// Both opening and reading are checked, and any failure throws before the items change.
void StringSequence::Load_From_File(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Text_File_Exception(
            QStringLiteral("Cannot read the file \"%1\": %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Text_File_Exception(
            QStringLiteral("Cannot read the file \"%1\": %2").arg(path, file.errorString()));
    // A leading mark is removed so that it does not become part of the first line.
    if (bytes.startsWith(Utf8_Byte_Order_Mark))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    // Invalid bytes make the whole file count as failed rather than being replaced, so text in
    // another encoding is rejected.
    if (decoder.hasError())
        throw Text_File_Exception(QStringLiteral("The file \"%1\" is not UTF-8 text").arg(path));

    // Lines go into a scratch sequence with the same sort, case and duplicate settings, so a
    // refused duplicate leaves this sequence untouched; every loaded item starts with an empty
    // object.
    StringSequence loaded;
    loaded.sorted_ = sorted_;
    loaded.case_sensitive_ = case_sensitive_;
    loaded.duplicates_ = duplicates_;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        loaded.Add(text.mid(start, end - start));
        // CR followed by LF counts as one break, and a final break adds no line: a CR LF b CR LF
        // gives a and b, while a LF LF b gives a, an empty item and b.
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    items_ = std::move(loaded.items_);
}

void StringSequence::Save_To_File(const QString& path) const {
    // Every item, the last one too, ends with CR LF, so an empty sequence writes only the mark.
    QByteArray bytes(Utf8_Byte_Order_Mark);
    for (const auto& item : items_) {
        bytes += item.text.toUtf8();
        bytes += "\r\n";
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit puts in place, so a short write or a failed
    // commit throws and leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Text_File_Exception(
            QStringLiteral("Cannot write the file \"%1\": %2").arg(path, file.errorString()));
}

void StringSequence::Set_From_Delimited_String(const QString& text, QChar delimiter) {
    Clear();
    // An empty text gives no items, yet a single delimiter gives two empty ones; every part goes
    // through Add, so the sorting and duplicate rules apply.
    if (text.isEmpty())
        return;
    for (const auto& part : text.split(delimiter, Qt::KeepEmptyParts))
        Add(part);
}

QString StringSequence::As_Delimited_String(const QString& delimiter) const {
    return Strings().join(delimiter);
}

QString StringSequence::GetCommaText() const {
    // A lone empty item is written as two quotes, because an empty line reads back as no items at
    // all.
    if (items_.size() == 1 && items_.front().text.isEmpty())
        return QStringLiteral("\"\"");
    QString line;
    for (std::size_t p = 0; p < items_.size(); ++p) {
        if (p > 0)
            line += Comma;
        QString field = items_[p].text;
        if (!Needs_Quotes(field)) {
            line += field;
            continue;
        }
        // Line breaks become blanks before quoting, and quotes are then doubled, so a"b is written
        // as "a""b".
        field.replace(u'\r', u' ').replace(u'\n', u' ');
        line += Quote;
        for (const QChar c : field) {
            if (c == Quote)
                line += Quote;
            line += c;
        }
        line += Quote;
    }
    return line;
}

// Each round skips codes 1 to 32, reads a quoted or bare field, then consumes one comma; the loop
// ends once only skipped characters remain, so an all-blank line gives no items.
void StringSequence::SetSloppy_Comma_Text(const QString& line) {
    Clear();
    const qsizetype size = line.size();
    qsizetype p = 0;
    while (true) {
        while (p < size && Is_Skipped_Before_Field(line[p]))
            ++p;
        if (p >= size)
            return;
        if (line[p] == Quote) {
            // A quoted field runs to the next lone quote, or to the end of the line.
            QString field;
            ++p;
            while (p < size) {
                if (line[p] == Quote) {
                    // A doubled quote adds one quote character and a lone one closes the field:
                    // "a""b" gives a"b.
                    if (p + 1 < size && line[p + 1] == Quote) {
                        field += Quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
            Add(field);
            // Blanks after the closing quote are dropped; any other text is not a comma, so the
            // next round reads it as a new field: "ab"cd gives ab and cd.
            while (p < size && Is_Blank_Or_Control(line[p]))
                ++p;
        } else {
            const qsizetype start = p;
            // A bare field runs to the next comma with trailing codes up to 32 removed, and any
            // quotes inside it are kept as they are.
            while (p < size && line[p] != Comma)
                ++p;
            qsizetype end = p;
            while (end > start && Is_Blank_Or_Control(line[end - 1]))
                --end;
            Add(line.mid(start, end - start));
        }
        // Only a comma as the very last character adds the final empty field, since a remainder of
        // blanks ends the loop: a followed by a comma gives a and an empty item, but with a blank
        // after the comma it gives only a.
        if (p < size && line[p] == Comma) {
            ++p;
            if (p == size)
                Add(QString());
        }
    }
}
