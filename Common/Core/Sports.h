#pragma once

#include "Common/Core/Identifiers.h"

#include <QString>

// The named sports: 1 "Table Tennis", 2 "Virtual Reality Table Tennis",
// 3 "Hardbat Table Tennis", 4 "Sandpaper Table Tennis". Any other number
// raises Unknown_Sport_Exception carrying it.
QString SportName(int sport);

// A list of the named sports: position i holds sport i + 1. Outside it they
// raise Range_Error ("Out of range list index in Sport_From_Index: 4",
// "Invalid sport in Index_From_Sport: 5").
SportNumber Sport_From_Index(int index);
int Index_From_Sport(int sport);
