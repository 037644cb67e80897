#include "tournament/ui/MainForm.h"

#include "Common/Core/Messages.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/CheckIn.h"
#include "tournament/ui/Commands.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/ImportListsForm.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
// Where the main window was when it last closed.
namespace Window_Settings {
const QString Section = QStringLiteral("MainForm");
const UserSetting<bool> Saved{Section, QStringLiteral("Saved"), false};
const UserSetting<int> Left{Section, QStringLiteral("Left"), 100};
const UserSetting<int> Top{Section, QStringLiteral("Top"), 100};
const UserSetting<int> Width{Section, QStringLiteral("Width"), 900};
const UserSetting<int> Height{Section, QStringLiteral("Height"), 600};
const UserSetting<bool> Maximized{Section, QStringLiteral("Maximized"), false};
} // namespace Window_Settings
} // namespace

TMainForm::TMainForm(TDM& dm, TIM& settings, QWidget* parent)
    : QMainWindow(parent), dm_(dm), settings_(settings), log_(new TLogWindow(this)), logInfo_(*log_) {
    setWindowTitle(Vantrel::ProductName() + QLatin1Char(' ') + Vantrel::VersionText());
    log_->setMinimumHeight(21);
    setCentralWidget(log_);
    log_->installEventFilter(this);
    // Every dialog is brought inside the screen as it shows.
    qApp->installEventFilter(this);
    // The menus hold only the commands that exist; each capability registers
    // its own.
    const CommandContext context{dm_, settings_, *this};
    Register_Draw_Events_Command(commands_, context);
    Register_Registration_Commands(commands_, context);
    Register_Desk_Commands(commands_, context);
    Register_Player_Event_Commands(commands_, context);
    Register_Draw_Commands(commands_, context);
    Register_Tournament_Commands(commands_, context);
    Register_List_Commands(commands_, context);
    for (const auto& command : commands_.Commands())
        Add_Item(*command);
    Build_Status_Bar();
    Restore_Window_State();
}

TMainForm::~TMainForm() = default;

QMenu* TMainForm::Menu(const QString& title) const {
    for (QMenu* menu : menus_)
        if (menu->title() == title)
            return menu;
    return nullptr;
}

const CommandSpec& TMainForm::Add_Command(CommandSpec command) {
    const CommandSpec& registered = commands_.Register(std::move(command));
    Add_Item(registered);
    return registered;
}

void TMainForm::Add_Item(const CommandSpec& command) {
    QMenu* menu = Menu(command.menu);
    if (!menu) {
        // In its place on the menu bar: before the first menu shown that
        // comes after it.
        menu = new QMenu(command.menu, this);
        const QStringList& order = CommandRegistry::Menu_Bar();
        auto next = menus_.begin();
        while (next != menus_.end() && order.indexOf((*next)->title()) < order.indexOf(command.menu))
            ++next;
        if (next == menus_.end())
            menuBar()->addMenu(menu);
        else
            menuBar()->insertMenu((*next)->menuAction(), menu);
        menus_.insert(next, menu);
        // Escape from an open menu would leave the menu bar holding the keys.
        connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { Keys_To_Log(); }); });
    }
    // The key typed into the log shows in the menu's shortcut column (the text
    // after the tab).
    QAction* action =
        menu->addAction(command.key.isNull() ? command.caption : command.caption + QLatin1Char('\t') + command.key);
    if (!command.hint.isEmpty())
        action->setToolTip(command.hint);
    else if (!command.key.isNull())
        action->setToolTip(QStringLiteral("<%1>").arg(command.key));
    if (command.defaultItem)
        menu->setDefaultAction(action);
    const CommandSpec* raw = &command;
    connect(action, &QAction::triggered, this, [this, raw] { Run_Command(*raw); });
    items_.emplace_back(raw, action);
}

QAction* TMainForm::Action(const QString& menu, const QString& item) const {
    if (const CommandSpec* command = commands_.Find(menu, item))
        for (const auto& [registered, action] : items_)
            if (registered == command)
                return action;
    return nullptr;
}

void TMainForm::Build_Status_Bar() {
    playing_ = new QLabel(this);
    overdue_ = new QLabel(this);
    overdue_->setAutoFillBackground(true);
    overdueTimer_ = new QTimer(this);
    overdueTimer_->setSingleShot(true);
    // A command that runs when the timer fires updates the pane itself when
    // it ends.
    connect(overdueTimer_, &QTimer::timeout, this, [this] {
        if (notBusy_)
            Update_Overdue_Pane(QDateTime::currentDateTime());
    });
    remaining_ = new QLabel(this);
    folder_ = new QLabel(this);
    statusBar()->addWidget(playing_);
    statusBar()->addWidget(overdue_);
    statusBar()->addWidget(remaining_);
    statusBar()->addWidget(folder_, 1);
}

bool TMainForm::Start() {
    bool ok = true;
    logInfo_.SetUp(dm_.Folder(), ok);
    if (!ok)
        return false;
    // The log of a tournament created by this start begins by saying so.
    if (dm_.Created_New_Tournament)
        logInfo_.Write_Time_Stamped(New_Tournament_Log_Text(dm_.Folder()), dm_.Tournament.IsNow());
    // What rebuilding the cards out repaired, or could not read.
    for (const QString& line : dm_.Card_Out_Report)
        logInfo_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    // The first start of a tournament day: players check in again and
    // yesterday's cards are forgotten.
    const NewDayOutcome newDay = Check_If_New_Day(dm_, logInfo_);
    Show_Notices();
    Handle_Error_If_Not_Empty(newDay.error);
    folder_->setText(QDir::toNativeSeparators(dm_.Folder()));
    Re_Evaluate_Items();
    Update_Status_Bar(true);
    log_->Scroll_To_End();
    dm_.Do_Normal_Shutdown = true;
    notBusy_ = true;
    return true;
}

