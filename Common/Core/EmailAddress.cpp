/*
 * Checks whether a text is a bare email address in the addr-spec grammar, obsolete forms included,
 * and gives a message for the user when it is not. Email_Address_Valid first refuses long texts
 * and any character other than blank and printable ASCII. It then has AddrSpecParser read the
 * whole text once, recording where the @ and any domain literal lie. With those positions it
 * strips comments and checks the lengths of the local part and the domain. Last it checks either
 * the literal as an IPv4 or IPv6 address, or the domain's labels.
 */
#include "Common/Core/EmailAddress.h"

#include <QStringList>

namespace {

bool Is_Atext(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '/':
    case '=': case '?': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
        return true;
    default:
        return false;
    }
}

// Printable ASCII, blank excluded.
bool Is_Vchar(char16_t u) { return u > 32 && u < 127; }

// Reads the address once, position by position. Every function returns false
// when the text there does not follow the grammar.
class AddrSpecParser {
public:
    // The parser keeps a reference to text, so text must outlive it. p_ only moves forward, except
    // for the rewind in Domain.
    explicit AddrSpecParser(const QString& text) : s_(text), n_(int(text.size())) {}

    bool Parse() {
        if (!Local_Part())
            return false;
        if (!Take(u'@'))
            return false;
        // The @ has just been taken, so its index is one before p_.
        at_ = p_ - 1;
        // p_ == n_ requires the domain to end the text; anything left after it, such as a second
        // @, fails.
        return Domain() && p_ == n_;
    }

    int At() const { return at_; }
    bool Is_Literal() const { return literalStart_ >= 0; }
    QString Literal() const { return s_.mid(literalStart_, literalEnd_ - literalStart_); }

private:
    bool More() const { return p_ < n_; }
    char16_t Peek() const { return More() ? s_[p_].unicode() : 0; }
    bool Take(char16_t c) {
        if (Peek() != c || !More())
            return false;
        ++p_;
        return true;
    }

    // Blanks; folding white space without its line breaks, which are refused.
    void Skip_Blanks() {
        while (More() && s_[p_] == QLatin1Char(' '))
            ++p_;
    }

    // A backslash and the character it quotes.
    bool Quoted_Pair() {
        // A backslash at the very end, or one followed by a control character, fails; any blank or
        // printable character may be quoted.
        if (!Take(u'\\') || !More())
            return false;
        const char16_t u = Peek();
        if (u != ' ' && !Is_Vchar(u))
            return false;
        ++p_;
        return true;
    }

    // A comment with its nested comments, counted rather than recursed.
    bool Comment() {
        if (!Take(u'('))
            return false;
        // "(a(b)c)" takes depth 1, 2, 1, 0 and ends after the last parenthesis. Running out of
        // text before depth 0 means an unclosed comment.
        int depth = 1;
        while (depth > 0) {
            if (!More())
                return false;
            const char16_t u = Peek();
            if (u == '(') {
                ++depth;
                ++p_;
            } else if (u == ')') {
                --depth;
                ++p_;
            } else if (u == '\\') {
                if (!Quoted_Pair())
                    return false;
            } else if (u == ' ' || Is_Vchar(u)) {
                ++p_;
            } else {
                return false;
            }
        }
        return true;
    }

    // Comments and white space, in any number.
    bool CFWS() {
        for (;;) {
            Skip_Blanks();
            if (Peek() != '(' || !More())
                return true;
            if (!Comment())
                return false;
        }
    }

    bool Atext_Run() {
        const int start = p_;
        while (More() && Is_Atext(s_[p_]))
            ++p_;
        return p_ > start;
    }

    // The text up to the closing character: blanks, printable characters other
    // than `forbidden`, and quoted pairs. Stops on the closing character.
    bool Delimited_Text(char16_t close, char16_t forbidden) {
        for (;;) {
            if (!More())
                return false;
            const char16_t u = Peek();
            if (u == close)
                return true;
            if (u == forbidden)
                return false;
            if (u == '\\') {
                if (!Quoted_Pair())
                    return false;
            } else if (u == ' ' || Is_Vchar(u)) {
                ++p_;
            } else {
                return false;
            }
        }
    }

    bool Quoted_String_Body() {
        if (!Take(u'"') || !Delimited_Text(u'"', u'"'))
            return false;
        ++p_;  // '"'
        return true;
    }

    // word = [CFWS] (atom text / quoted string) [CFWS]
    bool Word() {
        if (!CFWS())
            return false;
        // Words may be quoted strings or atoms, and Dotted puts dots between words of either kind,
        // so a."b c" is a valid local part.
        if (Peek() == '"' && More()) {
            if (!Quoted_String_Body())
                return false;
        } else if (!Atext_Run()) {
            return false;
        }
        return CFWS();
    }

    // Parts separated by dots: part *("." part).
    bool Dotted(bool (AddrSpecParser::*part)()) {
        if (!(this->*part)())
            return false;
        // A part is required after each dot, so a trailing dot or two dots in a row fail.
        while (Peek() == '.' && More()) {
            ++p_;
            if (!(this->*part)())
                return false;
        }
        return true;
    }

    // The obsolete local part covers the dot-atom and the quoted string.
    bool Local_Part() { return Dotted(&AddrSpecParser::Word); }

    bool Domain() {
        // CFWS is read ahead only to see whether a bracket follows. Without one, p_ goes back so
        // that the first Atom reads the same CFWS itself.
        const int save = p_;
        if (!CFWS())
            return false;
        if (Peek() == '[' && More())
            return Domain_Literal();
        p_ = save;
        // The obsolete domain covers the dot-atom.
        return Dotted(&AddrSpecParser::Atom);
    }

