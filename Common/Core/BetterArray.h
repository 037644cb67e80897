#pragma once

#include "Common/Core/BinaryStream.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/QuickSort.h"
#include "Common/Core/UniformLaw.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The base of every element kept in a BetterArray. An element saves itself to
// and loads itself from a binary stream, and clears itself; the base versions do
// nothing, and each element class overrides what it keeps.
class ArrayElementInfo {
public:
    // The fewest bytes one element occupies in a stream, which lets loading
    // reject a damaged element count before it creates the elements; an element
    // class that knows its size declares its own. 0 means unknown.
    static constexpr std::int64_t Minimum_Stored_Size = 0;

    ArrayElementInfo() = default;
    ArrayElementInfo(const ArrayElementInfo&) = default;
    ArrayElementInfo& operator=(const ArrayElementInfo&) = default;
    virtual ~ArrayElementInfo() = default;

    virtual void Save_To_Stream(BinaryStream& stream) const {}
    virtual void Load_From_Stream(BinaryStream& stream) {}
    virtual void Clear() {}
};

// An array of owned elements whose first index is chosen by its creator (most
// arrays of the program start at 1, some at 0). Positions First .. Last always
// hold live elements; Last = First + Count - 1, so an empty array has Last =
// First - 1. The storage may hold more elements than Count when Do_Not_Shrink
// keeps them for reuse. Exchanging and sorting move the element objects, never
// their contents.
//
// Saved as the count (a 4-byte integer) followed by each element in order; the
// first index is not stored.
template <class Element>
requires std::derived_from<Element, ArrayElementInfo>
class BetterArray {
public:
    using ElementClass = Element;
    // Makes a fresh element; by default the element class's own constructor.
    using Factory = std::function<std::unique_ptr<Element>()>;

    // The most elements loading accepts unless the caller names its own limit.
    static constexpr std::int32_t Default_Maximum_Load_Count = 1'000'000;

    explicit BetterArray(std::int32_t first = 1, std::int32_t count = 0, Factory factory = {})
        : first_(first), factory_(std::move(factory)) {
        if (!factory_)
            factory_ = [] { return std::make_unique<Element>(); };
        SetCount(count);
    }
    virtual ~BetterArray() = default;
    BetterArray(const BetterArray&) = delete;
    BetterArray& operator=(const BetterArray&) = delete;
    BetterArray(BetterArray&&) noexcept = default;
    BetterArray& operator=(BetterArray&&) noexcept = default;

    std::int32_t First() const { return first_; }
    std::int32_t Last() const { return static_cast<std::int32_t>(std::int64_t(first_) + count_ - 1); }
    std::int32_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    bool NotEmpty() const { return count_ != 0; }

    bool Do_Not_Shrink() const { return do_not_shrink_; }
    void SetDo_Not_Shrink(bool value) { do_not_shrink_ = value; }

    // Sets the number of elements in use:
    // - above the storage size, the storage grows with fresh elements;
    // - at the storage size, or lower with Do_Not_Shrink, only the count changes
    //   and the surplus elements stay as they are, ready for reuse;
    // - otherwise the elements beyond the first n are freed.
    void SetCount(std::int64_t n) {
        if (n < 0 || std::int64_t(first_) + n - 1 > MaxIndex)
            throw Range_Error(
                QStringLiteral("Range check error: count %1 with first index %2 in BetterArray.SetCount")
                    .arg(n)
                    .arg(first_));
        const auto size = std::int64_t(storage_.size());
        if (n > size) {
            storage_.reserve(static_cast<std::size_t>(n));
            while (std::int64_t(storage_.size()) < n)
                storage_.push_back(New_Element());
        } else if (n < size && !do_not_shrink_) {
            storage_.resize(static_cast<std::size_t>(n));
        }
        count_ = static_cast<std::int32_t>(n);
    }
    // Sets the count so that the last index is i.
    void SetLast(std::int64_t i) { SetCount(i - first_ + 1); }

    // The element at index i; an index outside the storage is a range error.
    Element& Item(std::int64_t i) { return *storage_[Position(i, "BetterArray.Item")]; }
    const Element& Item(std::int64_t i) const { return *storage_[Position(i, "BetterArray.Item")]; }
    Element& operator[](std::int64_t i) { return Item(i); }
    const Element& operator[](std::int64_t i) const { return Item(i); }

    // Puts element at index i; the element it replaces is freed.
    void SetItem(std::int64_t i, std::unique_ptr<Element> element) {
        VANTREL_ASSERT(element != nullptr, QStringLiteral("No element in BetterArray.SetItem"));
        storage_[Position(i, "BetterArray.SetItem")] = std::move(element);
    }

    void ExchangeElements(std::int64_t j, std::int64_t k) {
        std::swap(storage_[Position(j, "BetterArray.ExchangeElements")],
                  storage_[Position(k, "BetterArray.ExchangeElements")]);
    }

