#include "Common/Core/Version.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // As the program names itself; no display name, which some platforms would
    // append to every caption.
    QApplication::setOrganizationName(Vantrel::CompanyName());
    QApplication::setApplicationName(Vantrel::ProductName());
    QApplication::setApplicationVersion(Vantrel::VersionText());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
