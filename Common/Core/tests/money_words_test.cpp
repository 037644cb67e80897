/*
 * Checks how amounts become locale money text and how typed money text becomes whole amounts
 * again. Expect_Money_Words sets the user locale and runs each row through three formatters: whole
 * units with the symbol, two decimals with the symbol, and two decimals without it. Other tests
 * build format settings by hand to cover each negative form, check rounding on the stored
 * ten-thousandths directly, and read whole amounts back from text, including text the formatter
 * wrote. Set_User_Locale changes state that later calls read, so each test sets it before it
 * formats or reads.
 */
#include "Common/Core/MoneyWords.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// A no-break space. Austrian German groups thousands with it, so those expected strings are built
// by concatenation.
const QString NoBreak(QChar(0x00A0));

// One amount and the three texts it must produce. The amount is a double passed through
// Money::From_Units, so a row like 1234567.891 also checks that digits past the cents still round
// away in the text.
struct Money_Row {
    double amount;
    QString local, standard, withoutSymbol;
};

void Expect_Money_Words(const QLocale& locale, const std::vector<Money_Row>& rows) {
    // The locale is set once before the loop because the formatters read it, not the row.
    Set_User_Locale(locale);
    for (const Money_Row& row : rows) {
        const Money amount = Money::From_Units(row.amount);
        // Local_Money_Word shows whole units, so 1234.5 rounds half away from zero to $1,235 while
        // the standard form keeps $1,234.50.
        EXPECT_EQ(Local_Money_Word(amount), row.local) << row.amount;
        EXPECT_EQ(Standard_Local_Money_Word(amount), row.standard) << row.amount;
        EXPECT_EQ(Standard_Local_Money_Word_Without_Symbol(amount), row.withoutSymbol) << row.amount;
    }
}

} // namespace

TEST(MoneyWords, UnitedStatesAndCanadaPutTheMinusAfterTheSymbol) {
    // Both locales share these rows. The minus goes between the symbol and the digits, -0.004
    // rounds to zero and shows no minus, and 0.125 rounds up to $0.13 but shows as $0 in whole
    // units.
    const std::vector<Money_Row> rows{
        {0, "$0", "$0.00", "0.00"},
        {25, "$25", "$25.00", "25.00"},
        {1234.5, "$1,235", "$1,234.50", "1,234.50"},
        {1234567.891, "$1,234,568", "$1,234,567.89", "1,234,567.89"},
        {-5, "$-5", "$-5.00", "-5.00"},
        {-0.004, "$0", "$0.00", "0.00"}, // no minus for an amount that rounds to nothing
        {0.125, "$0", "$0.13", "0.13"},
    };
    Expect_Money_Words(QLocale(QLocale::English, QLocale::UnitedStates), rows);
    // Canada reuses the rows, so its English locale must format exactly like the United States
    // one.
    Expect_Money_Words(QLocale(QLocale::English, QLocale::Canada), rows);
}

TEST(MoneyWords, GermanPutsTheSymbolLast) {
    // German in Germany groups with a period, uses a comma for decimals, puts the symbol after a
    // blank and puts the minus before the digits.
    Expect_Money_Words(
        QLocale(QLocale::German, QLocale::Germany),
        {
            {1234.5, QString::fromUtf8("1.235 €"), QString::fromUtf8("1.234,50 €"), "1.234,50"},
            {-5, QString::fromUtf8("-5 €"), QString::fromUtf8("-5,00 €"), "-5,00"},
        });
    // Austria needs one row, because its group separator is the no-break space, which the expected
    // strings spell out through NoBreak.
    Expect_Money_Words(QLocale(QLocale::German, QLocale::Austria),
                       {
                           {1234.5, "1" + NoBreak + QString::fromUtf8("235 €"),
                            "1" + NoBreak + QString::fromUtf8("234,50 €"), "1" + NoBreak + "234,50"},
                       });
}

