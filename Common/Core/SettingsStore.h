#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <type_traits>

// One per-user setting, declared once where it is used, with its section, its
// name and the value it has until the user chooses another: code reads and
// writes the declaration, never the key's words. The type is QString, int or
// bool.
template <class T> struct UserSetting {
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, int> || std::is_same_v<T, bool>,
                  "a per-user setting holds a text, a whole number or a yes/no");
    QString section;
    QString name;
    T defaultValue{};

    QString Key() const { return section + QLatin1Char('/') + name; }
};

// The per-user settings store: the declared settings kept by QSettings under
// the organisation "Korvalis" and the application "Vantrel". A value that is
// missing, or stored in a form its type cannot read (a word where a number
// belongs), reads as the setting's default; writing a blank text removes the
// value.
class TIM {
public:
    TIM();
    // A store in a file of its own (tests, or a portable installation).
    explicit TIM(const QString& iniFile);

    template <class T> T Read(const UserSetting<T>& setting) const;
    template <class T> void Write(const UserSetting<T>& setting, const T& value);
    template <class T> void Remove(const UserSetting<T>& setting) { settings_->remove(setting.Key()); }
    void Sync();

    // The printer last chosen ("Printer" / "Current"): empty for the system's
    // default printer.
    QString CurrentPrinter() const;
    void Write_Current_Printer(const QString& name);

    // The key that scrambles the stored passwords of the tournament settings
    // ("Security" / "Password Key"); the program's own key when none is set.
    QString PasswordKey() const;

private:
    std::unique_ptr<QSettings> settings_;
};

namespace User_Settings {
inline const UserSetting<QString> Current_Printer{QStringLiteral("Printer"), QStringLiteral("Current")};
inline const UserSetting<QString> Password_Key{QStringLiteral("Security"), QStringLiteral("Password Key")};
} // namespace User_Settings

template <> QString TIM::Read(const UserSetting<QString>& setting) const;
template <> int TIM::Read(const UserSetting<int>& setting) const;
template <> bool TIM::Read(const UserSetting<bool>& setting) const;
template <> void TIM::Write(const UserSetting<QString>& setting, const QString& value);
template <> void TIM::Write(const UserSetting<int>& setting, const int& value);
template <> void TIM::Write(const UserSetting<bool>& setting, const bool& value);
