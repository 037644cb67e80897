/*
 * Tests the message functions that pass text to the installed MessageSink, using
 * RecordingMessageSink to capture what would be shown. Texts are trimmed and get a closing period
 * unless they already end in a period or colon. The error helpers clear the caller's OK flag and
 * call a focus callback after showing. Installing a sink returns the previous one, which each test
 * that installs a sink puts back. With no sink installed, output goes to standard output and
 * standard error.
 */
#include "Common/Core/Messages.h"
#include "Common/Core/RecordingMessageSink.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

TEST(Messages, TextsAreTrimmedAndEndWithAPeriod) {
    struct Case {
        QString given;
        QString shown;
    };
    // Only a final period or colon stops a period being added; a question mark does not. Control
    // characters are trimmed like blanks, so "\x01\x1f" is shown as an empty text.
    const Case cases[] = {
        {QStringLiteral("Player not found"), QStringLiteral("Player not found.")},
        {QStringLiteral(" \t Event is full\r\n"), QStringLiteral("Event is full.")},
        {QStringLiteral("Choose one of:"), QStringLiteral("Choose one of:")},
        {QStringLiteral("Done."), QStringLiteral("Done.")},
        {QStringLiteral("Done. \n"), QStringLiteral("Done.")},
        {QStringLiteral("Line one\nline two"), QStringLiteral("Line one\nline two.")},
        {QStringLiteral("\x01\x1f"), QString()},
        {QString(), QString()},
        {QStringLiteral("Ends in a question?"), QStringLiteral("Ends in a question?.")},
    };
    RecordingMessageSink sink;
    for (const Case& c : cases)
        Display_Information_Message(c.given);
    // Every call records one message, even when its text trims to nothing, so the count matches
    // the table.
    ASSERT_EQ(sink.Messages().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sink.Messages()[i].text, cases[i].shown) << "case " << i;
}

// Friendly is a flag carried by an information message, not a kind of its own.
TEST(Messages, KindsAndFriendliness) {
    RecordingMessageSink sink;
    Display_Information_Message(QStringLiteral("Saved"));
    Display_Friendly_Message(QStringLiteral("Welcome"));
    HandleError(QStringLiteral("Bad rating"));
    ASSERT_EQ(sink.Messages().size(), 3u);
    EXPECT_EQ(sink.Messages()[0].kind, MessageKind::Information);
    EXPECT_FALSE(sink.Messages()[0].friendly);
    EXPECT_EQ(sink.Messages()[1].kind, MessageKind::Information);
    EXPECT_TRUE(sink.Messages()[1].friendly);
    EXPECT_EQ(sink.Messages()[2].kind, MessageKind::Error);
    EXPECT_FALSE(sink.Messages()[2].friendly);
    // Only the error restores the normal cursor.
    EXPECT_EQ(sink.Cursor_Restores(), 1);
}

TEST(Messages, ErrorVariants) {
    RecordingMessageSink sink;
    bool OK = true;
    // A false condition or an empty text shows nothing and leaves OK as it was.
    EXPECT_FALSE(Handle_Error_If(false, QStringLiteral("not shown"), OK));
    EXPECT_FALSE(Handle_Error_If_Not_Empty(QString(), OK));
    EXPECT_TRUE(OK);
    EXPECT_TRUE(sink.Empty());

    // A non-empty text is shown, the call returns true, and OK is cleared.
    EXPECT_TRUE(Handle_Error_If_Not_Empty(QStringLiteral("Fee is missing"), OK));
    EXPECT_FALSE(OK);

    // The focus moves after the user has seen the message.
    OK = true;
    size_t messages_when_focused = 0;
    // The callback reads the message count. Getting 2 means the second error was already recorded
    // before focus moved.
    HandleError(
        QStringLiteral("Date is not valid"), [&] { messages_when_focused = sink.Messages().size(); }, OK);
    EXPECT_FALSE(OK);
    EXPECT_EQ(messages_when_focused, 2u);
    EXPECT_EQ(sink.Errors(),
              QStringList({QStringLiteral("Fee is missing."), QStringLiteral("Date is not valid.")}));

    // An empty focus target is allowed.
    HandleError(QStringLiteral("No field"), FocusTarget());
    // A default FocusTarget still lets the message through to the sink.
    EXPECT_EQ(sink.Messages().size(), 3u);
}

// A sink that throws must not make HandleError throw. The text, with its added period, then
// appears on standard error instead.
TEST(Messages, NeverRaiseEvenWhenTheSinkFails) {
    struct FailingSink : MessageSink {
        void Show(const QString&, MessageKind, bool) override { throw std::runtime_error("window failed"); }
    } failing;
    MessageSink* previous = Install_Message_Sink(&failing);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(HandleError(QStringLiteral("Disk is full")));
    const std::string written = testing::internal::GetCapturedStderr();
    // Restoring the previous sink before the checks keeps the throwing sink out of later tests.
    Install_Message_Sink(previous);
    EXPECT_EQ(written, "Disk is full.\n");
}