TEST(MoneyWords, EveryNegativeForm) {
    // Starts from US settings and changes only spacing, negative form and symbol position, so each
    // row tests one combination.
    FormatSettings s = US_Format_Settings();
    struct Row {
        Negative_Money_Form form;
        bool symbolFirst;
        const char* word;
    };
    // With the symbol last, Sign_First and Sign_Before_Number give the same text because nothing
    // stands between the sign and the number. In_Parentheses is only checked with the symbol
    // first.
    const std::vector<Row> rows{
        {Negative_Money_Form::Sign_First, true, "-$ 5.00"},
        {Negative_Money_Form::Sign_Before_Number, true, "$ -5.00"},
        {Negative_Money_Form::Sign_Last, true, "$ 5.00-"},
        {Negative_Money_Form::In_Parentheses, true, "($ 5.00)"},
        {Negative_Money_Form::Sign_First, false, "-5.00 $"},
        {Negative_Money_Form::Sign_Before_Number, false, "-5.00 $"},
        {Negative_Money_Form::Sign_Last, false, "5.00 $-"},
    };
    // Spacing is set once before the loop, so every expected word has a blank between symbol and
    // number.
    s.symbolSpacing = " ";
    for (const Row& row : rows) {
        s.negativeForm = row.form;
        s.symbolFirst = row.symbolFirst;
        EXPECT_EQ(Money_Word(s, Money::Whole(-5)), row.word);
        // A positive amount ignores the negative form and follows only symbolFirst.
        EXPECT_EQ(Money_Word(s, Money::Whole(5)), row.symbolFirst ? "$ 5.00" : "5.00 $");
    }
}

// Rounding works on the stored ten-thousandths, so a half is a half even
// where a binary fraction would fall just short of it (1.005, 2.675).
TEST(MoneyWords, RoundingIsHalfAwayFromZeroOnTheStoredAmount) {
    // Each row gives stored ten-thousandths, a count of decimals, and the result in units of that
    // many decimals. 10050 is 1.0050, which gives 101 at 2 decimals. 225000 is 22.5, which gives
    // 23 at 0 decimals. 15 at 5 decimals scales up to 150, and 123456 at 4 decimals stays as it
    // is. -49 gives 0 but -50 gives -1, so halves round away from zero on both sides.
    const std::vector<std::tuple<qint64, int, qint64>> rows{
        {10050, 2, 101},  {-10050, 2, -101}, {26750, 2, 268}, {10049, 2, 100}, {-49, 2, 0},
        {-50, 2, -1},     {225000, 0, 23},   {-225000, 0, -23}, {15, 5, 150},  {123456, 4, 123456},
    };
    for (const auto& [stored, decimals, rounded] : rows)
        EXPECT_EQ(Rounded_To_Decimals(Money::From_Ten_Thousandths(stored), decimals), rounded)
            << stored << " to " << decimals;
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Standard_Local_Money_Word(Money::From_Ten_Thousandths(10050)), QStringLiteral("$1.01"));
    // -0.0049 rounds to zero, and the text shows no minus for it.
    EXPECT_EQ(Standard_Local_Money_Word(Money::From_Ten_Thousandths(-49)), QStringLiteral("$0.00"));
}

TEST(MoneyWords, ReadingWholeAmounts) {
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Text that is not exactly one whole amount reads as 0: a fraction, two minus signs, two
    // numbers, a lone plus, an unclosed parenthesis, or a value too large for an int. The minus
    // may come before the symbol, after the symbol or after the number, parentheses mean negative,
    // and surrounding blanks are ignored.
    const std::vector<std::pair<const char*, int>> rows{
        {"$1,234", 1234}, {" $-5 ", -5}, {"($5)", -5}, {"5-", -5},         {"-$5", -5}, {"-5", -5},
        {"17", 17},       {"-", 0},      {"", 0},      {"$", 0},           {"()", 0},   {"(5", 0},
        {"12.50", 0},     {"--5", 0},    {"5 5", 0},   {"99999999999", 0}, {"abc", 0},  {"+5", 0},
    };
    for (const auto& [text, amount] : rows)
        EXPECT_EQ(Integer_From_Local_Money_String(text), amount) << text;

    // The text a money word shows reads back as its amount.
    for (int amount : {0, 7, -1234, 987654})
        EXPECT_EQ(Integer_From_Local_Money_String(Local_Money_Word(Money::Whole(amount))), amount) << amount;

    Set_User_Locale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Integer_From_Local_Money_String(QString::fromUtf8("1.234 €")), 1234);
    EXPECT_EQ(Integer_From_Local_Money_String(QString::fromUtf8("-5 €")), -5);
    // In German the comma is the decimal separator, so "1,5" is a fraction and reads as 0, not 15.
    EXPECT_EQ(Integer_From_Local_Money_String("1,5"), 0);

    // A no-break space between thousands is typed as a plain blank.
    Set_User_Locale(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(Integer_From_Local_Money_String(QString::fromUtf8("1 234 €")), 1234);
    // A round trip through the Austrian format, whose group separators are no-break spaces.
    EXPECT_EQ(Integer_From_Local_Money_String(Local_Money_Word(Money::Whole(-987654))), -987654);
}
