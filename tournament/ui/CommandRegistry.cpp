/*
 * Holds the main window's commands in registration order and checks each new command against the
 * ones already registered. Plain_Caption and Accelerator read the "&" notation of captions, in
 * which "&&" stands for a literal "&". Register checks the menu, caption, operation and keys of
 * the new command by itself. It then checks keys against commands in every menu, and captions,
 * accelerators and default items only within the same menu. Commands are stored in unique_ptrs, so
 * the references Register returns stay valid as the vector grows.
 */
#include "tournament/ui/CommandRegistry.h"

#include "Common/Core/Exceptions.h"

const QStringList& CommandRegistry::Menu_Bar() {
    // Register accepts only these exact titles, "&" included.
    static const QStringList menus{QStringLiteral("Mat&ches"), QStringLiteral("&Draw Sheets"),
                                   QStringLiteral("&Players"), QStringLiteral("&Events"),
                                   QStringLiteral("&Tournament"), QStringLiteral("L&ists"),
                                   QStringLiteral("&Korvalis"), QStringLiteral("&Vantrel")};
    return menus;
}

QString CommandRegistry::Plain_Caption(const QString& caption) {
    QString plain;
    // For example, "L&ists" gives "Lists" and "A&&B" gives "A&B"; a trailing lone "&" is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;  // "&&" stands for one "&"
        plain += caption[i];
    }
    return plain;
}

QChar CommandRegistry::Accelerator(const QString& caption) {
    // The bound i + 1 means a trailing "&" gives no accelerator. "Mat&ches" gives 'C', while
    // "A&&B" skips the pair and gives null.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

const CommandSpec& CommandRegistry::Register(CommandSpec command) {
    const QString where = QStringLiteral("\"%1\" of menu \"%2\"").arg(command.caption, command.menu);
    if (!Menu_Bar().contains(command.menu))
        VANTREL_FAIL(QStringLiteral("Command %1: no such menu").arg(where));
    if (Plain_Caption(command.caption).trimmed().isEmpty() || !command.run)
        VANTREL_FAIL(QStringLiteral("Command %1 needs a caption and an operation").arg(where));
    // Upper-cased before any check, so 'a' and 'A' count as the same key.
    command.key = command.key.toUpper();
    command.moreKeys = command.moreKeys.toUpper();
    if (command.key.isNull() && !command.moreKeys.isEmpty())
        VANTREL_FAIL(QStringLiteral("Command %1: more keys without a key").arg(where));
    const QString keys = Keys(command);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!keys[i].isPrint())
            VANTREL_FAIL(QStringLiteral("Command %1: its key is not a printable character").arg(where));
        // indexOf returns the first occurrence, so any later repeat has a different index; "XYX"
        // fails at i = 2.
        if (keys.indexOf(keys[i]) != i)
            VANTREL_FAIL(QStringLiteral("Command %1: key %2 is given twice").arg(where, QString(keys[i])));
    }
    const QString plain = Plain_Caption(command.caption);
    const QChar accelerator = Accelerator(command.caption);
    // Keys clash across all menus, because the log list is a single place to type into.
    for (const auto& other : commands_) {
        for (QChar key : keys)
            if (Keys(*other).contains(key))
                VANTREL_FAIL(QStringLiteral("Command %1: key %2 already starts \"%3\"")
                                 .arg(where, QString(key), other->caption));
        if (other->menu != command.menu)
            continue;
        // Compared without case, so "&Print" and "P&rint" clash in one menu.
        if (Plain_Caption(other->caption).compare(plain, Qt::CaseInsensitive) == 0)
            VANTREL_FAIL(QStringLiteral("Command %1: the menu has that caption already").arg(where));
        if (!accelerator.isNull() && Accelerator(other->caption) == accelerator)
            VANTREL_FAIL(QStringLiteral("Command %1: its accelerator is taken by \"%2\"").arg(where, other->caption));
        if (command.defaultItem && other->defaultItem)
            VANTREL_FAIL(QStringLiteral("Command %1: \"%2\" is the menu's default item").arg(where, other->caption));
    }
    commands_.push_back(std::make_unique<CommandSpec>(std::move(command)));
    return *commands_.back();
}

// The caption must match exactly, "&" included.
const CommandSpec* CommandRegistry::Find(const QString& menu, const QString& caption) const {
    for (const auto& command : commands_)
        if (command->menu == menu && command->caption == caption)
            return command.get();
    return nullptr;
}

const CommandSpec* CommandRegistry::Find_Key(QChar typed) const {
    // Upper-cased to match the stored keys; a null character finds nothing.
    const QChar key = typed.toUpper();
    if (key.isNull())
        return nullptr;
    // Register allows each key at most once, so at most one command matches.
    for (const auto& command : commands_)
        if (Keys(*command).contains(key))
            return command.get();
    return nullptr;
}

QString CommandRegistry::Keys(const CommandSpec& command) {
    // A command without a key gives an empty string and is never found by Find_Key.
    return command.key.isNull() ? QString() : QString(command.key) + command.moreKeys;
}