    // Clears every element held; the count stays.
    void Clear() {
        for (auto& element : storage_)
            element->Clear();
    }

    void Save_To_Stream(BinaryStream& stream) const {
        WriteInteger(count_, stream);
        for (std::int32_t p = 0; p < count_; ++p)
            storage_[p]->Save_To_Stream(stream);
    }

    // Reads the count and then that many elements into fresh elements, which
    // replace the array's elements only when all of them have loaded: a count
    // below 0, above maximumCount, or larger than the bytes left could hold, and
    // any error while reading an element, leave the array as it was.
    void Load_From_Stream(BinaryStream& stream, std::int32_t maximumCount = Default_Maximum_Load_Count) {
        static constexpr const char* what = "the element count of an array";
        const auto count = NextInteger(stream, what);
        if (count < 0 || count > maximumCount)
            throw Stream_Read_Exception(QString::fromLatin1(what),
                                        QStringLiteral("%1 is outside 0 .. %2").arg(count).arg(maximumCount));
        if (std::int64_t(first_) + count - 1 > MaxIndex)
            throw Stream_Read_Exception(
                QString::fromLatin1(what),
                QStringLiteral("%1 elements do not fit after the first index %2").arg(count).arg(first_));
        constexpr std::int64_t minimum = Element::Minimum_Stored_Size;
        const auto left = stream.Bytes_Left();
        if (minimum > 0 && left >= 0 && std::int64_t(count) * minimum > left)
            throw Stream_Read_Exception(
                QString::fromLatin1(what),
                QStringLiteral("%1 elements need at least %2 bytes, but only %3 are left")
                    .arg(count)
                    .arg(std::int64_t(count) * minimum)
                    .arg(left));
        std::vector<std::unique_ptr<Element>> loaded;
        loaded.reserve(static_cast<std::size_t>(count));
        for (std::int32_t p = 0; p < count; ++p) {
            loaded.push_back(New_Element());
            loaded.back()->Load_From_Stream(stream);
        }
        storage_ = std::move(loaded);
        count_ = count;
    }

    // Sorts First .. Last with the program's quicksort; compare(a, b) is a
    // three-way comparison of two elements.
    template <class Compare> void Sort(Compare&& compare) {
        if (count_ < 2)
            return;
        // The pivot is chosen from the array's own indexes, as they may be negative.
        const std::int64_t first = first_;
        Quick_Sort(
            first_, Last(),
            [&](std::int32_t a, std::int32_t b) {
                return compare(*storage_[a - first], *storage_[b - first]);
            },
            [&](std::int32_t a, std::int32_t b) { std::swap(storage_[a - first], storage_[b - first]); });
    }

    // Binary search of an array sorted by compare(target, element). Returns
    // whether the target was found; index is its index, or else the index where
    // it would be inserted.
    template <class Target, class Compare>
    bool Find(const Target& target, Compare&& compare, std::int32_t& index) const {
        return Binary_Search(
            first_, Last(), [&](std::int32_t mid) { return compare(target, *storage_[mid - first_]); }, index);
    }

    // The index of target, which must be present.
    template <class Target, class Compare>
    std::int32_t IndexOf(const Target& target, Compare&& compare) const {
        std::int32_t index = 0;
        if (!Find(target, compare, index))
            VANTREL_FAIL(QStringLiteral("BetterArray.IndexOf failed"));
        return index;
    }

    // A random permutation of positions first .. last drawn from UniformLaw;
    // nothing (and no number drawn) when last <= first.
    void Shuffle(std::int32_t first, std::int32_t last) {
        if (last <= first)
            return;
        Position(first, "BetterArray.Shuffle");
        Position(last, "BetterArray.Shuffle");
        Shuffle_Positions(first, last, [&](std::int32_t a, std::int32_t b) { ExchangeElements(a, b); });
    }

private:
    static constexpr std::int64_t MaxIndex = 2147483647;

    std::unique_ptr<Element> New_Element() const {
        auto element = factory_();
        VANTREL_ASSERT(element != nullptr, QStringLiteral("No element created in BetterArray.SetCount"));
        return element;
    }

    std::size_t Position(std::int64_t i, const char* operation) const {
        const auto p = i - first_;
        if (p < 0 || p >= std::int64_t(storage_.size()))
            throw Range_Error(QStringLiteral("Range check error: index %1 outside %2 .. %3 in %4")
                                  .arg(i)
                                  .arg(first_)
                                  .arg(std::int64_t(first_) + std::int64_t(storage_.size()) - 1)
                                  .arg(QString::fromLatin1(operation)));
        return static_cast<std::size_t>(p);
    }

    std::int32_t first_;
    std::int32_t count_ = 0;
    bool do_not_shrink_ = false;
    Factory factory_;
    std::vector<std::unique_ptr<Element>> storage_;
};
