/*
 * Builds the wording that every entry and scratch is logged in: a squad's name with an optional
 * partner, one line naming the events added to and scratched from, and a warning about groups that
 * overflowed or are new.
 */
#include "tournament/draw/EntryLog.h"

#include "tournament/data/PlayerTable.h"

QString Squad_Log_Name(const Record& player, const std::optional<Record>& partner) {
    QString words = TVantrelPlayerTable::Name_And_ID(player);
    if (partner)
        words += QStringLiteral(" & ") + TVantrelPlayerTable::Name_And_ID(*partner);
    return words;
}

QString Entry_Log_Line(const QString& who, const QStringList& added, const QStringList& scratched) {
    QStringList parts{who};
    if (!added.isEmpty())
        parts << QStringLiteral("Add: ") + added.join(QStringLiteral(", "));
    if (!scratched.isEmpty())
        parts << QStringLiteral("Scratch: ") + scratched.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(". "));
}

QString Overflow_Message(bool pairs, int overflowed) {
    if (overflowed == 0)
        return {};
    // `several` is "s" for more than one, and it serves both as the plural ending and as the
    // is/are switch. Example: pairs with 3 overflowed gives "Teams added to groups that overflowed
    // or are new."
    const QString several = overflowed > 1 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 added to group%2 that overflowed or %3 new. See log window for details.")
        .arg(pairs ? QStringLiteral("Team") + several : QStringLiteral("Player"), several,
             several.isEmpty() ? QStringLiteral("is") : QStringLiteral("are"));
}
