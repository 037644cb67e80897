#pragma once

#include <QString>
#include <QStringList>

// How the import of a player or event file ended. Such an import is all or
// nothing: either every line was stored, or nothing was and `refusal` says
// why.
struct FileImportOutcome {
    int count = 0;        // the records imported, 0 when refused
    QString refusal;      // the first error found; empty when the file was imported
    QString message;      // the friendly "Imported 3 players" of an import
    QStringList logLines; // what the tournament log says after the import's own line

    bool Imported() const { return refusal.isEmpty(); }
    static FileImportOutcome Refused(const QString& why) {
        FileImportOutcome refused;
        refused.refusal = why;
        return refused;
    }
    // count and its "Imported " + count + " " + unit + "(s)" message.
    static FileImportOutcome Done(int count, const QString& unit, QStringList log_lines = {}) {
        return {.count = count,
                .refusal = {},
                .message = QStringLiteral("Imported %1 %2%3").arg(count).arg(unit, count == 1 ? "" : "s"),
                .logLines = std::move(log_lines)};
    }
};
