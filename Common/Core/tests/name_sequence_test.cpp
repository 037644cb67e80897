/*
 * Checks how NameSequence cleans a typed name, splits it at commas into family name, given name
 * and suffix, and decides whether the result is valid. Regularize_And_Check and
 * Regularize_Truncate_And_Check both write the cleaned text to an out parameter and return
 * validity. The accessors then report the same state from the object.
 */
#include "Common/Core/NameSequence.h"

#include <gtest/gtest.h>

namespace {

// The expected outcome for one typed name: the cleaned text, its validity and the three parts.
struct NameCase {
    QString typed;
    QString regularized;
    bool valid;
    QString family, given, suffix;
};

TEST(NameSequence, RegularizesSplitsAndChecks) {
    // Blanks around each comma are dropped and ", " joins the parts, but blanks inside a part
    // stay, as in "Van  Buren". A valid name needs a family name and a given name, at most three
    // parts and no question mark. With four parts the suffix stays empty.
    const std::vector<NameCase> cases = {
        {"Smith,John", "Smith, John", true, "Smith", "John", ""},
        {"  Smith ,\tJohn\u00A0Paul , Jr. ", "Smith, John Paul, Jr.", true, "Smith", "John Paul", "Jr."},
        {"Smith", "Smith", false, "Smith", "", ""},
        {"A, B, C, D", "A, B, C, D", false, "A", "B", ""},
        {"Smith, ?", "Smith, ?", false, "Smith", "?", ""},
        {"Sm?th, John", "Sm?th, John", false, "Sm?th", "John", ""},
        {"Smith, ", "Smith, ", false, "Smith", "", ""},
        {", John", ", John", false, "", "John", ""},
        {"", "", false, "", "", ""},
        // Separators become blanks; control and format characters go.
        {"Sm\u200Bith,\u2028John", "Smith, John", true, "Smith", "John", ""},
        {"Smith\u0007,\u3000John\u00AD", "Smith, John", true, "Smith", "John", ""},
        {"Van  Buren, Martin", "Van  Buren, Martin", true, "Van  Buren", "Martin", ""},
        {"Ng, \U0001F3D3 Li", "Ng, \U0001F3D3 Li", true, "Ng", "\U0001F3D3 Li", ""},
    };
    for (const auto& c : cases) {
        // The trace names the typed text, so a failure shows which row broke.
        SCOPED_TRACE(c.typed.toStdString());
        NameSequence name;
        QString regularized;
        EXPECT_EQ(name.Regularize_And_Check(c.typed, regularized), c.valid);
        EXPECT_EQ(regularized.toStdString(), c.regularized.toStdString());
        // The accessors must agree with the text written to the out parameter.
        EXPECT_EQ(name.RegularizedName(), c.regularized);
        EXPECT_EQ(name.IsValid(), c.valid);
        EXPECT_EQ(name.FamilyName(), c.family);
        EXPECT_EQ(name.GivenName(), c.given);
        EXPECT_EQ(name.Suffix(), c.suffix);
    }
}

TEST(NameSequence, TruncatingCheckKeepsTheFirstFiftyCharacters) {
    const QString family45(45, u'F');
    const QString family48(48, u'F');
    const QString emoji = QStringLiteral("\U0001F3D3");
    struct Case {
        QString typed;
        QString regularized;
        bool valid;
    };
    // Results are capped at Maximum_Name_Length, 50 UTF-16 units. family45 + ", Jon" is 45 + 5 =
    // 50 and survives whole, while "John" makes 51 and loses its last letter. A cut that leaves
    // the given name empty, or leaves only the family part, gives an invalid name. With the emoji
    // the text is 51 units; the emoji's two units are dropped together, leaving 49.
    const std::vector<Case> cases = {
        {family45 + ", Jon", family45 + ", Jon", true},           // exactly 50
        {family45 + ", John", family45 + ", Joh", true},          // 51 cut to 50
        {family48 + ", John", family48 + ", ", false},            // cut after ", "
        {family48 + "F, John", family48 + "F,", false},           // cut inside ", "
        {QString(60, u'F') + ", John", QString(50, u'F'), false}, // one part left
        {family45 + ", Jo" + emoji, family45 + ", Jo", true},     // 51 units: the pair goes whole
        {"Smith ,  John", "Smith, John", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        NameSequence name;
        QString regularized;
        EXPECT_EQ(name.Regularize_Truncate_And_Check(c.typed, regularized), c.valid);
        EXPECT_EQ(regularized.toStdString(), c.regularized.toStdString());
        // No result may exceed the maximum, whatever the row.
        EXPECT_LE(regularized.size(), NameSequence::Maximum_Name_Length);
    }
}

} // namespace
