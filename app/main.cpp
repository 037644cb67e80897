#include "Common/Core/Version.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(Vantrel::CompanyName());
    QApplication::setApplicationName(Vantrel::ProductName());
    QApplication::setApplicationVersion(Vantrel::VersionText());
    return 0;
}
