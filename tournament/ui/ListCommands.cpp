/*
 * Registers the commands of the Lists menu and the website command. Each command's lambda holds a
 * copy of the CommandContext. The two browse commands are available only while their table is open
 * and not empty. Import shows the form through the main window, runs the import job under a window
 * runner, then reports failures and writes the import's log lines.
 */
#include "tournament/ui/Commands.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/net/RatingService.h"
#include "tournament/ui/BrowseListDialog.h"
#include "tournament/ui/ImportListsForm.h"
#include "tournament/ui/ListTableModel.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/ProgressForm.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

void Import_Lists_Command(const CommandContext& c) {
    TImportListsForm form(c.dm, &c.window);
    // Nothing is imported when the director cancels the form.
    if (!c.window.Ask_List_Import(form))
        return;
    // c is captured by reference; the handler is only called while runner.Run runs inside this
    // call.
    const Import_Error_Handler onError = [&c](const QString& message, const QString& line) {
        return c.window.Ask_Import_Error(message, line);
    };
    // The request and the source are read from the form after it closes, so they reflect its final
    // choices.
    ListImportJob job(c.dm, c.settings, form.Request(), form.FromWeb(), onError);
    TWindowJobRunner runner(&c.window);
    runner.Run(job, job.Caption(), 1);
    // Failures are shown after the run ends, one error each.
    for (const QString& failure : job.result.Failures())
        HandleError(failure);
    // The import has committed what it keeps; the log says how it ended.
    for (const QString& line : List_Import_Log_Lines(job.result))
        c.window.Log().Write_Time_Stamped(line, c.dm.Tournament.IsNow());
}

void Browse_Rating_List(const CommandContext& c) {
    QVector<ListColumn> columns;
    const RatingDictionary& f = TRatingTable::Fields();
    // Each rating field gets its own caption; the club columns below use the field name as the
    // caption.
    for (const QString& field :
         {f.Name_Of(f.Name), f.Name_Of(f.OfficialID), f.Name_Of(f.Rating), f.Name_Of(f.StDev),
          f.Name_Of(f.Club), f.Name_Of(f.City), f.Name_Of(f.State), f.Name_Of(f.Country)})
        columns.append({field, Rating_List_Field_Caption(field)});
    TDM& dm = c.dm;
    // The column text comes from the rating record plus the club table; dm is captured by
    // reference for that lookup.
    auto* model = new TListTableModel(
        dm.RatingList, columns,
        [&dm](const Record& player, const QString& field) {
            return Rating_List_Column_Text(player, field, dm.Club);
        },
        f.By_Name);
    TBrowseListDialog dialog(QStringLiteral("Rating List"), model, &c.window);
    dialog.exec();
}

void Browse_Club_List(const CommandContext& c) {
    QVector<ListColumn> columns;
    const ClubDictionary& f = TClubTable::Fields();
    for (const QString& field : {f.Name_Of(f.Name), f.Name_Of(f.ID), f.Name_Of(f.Nickname), f.Name_Of(f.City),
                                 f.Name_Of(f.State), f.Name_Of(f.Country), f.Name_Of(f.Status)})
        columns.append({field, field});
    auto* model = new TListTableModel(c.dm.Club, columns, &Club_Column_Text, f.Name_Of(f.Name));
    TBrowseListDialog dialog(QStringLiteral("Clubs"), model, &c.window);
    dialog.exec();
}

void Visit_Website(const CommandContext& c) {
    const QString address = RatingService::Address(c.settings);
    // openUrl returns false when nothing could open the address; the error names the address.
    if (!QDesktopServices::openUrl(QUrl(address)))
        HandleError(QStringLiteral("Cannot open the web page ") + address);
}

} // namespace

void Register_List_Commands(CommandRegistry& registry, const CommandContext& c) {
    const QString lists = QStringLiteral("L&ists");
    // Import is the menu's default item; it has no availability check, so it is always offered.
    registry.Register({.menu = lists,
                       .caption = QStringLiteral("&Import"),
                       .key = QLatin1Char('I'),
                       .run = [c] { Import_Lists_Command(c); },
                       .defaultItem = true});
    registry.Register({.menu = lists,
                       .caption = QStringLiteral("Browse Ratin&g"),
                       .key = QLatin1Char('Z'),
                       .available = [c] { return c.dm.RatingList.IsOpen() && !c.dm.RatingList.IsEmpty(); },
                       .run = [c] { Browse_Rating_List(c); }});
    registry.Register({.menu = lists,
                       .caption = QStringLiteral("Browse &Club"),
                       .available = [c] { return c.dm.Club.IsOpen() && !c.dm.Club.IsEmpty(); },
                       .run = [c] { Browse_Club_List(c); }});
    registry.Register({.menu = QStringLiteral("&Korvalis"),
                       .caption = QStringLiteral("&Visit Website"),
                       .key = QLatin1Char('V'),
                       .run = [c] { Visit_Website(c); }});
}
