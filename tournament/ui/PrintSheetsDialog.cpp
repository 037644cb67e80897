/*
 * Builds the draw-sheet print dialog, keeps its OK button in step with the fields, and turns the
 * fields into a print run. The constructor lays out three two-character event fields, four check
 * boxes and a checkable tree built from Sheet_Tree, storing on each tree item its event and a
 * stage bit mask under two item roles. Every field change calls Update_Ok. accept asks Choice for
 * a SheetChoice and stops when a typed event is rejected; otherwise it prints the list made from
 * that choice and, when Modified is ticked and that print did not fail, prints the modified
 * sheets.
 */
#include "tournament/ui/PrintSheetsDialog.h"

#include "Common/Core/Messages.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/net/RatingService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data roles: one holds the event's ID, the other the stages as bits, 1 for the preliminary
// stage and 2 for the final stage.
constexpr int Event_Role = Qt::UserRole, Stages_Role = Qt::UserRole + 1;

} // namespace

TPrintSheetsForm::TPrintSheetsForm(TDM& dm, TIM& settings, LogInfo& log, JobRunner& runner, QWidget* parent)
    : QDialog(parent), dm_(dm), settings_(settings), log_(log), runner_(runner) {
    setWindowTitle(tr("Print Draw Sheets"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QStringList labels{tr("Event &1:"), tr("Event &2:"), tr("Event &3:")};
    for (std::size_t k = 0; k < events_.size(); ++k) {
        events_[k] = new QLineEdit(this);
        events_[k]->setMaxLength(2);
        form->addRow(labels[int(k)], events_[k]);
        connect(events_[k], &QLineEdit::textChanged, this, &TPrintSheetsForm::Update_Ok);
    }
    all_ = new QCheckBox(this);
    incomplete_ = new QCheckBox(this);
    incomplete_->setEnabled(dm_.Event.Any_Drawn_But_Not_Finished());
    modified_ = new QCheckBox(this);
    modified_->setEnabled(dm_.Event.AnyModified());
    clubs_ = new QCheckBox(this);
    // Include clubs starts from the tournament's setting, and Update_Ok counts any change from
    // that setting as something to print.
    clubs_->setChecked(dm_.Tournament.PrintClubs());
    form->addRow(tr("&All:"), all_);
    form->addRow(tr("&Incomplete:"), incomplete_);
    form->addRow(tr("&Modified:"), modified_);
    form->addRow(tr("Include &clubs:"), clubs_);
    // These are connected after clubs_ is set, so setChecked does not call Update_Ok before ok_
    // exists.
    for (QCheckBox* box : {all_, incomplete_, modified_, clubs_})
        connect(box, &QCheckBox::toggled, this, &TPrintSheetsForm::Update_Ok);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    for (const SheetTreeNode& node : Sheet_Tree(dm_)) {
        auto* item = new QTreeWidgetItem(tree_, {node.Text});
        item->setData(0, Event_Role, node.Event.value());
        // An event node holds both bits when it has both stages: preliminary plus final gives 1 +
        // 2 = 3.
        item->setData(0, Stages_Role, int(node.Stages.contains(EventStage::PreliminaryStage)) +
                                          2 * int(node.Stages.contains(EventStage::FinalStage)));
        // Auto-tristate makes the event's check state follow its stage children: when only some
        // are checked the event becomes PartiallyChecked, which Choice reads to take only those
        // stages.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
        for (const SheetTreeNode& child : node.Children) {
            auto* stage = new QTreeWidgetItem(item, {child.Text});
            stage->setData(0, Event_Role, child.Event.value());
            // A stage child carries a single bit: 1 when its stages include the preliminary stage,
            // otherwise 2.
            stage->setData(0, Stages_Role, child.Stages.contains(EventStage::PreliminaryStage) ? 1 : 2);
            stage->setFlags(stage->flags() | Qt::ItemIsUserCheckable);
            stage->setCheckState(0, Qt::Unchecked);
        }
    }
    tree_->expandAll();
    // This is connected only after every item has its initial state, so building the tree does not
    // call Update_Ok while ok_ is still null.
    connect(tree_, &QTreeWidget::itemChanged, this, &TPrintSheetsForm::Update_Ok);
    form->addRow(tr("E&vents:"), tree_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("m = Modified, c = Completed"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the starting state of OK, now that ok_ exists.
    Update_Ok();
}

// OK is enabled when any of these holds: a box is ticked, clubs differs from the tournament's
// setting, an event field holds non-blank text, or an event node is checked or partly checked.
// Only top-level items are read, since a checked child makes its parent partly checked.
void TPrintSheetsForm::Update_Ok() {
    bool any = all_->isChecked() || incomplete_->isChecked() || modified_->isChecked() ||
               clubs_->isChecked() != dm_.Tournament.PrintClubs();
    for (QLineEdit* edit : events_)
        any = any || !edit->text().trimmed().isEmpty();
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        any = any || tree_->topLevelItem(i)->checkState(0) != Qt::Unchecked;
    ok_->setEnabled(any);
}

std::optional<SheetChoice> TPrintSheetsForm::Choice() {
    SheetChoice choice;
    for (QLineEdit* edit : events_) {
        const QString typed = edit->text().trimmed();
        // Every field is checked, blank ones included. The first non-empty message is shown, focus
        // moves to that field, and no choice is returned.
        if (const QString message = Sheet_Event_Message(dm_, typed); !message.isEmpty()) {
            HandleError(message, [edit] { edit->setFocus(); });
            return std::nullopt;
        }
        if (!typed.isEmpty())
            choice.Chosen.push_back({Event_ID_Number(typed.toInt()), EventStages::All()});
    }
    const auto stages = [](const QTreeWidgetItem* item) {
        // Decodes the bits stored at construction, so 3 gives both stages.
        const int bits = item->data(0, Stages_Role).toInt();
        EventStages set;
        if (bits & 1)
            set.insert(EventStage::PreliminaryStage);
        if (bits & 2)
            set.insert(EventStage::FinalStage);
        return set;
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree_->topLevelItem(i);
        const Event_ID_Number event(item->data(0, Event_Role).toInt());
        // A fully checked event takes the stages stored on its node. A partly checked one adds one
        // entry per checked stage child, so the same event can appear once per stage.
        if (item->checkState(0) == Qt::Checked)
            choice.Chosen.push_back({event, stages(item)});
        else if (item->checkState(0) == Qt::PartiallyChecked)
            for (int c = 0; c < item->childCount(); ++c)
                if (item->child(c)->checkState(0) == Qt::Checked)
                    choice.Chosen.push_back({event, stages(item->child(c))});
    }
    // Modified and clubs are not part of the choice; accept reads those boxes directly.
    choice.All = all_->isChecked();
    choice.Incomplete = incomplete_->isChecked();
    return choice;
}

void TPrintSheetsForm::accept() {
    const std::optional<SheetChoice> choice = Choice();
    // A rejected event field keeps the dialog open.
    if (!choice)
        return;
    const PrintDestination destination(settings_.CurrentPrinter());
    const QString web = RatingService::Address(settings_);
    SheetRun run;
    run.IncludeClubs = clubs_->isChecked();
    run.WebAddress = web;
    SheetPrintOutcome outcome = Print_Draw_Sheets(run, destination, dm_, log_, runner_, Sheet_Print_List(dm_, *choice));
    // The modified sheets print only after the chosen ones succeeded, and their outcome replaces
    // the first one.
    if (outcome.failure.isEmpty() && modified_->isChecked())
        outcome = Print_Modified_Draw_Sheets(destination, dm_, log_, runner_, web);
    if (!outcome.failure.isEmpty())
        HandleError(outcome.failure);
    // The dialog closes whether or not a failure was reported.
    QDialog::accept();
}
