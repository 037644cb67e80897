#pragma once

#include <QString>

// The program's name and version, as shown in the caption, --version and the
// user agent of web requests.
namespace Vantrel {

inline constexpr int Major_Version = 36;
inline constexpr int Minor_Version = 0;

inline QString ProductName() { return QStringLiteral("Vantrel"); }
inline QString CompanyName() { return QStringLiteral("Korvalis"); }
inline QString VersionText() { return QStringLiteral("%1.%2").arg(Major_Version).arg(Minor_Version); }

// "Vantrel/36.0": the user agent of the program's web requests.
inline QString Application_User_Agent() { return ProductName() + QLatin1Char('/') + VersionText(); }

} // namespace Vantrel
