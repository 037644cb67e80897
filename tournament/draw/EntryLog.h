#pragma once

#include "Common/Core/Tables/Record.h"

#include <QString>
#include <QStringList>
#include <optional>

// The log lines of entries and scratches. Every front end that enters or
// scratches (the Players and Doubles Events dialogs, the player import,
// `vantrel-cli enter` and `scratch`) says it in these words.

// "Lee, Ann, (1)", or for a pair "Lee, Ann, (1) & Kim, Bo, (2)".
QString Squad_Log_Name(const Record& player, const std::optional<Record>& partner = std::nullopt);
// Who, then "Add: " and the events added to (each with its group note), then
// "Scratch: " and the events scratched from: "Lee, Ann, (1). Add: 1, 3 (group
// of 4). Scratch: 2". Both lists empty give who alone.
QString Entry_Log_Line(const QString& who, const QStringList& added, const QStringList& scratched = {});
// After additions that went to a group that overflowed or is new: "Player
// added to group that overflowed or is new. See log window for details." (one
// player, "groups ... are" for several), or for pairs "Team(s) added to
// group(s) ..."; "" for none.
QString Overflow_Message(bool pairs, int overflowed);
