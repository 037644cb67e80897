/*
 * Checks the built-in lists of states, provinces and countries, and the postal code patterns
 * stored for countries. Each list is one string of items separated by semicolons, each item a
 * fixed-length abbreviation, a blank and a name. Abbreviations pulls out the codes and checks that
 * form as it goes. The pattern tests tie every stored pattern to listed countries, allow a country
 * to borrow one other country's pattern, and check that Postal_Code_Matches matches the whole
 * code.
 */
#include "Common/Core/Exceptions.h"
#include "Common/Core/TerritoryLists.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Lets gtest print a QString in failure messages as quoted text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The abbreviations of a source list, checking the form of each item.
QStringList Abbreviations(const QString& list, int length) {
    QStringList abbreviations;
    // Each item needs at least length + 2 characters, so at least one character of name follows
    // the blank, and no item may end with a blank.
    for (const QString& item : list.split(u';')) {
        EXPECT_GE(item.size(), length + 2) << item.toStdString();
        EXPECT_EQ(item.mid(length, 1), QStringLiteral(" ")) << item.toStdString();
        EXPECT_FALSE(item.endsWith(u' ')) << item.toStdString();
        abbreviations.append(item.left(length));
    }
    return abbreviations;
}

} // namespace

TEST(TerritoryLists, ListsHoldTheirTerritoriesOnceEach) {
    // For each list: the abbreviation length, the item count, and a few codes that must be
    // present.
    const struct {
        const QString& list;
        int length;
        int items;
        const char* some;
    } lists[] = {
        {US_State_List(), 2, 62, "AA DC PR WY"},
        {Canadian_Province_List(), 2, 13, "AB ON QC YT"},
        {Country_List(), 3, 230, "AFG CUW GBR STP USA ZIM"},
    };
    for (const auto& l : lists) {
        const QStringList abbreviations = Abbreviations(l.list, l.length);
        EXPECT_EQ(abbreviations.size(), l.items);
        // The set drops repeats, so an equal size means no abbreviation appears twice.
        EXPECT_EQ(QSet<QString>(abbreviations.begin(), abbreviations.end()).size(), l.items);
        for (const QString& a : QString::fromLatin1(l.some).split(u' '))
            EXPECT_TRUE(abbreviations.contains(a)) << a.toStdString();
    }
    // Country names keep their accents. This item ends with a semicolon, so another item follows
    // it.
    EXPECT_TRUE(Country_List().contains(QString::fromUtf8("STP São Tomé and Príncipe;")));
}

TEST(TerritoryLists, EveryCountryButGreatBritainHasOnePatternOrNone) {
    const QStringList countries = Abbreviations(Country_List(), 3);
    QSet<QString> withPattern;
    int withoutPostalCodes = 0;
    for (const Stored_Postal_Code_Pattern& stored : Stored_Postal_Code_Patterns()) {
        SCOPED_TRACE(stored.pattern.toStdString());
        // 64 characters is the limit this test sets for the country table.
        EXPECT_LE(stored.pattern.size(), 64) << "too long for the country table";
        EXPECT_FALSE(stored.pattern.isEmpty());
        // A pattern starting with '*' is not a regex but the code of another country whose pattern
        // is used.
        if (stored.pattern.startsWith(u'*')) {
            // A borrowed pattern names a country with a pattern of its own.
            const QString lender = stored.pattern.mid(1);
            EXPECT_TRUE(countries.contains(lender));
            // Borrowing goes one level only: the lender may not itself borrow.
            bool lenderBorrows = false;
            for (const Stored_Postal_Code_Pattern& other : Stored_Postal_Code_Patterns())
                lenderBorrows |= other.countries.contains(lender) && other.pattern.startsWith(u'*');
            EXPECT_FALSE(lenderBorrows);
        } else {
            EXPECT_TRUE(QRegularExpression(stored.pattern).isValid()) << "does not compile";
        }
        for (const QString& country : stored.countries) {
            EXPECT_TRUE(countries.contains(country)) << country.toStdString();
            // A country may appear in only one stored pattern.
            EXPECT_FALSE(withPattern.contains(country)) << country.toStdString() << " has two patterns";
            withPattern.insert(country);
        }
    }
    // Counts countries with no pattern at all, leaving out Great Britain, whose pattern is held
    // apart.
    for (const QString& country : countries)
        if (!withPattern.contains(country) && country != GreatBritain)
            ++withoutPostalCodes;
    // 180 countries with a pattern, 49 without, and Great Britain make the 230 listed.
    EXPECT_EQ(withPattern.size(), 180);
    EXPECT_EQ(withoutPostalCodes, 49);
    EXPECT_FALSE(withPattern.contains(GreatBritain));
    EXPECT_TRUE(QRegularExpression(Great_Britain_Postal_Code_Pattern()).isValid());
    // Great Britain's pattern is longer than the 64 characters the table allows.
    EXPECT_GT(Great_Britain_Postal_Code_Pattern().size(), 64);
}

