#pragma once

#include "Common/Core/TournamentLog.h"
#include "tournament/exchange/ListImport.h"

#include <QMainWindow>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class TDM;
class TIM;
class TLogWindow;

// The director's desk: the tournament log filling the window, the menus, and
// the status bar with its counters. Every command starts here, from a menu or
// from a letter typed into the log list, and only one runs at a time: a
// command that arrives while another runs is dropped, not queued.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(TDM& dm, TIM& settings, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opens the log and brings the window up to date; false when the log
    // cannot be opened (the program then ends).
    bool Start();

    // One command of the window.
    struct Command {
        QAction* action = nullptr;
        QChar key;                       // typed into the log list; none when null
        std::function<void()> run;
        std::function<bool()> available; // always available when empty
        bool recount = false;            // recount the remaining matches afterwards
    };

    // Runs a command unless one is running; then re-evaluates the items and
    // the status bar.
    void Run_Command(Command& command);
    // Handles a key typed into the log list; true when it was a command's key.
    bool Handle_Key(QChar typed);
    void Re_Evaluate_Items();
    void Update_Status_Bar(bool recount);

    bool NotBusy() const { return notBusy_; }
    TLogWindow* LogWindow() const { return log_; }
    LogInfo& Log() { return logInfo_; }
    // The item of a menu by its caption (without the key shown beside it).
    QAction* Action(const QString& menu, const QString& item) const;
    QLabel* PlayingPane() const { return playing_; }
    QLabel* OverduePane() const { return overdue_; }
    QLabel* RemainingPane() const { return remaining_; }
    QLabel* FolderPane() const { return folder_; }

    // Commands added by later capabilities go through here.
    Command& Add_Command(QMenu* menu, const QString& text, QChar key, std::function<void()> run,
                         std::function<bool()> available = {}, bool recount = false);
    QMenu* Menu(const QString& title);

    // Asks for a file to open (a file dialog with the given title); tests
    // answer in its place.
    using FileChooser = std::function<QString(const QString& title)>;
    void Set_File_Chooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Answers the "Import Lists" dialog (true: import as filled in) and the
    // "Import-Lists Error" window; tests answer in their place.
    using ListImportAnswer = std::function<bool(class TImportListsForm&)>;
    using ImportErrorAnswer = std::function<Import_Error_Choice(const QString& message, const QString& line)>;
    void Set_List_Import_Answer(ListImportAnswer answer) { listImportAnswer_ = std::move(answer); }
    void Set_Import_Error_Answer(ImportErrorAnswer answer) { importErrorAnswer_ = std::move(answer); }

    // Where the program's executable is, for launchers of new tournaments.
    void Set_Program_File(const QString& file) { programFile_ = file; }
    // Where launchers go (tests); empty means the user's desktop.
    void Set_Launcher_Folder(const QString& folder) { launcherFolder_ = folder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build_Menus();
    void Build_Status_Bar();
    void Restore_Window_State();
    void Save_Window_State();
    // kind: the kind of file whose last folder the dialog starts in (by the
    // title when not given).
    QString Choose_File(const QString& title, const QString& kind = {});
    void Export_Players();
    void Import_Players();
    void Export_Events();
    void Import_Events();
    void Import_Lists();
    void Display_Statistics();
    void Create_New();
    void Modify_Tournament();
    void Browse_Rating_List();
    void Browse_Club_List();
    void Visit_Website();
    void Display_Version();

    TDM& dm_;
    TIM& settings_;
    TLogWindow* log_;
    LogInfo logInfo_;
    QLabel* playing_ = nullptr;
    QLabel* overdue_ = nullptr;
    QLabel* remaining_ = nullptr;
    QLabel* folder_ = nullptr;
    std::vector<QMenu*> menus_;
    std::vector<std::unique_ptr<Command>> commands_;
    bool notBusy_ = false;
    bool discardKeys_ = false;
    FileChooser chooseFile_;
    ListImportAnswer listImportAnswer_;
    ImportErrorAnswer importErrorAnswer_;
    QString programFile_;
    QString launcherFolder_;
};
