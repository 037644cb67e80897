#include "tournament/ui/MainForm.h"

#include "Common/Core/Messages.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Statistics.h"
#include "tournament/exchange/EventExport.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/exchange/PlayerExport.h"
#include "tournament/exchange/PlayerImport.h"
#include "tournament/net/RatingService.h"
#include "tournament/ui/AboutDialog.h"
#include "tournament/ui/BrowseListDialog.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/CreateNewDialog.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/ImportListsForm.h"
#include "tournament/ui/ProgressForm.h"
#include "tournament/ui/ListTableModel.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/StatisticsDialog.h"
#include "tournament/ui/TournamentDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

namespace {
const QString WindowSection = QStringLiteral("MainForm");
} // namespace

TMainForm::TMainForm(TDM& dm, TIM& settings, QWidget* parent)
    : QMainWindow(parent), dm_(dm), settings_(settings), log_(new TLogWindow(this)), logInfo_(*log_) {
    setWindowTitle(Vantrel::ProductName() + QLatin1Char(' ') + Vantrel::VersionText());
    log_->setMinimumHeight(21);
    setCentralWidget(log_);
    log_->installEventFilter(this);
    Build_Menus();
    Build_Status_Bar();
    Restore_Window_State();
}

TMainForm::~TMainForm() = default;

QMenu* TMainForm::Menu(const QString& title) {
    for (QMenu* menu : menus_)
        if (menu->title() == title)
            return menu;
    QMenu* menu = menuBar()->addMenu(title);
    menus_.push_back(menu);
    return menu;
}

TMainForm::Command& TMainForm::Add_Command(QMenu* menu, const QString& text, QChar key, std::function<void()> run,
                                           std::function<bool()> available, bool recount) {
    auto command = std::make_unique<Command>();
    // The key typed into the log shows in the menu's shortcut column (the text
    // after the tab).
    command->action = menu->addAction(key.isNull() ? text : text + QLatin1Char('\t') + key);
    command->key = key;
    command->run = std::move(run);
    command->available = std::move(available);
    command->recount = recount;
    if (!key.isNull())
        command->action->setToolTip(QStringLiteral("<%1>").arg(key));
    Command* raw = command.get();
    connect(command->action, &QAction::triggered, this, [this, raw] { Run_Command(*raw); });
    commands_.push_back(std::move(command));
    return *raw;
}

QAction* TMainForm::Action(const QString& menu, const QString& item) const {
    for (QMenu* m : menus_)
        if (m->title() == menu)
            for (QAction* a : m->actions())
                if (a->text().section(QLatin1Char('\t'), 0, 0) == item)
                    return a;
    return nullptr;
}

void TMainForm::Build_Menus() {
    // The menus hold only the commands that exist; each capability adds its own.
    const auto startDateSet = [this] { return dm_.Tournament.Start_Date_Set(); };
    QMenu* players = Menu(QStringLiteral("&Players"));
    Add_Command(players, QStringLiteral("E&xport"), {}, [this] { Export_Players(); });
    Add_Command(players, QStringLiteral("&Import"), {}, [this] { Import_Players(); }, startDateSet);
    QMenu* events = Menu(QStringLiteral("&Events"));
    Add_Command(events, QStringLiteral("E&xport"), {}, [this] { Export_Events(); });
    Add_Command(events, QStringLiteral("&Import"), {}, [this] { Import_Events(); }, startDateSet);
    QMenu* tournament = Menu(QStringLiteral("&Tournament"));
    Add_Command(tournament, QStringLiteral("&Modify"), QLatin1Char('T'), [this] { Modify_Tournament(); });
    tournament->setDefaultAction(tournament->actions().last());
    Add_Command(tournament, QStringLiteral("Display &Statistics"), {}, [this] { Display_Statistics(); });
    Add_Command(tournament, QStringLiteral("&Create New"), {}, [this] { Create_New(); });
    QMenu* lists = Menu(QStringLiteral("L&ists"));
    Add_Command(lists, QStringLiteral("&Import"), QLatin1Char('I'), [this] { Import_Lists(); });
    lists->setDefaultAction(lists->actions().last());
    Add_Command(lists, QStringLiteral("Browse Ratin&g"), QLatin1Char('Z'), [this] { Browse_Rating_List(); },
                [this] { return dm_.RatingList.IsOpen() && !dm_.RatingList.IsEmpty(); });
    Add_Command(lists, QStringLiteral("Browse &Club"), {}, [this] { Browse_Club_List(); },
                [this] { return dm_.Club.IsOpen() && !dm_.Club.IsEmpty(); });
    QMenu* korvalis = Menu(QStringLiteral("&Korvalis"));
    Add_Command(korvalis, QStringLiteral("&Visit Website"), QLatin1Char('V'), [this] { Visit_Website(); });
    QMenu* program = Menu(QStringLiteral("&Vantrel"));
    Add_Command(program, QStringLiteral("E&xit"), QLatin1Char('X'), [this] { close(); });
    Add_Command(program, QStringLiteral("Display &Version"), {}, [this] { Display_Version(); });
}

