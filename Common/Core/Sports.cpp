/*
 * Maps sport numbers 1 to 4 onto a fixed name table and converts between those numbers and
 * zero-based list positions, throwing on anything outside that range.
 */
#include "Common/Core/Sports.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> Sport_Names{"Table Tennis", "Virtual Reality Table Tennis",
                                                 "Hardbat Table Tennis", "Sandpaper Table Tennis"};
// All three functions take their bounds from the table's length, so a name added to the table
// widens every range together.
constexpr int Named_Sports = int(Sport_Names.size());

} // namespace

QString SportName(int sport) {
    if (sport < 1 || sport > Named_Sports)
        throw Unknown_Sport_Exception(QStringLiteral("SportName"), sport);
    return QString::fromUtf8(Sport_Names[std::size_t(sport - 1)]);
}

SportNumber Sport_From_Index(int index) {
    if (index < 0 || index >= Named_Sports)
        throw Range_Error(QStringLiteral("Out of range list index in Sport_From_Index: ") +
                          QString::number(index));
    // Index 2 gives sport 3, and Index_From_Sport(3) gives index 2 back.
    return SportNumber(index + 1);
}

int Index_From_Sport(int sport) {
    if (sport < 1 || sport > Named_Sports)
        throw Range_Error(QStringLiteral("Invalid sport in Index_From_Sport: ") + QString::number(sport));
    return sport - 1;
}
