/*
 * Holds owned objects in a vector of unique pointers and gives them 1-based indexes. Every indexed
 * access goes through Position, which turns the index into a vector position or throws Range_Error
 * naming the operation. Each object lives on the heap, so a reference from ItemValue stays valid
 * while other items are added. It ends when its own item is replaced, deleted or cleared.
 */
#pragma once

#include "Common/Core/Exceptions.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// An ordered list of owned objects, indexed from 1.
template <class T> class ObjectSequence {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(objects_.size()); }
    std::int32_t Last() const { return Count(); }
    bool IsEmpty() const { return objects_.empty(); }
    bool NotEmpty() const { return !objects_.empty(); }

    // Takes object over and returns its index.
    std::int32_t Add(std::unique_ptr<T> object) {
        VANTREL_ASSERT(object != nullptr, QStringLiteral("No object in ObjectSequence.Add"));
        objects_.push_back(std::move(object));
        // The new object is last, so its index equals the count after the push.
        return Count();
    }

    T& ItemValue(std::int64_t index) { return *objects_[Position(index, "ObjectSequence.ItemValue")]; }
    const T& ItemValue(std::int64_t index) const {
        return *objects_[Position(index, "ObjectSequence.ItemValue")];
    }

    // Puts object at index; the object it replaces is freed.
    void SetItem(std::int64_t index, std::unique_ptr<T> object) {
        VANTREL_ASSERT(object != nullptr, QStringLiteral("No object in ObjectSequence.SetItem"));
        objects_[Position(index, "ObjectSequence.SetItem")] = std::move(object);
    }

    void Delete(std::int64_t index) {
        // Later items move down one index, so indexes that callers hold shift.
        objects_.erase(objects_.begin() + Position(index, "ObjectSequence.Delete"));
    }
    void Clear() { objects_.clear(); }

private:
    std::size_t Position(std::int64_t index, const char* operation) const {
        // Fails for 0, for negative indexes and for indexes beyond the count, so an empty sequence
        // rejects every index.
        if (index < 1 || index > std::int64_t(objects_.size()))
            throw Range_Error(QStringLiteral("Range check error: index %1 outside 1 .. %2 in %3")
                                  .arg(index)
                                  .arg(objects_.size())
                                  .arg(QString::fromLatin1(operation)));
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<std::unique_ptr<T>> objects_;
};
