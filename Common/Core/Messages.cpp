/*
 * Sends every message through one sink: the installed one, or a console sink on stdout and stderr
 * when none is installed. DisplayMessage trims the text, ends it with a period and hands it to the
 * sink, falling back to stderr if that throws. The HandleError family restores the cursor, shows
 * an error, then moves focus and clears an OK flag where asked. Handle_Error_And_Terminate also
 * suppresses the main window, runs the terminate hook and exits. The Unicode helpers count and cut
 * text by characters, not UTF-16 units, and build escaped excerpts for quoting in messages.
 */
#include "Common/Core/Messages.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

ConsoleMessageSink& Console_Sink() {
    // Created on first use, so a console sink is there even when nothing was installed.
    static ConsoleMessageSink sink;
    return sink;
}

// Only the pointer is kept; the sink stays owned by whoever installed it.
MessageSink* installed_sink = nullptr;
std::function<void()> terminate_hook;
bool main_window_suppressed = false;

// The last resort when a sink fails: the text goes to stderr.
void Write_To_Stderr(const QString& text) noexcept {
    // Every failure is swallowed, since this function is noexcept and is the last place a message
    // can go.
    try {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    } catch (...) {
    }
}

// The cursor is restored first, and a failure there is ignored so that the error is still shown.
void Show_Error(const QString& text) noexcept {
    try {
        Current_Message_Sink().Restore_Normal_Cursor();
    } catch (...) {
    }
    DisplayMessage(text, MessageKind::Error, false);
}

void Move_Focus(const FocusTarget& focus) noexcept {
    try {
        if (focus)
            focus();
    } catch (...) {
    }
}

} // namespace

void ConsoleMessageSink::Show(const QString& text, MessageKind kind, bool friendly) {
    // Errors go to stderr, everything else to stdout, and each message is flushed at once.
    FILE* stream = kind == MessageKind::Error ? stderr : stdout;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Returns the sink that was installed before, so a caller can put it back; installing nullptr
// returns to the console sink.
MessageSink* Install_Message_Sink(MessageSink* sink) {
    MessageSink* previous = installed_sink;
    installed_sink = sink;
    return previous;
}

MessageSink& Current_Message_Sink() {
    return installed_sink ? *installed_sink : Console_Sink();
}

QString WithPeriod(const QString& text) {
    // Text ending in a colon introduces something and gets no period; empty text stays empty.
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':')))
        return text;
    return text + QLatin1Char('.');
}

QString Trim_Control_Characters(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Cuts units up to 32 at both ends, control characters and the space alike: "\tHi \n" gives
    // "Hi".
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

qsizetype Unicode_Length(const QString& text) {
    qsizetype length = 0;
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size; ++p) {
        // A high surrogate followed by a low one is one character, so text of one letter and one
        // character outside the Basic Multilingual Plane (size 3) gives 2.
        if (text[p].isHighSurrogate() && p + 1 < size && text[p + 1].isLowSurrogate())
            ++p;
        ++length;
    }
    return length;
}

namespace {

// Where the character after the first `length` Unicode characters of text
// starts; text.size() when text is no longer.
qsizetype Unicode_Cut_Position(const QString& text, qsizetype length) {
    const qsizetype size = text.size();
    // Every character takes at least one UTF-16 unit, so text this short fits whole.
    if (size <= length)
        return size; // no more characters than UTF-16 units
    qsizetype p = 0;
    for (qsizetype counted = 0; counted < length && p < size; ++counted) {
        // Steps over a whole surrogate pair, so the cut never falls inside one.
        if (text[p].isHighSurrogate() && p + 1 < size && text[p + 1].isLowSurrogate())
            ++p;
        ++p;
    }
    return p;
}

bool Is_Escaped_In_Excerpt(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    switch (c) {
    case 0x2028: // line and paragraph separators
    case 0x2029:
    case 0x200E: // direction marks, embeddings, overrides and isolates, which
    case 0x200F: // would turn the rest of a message around
    case 0x202A:
    case 0x202B:
    case 0x202C:
    case 0x202D:
    case 0x202E:
    case 0x2066:
    case 0x2067:
    case 0x2068:
    case 0x2069:
        return true;
    default:
        // Pairs are kept together by Quoted_Excerpt before this is asked.
        return QChar::isSurrogate(c); // only a lone one reaches here
    }
}

QString Escaped(char32_t c) {
    switch (c) {
    case u'\t':
        return QStringLiteral("\\t");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    default: {
        const QString hex = QString::number(uint(c), 16).toUpper();
        return c <= 0xFF ? QStringLiteral("\\x") + hex.rightJustified(2, u'0')
                         : QStringLiteral("\\u") + hex.rightJustified(4, u'0');
    }
    }
}

} // namespace

