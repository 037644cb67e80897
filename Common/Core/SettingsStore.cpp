#include "Common/Core/SettingsStore.h"

#include "Common/Core/Version.h"

namespace {
// The scrambling key used when the settings store names none. Tournaments made
// on one computer keep their passwords readable on another with this default.
const QString Default_Password_Key = QStringLiteral("Vantrel\u00b7Korvalis\u00b7Tournament-Desk-Key\u00b736");
} // namespace

TIM::TIM() : settings_(std::make_unique<QSettings>(Vantrel::CompanyName(), Vantrel::ProductName())) {}

TIM::TIM(const QString& iniFile) : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

template <> QString TIM::Read(const UserSetting<QString>& setting) const {
    const QVariant value = settings_->value(setting.Key());
    // A list (a value with commas in a hand-edited file) is not a text.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return setting.defaultValue;
    return value.toString();
}

template <> int TIM::Read(const UserSetting<int>& setting) const {
    bool ok = false;
    const int value = settings_->value(setting.Key()).toInt(&ok);
    return ok ? value : setting.defaultValue;
}

template <> bool TIM::Read(const UserSetting<bool>& setting) const {
    const QVariant value = settings_->value(setting.Key());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // As an ini file stores it: "true" or "false", else the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return setting.defaultValue;
}

template <> void TIM::Write(const UserSetting<QString>& setting, const QString& value) {
    if (value.trimmed().isEmpty())
        settings_->remove(setting.Key());
    else
        settings_->setValue(setting.Key(), value);
}

template <> void TIM::Write(const UserSetting<int>& setting, const int& value) {
    settings_->setValue(setting.Key(), value);
}

template <> void TIM::Write(const UserSetting<bool>& setting, const bool& value) {
    settings_->setValue(setting.Key(), value);
}

void TIM::Sync() { settings_->sync(); }

QString TIM::CurrentPrinter() const { return Read(User_Settings::Current_Printer); }

void TIM::Write_Current_Printer(const QString& name) { Write(User_Settings::Current_Printer, name); }

QString TIM::PasswordKey() const {
    const QString key = Read(User_Settings::Password_Key);
    return key.isEmpty() ? Default_Password_Key : key;
}
