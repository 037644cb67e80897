#pragma once

#include <QString>
#include <functional>

// Messages for the user. The program's logic reports to the user through the
// free functions below; where the text goes is decided by one MessageSink,
// installed once at start: the desktop program installs one that opens a
// modal message window, the command-line tool keeps the default one, which
// writes errors to the standard error stream and information to the standard
// output. The functions bring a text into its final form (trimmed, ending with
// a period) before the sink sees it, and they never raise.

enum class MessageKind { Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows one message, already trimmed and with its period, and returns when
    // the user has seen it. A friendly message is information that needs no
    // beep.
    virtual void Show(const QString& text, MessageKind kind, bool friendly) = 0;
    // Puts the mouse cursor back to the normal arrow before an error is shown.
    virtual void Restore_Normal_Cursor() {}
};

// Writes errors to stderr and information to stdout, one message a line.
class ConsoleMessageSink : public MessageSink {
public:
    void Show(const QString& text, MessageKind kind, bool friendly) override;
};

// Installs the sink every message goes to, and returns the one it replaces.
// The sink is not owned; nullptr restores the console sink.
MessageSink* Install_Message_Sink(MessageSink* sink);
MessageSink& Current_Message_Sink();

// A call-back that moves the keyboard focus to the field a message is about,
// when that field can take the focus. An empty one does nothing.
using FocusTarget = std::function<void()>;

// A non-empty text that ends neither with "." nor with ":" gets a "." appended.
QString WithPeriod(const QString& text);
// The text without leading and trailing characters with codes up to 32.
QString Trim_Control_Characters(const QString& text);

// The number of Unicode characters of text: a surrogate pair counts once, a
// lone surrogate once.
qsizetype Unicode_Length(const QString& text);
// The first `length` Unicode characters of text; a cut never splits a
// surrogate pair.
QString Unicode_Left(const QString& text, qsizetype length);

// The longest part of an outside value that a message quotes, in Unicode characters.
inline constexpr qsizetype Longest_Quoted_Excerpt = 100;
// A value read from a file, typed or received, as a message quotes it (no
// quotation marks are added): its first Longest_Quoted_Excerpt characters,
// then "…" when there were more, with every control character, line or
// paragraph separator, direction mark and lone surrogate written as an escape
// ("\t", "\n", "\r", "\x01", "\u202E"), so that a message stays short and
// shows what the value really holds.
QString Quoted_Excerpt(const QString& value);

void DisplayMessage(const QString& text, MessageKind kind, bool friendly);
void Display_Information_Message(const QString& text);
void Display_Friendly_Message(const QString& text);

// Shows text as an error, after restoring the normal mouse cursor.
void HandleError(const QString& text);
// Shows text as an error and clears OK.
void HandleError(const QString& text, bool& OK);
// Shows text as an error, then moves the focus to the field it is about.
void HandleError(const QString& text, const FocusTarget& focus);
void HandleError(const QString& text, const FocusTarget& focus, bool& OK);
// Shows text as an error only when condition holds; returns condition.
bool Handle_Error_If(bool condition, const QString& text);
bool Handle_Error_If(bool condition, const QString& text, bool& OK);
// Shows text as an error only when it is not empty; returns whether it was
// shown. The usual end of an operation that returns its error text.
bool Handle_Error_If_Not_Empty(const QString& text);
bool Handle_Error_If_Not_Empty(const QString& text, bool& OK);
bool Handle_Error_If_Not_Empty(const QString& text, const FocusTarget& focus, bool& OK);

// Start-up could not go on: marks the main window not to be shown, shows the
// error and ends the program through the terminate hook. When no hook is
// installed, or the hook returns, the program ends with exit code 1.
[[noreturn]] void Handle_Error_And_Terminate(const QString& text);
// The hook that ends the program (the desktop program closes its windows and
// exits). Returns the hook it replaces.
std::function<void()> Set_Terminate_Hook(std::function<void()> hook);

// Whether the main window must stay hidden, because start-up failed or an
// unexpected error happened.
void Suppress_Main_Window();
bool Main_Window_Suppressed();