void TMainForm::Build_Status_Bar() {
    playing_ = new QLabel(this);
    overdue_ = new QLabel(this);
    overdue_->setAutoFillBackground(true);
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
    folder_->setText(QDir::toNativeSeparators(dm_.Folder()));
    Re_Evaluate_Items();
    Update_Status_Bar(true);
    log_->Scroll_To_End();
    dm_.Do_Normal_Shutdown = true;
    notBusy_ = true;
    return true;
}

void TMainForm::Run_Command(Command& command) {
    if (!notBusy_)
        return;  // dropped, not queued
    notBusy_ = false;
    try {
        command.run();
    } catch (const MyException& e) {
        // The command's transaction has rolled back by now, and with it the
        // settings record and the squad data in memory.
        HandleError(e.message());
    }
    // Keys that were typed while the command ran are dropped as well.
    discardKeys_ = true;
    QCoreApplication::processEvents();
    discardKeys_ = false;
    Re_Evaluate_Items();
    Update_Status_Bar(command.recount);
    notBusy_ = true;
}

bool TMainForm::Handle_Key(QChar typed) {
    const QChar key = typed.toUpper();
    for (auto& command : commands_)
        if (!command->key.isNull() && command->key == key) {
            if (command->action->isEnabled())
                Run_Command(*command);
            return true;
        }
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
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
    for (auto& command : commands_)
        command->action->setEnabled(!command->available || command->available());
}

void TMainForm::Update_Status_Bar(bool recount) {
    // No match cards can be out before calling exists.
    playing_->setText(QStringLiteral("Playing: 0"));
    const bool overdueShown = dm_.Tournament.Manage_Match_Calling() && dm_.Tournament.IsNow();
    overdue_->setVisible(overdueShown);
    overdue_->setText(QStringLiteral("Overdue: 0"));
    if (recount) {
        qint64 remaining = 0;
        for (const Record& event : dm_.Event.Records())
            if (!TVantrelEventTable::Finished(event))
                remaining += TVantrelEventTable::Remaining(event);
        remaining_->setText(QStringLiteral("Remaining: %1").arg(remaining));
    }
}

