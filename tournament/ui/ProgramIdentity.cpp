/*
 * Supplies the program's icon and application identity, and measures a screen's desktop in device
 * pixels.
 */
#include "tournament/ui/ProgramIdentity.h"

#include "Common/Core/Version.h"

#include <QApplication>
#include <QScreen>
#include <cmath>

namespace ProgramIdentity {

QString Icon_Name() { return QStringLiteral("vantrel"); }

QIcon Icon() {
    QIcon icon;
    for (int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vantrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

void Set_Up_Application() {
    QApplication::setOrganizationName(Vantrel::CompanyName());
    QApplication::setApplicationName(Vantrel::ProductName());
    QApplication::setApplicationVersion(Vantrel::VersionText());
    QApplication::setWindowIcon(Icon());
}

QSize Device_Pixels(QSize logical, qreal ratio) {
    // Each side is rounded to the nearest pixel: 333 at ratio 1.5 gives 499.5, which lround turns
    // into 500.
    return QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
}

std::optional<QSize> Desktop_Size(const QScreen* screen) {
    // No screen gives no size.
    if (!screen)
        return std::nullopt;
    return Device_Pixels(screen->virtualSize(), screen->devicePixelRatio());
}

} // namespace ProgramIdentity
