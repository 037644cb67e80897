#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The main() of tests that measure fonts and paint without widgets (the
// printer layer): a QGuiApplication on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Korvalis"));
    QGuiApplication::setApplicationName(QStringLiteral("Vantrel"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
