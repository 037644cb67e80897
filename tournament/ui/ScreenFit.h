#pragma once

#include <QRect>

class QWidget;

// The window's rectangle brought inside the available area of a screen: as
// large as it was where the area allows, else as large as the area, then
// moved the least that puts it inside.
QRect Fitted_Into(const QRect& window, const QRect& available);

// Brings a top-level window inside the available area of the screen under its
// centre (the primary screen when none is), so that a place or size kept from
// a larger screen or another scale factor never leaves it cut off.
void Fit_Into_Screen(QWidget& window);

class QLineEdit;

// Makes the field never narrower than it takes to show `characters` digits
// whole (its frame and margins included), however the window is squeezed.
void Keep_Width_For_Digits(QLineEdit& field, int characters);
