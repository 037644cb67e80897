#pragma once

#include "Common/Core/SettingsStore.h"

#include <QString>

// Where the Korvalis rating service lives, configured in one place: the
// per-user settings store's "Internet" / "Rating Service Address" (default
// below), so that a test or a director can point the program elsewhere.
// "Internet" / "Certificate Authorities" may name an extra file of trusted
// certificate authorities; certificates are always verified.
namespace RatingService {

inline const QString Default_Address = QStringLiteral("https://ratings.korvalis.org/");

inline const UserSetting<QString> Address_Setting{QStringLiteral("Internet"), QStringLiteral("Rating Service Address"),
                                                  Default_Address};
inline const UserSetting<QString> Certificate_Authorities_Setting{QStringLiteral("Internet"),
                                                                  QStringLiteral("Certificate Authorities")};

// The site's root, always ending with "/".
QString Address(const TIM& settings);
// A page at the root: "ZippedListDownload.php" and the like.
QString Page_Address(const TIM& settings, const QString& page);
// An extra certificate-authority file, or "" for the system's own.
QString Certificate_Authorities(const TIM& settings);

} // namespace RatingService
