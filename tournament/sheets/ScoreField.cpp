/*
 * Decides what each typed key does to the game-score field, then checks the finished text and
 * converts it to a score. The key filter allows only digits and one leading minus. The message
 * check limits the value to -99..99 and to what the score words accept. Reading the value assumes
 * the text has already passed that check.
 */
#include "tournament/sheets/ScoreField.h"

#include "Common/Core/PointScoreWords.h"
#include "tournament/sheets/FieldChecks.h"

ScoreKeyEffect Score_Field_Key(QChar key, const QString& text, int position, int selected) {
    if (key == u'\r' || key == u'\n')
        return ScoreKeyEffect::Enter;
    if (key.category() == QChar::Other_Control)
        return ScoreKeyEffect::PassThrough;
    // The checks run on the text as it would be after the selection is deleted, so a selected "-"
    // can be replaced by "-": with text "-5", position 0 and selected 1, the kept text is "5".
    const QString kept = QString(text).remove(position, selected);
    if (key == u'-')
        return position == 0 && !kept.contains(u'-') ? ScoreKeyEffect::Insert : ScoreKeyEffect::Refuse;
    if (key < u'0' || key > u'9')
        return ScoreKeyEffect::Refuse;
    // Nothing goes in front of the minus sign.
    return position == 0 && kept.startsWith(u'-') ? ScoreKeyEffect::Refuse : ScoreKeyEffect::Insert;
}

QString Score_Field_Message(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const QString message = Integer_Field_Message(text, -99, 99);
    // A number in range the score words do not take (a plus sign, say) is no score.
    if (message.isEmpty() && !Game_Point_Score_Valid(text))
        return QStringLiteral("Invalid value");
    return message;
}

ExtScoreNumber Score_Field_Value(const QString& text, bool enabled) {
    if (!enabled)
        return {};
    const auto score = Point_Score_From_String(text);
    VANTREL_ASSERT(score.has_value(), QStringLiteral("Bad score in Point_Score_From_String"));
    return *score;
}
