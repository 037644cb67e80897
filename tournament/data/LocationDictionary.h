#pragma once

#include "Common/Core/Tables/DataDictionary.h"

// The names of the address fields that every table holding addresses begins with.
namespace LocationField {
inline const QString State = QStringLiteral("State");
inline const QString Province = QStringLiteral("Province");
inline const QString Country = QStringLiteral("Country");
} // namespace LocationField

// A dictionary whose records carry a location: "State", "Province" and "Country"
// come first, before the fields of the table itself.
class LocationDictionaryInfo : public DataDictionaryInfo {
protected:
    void Add_Fields() override { Add_Location_Fields(); }
};
