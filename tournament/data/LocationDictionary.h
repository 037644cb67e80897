#pragma once

#include "Common/Core/Tables/DataDictionary.h"

// A dictionary whose records carry a location: "State", "Province" and
// "Country" come first, before the fields of the table itself.
class LocationDictionaryInfo : public DataDictionaryInfo {
public:
    const Field<QString> State = Short_String(QStringLiteral("State"), 2);
    const Field<QString> Province = Text_With_Default(QStringLiteral("Province"), 25);
    const Field<QString> Country = Short_String(QStringLiteral("Country"), 3);
};
