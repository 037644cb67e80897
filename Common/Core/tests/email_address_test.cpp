/*
 * Checks Email_Address_Valid against a table of accepted and refused addresses, its length limits,
 * and the messages Validate_Email_Address gives an edit field. The table covers quoted local
 * parts, nested comments, the obsolete dotted form, IPv4 and IPv6 literals, and rejects display
 * names and angle brackets. Hostile shapes check that very long or deeply nested input is refused
 * both above the overall length limit and, cut to 254 characters, by the parser itself.
 */
#include "Common/Core/EmailAddress.h"

#include <gtest/gtest.h>

TEST(EmailAddress, ValidAndInvalidAddresses) {
    // An IPv6 literal needs eight groups, or fewer than eight with exactly one double colon, and a
    // trailing IPv4 part counts as two groups. Control characters, line breaks, tabs and non-ASCII
    // letters are refused anywhere, even inside quotes.
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"ann@example.org", true},
        {"first.last+tag@sub.example.co.uk", true},
        {"\"john smith\"@example.org", true},          // quoted local part with a blank
        {"\"a\\\"b\"@example.org", true},              // quoted pair inside quotes
        {"john(comment)@example.org", true},
        {"john(outer (inner) text)@example.org", true},
        {"john . smith@example.org", true},            // obsolete local part
        {"ann@[192.168.1.20]", true},
        {"ann@[IPv6:2001:db8:0:0:0:0:0:1]", true},
        {"ann@[IPv6:2001:db8::1]", true},
        {"ann@[IPv6:::ffff:192.0.2.1]", true},
        {"ann@[IPv6:1:2:3:4:5:6:192.0.2.1]", true},
        {"ann@[IPv6:1:2::192.0.2.1]", true},
        {"!#$%&'*+-/=?^_`{|}~@example.org", true},
        {"", false},
        {"ann", false},
        {"ann@", false},
        {"@example.org", false},
        {"ann@@example.org", false},
        {"ann.@example.org", false},
        {".ann@example.org", false},
        {"ann..b@example.org", false},
        {"ann@-example.org", false},                   // label begins with "-"
        {"ann@example-.org", false},
        {"ann@example.123", false},                    // numeric last label
        {"ann@[192.168.1.256]", false},
        {"ann@[IPv6:1:2:3:4:5:6:7]", false},           // seven groups, no "::"
        {"ann@[IPv6:1:2:3:4:5:6:7:8:9]", false},
        {"ann@[IPv6:1::2::3]", false},
        {"ann@[IPv6:1:2:3:4::5:6:7:8]", false},        // "::" with eight groups besides
        {"ann@[IPv6:::ffff:192.0.2.300]", false},      // IPv4 numbers checked in the compressed form too
        {"ann@[IPv6:1:2:3:4:5:6:7::1.2.3.4]", false},
        {"ann@[not an address]", false},
        {"ann(unclosed@example.org", false},
        {"\"unclosed@example.org", false},
        {"ann@example.org\r\n", false},
        {"ann\n@example.org", false},
        {"ann\t@example.org", false},
        {"\"a\x01b\"@example.org", false},            // control characters are refused even quoted
        {"anné@example.org", false},
        {"Ann Lee <ann@example.org>", false},
    };
    // fromUtf8 makes the accented row reach the validator as one non-ASCII letter rather than as
    // separate bytes.
    for (const Case& c : cases)
        EXPECT_EQ(Email_Address_Valid(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(EmailAddress, LengthLimits) {
    // The domain is 1 + 60 + 1 + 60 + 1 + 60 + 4 = 187 characters. With a 64-letter local part the
    // whole is 251, inside the total limit, so only the local-part length decides the next two
    // checks.
    const QString domain = QStringLiteral("@") + QString(60, QLatin1Char('d')) + QStringLiteral(".") +
                           QString(60, QLatin1Char('e')) + QStringLiteral(".") + QString(60, QLatin1Char('f')) +
                           QStringLiteral(".org");
    const QString local64(64, QLatin1Char('a'));
    ASSERT_LT(local64.size() + domain.size(), 255);
    EXPECT_TRUE(Email_Address_Valid(local64 + domain));
    EXPECT_FALSE(Email_Address_Valid(local64 + QLatin1Char('a') + domain));  // local part over 64
    // The address is short, but its 64-letter domain label is refused on its own.
    EXPECT_FALSE(Email_Address_Valid(QStringLiteral("a@") + QString(64, QLatin1Char('b')) + QStringLiteral(".org")));

    // 254 characters may pass; 255 fail before any parsing.
    QString at254 = QStringLiteral("a@");
    // Appends 50-character chunks of 49 x's and a dot until the text reaches 250 characters, then
    // cuts it back to exactly 250. The final x.io then brings it to 254, and no label is longer
    // than 49.
    while (at254.size() < 250)
        at254 += QString(49, QLatin1Char('x')) + QLatin1Char('.');
    at254.truncate(250);
    at254 += QStringLiteral("x.io");
    ASSERT_EQ(at254.size(), 254);
    EXPECT_TRUE(Email_Address_Valid(at254));
    EXPECT_FALSE(Email_Address_Valid(at254 + QLatin1Char('o')));
}

TEST(EmailAddress, MessagesForTheEditField) {
    // An empty QString means no message. A display-name form gets its own message, separate from
    // the general one for any other invalid address.
    EXPECT_EQ(Validate_Email_Address(QStringLiteral("ann@example.org")), QString());
    EXPECT_EQ(Validate_Email_Address(QStringLiteral("Ann Lee <ann@example.org>")),
              QStringLiteral("Value must be just the email address without angle brackets or a display name"));
    EXPECT_EQ(Validate_Email_Address(QStringLiteral("ann@")), QStringLiteral("Value must be a valid email address"));
}

TEST(EmailAddress, HostileInputIsRefused) {
    // The shapes are 100000 opening parentheses, 100000 letters, 50000 repeats of a., and 30000
    // repeats of a quote followed by a backslash.
    const QString shapes[] = {QString(100000, QLatin1Char('(')), QString(100000, QLatin1Char('a')),
                              QStringLiteral("a.").repeated(50000), QStringLiteral("\"\\").repeated(30000)};
    for (const QString& text : shapes) {
        // At full size each shape is far over 254 characters.
        EXPECT_FALSE(Email_Address_Valid(text));
        // The parser itself, below the length limit: deep nesting and long runs.
        EXPECT_FALSE(Email_Address_Valid(text.left(254)));
    }
}