    bool Atom() { return CFWS() && Atext_Run() && CFWS(); }

    bool Domain_Literal() {
        if (!Take(u'['))
            return false;
        literalStart_ = p_;
        if (!Delimited_Text(u']', u'['))
            return false;
        literalEnd_ = p_;
        ++p_;  // ']'
        return CFWS();
    }

    const QString& s_;
    const int n_;
    int p_ = 0;
    // at_ is -1 until Parse reaches the @. literalStart_ and literalEnd_ stay -1 unless the domain
    // is a literal, and then they exclude the brackets.
    int at_ = -1;
    int literalStart_ = -1;
    int literalEnd_ = -1;
};

// The text without its comments (quoted strings keep their parentheses).
QString Without_Comments(const QString& text) {
    QString result;
    result.reserve(text.size());
    // depth counts nested comments, and quoted tracks quoted strings outside comments. A backslash
    // pair is copied whole outside comments and dropped inside them, so an escaped quote or
    // parenthesis never changes either state.
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            if (depth == 0)
                result.append(c).append(text[i + 1]);
            ++i;
            continue;
        }
        if (depth == 0 && c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('(')) {
            ++depth;
            continue;
        }
        if (!quoted && depth > 0 && c == QLatin1Char(')')) {
            --depth;
            continue;
        }
        if (depth == 0)
            result.append(c);
    }
    return result;
}

bool Is_Decimal_Group(const QString& g, int maxDigits) {
    if (g.isEmpty() || g.size() > maxDigits)
        return false;
    for (QChar c : g)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool Is_Hex_Group(const QString& g) {
    if (g.isEmpty() || g.size() > 4)
        return false;
    for (QChar c : g)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    return true;
}

bool Is_IPv4(const QString& text) {
    const QStringList groups = text.split(QLatin1Char('.'));
    if (groups.size() != 4)
        return false;
    for (const QString& g : groups)
        if (!Is_Decimal_Group(g, 3) || g.toInt() > 255)
            return false;
    return true;
}

// Hex groups separated by ":", either exactly `full` of them, or a compressed
// form with "::" once standing for at least one group, `full` in all at most.
bool Is_IPv6_Groups(const QString& text, int full) {
    const int compressed = int(text.indexOf(QStringLiteral("::")));
    if (compressed < 0) {
        const QStringList groups = text.split(QLatin1Char(':'));
        if (groups.size() != full)
            return false;
        for (const QString& g : groups)
            if (!Is_Hex_Group(g))
                return false;
        return true;
    }
    // A second "::" fails. ":::" counts as two, since the search starts one place after the first.
    if (text.indexOf(QStringLiteral("::"), compressed + 1) >= 0)
        return false;
    const QString left = text.left(compressed);
    const QString right = text.mid(compressed + 2);
    int count = 0;
    for (const QString& side : {left, right}) {
        if (side.isEmpty())
            continue;
        for (const QString& g : side.split(QLatin1Char(':'))) {
            if (!Is_Hex_Group(g))
                return false;
            ++count;
        }
    }
    // With full 8, "1::2" has 2 groups and passes, and "::" alone has 0 and passes. Eight groups
    // around "::" fail, because "::" must stand for at least one group.
    return count <= full - 1;
}

bool Is_Valid_Literal(const QString& literal) {
    if (Is_IPv4(literal))
        return true;
    if (!literal.startsWith(QStringLiteral("IPv6:"), Qt::CaseInsensitive))
        return false;
    const QString v6 = literal.mid(5);
    const int lastColon = int(v6.lastIndexOf(QLatin1Char(':')));
    if (v6.contains(QLatin1Char('.'))) {
        // Groups, then a dotted IPv4 address in place of the last two groups.
        if (lastColon < 0)
            return false;
        const QString v4 = v6.mid(lastColon + 1);
        if (!Is_IPv4(v4))
            return false;
        // The groups before it; a "::" just before the address stays whole.
        const QString head = v6.left(lastColon + 1).endsWith(QStringLiteral("::")) ? v6.left(lastColon + 1)
                                                                                   : v6.left(lastColon);
        return Is_IPv6_Groups(head, 6);
    }
    return Is_IPv6_Groups(v6, 8);
}

} // namespace

bool Email_Address_Valid(const QString& address) {
    // The whole text must stay under 255 characters. Any control or non-ASCII character fails
    // here, before the parser sees it.
    if (address.size() >= 255)
        return false;
    for (QChar c : address)
        if (c.unicode() < 32 || c.unicode() >= 127)
            return false;
    AddrSpecParser parser(address);
    if (!parser.Parse())
        return false;
    const QString local = Without_Comments(address.left(parser.At()));
    const QString domain = Without_Comments(address.mid(parser.At() + 1));
    if (local.size() > 64 || domain.size() >= 256)
        return false;
    if (parser.Is_Literal())
        return Is_Valid_Literal(parser.Literal());
    // Blanks around dots remain after comments are removed, so each label is trimmed first. A
    // label of 64 characters or more, or one starting or ending with a hyphen, fails.
    const QStringList labels = domain.split(QLatin1Char('.'));
    for (const QString& raw : labels) {
        const QString label = raw.trimmed();
        if (label.size() >= 64 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
    }
    return !Is_Decimal_Group(labels.last().trimmed(), 1 << 20);
}

QString Validate_Email_Address(const QString& text) {
    if (Email_Address_Valid(text))
        return {};
    if (text.endsWith(QLatin1Char('>')))
        return QStringLiteral("Value must be just the email address without angle brackets or a display name");
    return QStringLiteral("Value must be a valid email address");
}