TEST(TerritoryLists, PostalCodesMatchTheWholePattern) {
    const QString gb = Great_Britain_Postal_Code_Pattern();
    // These patterns carry no anchors, yet the cases expect a match over the whole code, so
    // trailing line ends and a leading blank fail.
    const QString usa = QStringLiteral("\\d{5}(?:-\\d{4})?");
    const QString can = QStringLiteral("[ABCEGHJKLMNPRSTVXY]\\d[ABCEGHJ-NPRSTV-Z] ?\\d[ABCEGHJ-NPRSTV-Z]\\d");
    const QString lie = QStringLiteral("948[5-9]|949[0-8]");
    // The start of "LIMA 101234" matches the first alternative of per, so only a whole-code match
    // rejects it. lie tests the same with 94851, which starts with a match, and 19498, which ends
    // with one.
    const QString per = QStringLiteral("(?:LIMA \\d{1,2}|CALLAO 0?\\d)|[0-2]\\d{4}");
    const struct {
        QString code;
        const QString& pattern;
        bool matches;
    } cases[] = {
        {QStringLiteral("12345"), usa, true},
        {QStringLiteral("12345-6789"), usa, true},
        {QStringLiteral("12345-678"), usa, false},
        {QStringLiteral("12345\n"), usa, false},
        {QStringLiteral("12345\r"), usa, false},
        {QStringLiteral(" 12345"), usa, false},
        {QStringLiteral("K1A 0B1"), can, true},
        {QStringLiteral("K1A0B1"), can, true},
        {QStringLiteral("k1a 0b1"), can, false}, // case-sensitive
        {QStringLiteral("SW1A 1AA"), gb, true},
        {QStringLiteral("EC1A 1BB"), gb, true},
        {QStringLiteral("GIR 0AA"), gb, true},
        {QStringLiteral("BFPO 1234"), gb, true},
        {QStringLiteral("QQ1 1AA"), gb, false},
        // Top-level alternatives are tied to both ends.
        {QStringLiteral("GIR 0AAX"), gb, false},
        {QStringLiteral("XBFPO 12"), gb, false},
        {QStringLiteral("SW1A 1AA BFPO 1"), gb, false},
        {QStringLiteral("9485"), lie, true},
        {QStringLiteral("94851"), lie, false},
        {QStringLiteral("19498"), lie, false},
        {QStringLiteral("LIMA 12"), per, true},
        {QStringLiteral("LIMA 123"), per, false},
        {QStringLiteral("01234"), per, true},
        {QStringLiteral("LIMA 101234"), per, false},
    };
    // Each failure message shows the code and the pattern it was tried against.
    for (const auto& c : cases)
        EXPECT_EQ(Postal_Code_Matches(c.code, c.pattern), c.matches)
            << c.code.toStdString() << " against " << c.pattern.toStdString();
}

TEST(TerritoryLists, PatternThatDoesNotCompileIsAFault) {
    // An unbalanced parenthesis cannot compile, and matching against it raises Internal_Error
    // rather than returning false.
    EXPECT_THROW(Postal_Code_Matches(QStringLiteral("1"), QStringLiteral("(\\d")), Internal_Error);
}

TEST(TerritoryLists, UsaOrCanadaIsExact) {
    // Only the exact upper-case codes USA and CAN count; lower case, other countries and an empty
    // string do not.
    EXPECT_TRUE(Is_USA_Or_Canada(QStringLiteral("USA")));
    EXPECT_TRUE(Is_USA_Or_Canada(QStringLiteral("CAN")));
    EXPECT_FALSE(Is_USA_Or_Canada(QStringLiteral("usa")));
    EXPECT_FALSE(Is_USA_Or_Canada(QStringLiteral("MEX")));
    EXPECT_FALSE(Is_USA_Or_Canada(QString()));
}
