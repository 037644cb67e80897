#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <optional>

class QScreen;

// What the desktop knows the program by: its names, version and icon, and the
// desktop's size as the start-up check measures it.
namespace ProgramIdentity {

// The name of the installed icon and of the desktop entry ("vantrel").
QString Icon_Name();

// The program's icon, in every size it is drawn at.
QIcon Icon();

// Sets the organisation, application name and version, and the window icon.
// The display name is deliberately left unset: some platforms would append it
// to every caption ("Vantrel 36.0 — Vantrel").
void Set_Up_Application();

// A logical size on a screen scaled by `ratio`, in device pixels.
QSize Device_Pixels(QSize logical, qreal ratio);

// The whole desktop of the screen in device pixels, so that a scaled desktop
// (1280 x 800 at 200 % reports 640 x 400) is judged by its real pixels.
std::optional<QSize> Desktop_Size(const QScreen* screen);

} // namespace ProgramIdentity
