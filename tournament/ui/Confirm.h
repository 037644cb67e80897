#pragma once

#include <QString>

class QWidget;

// Asks the director before something that cannot be taken back: a modal
// question with the action's own button (such as "&Discard") and "Cancel",
// which is the default, so that Enter typed ahead changes nothing. True when
// the director chose the action.
bool Confirm(QWidget* parent, const QString& question, const QString& action);
