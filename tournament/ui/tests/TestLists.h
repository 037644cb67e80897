#pragma once

#include <QString>

class TDM;

// Stores one club in the club list, in a transaction of its own.
void Add_Club(TDM& dm, int id, const QString& name);
