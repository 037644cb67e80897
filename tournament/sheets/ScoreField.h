#pragma once

#include "Common/Core/Identifiers.h"

#include <QChar>
#include <QString>

// The game-score field of the result form, below its widget: which typed keys
// it takes, its validation message and its value.

enum class ScoreKeyEffect {
    Insert,       // the character goes into the text
    PassThrough, // a control key the field handles as usual
    Enter,        // Enter: left to the form
    Refuse        // beep and drop the key
};

// A key typed into the field. position is where the character goes (the start
// of the selection, if any), selected the number of characters it replaces.
// Only digits and "-" are taken, the "-" only as the first character and only
// once.
ScoreKeyEffect Score_Field_Key(QChar key, const QString& text, int position, int selected = 0);

// Empty for a blank field or a whole number from -99 to 99 ("-0" included);
// else "Invalid value" or "Value must be at least -99" / "Value must be at most 99".
QString Score_Field_Message(const QString& text);

// The field's score: -101 when it is disabled or blank, else the typed score.
// Only a text that passed the validation may be read.
ExtScoreNumber Score_Field_Value(const QString& text, bool enabled = true);