void TMainForm::Restore_Window_State() {
    if (!settings_.ReadBool(WindowSection, QStringLiteral("Saved"), false)) {
        resize(900, 600);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    setGeometry(settings_.ReadInteger(WindowSection, QStringLiteral("Left"), 100),
                settings_.ReadInteger(WindowSection, QStringLiteral("Top"), 100),
                settings_.ReadInteger(WindowSection, QStringLiteral("Width"), 900),
                settings_.ReadInteger(WindowSection, QStringLiteral("Height"), 600));
    if (settings_.ReadBool(WindowSection, QStringLiteral("Maximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::Save_Window_State() {
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.WriteInteger(WindowSection, QStringLiteral("Left"), normal.left());
    settings_.WriteInteger(WindowSection, QStringLiteral("Top"), normal.top());
    settings_.WriteInteger(WindowSection, QStringLiteral("Width"), normal.width());
    settings_.WriteInteger(WindowSection, QStringLiteral("Height"), normal.height());
    settings_.WriteBool(WindowSection, QStringLiteral("Maximized"), isMaximized());
    settings_.WriteBool(WindowSection, QStringLiteral("Saved"), true);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Save_Window_State();
    QMainWindow::closeEvent(event);
}

QString TMainForm::Choose_File(const QString& title, const QString& kind) {
    if (chooseFile_)
        return chooseFile_(title);
    // Each kind of file remembers its own last folder.
    QString fileKind = kind;
    if (fileKind.isEmpty())
        fileKind = title == QStringLiteral("Import Players")  ? FileDialogs::Player_Files
                   : title == QStringLiteral("Import Events") ? FileDialogs::Event_Files
                                                              : title;
    return FileDialogs::Open_File(this, settings_, fileKind, title, dm_.Folder());
}

void TMainForm::Export_Players() { ExportPlayers(dm_.Folder(), dm_.Tables(), logInfo_); }

void TMainForm::Import_Players() {
    if (dm_.Player.RecordCount() >= Player_Tournament_ID_Number::Last) {
        HandleError(QStringLiteral("You already have the maximum number of players"));
        return;
    }
    const QString file = Choose_File(QStringLiteral("Import Players"));
    if (file.isEmpty())
        return;
    const Busy_Cursor busy;
    const int count = Import_Players_From_File(file, dm_);
    if (count > 0)
        logInfo_.Write_Time_Stamped(Imported_Log_Text(count, QStringLiteral("player"), file), dm_.Tournament.IsNow());
}

void TMainForm::Export_Events() { ExportEvents(dm_.Folder(), dm_.Tournament, dm_.Event, logInfo_); }

void TMainForm::Import_Events() {
    const QString file = Choose_File(QStringLiteral("Import Events"));
    if (file.isEmpty())
        return;
    const Busy_Cursor busy;
    const int count = Import_Events_From_File(file, dm_);
    if (count > 0)
        logInfo_.Write_Time_Stamped(Imported_Log_Text(count, QStringLiteral("event"), file), dm_.Tournament.IsNow());
}

namespace {

// The import (or the download and import) as a job of the progress window.
class Import_Lists_Processor : public Processor {
public:
    Import_Lists_Processor(std::function<List_Import_Result(ProgressReporter&)> run) : run_(std::move(run)) {}
    void Execute(ProgressReporter& progress) override { result = run_(progress); }
    List_Import_Result result;

private:
    std::function<List_Import_Result(ProgressReporter&)> run_;
};

} // namespace

void TMainForm::Import_Lists() {
    TImportListsForm form(dm_, this);
    const bool go = listImportAnswer_ ? listImportAnswer_(form) : form.exec() == QDialog::Accepted;
    if (!go)
        return;
    const bool web = form.FromWeb();
    const List_Import_Request request = form.Request();
    const Import_Error_Handler onError = [this](const QString& message, const QString& line) {
        return importErrorAnswer_ ? importErrorAnswer_(message, line) : Ask_Import_Lists_Error(message, line, this);
    };
    Import_Lists_Processor job([&](ProgressReporter& progress) {
        const auto report = [&progress](qint64 done, qint64 total) {
            progress.Set_Position(done, total);
            return !progress.Aborted();
        };
        if (web)
            return Download_And_Import_Lists(dm_, settings_, request.keepExisting, request.keepNew, onError, report,
                                             report);
        return ::Import_Lists(dm_, request, onError, report);
    });
    TProgressForm progress(this);
    progress.Process(web ? QStringLiteral("Downloading Lists") : Import_Lists_Caption(request), 1, job, 1);
    // The import has committed what it keeps; the log says how it ended.
    for (const QString& line : List_Import_Log_Lines(job.result))
        logInfo_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
}

void TMainForm::Display_Statistics() {
    const TournamentStatistics statistics = [this] {
        const Busy_Cursor busy;
        return Compute_Tournament_Statistics(dm_.Tables());
    }();
    TStatisticsDialog dialog(statistics, this);
    dialog.exec();
}

void TMainForm::Modify_Tournament() {
    TTournamentDialog dialog(dm_, logInfo_, settings_, this);
    dialog.exec();
}

void TMainForm::Create_New() {
    const QString program = programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_;
    TCreateNewDialog dialog(program, launcherFolder_, this);
    if (dialog.exec() == QDialog::Accepted)
        logInfo_.Write_Time_Stamped(
            NewTournament::Launcher_Log_Text(dialog.Tournament_Folder(), dialog.Launcher_File()),
            dm_.Tournament.IsNow());
}

void TMainForm::Browse_Rating_List() {
    QVector<ListColumn> columns;
    for (const QString& field : {PlayerField::Name, PlayerField::OfficialID, PlayerField::Rating, PlayerField::StDev,
                                 PlayerField::Club, PlayerField::City, QStringLiteral("State"), QStringLiteral("Country")})
        columns.append({field, Rating_List_Field_Caption(field)});
    auto* model = new TListTableModel(
        dm_.RatingList, columns,
        [this](const Record& player, const QString& field) { return Rating_List_Column_Text(player, field, dm_.Club); },
        PlayerField::Name);
    TBrowseListDialog dialog(QStringLiteral("Rating List"), model, this);
    dialog.exec();
}

void TMainForm::Browse_Club_List() {
    const ClubDictionary& f = TClubTable::Fields();
    QVector<ListColumn> columns;
    for (const QString& field : {f.Name_Of(f.Name), f.Name_Of(f.ID), f.Name_Of(f.Nickname), f.Name_Of(f.City),
                                 f.Name_Of(f.State), f.Name_Of(f.Country), f.Name_Of(f.Status)})
        columns.append({field, field});
    auto* model = new TListTableModel(dm_.Club, columns, &Club_Column_Text, f.Name_Of(f.Name));
    TBrowseListDialog dialog(QStringLiteral("Clubs"), model, this);
    dialog.exec();
}

void TMainForm::Visit_Website() {
    if (!QDesktopServices::openUrl(QUrl(RatingService::Address(settings_))))
        HandleError(QStringLiteral("Cannot open the web page ") + RatingService::Address(settings_));
}

void TMainForm::Display_Version() {
    TAboutDialog dialog(settings_, this);
    dialog.exec();
}
