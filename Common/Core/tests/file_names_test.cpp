/*
 * Checks the file-name helpers against tables of given and expected strings. ValidFilename drops
 * characters that file systems reject, control characters, surrounding blanks and trailing dots,
 * and puts an underscore before reserved device names. Is_Valid_Filename accepts a name only when
 * cleaning leaves it unchanged and not empty. The folder and path helpers are checked to apply the
 * same cleaning and to refuse a name that cleans to nothing.
 */
#include "Common/Core/FileNames.h"

#include <gtest/gtest.h>

TEST(FileNames, ValidFilename) {
    struct Case {
        QString given;
        QString valid;
    };
    // Reserved names are matched without regard to case, either as the whole name or as the part
    // before the first dot, and only after cleaning. So "P*RN" becomes "PRN" and gets the
    // underscore, while com0, COM10, "console" and "my con" stay as given. A name that cleans to
    // nothing yields an empty string.
    const Case cases[] = {
        {QStringLiteral("Spring Open 2024"), QStringLiteral("Spring Open 2024")},
        {QStringLiteral("a<b>c:d\"e/f\\g|h*i?j"), QStringLiteral("abcdefghij")},
        {QStringLiteral("tab\there\x01\x1f"), QStringLiteral("tabhere")},
        {QStringLiteral("  padded \t"), QStringLiteral("padded")},
        {QStringLiteral("Draws. . ."), QStringLiteral("Draws")},
        {QStringLiteral("Draws ?."), QStringLiteral("Draws")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("con"), QStringLiteral("_con")},
        {QStringLiteral("CON.txt"), QStringLiteral("_CON.txt")},
        {QStringLiteral("Com1.draw.txt"), QStringLiteral("_Com1.draw.txt")},
        {QStringLiteral("lpt9"), QStringLiteral("_lpt9")},
        {QStringLiteral(" nul. "), QStringLiteral("_nul")},
        {QStringLiteral("P*RN"), QStringLiteral("_PRN")},
        {QStringLiteral("aux "), QStringLiteral("_aux")},
        {QStringLiteral("com0"), QStringLiteral("com0")},
        {QStringLiteral("COM10"), QStringLiteral("COM10")},
        {QStringLiteral("console"), QStringLiteral("console")},
        {QStringLiteral("my con"), QStringLiteral("my con")},
        {QStringLiteral("Zoë Ångström"), QStringLiteral("Zoë Ångström")},
        {QStringLiteral("..."), QString()},
        {QStringLiteral("<>:?"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidFilename(c.given), c.valid) << c.given.toStdString();
        // Validity is derived from the cleaned result, so the two helpers cannot disagree. For
        // example, "con" cleans to "_con", which differs from the input, so it is invalid. "..."
        // cleans to empty, so it is invalid too.
        EXPECT_EQ(Is_Valid_Filename(c.given), !c.valid.isEmpty() && c.valid == c.given)
            << c.given.toStdString();
    }
}

TEST(FileNames, FolderNameWithoutSpaces) {
    EXPECT_EQ(Filename_Without_Spaces_And_With_Path_Delimiter(QStringLiteral("Korvalis Rating Service")),
              QStringLiteral("KorvalisRatingService/"));
    // Spaces are removed together with the rejected colon and the trailing dot, and one "/" is
    // appended.
    EXPECT_EQ(Filename_Without_Spaces_And_With_Path_Delimiter(QStringLiteral(" Spring : Open. ")),
              QStringLiteral("SpringOpen/"));
    // Spaces go before the reserved-name check, so "p r n" is caught as prn.
    EXPECT_EQ(Filename_Without_Spaces_And_With_Path_Delimiter(QStringLiteral("p r n")),
              QStringLiteral("_prn/"));
    // When nothing is left, the result is empty and has no delimiter either.
    EXPECT_EQ(Filename_Without_Spaces_And_With_Path_Delimiter(QStringLiteral(" . / ")), QString());
}

// Path_In_Folder returns an error text, which is empty on success, and hands the joined path back
// through its third parameter.
TEST(FileNames, PathInFolderRefusesAnEmptyName) {
    QString path;
    EXPECT_EQ(Path_In_Folder(QStringLiteral("/data/open"), QStringLiteral("Open: Singles?"), path),
              QString());
    EXPECT_EQ(path, QStringLiteral("/data/open/Open Singles"));
    // The error quotes the name as given, not as cleaned. The output path is emptied, so the path
    // from the previous successful call does not survive.
    EXPECT_EQ(Path_In_Folder(QStringLiteral("/data/open"), QStringLiteral(" ?? "), path),
              QStringLiteral("\" ?? \" is not a valid file name"));
    EXPECT_TRUE(path.isEmpty());
}
