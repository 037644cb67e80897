#include "Common/Core/Tables/Collations.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdint>

namespace {

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

} // namespace

// Indexes stored in the locale order must stay in order, so the comparison
// that works in place must agree with folding both texts whole, for every
// kind of character a name may hold: accents precomposed or combining, letters
// that fold to two (ß, ﬁ, İ), final sigma, a spacing mark, Hangul, a character
// outside the basic plane, and a 0.
TEST(Collations, TheLocaleOrderInPlaceIsTheOrderOfTheFoldedTexts) {
    const QStringList pieces{
        QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("z"), QStringLiteral(" "), QStringLiteral("-"),
        QStringLiteral("É"), QStringLiteral("é"), QStringLiteral("e\u0301"), QStringLiteral("\u0308"),
        QStringLiteral("ß"), QStringLiteral("SS"), QStringLiteral("Æ"), QStringLiteral("ø"), QStringLiteral("Ø"),
        QStringLiteral("\uFB01"), QStringLiteral("\u0130"), QStringLiteral("Σ"), QStringLiteral("σ"),
        QStringLiteral("ς"), QStringLiteral("\u0903"), QStringLiteral("\uAC00"), QStringLiteral("😀"),
        QString(QChar(0)), QStringLiteral("Ł"), QStringLiteral("ñ"), QStringLiteral("N\u0303")};
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    auto text = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += pieces[next(std::uint32_t(pieces.size()))];
        return t;
    };
    for (int n = 0; n < 20000; ++n) {
        const QString a = text(int(next(6)));
        // Often a near copy, so the comparison goes deep.
        QString b = a;
        if (next(2) == 0 || b.isEmpty())
            b = text(int(next(6)));
        else
            b.insert(int(next(std::uint32_t(b.size() + 1))), pieces[next(std::uint32_t(pieces.size()))]);
        SCOPED_TRACE(a.toStdString() + " | " + b.toStdString());
        ASSERT_EQ(Sign(Collations::Compare_Locale(a, b)), Sign(Collations::Compare_Locale_By_Copies(a, b)));
        ASSERT_EQ(Sign(Collations::Compare_Locale(b, a)), -Sign(Collations::Compare_Locale(a, b)));
    }
    EXPECT_EQ(Collations::Compare_Locale(QStringLiteral("Émile"), QStringLiteral("emile")), 0);
    EXPECT_EQ(Collations::Compare_Locale(QStringLiteral("Zoë"), QStringLiteral("zoe\u0308")), 0);
    EXPECT_LT(Collations::Compare_Locale(QStringLiteral("Müller"), QStringLiteral("Mz")), 0);
}