TEST(Messages, ConsoleSinkSeparatesErrorsFromInformation) {
    // With nullptr installed, information goes to standard output and errors go to standard error,
    // with non-ASCII text written as UTF-8.
    MessageSink* previous = Install_Message_Sink(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Display_Information_Message(QStringLiteral("Report written"));
    HandleError(QStringLiteral("Ungültiger Name"));
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string output = testing::internal::GetCapturedStdout();
    Install_Message_Sink(previous);
    EXPECT_EQ(output, "Report written.\n");
    EXPECT_EQ(errors, "Ungültiger Name.\n");
}

TEST(MessagesDeathTest, TerminateShowsTheErrorAndEnds) {
    // Without a hook the program ends with exit code 1 after the message.
    EXPECT_EXIT(
        {
            Install_Message_Sink(nullptr);
            Handle_Error_And_Terminate(QStringLiteral("Some of the database files are missing"));
        },
        testing::ExitedWithCode(1), "Some of the database files are missing\\.");
    // The hook runs after the message, with the main window already suppressed.
    EXPECT_EXIT(
        {
            RecordingMessageSink sink;
            Set_Terminate_Hook([&sink] {
                // Inside the child, the hook checks that the error was recorded with its period
                // and that the main window is marked as suppressed. Exit code 4 is the only
                // passing result.
                const bool shown = sink.Errors() == QStringList{QStringLiteral("Stop.")};
                ::_exit(shown && Main_Window_Suppressed() ? 4 : 5);
            });
            Handle_Error_And_Terminate(QStringLiteral("Stop"));
        },
        testing::ExitedWithCode(4), "");
}

// Quoted_Excerpt keeps at most 100 characters, counting a surrogate pair as one and never
// splitting it, and marks a cut with an ellipsis. Control characters, direction overrides, line
// separators and lone surrogates become visible escapes, while a backslash stays as it is. The
// limit counts characters of the value, not of the escaped output, so 101 tabs give 100 "\t" pairs
// and the ellipsis.
TEST(Messages, QuotedExcerptsAreShortAndShowControlCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93"); // one character, two UTF-16 units
    const QString x99 = QStringLiteral("x").repeated(99);
    struct Case {
        const char* name;
        QString value;
        QString excerpt;
    } cases[] = {
        {"empty", QString(), QString()},
        {"plain", QStringLiteral("Lee, Ann"), QStringLiteral("Lee, Ann")},
        {"exactly 100", QStringLiteral("y").repeated(100), QStringLiteral("y").repeated(100)},
        {"101 is cut", QStringLiteral("y").repeated(101), QStringLiteral("y").repeated(100) + u'\u2026'},
        {"10 MB", QStringLiteral("z").repeated(10 * 1024 * 1024),
         QStringLiteral("z").repeated(100) + u'\u2026'},
        {"pairs count once", emoji.repeated(100), emoji.repeated(100)},
        {"pairs are not split", x99 + emoji + emoji, x99 + emoji + u'\u2026'},
        {"tab, line end, carriage return", QStringLiteral("a\tb\nc\r"), QStringLiteral("a\\tb\\nc\\r")},
        {"other controls", QStringLiteral("\x01|\x1F|\x7F|") + QChar(0x85) + QChar(0),
         QStringLiteral("\\x01|\\x1F|\\x7F|\\x85\\x00")},
        {"direction override and separators", QStringLiteral("a") + QChar(0x202E) + QChar(0x2028) + u'b',
         QStringLiteral("a\\u202E\\u2028b")},
        {"lone surrogate", QStringLiteral("a") + QChar(0xD83C) + u'b', QStringLiteral("a\\uD83Cb")},
        {"a backslash stays", QStringLiteral("C:\\x"), QStringLiteral("C:\\x")},
        {"escapes do not shorten the excerpt", QStringLiteral("\t").repeated(101),
         QStringLiteral("\\t").repeated(100) + u'\u2026'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quoted_Excerpt(c.value), c.excerpt) << c.name;
}

// Unicode_Length counts a surrogate pair as one character and a lone surrogate as one.
// Unicode_Left keeps that many characters, returns the whole text once the count reaches its
// length, and returns empty for a negative count.
TEST(Messages, UnicodeLengthsCountSurrogatePairsOnce) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93");
    struct Case {
        QString text;
        qsizetype length;
        qsizetype cut_at;
        QString cut;
    } cases[] = {
        {QString(), 0, 3, QString()},
        {QStringLiteral("abc"), 3, 2, QStringLiteral("ab")},
        {emoji.repeated(30), 30, 30, emoji.repeated(30)},
        {emoji.repeated(30), 30, 25, emoji.repeated(25)},
        {QStringLiteral("a") + emoji + QStringLiteral("b"), 3, 2, QStringLiteral("a") + emoji},
        {QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"), 3, 2,
         QStringLiteral("a") + QChar(0xDC00)},
        {QStringLiteral("abc"), 3, -1, QString()},
    };
    // For example, "a" + emoji + "b" has length 3, and cutting at 2 keeps "a" plus both units of
    // the emoji.
    for (const Case& c : cases) {
        EXPECT_EQ(Unicode_Length(c.text), c.length) << c.text.toStdString();
        EXPECT_EQ(Unicode_Left(c.text, c.cut_at), c.cut) << c.text.toStdString();
    }
}
