#include "tournament/net/RatingService.h"

#include "tournament/data/SettingsStore.h"

namespace RatingService {

QString Address(const TIM& settings) {
    QString address =
        settings.ReadString(QStringLiteral("Internet"), QStringLiteral("Rating Service Address"), Default_Address)
            .trimmed();
    if (address.isEmpty())
        address = Default_Address;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString Page_Address(const TIM& settings, const QString& page) { return Address(settings) + page; }

QString Certificate_Authorities(const TIM& settings) {
    return settings.ReadString(QStringLiteral("Internet"), QStringLiteral("Certificate Authorities")).trimmed();
}

} // namespace RatingService
