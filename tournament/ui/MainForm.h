#pragma once

#include "Common/Core/TournamentLog.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/ui/CommandRegistry.h"
#include "tournament/ui/FileDialogs.h"

#include <QMainWindow>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QTimer;
class QMenu;
class TDM;
class TImportListsForm;
class TIM;
class TLogWindow;

// The director's desk: the tournament log filling the window, the menus, and
// the status bar with its counters. The commands are registered by their
// capabilities (Commands.h); the window lays out their menus and runs them.
// Every command starts here, from a menu or from a letter typed into the log
// list, and only one runs at a time: a command that arrives while another
// runs is dropped, not queued.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(TDM& dm, TIM& settings, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opens the log and brings the window up to date; false when the log
    // cannot be opened (the program then ends).
    bool Start();

    // Runs a command unless one is running or the command is not available;
    // then re-evaluates the items and the status bar. A command that fails
    // with the program's error is reported and leaves the window ready for
    // the next one.
    void Run_Command(const CommandSpec& command);
    // Handles a key typed into the log list; true when it was a command's key.
    bool Handle_Key(QChar typed);
    void Re_Evaluate_Items();
    void Update_Status_Bar(bool recount);

    bool NotBusy() const { return notBusy_; }
    TLogWindow* LogWindow() const { return log_; }
    LogInfo& Log() { return logInfo_; }
    // The item of a menu by its caption (without the key shown beside it).
    QAction* Action(const QString& menu, const QString& item) const;
    // A menu of the menu bar by its title; null when no command is in it.
    QMenu* Menu(const QString& title) const;
    QLabel* PlayingPane() const { return playing_; }
    QLabel* OverduePane() const { return overdue_; }
    QLabel* RemainingPane() const { return remaining_; }
    // Fires when the next result falls overdue; stopped while none can.
    QTimer* OverdueTimer() const { return overdueTimer_; }
    QLabel* FolderPane() const { return folder_; }

    // Registers a command after start-up and puts it into its menu, as the
    // capabilities' registrations do at construction.
    const CommandSpec& Add_Command(CommandSpec command);
    const CommandRegistry& Commands() const { return commands_; }

    // Asks for a file to open (a file dialog with the given title); tests
    // answer in its place.
    using FileChooser = std::function<QString(const QString& title)>;
    void Set_File_Chooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Answers the "Import Lists" dialog (true: import as filled in) and the
    // "Import-Lists Error" window; tests answer in their place.
    using ListImportAnswer = std::function<bool(TImportListsForm&)>;
    using ImportErrorAnswer = std::function<Import_Error_Choice(const QString& message, const QString& line)>;
    void Set_List_Import_Answer(ListImportAnswer answer) { listImportAnswer_ = std::move(answer); }
    void Set_Import_Error_Answer(ImportErrorAnswer answer) { importErrorAnswer_ = std::move(answer); }

    // Where the program's executable is, for launchers of new tournaments.
    void Set_Program_File(const QString& file) { programFile_ = file; }
    // Where launchers go (tests); empty means the user's desktop.
    void Set_Launcher_Folder(const QString& folder) { launcherFolder_ = folder; }
    const QString& Program_File() const { return programFile_; }
    const QString& Launcher_Folder() const { return launcherFolder_; }

    // What the commands ask through the window, answered by the seams above
    // when set. kind: the kind of file whose last folder the file dialog
    // starts in.
    QString Choose_File(const QString& title, const FileDialogs::Kind& kind);
    bool Ask_List_Import(TImportListsForm& form);
    Import_Error_Choice Ask_Import_Error(const QString& message, const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Whenever the window becomes active the log list takes the keys again.
    bool event(QEvent* event) override;

private:
    // Shows what the database module has to tell the director (TDM::Take_Notices).
    void Show_Notices();
    // Puts a registered command into its menu, making the menu in its place
    // on the menu bar when it is the menu's first item.
    void Add_Item(const CommandSpec& command);
    void Build_Status_Bar();
    // The Overdue pane: shown with managed calling while the tournament is
    // being played now, highlighted while some result is overdue; the timer
    // is set for the next result to fall overdue.
    void Update_Overdue_Pane(const QDateTime& now);
    void Restore_Window_State();
    void Save_Window_State();
    // Gives the keys back to the log list, so that a typed letter starts its
    // command: after a command, after a menu closed without an item chosen
    // (the menu bar would otherwise keep the keys for its own letters) and
    // whenever the window is activated.
    void Keys_To_Log();

    TDM& dm_;
    TIM& settings_;
    TLogWindow* log_;
    LogInfo logInfo_;
    QLabel* playing_ = nullptr;
    QLabel* overdue_ = nullptr;
    QLabel* remaining_ = nullptr;
    QTimer* overdueTimer_ = nullptr;
    QLabel* folder_ = nullptr;
    CommandRegistry commands_;
    std::vector<QMenu*> menus_;
    // Each registered command's item, by the command.
    std::vector<std::pair<const CommandSpec*, QAction*>> items_;
    bool notBusy_ = false;
    bool discardKeys_ = false;
    FileChooser chooseFile_;
    ListImportAnswer listImportAnswer_;
    ImportErrorAnswer importErrorAnswer_;
    QString programFile_;
    QString launcherFolder_;
};
