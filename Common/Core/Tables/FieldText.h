#pragma once

#include "Common/Core/Tables/DataDictionary.h"

#include <QString>
#include <QVariant>

// A field's value written as text and read back, for the command-line tool:
// integers and money as numbers, booleans as true/false, dates as
// year-month-day, times as hours:minutes, date-times as year-month-day
// hours:minutes:seconds. An empty text is "no date" for date fields.

// The stored value for text typed by the user, checked against the field's
// kind, range and length; on error the value is invalid and error says why.
QVariant Field_Value_From_Text(const FieldDef& field, const QString& text, QString& error);
QString Field_Value_Text(const FieldDef& field, const QVariant& value);
