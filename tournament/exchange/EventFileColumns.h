#pragma once

#include "tournament/registration/EventEditing.h"

#include <QString>
#include <QStringList>

// The columns of "Event.csv" are the event fields' columns, in the order of
// Event_Fields: the export writes them all in that order, an import accepts
// any of them in any order. HeaderParser numbers a known name by its place
// in the list, from 1.

inline const QString Event_File_Name = QStringLiteral("Event.csv");

// The 32 header names, in column order.
inline QStringList Event_Header_Names() {
    QStringList names;
    for (const EventField& field : Event_Fields())
        names << field.column;
    return names;
}

// The field of a header element's ID (its place among the header names).
inline EventControl Event_Field_Of_Header_ID(int id) {
    return Event_Fields().at(std::size_t(id - 1)).control;
}
