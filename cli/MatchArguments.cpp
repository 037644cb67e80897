#include "cli/MatchArguments.h"

#include "cli/CliCommands.h"

#include <QRegularExpression>

namespace {

// A number as typed into one of the match form's fields: digits only (a few
// more than the field takes, so that a number too large gets the field's
// message).
bool Digits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

MatchFormTexts Parse_Match_Arguments(const QString& event, const QString& match) {
    MatchFormTexts texts;
    texts.event = event.trimmed();
    if (!Digits(texts.event))
        throw Cli_Usage_Exception{QStringLiteral("EVENT must be an event ID.")};
    const QStringList numbers = match.trimmed().split(QLatin1Char(','));
    bool digits = numbers.size() == 3 || numbers.size() == 2;
    for (const QString& number : numbers)
        digits = digits && Digits(number.trimmed());
    if (!digits)
        throw Cli_Usage_Exception{
            QStringLiteral("MATCH must be three numbers joined by commas: group or round, row or match, column or 0.")};
    texts.groupOrRound = numbers[0].trimmed();
    texts.rowOrMatch = numbers[1].trimmed();
    // Round and match alone name a match of an event without groups.
    texts.column = numbers.size() == 3 ? numbers[2].trimmed() : QString();
    return texts;
}
