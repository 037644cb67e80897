/*
 * Turns user-typed names into file names by dropping forbidden characters, trimming, removing
 * trailing periods and escaping reserved device names; the other functions all build on
 * ValidFilename.
 */
#include "Common/Core/FileNames.h"

#include "Common/Core/Messages.h"

#include <QDir>
#include <array>

namespace {

bool Is_Forbidden(QChar c) {
    // Codes below 32 are the control characters, tab and line feed among them.
    if (c.unicode() < 32)
        return true;
    switch (c.unicode()) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '*':
    case '?':
        return true;
    default:
        return false;
    }
}

bool Is_Reserved_Device_Name(const QString& stem) {
    static const std::array<const char*, 22> names = {
        "AUX",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "CON",
        "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "NUL",  "PRN"};
    for (const char* name : names)
        if (stem.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString ValidFilename(const QString& name) {
    QString result;
    result.reserve(name.size());
    for (QChar c : name)
        if (!Is_Forbidden(c))
            result += c;
    result = Trim_Control_Characters(result);
    // Trimmed again after each chop, so a period exposed by trimming is removed as well.
    while (result.endsWith(QLatin1Char('.'))) {
        result.chop(1);
        result = Trim_Control_Characters(result);
    }
    // Only the part before the first period is compared: "con.txt" gives stem "con" and becomes
    // "_con.txt", while "COM10" matches nothing and stays.
    if (Is_Reserved_Device_Name(result.section(QLatin1Char('.'), 0, 0)))
        result.prepend(QLatin1Char('_'));
    return result;
}

bool Is_Valid_Filename(const QString& name) {
    // A name is valid only when cleaning changes nothing: "a?b" cleans to "ab", which differs, so
    // it is invalid.
    return !name.isEmpty() && ValidFilename(name) == name;
}

QString Filename_Without_Spaces_And_With_Path_Delimiter(const QString& name) {
    QString result = name;
    result.remove(QLatin1Char(' '));
    result = ValidFilename(result);
    if (!result.isEmpty())
        result += QLatin1Char('/');
    return result;
}

QString Path_In_Folder(const QString& folder, const QString& name, QString& path) {
    const QString valid = ValidFilename(name);
    if (valid.isEmpty()) {
        path.clear();
        // The message quotes the name as typed, not its cleaned form.
        return QStringLiteral("\"") + name + QStringLiteral("\" is not a valid file name");
    }
    path = QDir(folder).filePath(valid);
    return QString();
}