void TMainForm::Run_Command(const CommandSpec& command) {
    if (!notBusy_)
        return;  // dropped, not queued
    // The data may have changed since the items were last evaluated.
    if (!CommandRegistry::Available(command)) {
        Re_Evaluate_Items();
        return;
    }
    notBusy_ = false;
    // The window takes commands again however this one ends.
    struct Ready_Again {
        bool& notBusy;
        ~Ready_Again() { notBusy = true; }
    } readyAgain{notBusy_};
    try {
        command.run();
    } catch (const MyException& e) {
        // The command's transaction has rolled back by now, and with it the
        // settings record and the squad data in memory.
        HandleError(e.message());
    }
    Show_Notices();
    // Keys that were typed while the command ran are dropped as well.
    discardKeys_ = true;
    QCoreApplication::processEvents();
    discardKeys_ = false;
    Re_Evaluate_Items();
    Update_Status_Bar(command.recount);
    Keys_To_Log();
}

void TMainForm::Keys_To_Log() {
    // Not while another menu is open (moving from menu to menu). While a
    // dialog is up, the log list takes the keys when the window is active
    // again.
    if (QApplication::activePopupWidget())
        return;
    log_->setFocus(Qt::OtherFocusReason);
}

bool TMainForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        Keys_To_Log();
    return handled;
}

void TMainForm::Show_Notices() {
    for (const QString& notice : dm_.Take_Notices())
        HandleError(notice);
}

bool TMainForm::Handle_Key(QChar typed) {
    const CommandSpec* command = commands_.Find_Key(typed);
    if (!command)
        return false;
    for (const auto& [registered, action] : items_)
        if (registered == command && action->isEnabled())
            Run_Command(*command);
    return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The window's frame is known once it shows.
    if (event->type() == QEvent::Show)
        if (auto* window = qobject_cast<QWidget*>(watched);
            window && window->isWindow() && (window == this || qobject_cast<QDialog*>(window)))
            Fit_Into_Screen(*window);
    if (watched == log_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (discardKeys_ || !notBusy_)
            return true;
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
        if (plain && key->text().size() == 1 && key->text()[0].isPrint())
            return Handle_Key(key->text()[0]);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::Re_Evaluate_Items() {
    for (const auto& [command, action] : items_)
        action->setEnabled(CommandRegistry::Available(*command));
}

void TMainForm::Update_Status_Bar(bool recount) {
    playing_->setText(QStringLiteral("Playing: %1").arg(dm_.CardOut.Match_Cards_Out()));
    Update_Overdue_Pane(QDateTime::currentDateTime());
    if (recount) {
        qint64 remaining = 0;
        for (const Record& event : dm_.Event.Records())
            if (!TVantrelEventTable::Finished(event))
                remaining += TVantrelEventTable::Remaining(event);
        remaining_->setText(QStringLiteral("Remaining: %1").arg(remaining));
    }
}

void TMainForm::Update_Overdue_Pane(const QDateTime& now) {
    overdueTimer_->stop();
    const bool shown = dm_.Tournament.Manage_Match_Calling() && dm_.Tournament.IsNow();
    overdue_->setVisible(shown);
    if (!shown)
        return;
    const Card_Out_Table::Overdue_Results results = dm_.CardOut.CheckOverdue(dm_.Tournament.ResultOverdue(), now);
    overdue_->setText(QStringLiteral("Overdue: %1").arg(results.overdue));
    QPalette palette = overdue_->palette();
    const QPalette plain = QApplication::palette();
    palette.setColor(QPalette::Window, results.overdue ? plain.color(QPalette::Highlight) : plain.color(QPalette::Window));
    palette.setColor(QPalette::WindowText,
                     results.overdue ? plain.color(QPalette::HighlightedText) : plain.color(QPalette::WindowText));
    overdue_->setPalette(palette);
    if (results.next.isValid()) {
        // The time to the next overdue result, within a day, and a second
        // more so that it has surely passed.
        const qint64 wait = (now.msecsTo(results.next) % 86400000 + 86400000) % 86400000 + 1000;
        overdueTimer_->start(int(wait));
    }
}

void TMainForm::Restore_Window_State() {
    namespace W = Window_Settings;
    if (!settings_.Read(W::Saved)) {
        resize(W::Width.defaultValue, W::Height.defaultValue);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    setGeometry(settings_.Read(W::Left), settings_.Read(W::Top), settings_.Read(W::Width), settings_.Read(W::Height));
    // Kept from another screen, it may not fit this one.
    Fit_Into_Screen(*this);
    if (settings_.Read(W::Maximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::Save_Window_State() {
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    namespace W = Window_Settings;
    settings_.Write(W::Left, normal.left());
    settings_.Write(W::Top, normal.top());
    settings_.Write(W::Width, normal.width());
    settings_.Write(W::Height, normal.height());
    settings_.Write(W::Maximized, isMaximized());
    settings_.Write(W::Saved, true);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Save_Window_State();
    QMainWindow::closeEvent(event);
}

QString TMainForm::Choose_File(const QString& title, const FileDialogs::Kind& kind) {
    if (chooseFile_)
        return chooseFile_(title);
    // Each kind of file remembers its own last folder.
    return FileDialogs::Open_File(this, settings_, kind, title, dm_.Folder());
}

bool TMainForm::Ask_List_Import(TImportListsForm& form) {
    return listImportAnswer_ ? listImportAnswer_(form) : form.exec() == QDialog::Accepted;
}

Import_Error_Choice TMainForm::Ask_Import_Error(const QString& message, const QString& line) {
    return importErrorAnswer_ ? importErrorAnswer_(message, line) : Ask_Import_Lists_Error(message, line, this);
}
