/*
 * Builds the rating service's base and page addresses and reads the extra certificate authorities
 * file from the settings.
 */
#include "tournament/net/RatingService.h"


namespace RatingService {

// Trims, falls back to the default, then ends with "/", so " host/api " becomes "host/api/" ready
// for a page name.
QString Address(const TIM& settings) {
    QString address = settings.Read(Address_Setting).trimmed();
    if (address.isEmpty())
        address = Default_Address;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString Page_Address(const TIM& settings, const QString& page) { return Address(settings) + page; }

QString Certificate_Authorities(const TIM& settings) {
    return settings.Read(Certificate_Authorities_Setting).trimmed();
}

} // namespace RatingService
