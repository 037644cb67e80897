#pragma once

#include <QApplication>

// The busy cursor for as long as a command's work runs: restored however the
// work ends, an exception included, so a failed command leaves the window as
// usable as before.
class Busy_Cursor {
public:
    Busy_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy_Cursor() { QApplication::restoreOverrideCursor(); }
    Busy_Cursor(const Busy_Cursor&) = delete;
    Busy_Cursor& operator=(const Busy_Cursor&) = delete;
};
