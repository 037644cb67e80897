#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: sections of named values kept by QSettings under
// the organisation "Korvalis" and the application "Vantrel". Writing a blank
// text removes the value.
class TIM {
public:
    TIM();
    // A store in a file of its own (tests, or a portable installation).
    explicit TIM(const QString& iniFile);

    QString ReadString(const QString& section, const QString& name, const QString& defaultValue = {}) const;
    void WriteString(const QString& section, const QString& name, const QString& value);
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& name, int value);
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& name, bool value);
    void DeleteValue(const QString& section, const QString& name);
    void Sync();

    // The printer last chosen ("Printer" / "Current").
    QString CurrentPrinter() const;
    void Write_Current_Printer(const QString& name);

    // The key that scrambles the stored passwords of the tournament settings
    // ("Security" / "Password Key"); the program's own key when none is set.
    QString PasswordKey() const;

private:
    static QString Key(const QString& section, const QString& name);
    std::unique_ptr<QSettings> settings_;
};
