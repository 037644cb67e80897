#pragma once

#include "Common/Core/Comparisons.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/QuickSort.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// An ordered list of values of one identifier type (a plain integer, a ranged
// identifier or a Boolean), indexed from 1.
//
// When Sorted is set the values are kept in increasing order: setting it sorts
// the list, Add inserts at the value's place, and FindLocation searches
// binarily. Replacing a value of a sorted list (SetItem) is a fault of the
// caller, since it could break the order.
template <class T> class Generic_Integer_Sequence {
public:
    using ValueType = T;

    Generic_Integer_Sequence() = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(values_.size()); }
    // The last index, which is also the count.
    std::int32_t Last() const { return Count(); }
    bool IsEmpty() const { return values_.empty(); }
    bool NotEmpty() const { return !values_.empty(); }

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) {
        if (sorted && !sorted_)
            Sort();
        sorted_ = sorted;
    }

    // Appends value, or inserts it at its place when the list is sorted; returns its index.
    std::int32_t Add(T value) {
        VANTREL_ASSERT(values_.size() < std::size_t(MaxInt32), QStringLiteral("Sequence is full in Add"));
        if (!sorted_) {
            values_.push_back(value);
            return Count();
        }
        std::int32_t index = 0;
        FindLocation(value, index);
        values_.insert(values_.begin() + (index - 1), value);
        return index;
    }

    T ItemValue(std::int64_t index) const {
        return values_[Position(index, "Generic_Integer_Sequence.ItemValue")];
    }
    T operator[](std::int64_t index) const { return ItemValue(index); }

    void SetItem(std::int64_t index, T value) {
        VANTREL_ASSERT(!sorted_, QStringLiteral("Sequence is sorted in Generic_Integer_Sequence.SetItem"));
        values_[Position(index, "Generic_Integer_Sequence.SetItem")] = value;
    }

    void Clear() { values_.clear(); }

    // Removes the value at index.
    void Delete(std::int64_t index) {
        values_.erase(values_.begin() + Position(index, "Generic_Integer_Sequence.Delete"));
    }

    // Removes the first occurrence of value; returns the index it had, or 0 when absent.
    std::int32_t Remove(T value) {
        std::int32_t index = 0;
        if (!FindLocation(value, index))
            return 0;
        Delete(index);
        return index;
    }

    // Sorts the values in increasing order with the program's quicksort.
    void Sort() {
        Quick_Sort(
            1, Count(),
            [&](std::int32_t a, std::int32_t b) {
                return Compare_Integers_Increasing(Key(values_[a - 1]), Key(values_[b - 1]));
            },
            [&](std::int32_t a, std::int32_t b) {
                const T held = values_[a - 1];
                values_[a - 1] = values_[b - 1];
                values_[b - 1] = held;
            });
    }

    // Looks for target: binarily when the list is sorted, else from the front.
    // Returns whether it exists. index is its index when it exists; when it does
    // not, index is the place it would be inserted in a sorted list, and 1 in an
    // unsorted one.
    bool FindLocation(T target, std::int32_t& index) const {
        const auto key = Key(target);
        if (!sorted_) {
            for (std::size_t p = 0; p < values_.size(); ++p)
                if (Key(values_[p]) == key) {
                    index = static_cast<std::int32_t>(p + 1);
                    return true;
                }
            index = 1;
            return false;
        }
        return Binary_Search(
            1, Count(), [&](std::int32_t mid) { return Compare_Integers_Increasing(key, Key(values_[mid - 1])); }, index);
    }

    bool Exists(T target) const {
        std::int32_t index = 0;
        return FindLocation(target, index);
    }

    // The values turned into words and joined with delimiter between them. The
    // word of an identifier is its decimal number unless word says otherwise.
    QString As_Delimited_String(const QString& delimiter, const std::function<QString(T)>& word = {}) const {
        QStringList words;
        words.reserve(Count());
        for (const T& value : values_)
            words.append(word ? word(value) : QString::number(Key(value)));
        return words.join(delimiter);
    }

    bool operator==(const Generic_Integer_Sequence&) const = default;

private:
    static std::int64_t Key(const T& value) { return static_cast<std::int64_t>(value); }

    std::size_t Position(std::int64_t index, const char* operation) const {
        if (index < 1 || index > std::int64_t(values_.size()))
            throw Range_Error(QStringLiteral("Range check error: index %1 outside 1 .. %2 in %3")
                                  .arg(index)
                                  .arg(values_.size())
                                  .arg(QString::fromLatin1(operation)));
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<T> values_;
    bool sorted_ = false;
};

// The identifier sequences of the program.
template <class T> using Stringable_Integer_Sequence = Generic_Integer_Sequence<T>;

using IntegerSequence = Generic_Integer_Sequence<std::int32_t>;
using Official_ID_Sequence = Generic_Integer_Sequence<Official_ID_Number>;
using Event_ID_Sequence = Generic_Integer_Sequence<Event_ID_Number>;
using Player_ID_Sequence = Generic_Integer_Sequence<Player_Tournament_ID_Number>;
using Organization_ID_Sequence = Generic_Integer_Sequence<Organization_ID_Number>;
using Nonofficial_Report_ID_Sequence = Generic_Integer_Sequence<Nonofficial_Report_ID_Number>;
using Match_Number_Sequence = Generic_Integer_Sequence<MatchNumber>;
using Squad_Number_Sequence = Generic_Integer_Sequence<SquadNumber>;
using Slot_Index_Sequence = Generic_Integer_Sequence<SlotIndex>;
using Regular_Group_Number_Sequence = Generic_Integer_Sequence<Regular_Group_Number>;
using Block_Index_Sequence = Generic_Integer_Sequence<BlockIndex>;
using BooleanSequence = Generic_Integer_Sequence<bool>;
