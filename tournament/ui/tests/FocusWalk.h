#pragma once

#include <QList>

class QWidget;

// Shows a window and makes it the active one, so that focus moves in it as the
// director's keys would move it; false when the platform does not activate it.
bool Show_Active(QWidget& window);

// The widgets the focus visits from `first` on, pressing Tab until the focus
// comes back to one already visited.
QList<QWidget*> Tab_Walk(QWidget* first);
