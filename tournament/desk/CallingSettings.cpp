/*
 * Reads the match-calling settings from the tournament record into a MatchCallingValues, checks
 * and formats them for the dialog, and writes them back. Of copies each stored field out. Check
 * and Delay_Message test typed values against the header's limits. Save sets every field, posts it
 * in the caller's transaction and returns the log line that Log_Line builds from the same values.
 * Delay_Text is shared by Delay_Message's range message and by the log line, so both show delays
 * as h:mm.
 */
#include "tournament/desk/CallingSettings.h"

#include "Common/Core/EnumerationWords.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/sheets/FieldChecks.h"

#include <QRegularExpression>

namespace MatchCalling {

using T = TTournamentTable;

MatchCallingValues Of(const TTournamentTable& tournament) {
    MatchCallingValues values;
    values.manage = tournament.Manage_Match_Calling();
    values.tables = int(tournament.Tables());
    values.onDeck = int(tournament.OnDeck());
    values.doubleClipboards = tournament.DoubleClipboards();
    values.method = tournament.SearchMethod();
    values.doublesFirst = tournament.Play_Doubles_First();
    values.finalsLast = tournament.Play_Finals_Last();
    values.eventDefault = tournament.EventDefault();
    values.lunchDefault = tournament.LunchDefault();
    values.resultOverdue = tournament.ResultOverdue();
    return values;
}

// Every method but ByEvent takes the doubles-first flag, so with ByRound a set flag appears in the
// log line.
bool Doubles_First_Applies(SearchMethodology method) { return method != SearchMethodology::ByEvent; }

// Only these four methods take the finals-last flag; any other value falls to false.
bool Finals_Last_Applies(SearchMethodology method) {
    switch (method) {
    case SearchMethodology::ByEvent:
    case SearchMethodology::By_Round_Then_Event:
    case SearchMethodology::By_Time_Round_Then_Time_Event:
    case SearchMethodology::By_Time_Round_Then_Event:
        return true;
    default:
        return false;
    }
}

// Once managed calling is on, the box is never locked, whoever is playing.
bool Manage_Box_Locked(const TDM& dm) {
    return !dm.Tournament.Manage_Match_Calling() && dm.Player.Any_Playing_Not_Here();
}

QString Delay_Message(const QString& text, QTime& value) {
    // The pattern is static, so it is built once. The \s* lets blanks around the text pass, and
    // the hour takes one or two digits: "0:45" and " 9:05 " match, while "1:5" and "100:00" do
    // not.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d\\d)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    // Minutes 60 to 99 pass the pattern's two digits, so they are refused here.
    if (!match.hasMatch() || match.captured(2).toInt() >= 60)
        return QStringLiteral("Invalid value");
    // For example, "1:30" gives 1*60+30 = 90 minutes, while "10:00" gives 600, which is above
    // Max_Delay_Minutes (599) and is refused.
    const int minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    if (minutes > Max_Delay_Minutes)
        return QStringLiteral("Value must be at most ") + Delay_Text(QTime(0, 0).addSecs(Max_Delay_Minutes * 60));
    // value is written only when the text is accepted, so a refused text leaves the caller's
    // earlier delay as it was.
    value = QTime(0, 0).addSecs(minutes * 60);
    return QString();
}

QString Delay_Text(const QTime& delay) {
    // Hours are not padded and minutes are padded to two digits: a 45-minute delay gives "0:45"
    // and a 90-minute delay gives "1:30".
    return QStringLiteral("%1:%2").arg(delay.hour()).arg(delay.minute(), 2, 10, QLatin1Char('0'));
}

// Tables are checked first, so when both values are out of range only the tables message comes
// back.
QString Check(const MatchCallingValues& values) {
    if (QString message = Integer_Field_Message(QString::number(values.tables), Min_Tables, Max_Tables);
        !message.isEmpty())
        return message;
    return Integer_Field_Message(QString::number(values.onDeck), Min_On_Deck, Max_On_Deck);
}

namespace {

// A flag that does not apply to the chosen method is left out of the line, even when it is stored
// as true.
QString Log_Line(const MatchCallingValues& v) {
    if (!v.manage)
        return QStringLiteral("Match calling set to unmanaged");
    // The singular is used only for exactly 1: "1 table", "0 on-deck matches", "2 on-deck
    // matches".
    QStringList parts{QStringLiteral("managed"), QStringLiteral("%1 table%2").arg(v.tables).arg(v.tables == 1 ? "" : "s"),
                      QStringLiteral("%1 on-deck match%2").arg(v.onDeck).arg(v.onDeck == 1 ? "" : "es")};
    if (v.doubleClipboards)
        parts << QStringLiteral("double clipboards");
    parts << QStringLiteral("method ") + Search_Methodology_Word(v.method);
    if (v.doublesFirst && Doubles_First_Applies(v.method))
        parts << QStringLiteral("doubles first");
    if (v.finalsLast && Finals_Last_Applies(v.method))
        parts << QStringLiteral("finals last");
    return QStringLiteral("Match calling set to ") + parts.join(QStringLiteral(", ")) +
           QStringLiteral("; defaults after %1, lunch %2, results overdue after %3")
               .arg(Delay_Text(v.eventDefault), Delay_Text(v.lunchDefault), Delay_Text(v.resultOverdue));
}

} // namespace

// No range check happens here: tables and on-deck are converted to their stored types as given.
// Nothing is committed, so the caller's transaction decides whether the change lasts.
QString Save(Transaction& transaction, TTournamentTable& tournament, const MatchCallingValues& values) {
    const auto& f = T::Fields();
    tournament.Set(f.Manage_Match_Calling, values.manage);
    tournament.Set(f.Tables, TableNumber(values.tables));
    tournament.Set(f.On_Deck, On_Deck_Number(values.onDeck));
    tournament.Set(f.Double_Clipboards, values.doubleClipboards);
    tournament.Set(f.Search_Method, values.method);
    tournament.Set(f.Play_Doubles_First, values.doublesFirst);
    tournament.Set(f.Play_Finals_Last, values.finalsLast);
    tournament.Set(f.Event_Default, values.eventDefault);
    tournament.Set(f.Lunch_Default, values.lunchDefault);
    tournament.Set(f.Result_Overdue, values.resultOverdue);
    tournament.Post(transaction);
    return Log_Line(values);
}

} // namespace MatchCalling
