/*
 * Wraps a QSettings store and reads and writes values under "section/name" keys. The store is
 * either the platform store named by company and product, or a given INI file. Reads return the
 * caller's default when a key is missing or, for integers, cannot be converted. Writing a blank
 * string removes the key. The printer and password-key helpers are built on the string methods,
 * and Sync flushes pending changes to storage.
 */
#include "tournament/data/SettingsStore.h"

#include "Common/Core/Version.h"

namespace {
// The scrambling key used when the settings store names none. Tournaments made
// on one computer keep their passwords readable on another with this default.
const QString Default_Password_Key = QStringLiteral("Vantrel\u00b7Korvalis\u00b7Tournament-Desk-Key\u00b736");
} // namespace

TIM::TIM() : settings_(std::make_unique<QSettings>(Vantrel::CompanyName(), Vantrel::ProductName())) {}

TIM::TIM(const QString& iniFile) : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QString TIM::Key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

QString TIM::ReadString(const QString& section, const QString& name, const QString& defaultValue) const {
    return settings_->value(Key(section, name), defaultValue).toString();
}

void TIM::WriteString(const QString& section, const QString& name, const QString& value) {
    // A blank or whitespace-only value is removed rather than stored, so a later read returns the
    // default.
    if (value.trimmed().isEmpty())
        settings_->remove(Key(section, name));
    else
        settings_->setValue(Key(section, name), value);
}

int TIM::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    bool ok = false;
    // Passing ok lets a stored non-numeric text such as "abc" fall back to defaultValue instead of
    // giving 0.
    const int value = settings_->value(Key(section, name)).toInt(&ok);
    return ok ? value : defaultValue;
}

void TIM::WriteInteger(const QString& section, const QString& name, int value) {
    settings_->setValue(Key(section, name), value);
}

bool TIM::ReadBool(const QString& section, const QString& name, bool defaultValue) const {
    const QVariant value = settings_->value(Key(section, name));
    // isValid separates a missing key from a stored false, so only a missing key gives
    // defaultValue.
    return value.isValid() ? value.toBool() : defaultValue;
}

void TIM::WriteBool(const QString& section, const QString& name, bool value) {
    settings_->setValue(Key(section, name), value);
}

void TIM::DeleteValue(const QString& section, const QString& name) { settings_->remove(Key(section, name)); }

void TIM::Sync() { settings_->sync(); }

QString TIM::CurrentPrinter() const { return ReadString(QStringLiteral("Printer"), QStringLiteral("Current")); }

void TIM::Write_Current_Printer(const QString& name) {
    WriteString(QStringLiteral("Printer"), QStringLiteral("Current"), name);
}

QString TIM::PasswordKey() const {
    const QString key = ReadString(QStringLiteral("Security"), QStringLiteral("Password Key"));
    // An empty result, whether stored or read from a missing key, is replaced by the built-in key,
    // so callers get a non-empty key.
    return key.isEmpty() ? Default_Password_Key : key;
}
