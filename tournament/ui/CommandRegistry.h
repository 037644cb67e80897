#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// One command of the main window, as the capability that owns it registers
// it: where it sits in the menus, the letter that starts it from the log
// list, when it is available and what it does.
struct CommandSpec {
    // Every member has its default, so a registration names only what it sets.
    QString menu{};                     // the menu's title with its & accelerator, e.g. "&Players"
    QString caption{};                  // the item's caption with its & accelerator
    QChar key{};                        // typed into the log list (upper-cased); none when null
    QString moreKeys{};                 // other characters typed into the log list that start it too
    QString hint{};                     // the item's hint; "<K>" for its key when empty
    std::function<bool()> available{};  // always available when empty
    bool recount = false;               // recount the remaining matches afterwards
    std::function<void()> run{};
    bool defaultItem = false;           // the menu's default item (shown in bold)
};

// The commands of the main window in registration order, which is their
// order within each menu. Registration refuses, as a fault of the program, a
// command that would make the menus ambiguous: an unknown menu, a caption or
// an accelerator letter that its menu already has, a key that another
// command already starts with, a second default item in a menu, or no
// operation.
class CommandRegistry {
public:
    // The menus of the menu bar from left to right; a menu shows only when
    // some command is registered in it.
    static const QStringList& Menu_Bar();

    const CommandSpec& Register(CommandSpec command);

    const std::vector<std::unique_ptr<CommandSpec>>& Commands() const { return commands_; }
    // The command of a menu by its caption (with its & accelerator).
    const CommandSpec* Find(const QString& menu, const QString& caption) const;
    // The command a key typed into the log list starts, upper-cased first.
    const CommandSpec* Find_Key(QChar typed) const;
    // Every key that starts the command: its key, then its more keys.
    static QString Keys(const CommandSpec& command);

    static bool Available(const CommandSpec& command) { return !command.available || command.available(); }
    // The caption as read: without its & accelerator.
    static QString Plain_Caption(const QString& caption);
    // The accelerator letter of a caption (upper-cased), null when it has none.
    static QChar Accelerator(const QString& caption);

private:
    std::vector<std::unique_ptr<CommandSpec>> commands_;
};