QString Unicode_Left(const QString& text, qsizetype length) {
    // A negative length counts as 0 and gives an empty string.
    return text.left(Unicode_Cut_Position(text, std::max<qsizetype>(length, 0)));
}

QString Quoted_Excerpt(const QString& value) {
    // Cut at Longest_Quoted_Excerpt characters, counting a surrogate pair as one.
    const qsizetype end = Unicode_Cut_Position(value, Longest_Quoted_Excerpt);
    QString excerpt;
    excerpt.reserve(end + 1);
    for (qsizetype p = 0; p < end; ++p) {
        const QChar c = value[p];
        // A pair is copied unescaped, both units together; a lone surrogate falls through to the
        // escape.
        if (c.isHighSurrogate() && p + 1 < end && value[p + 1].isLowSurrogate()) {
            excerpt += c;
            excerpt += value[++p];
        } else if (Is_Escaped_In_Excerpt(c.unicode())) {
            excerpt += Escaped(c.unicode());
        } else {
            excerpt += c;
        }
    }
    // The ellipsis shows only when something was cut off.
    if (end < value.size())
        excerpt += u'\u2026';
    return excerpt;
}

void DisplayMessage(const QString& text, MessageKind kind, bool friendly) {
    // Declared outside the try so the fallback can use the prepared text when it was built before
    // the sink failed.
    QString final_text;
    try {
        final_text = WithPeriod(Trim_Control_Characters(text));
        Current_Message_Sink().Show(final_text, kind, friendly);
    } catch (...) {
        Write_To_Stderr(final_text.isEmpty() ? text : final_text);
    }
}

void Display_Information_Message(const QString& text) {
    DisplayMessage(text, MessageKind::Information, false);
}

void Display_Friendly_Message(const QString& text) {
    DisplayMessage(text, MessageKind::Information, true);
}

void HandleError(const QString& text) {
    Show_Error(text);
}

void HandleError(const QString& text, bool& OK) {
    // OK is cleared after the message has been shown.
    Show_Error(text);
    OK = false;
}

void HandleError(const QString& text, const FocusTarget& focus) {
    Show_Error(text);
    Move_Focus(focus);
}

void HandleError(const QString& text, const FocusTarget& focus, bool& OK) {
    Show_Error(text);
    Move_Focus(focus);
    OK = false;
}

bool Handle_Error_If(bool condition, const QString& text) {
    // Shows nothing when condition is false; the condition is returned so a caller can test and
    // report in one step.
    if (condition)
        Show_Error(text);
    return condition;
}

bool Handle_Error_If(bool condition, const QString& text, bool& OK) {
    if (condition)
        HandleError(text, OK);
    return condition;
}

bool Handle_Error_If_Not_Empty(const QString& text) {
    return Handle_Error_If(!text.isEmpty(), text);
}

bool Handle_Error_If_Not_Empty(const QString& text, bool& OK) {
    return Handle_Error_If(!text.isEmpty(), text, OK);
}

bool Handle_Error_If_Not_Empty(const QString& text, const FocusTarget& focus, bool& OK) {
    // Empty text means no error: nothing is shown, focus stays and OK is untouched.
    if (text.isEmpty())
        return false;
    HandleError(text, focus, OK);
    return true;
}

void Handle_Error_And_Terminate(const QString& text) {
    // Set before the error is shown, so anything checking Main_Window_Suppressed from here on sees
    // true.
    Suppress_Main_Window();
    Show_Error(text);
    try {
        // A failing hook is ignored, so the program still exits.
        if (terminate_hook)
            terminate_hook();
    } catch (...) {
    }
    // Never returns; the process ends with a failure status.
    std::exit(EXIT_FAILURE);
}

std::function<void()> Set_Terminate_Hook(std::function<void()> hook) {
    // Installs hook and returns the one it replaces; an empty function removes the hook.
    std::swap(terminate_hook, hook);
    return hook;
}

void Suppress_Main_Window() {
    main_window_suppressed = true;
}

bool Main_Window_Suppressed() {
    return main_window_suppressed;
}
