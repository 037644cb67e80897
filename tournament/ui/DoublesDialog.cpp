/*
 * Implements the doubles events notebook. The browse grid lists the doubles events through
 * Columns. Each loaded event rebuilds a grid of pair rows whose ID cells an event filter checks as
 * the focus leaves them. Validate repeats the cell checks and then requires whole pairs. Store
 * confirms a change of draw status, saves the pairs and status in one transaction, then logs the
 * outcome and shows its messages.
 */
#include "tournament/ui/DoublesDialog.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/draw/EntryLog.h"
#include "tournament/matches/Matches.h"
#include "tournament/registration/DoublesEntry.h"
#include "tournament/ui/Confirm.h"
#include "tournament/ui/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

using E = TVantrelEventTable;
using P = TVantrelPlayerTable;

// Boolean columns show Yes or No rather than true or false.
QVariant Yes_No(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The draw combo gets one item for each status from zero through Drawn, so an item's index equals
// its status's value, which Load_Record and Store rely on.
constexpr int Draw_Statuses = int(DrawStatus::Drawn) + 1;

} // namespace

QVector<NotebookColumn> TDoublesDialog::Columns() {
    return {
        {QStringLiteral("ID"), [](const Record& e) { return QVariant(int(E::ID(e))); }},
        {QStringLiteral("Name"), [](const Record& e) { return QVariant(E::EName(e)); }},
        {QStringLiteral("Start Day"), [](const Record& e) { return QVariant(int(E::StartDay(e))); }},
        {QStringLiteral("Start Time"), [](const Record& e) { return QVariant(Local_Time_Word(E::StartTime(e))); }},
        {QStringLiteral("Format"), [](const Record& e) { return QVariant(Event_Format_Word(E::Format(e))); }},
        {QStringLiteral("Entries"), [](const Record& e) { return QVariant(int(E::Entries(e))); }},
        {QStringLiteral("Draw"), [](const Record& e) { return QVariant(Draw_Status_Word(E::Draw(e))); }},
        {QStringLiteral("Full"), [](const Record& e) { return Yes_No(E::Full(e)); }},
        {QStringLiteral("Finished"), [](const Record& e) { return Yes_No(E::Finished(e)); }},
        {QStringLiteral("Rating"), [](const Record& e) { return QVariant(E::RatingWord(e)); }},
        {QStringLiteral("Gender"), [](const Record& e) { return QVariant(Event_Gender_Word(E::Gender(e))); }},
        {QStringLiteral("Team Rating"), [](const Record& e) { return QVariant(E::Team_Rating_Word(e)); }},
        {QStringLiteral("Age"), [](const Record& e) { return QVariant(E::AgeWord(e)); }},
        {QStringLiteral("Unrateds Can Enter"), [](const Record& e) { return Yes_No(E::Unrateds_Can_Enter(e)); }},
        {QStringLiteral("Playing Or Played"), [](const Record& e) { return QVariant(int(E::Playing_Or_Played(e))); }},
        {QStringLiteral("Defaults Out"), [](const Record& e) { return QVariant(int(E::DefaultsOut(e))); }},
        {QStringLiteral("Modified"), [](const Record& e) { return QVariant(Search_Stages_Word(E::Modified(e))); }},
        {QStringLiteral("Desired Group Size"), [](const Record& e) { return QVariant(int(E::Desired_Group_Size(e))); }},
        {QStringLiteral("Advance"), [](const Record& e) { return QVariant(int(E::Advance(e))); }},
    };
}

// The browse range is passed as a callback giving the events' doubles range; grid_ starts null and
// is made in the body.
TDoublesDialog::TDoublesDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent)
    : TNotebookDialog(settings, QStringLiteral("Doubles Events"), Columns(),
                      [&dm] { return dm.Event.Set_Doubles_Range(); }, parent),
      dm_(dm), log_(log), page_(new QWidget(this)), title_(new QLabel(page_)), grid_(nullptr),
      draw_(new QComboBox(page_)) {
    setWindowTitle(tr("Doubles Events"));
    title_->setTextFormat(Qt::PlainText);
    auto* drawItems = new QStandardItemModel(draw_);
    for (int status = 0; status < Draw_Statuses; ++status)
        drawItems->appendRow(new QStandardItem(Draw_Status_Word(DrawStatus(status))));
    draw_->setModel(drawItems);
    // activated fires only on the director's choice, not on setCurrentIndex in Load_Record, so
    // loading an event does not mark the page changed.
    connect(draw_, &QComboBox::activated, this, [this] { Mark_Changed(); });
    auto* drawLabel = new QLabel(tr("&Draw:"), page_);
    drawLabel->setBuddy(draw_);
    auto* drawRow = new QHBoxLayout;
    drawRow->addWidget(drawLabel);
    drawRow->addWidget(draw_);
    drawRow->addStretch();

    auto* scroll = new QScrollArea(page_);
    scroll->setWidgetResizable(true);
    // Room for ten pairs with whole names; more rows scroll.
    {
        QLineEdit sample;
        Keep_Width_For_Digits(sample, 4);
        const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        // A row is a line edit's height plus the vertical spacing, with a negative style spacing
        // counted as zero.
        const int row = sample.sizeHint().height() + std::max(spacing, 0);
        const int name = fontMetrics().horizontalAdvance(QStringLiteral("Abcdefghijklmn, Abcdefghijk"));
        const int played = fontMetrics().horizontalAdvance(tr("Has played"));
        // Height is the header row plus ten pair rows, the frame and a fixed margin. For example,
        // a 24-pixel edit with spacing 6 gives rows of 30 and a height of 11 × 30 + 22 = 352
        // pixels plus twice the frame.
        scroll->setMinimumSize(2 * (sample.minimumWidth() + name) + played + 6 * std::max(spacing, 6) +
                                   scroll->verticalScrollBar()->sizeHint().width(),
                               (Visible_Pair_Rows + 1) * row + 2 * scroll->frameWidth() + 2 * 11);
    }
    grid_ = new QWidget(scroll);
    scroll->setWidget(grid_);
    auto* layout = new QVBoxLayout(page_);
    layout->addWidget(title_);
    layout->addWidget(scroll);
    layout->addLayout(drawRow);
    Set_Edit_Page(page_);
}

void TDoublesDialog::Load_Record(const Record& record) {
    // The event is looked up again by ID rather than taken from the browse row; when there is no
    // such record, the page is left as it was.
    event_ = dm_.Event.Look_Up(E::ID(record));
    if (!event_)
        return;
    const Record& event = *event_;
    const Event_ID_Number id = E::ID(event);
    title_->setText(QStringLiteral("%1. %2").arg(int(id)).arg(E::EName(event)));

    // A new grid each time: the rows follow the event's entries.
    for (PairRow& row : rows_)
        for (QLineEdit* cell : row.ids)
            cell->removeEventFilter(this);
    // The filters are removed and the rows forgotten before the old cells are deleted, so no
    // pointer in rows_ outlives its widget.
    rows_.clear();
    delete grid_->layout();
    // The old layout is deleted before the children it arranged; the new layout is then installed
    // on the empty grid.
    for (QObject* child : grid_->children())
        delete child;
    auto* layout = new QGridLayout(grid_);
    const QStringList titles{tr("Player"), tr("Name"), tr("Partner"), tr("Name"), QString()};
    for (int column = 0; column < titles.size(); ++column)
        layout->addWidget(new QLabel(titles[column], grid_), 0, column);

    const std::vector<SquadNumber> squads = dm_.Entry.Squads_In_Event(id);
    // entered is indexed alongside squads, so it must hold at least as many pairs as there are
    // squads.
    const std::vector<PlayerPair> entered = Entered_Pairs(id, dm_.Tables());
    // There is one row for each entered pair, plus a blank row for a new pair only while the
    // capacity and half the player count allow it. For example, 3 pairs with a limit of 8 give 4
    // rows, 3 pairs with a limit of 3 give 3 rows, and 5 pairs with a limit of 3 still give 5.
    const int limit = std::min(int(E::CurrentCapacity(event)), int(dm_.Player.RecordCount() / 2));
    const int count = std::max(int(squads.size()), std::min(int(squads.size()) + 1, limit));
    QWidget* previous = nullptr;
    for (int r = 0; r < count; ++r) {
        PairRow row;
        std::array<int, 2> pair{0, 0};
        bool played = false;
        if (r < int(squads.size())) {
            pair = entered[std::size_t(r)];
            // A pair whose squad can no longer be scratched has played: its cells are read-only
            // and the row says so.
            played = !E::Squad_Can_Be_Scratched(event, squads[std::size_t(r)]);
        }
        for (int m = 0; m < 2; ++m) {
            auto* cell = new QLineEdit(grid_);
            cell->setMaxLength(4);
            Keep_Width_For_Digits(*cell, 4);
            auto* name = new QLabel(grid_);
            name->setTextFormat(Qt::PlainText);
            if (pair[std::size_t(m)] != 0) {
                cell->setText(QString::number(pair[std::size_t(m)]));
                name->setText(P::PName(dm_.Player.Find_By_ID(pair[std::size_t(m)])));
            }
            cell->setReadOnly(played);
            cell->installEventFilter(this);
            // Typing clears the name at once; the name is filled again only when the cell passes
            // its check.
            connect(cell, &QLineEdit::textEdited, this, [this, name] {
                name->clear();
                Mark_Changed();
            });
            row.ids[std::size_t(m)] = cell;
            row.names[std::size_t(m)] = name;
            // A loaded cell counts as already checked, so leaving it unedited shows no error.
            row.checked[std::size_t(m)] = cell->text();
            layout->addWidget(cell, r + 1, 2 * m);
            layout->addWidget(name, r + 1, 2 * m + 1);
            if (previous)
                setTabOrder(previous, cell);
            previous = cell;
        }
        row.played = new QLabel(played ? tr("Has played") : QString(), grid_);
        layout->addWidget(row.played, r + 1, 4);
        rows_.push_back(row);
    }
    layout->setRowStretch(count + 1, 1);
    // Shown now, not when the layout gets round to it, so that the focus can
    // go to them at once.
    for (QWidget* child : grid_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    if (previous)
        setTabOrder(previous, draw_);

    // An event becomes drawn only by drawing it; once play has begun its
    // status stays.
    const DrawStatus status = E::Draw(event);
    draw_->setCurrentIndex(int(status));
    auto* items = static_cast<QStandardItemModel*>(draw_->model());
    // Drawn can be chosen only when the event is already drawn, and the combo is locked once any
    // match is playing or played.
    items->item(int(DrawStatus::Drawn))->setEnabled(status == DrawStatus::Drawn);
    draw_->setEnabled(int(E::Playing_Or_Played(event)) == 0);
    if (!rows_.empty())
        rows_.front().ids[0]->setFocus();
}

std::optional<int> TDoublesDialog::Cell_Player(int row, int member) const {
    bool ok = false;
    // Blank, non-numeric or out-of-range text gives no player, so Store leaves that row out.
    const int id = Cell(row, member)->text().trimmed().toInt(&ok);
    if (!ok || id < Player_Tournament_ID_Number::First || id > Player_Tournament_ID_Number::Last)
        return std::nullopt;
    return id;
}

QString TDoublesDialog::Cell_Error(int row, int member) const {
    int id = 0;
    // A text error, or a valid empty cell (ID 0), ends the check here. Otherwise the ID goes to
    // Pair_Member_Refusal with the partner and every other ID in the grid.
    if (const QString error = Pair_Member_Text(Cell(row, member)->text(), id); !error.isEmpty() || id == 0)
        return error;
    std::vector<int> others;
    for (int r = 0; r < Pair_Rows(); ++r)
        for (int m = 0; m < 2; ++m)
            if (r != row || m != member)
                if (const std::optional<int> other = Cell_Player(r, m))
                    others.push_back(*other);
    return Pair_Member_Refusal(id, Cell_Player(row, 1 - member), *event_, others, dm_.Tables());
}

bool TDoublesDialog::Check_Cell(int row, int member) {
    PairRow& pair = rows_.at(std::size_t(row));
    QLineEdit* cell = pair.ids[std::size_t(member)];
    // A cell unchanged since it last passed is not checked again.
    if (cell->text() == pair.checked[std::size_t(member)])
        return true;
    const QString error = Cell_Error(row, member);
    if (!error.isEmpty()) {
        // checking_ is set while the error is shown, so the focus changes the error causes do not
        // re-enter the filter's checks.
        checking_ = true;
        HandleError(error, [cell] { cell->setFocus(); });
        checking_ = false;
        return false;
    }
    pair.checked[std::size_t(member)] = cell->text();
    const std::optional<int> id = Cell_Player(row, member);
    pair.names[std::size_t(member)]->setText(id ? P::PName(dm_.Player.Find_By_ID(*id)) : QString());
    return true;
}

bool TDoublesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !checking_ && event_) {
        // Not checked when the director leaves by Cancel.
        QWidget* next = QApplication::focusWidget();
        if (next != static_cast<QWidget*>(CancelButton()))
            for (int r = 0; r < Pair_Rows(); ++r)
                for (int m = 0; m < 2; ++m)
                    if (Cell(r, m) == watched) {
                        // Moving from the grid to another field with edits:
                        // every pair must be whole. Save and leaving the page
                        // check that themselves.
                        if (Check_Cell(r, m) && Changed() && next && page_->isAncestorOf(next) &&
                            !Is_Cell(next)) {
                            checking_ = true;
                            Check_Pairs();
                            checking_ = false;
                        }
                        // Returning false lets the cell still receive its focus-out; the base
                        // filter is not consulted for the cells.
                        return false;
                    }
    }
    return TNotebookDialog::eventFilter(watched, event);
}

bool TDoublesDialog::Validate() {
    if (!event_)
        return false;
    // The first cell that fails stops the save, before the whole-pair check.
    for (int r = 0; r < Pair_Rows(); ++r)
        for (int m = 0; m < 2; ++m)
            if (!Check_Cell(r, m))
                return false;
    return Check_Pairs();
}

bool TDoublesDialog::Is_Cell(const QWidget* widget) const {
    for (const PairRow& row : rows_)
        if (row.ids[0] == widget || row.ids[1] == widget)
            return true;
    return false;
}

bool TDoublesDialog::Check_Pairs() {
    for (int r = 0; r < Pair_Rows(); ++r) {
        // Rows with both cells empty pass, so the blank row does not block saving.
        const bool first = !Cell(r, 0)->text().trimmed().isEmpty();
        const bool second = !Cell(r, 1)->text().trimmed().isEmpty();
        if (first != second) {
            QLineEdit* empty = Cell(r, first ? 1 : 0);
            HandleError(Team_Needs_Two_Players, [empty] { empty->setFocus(); });
            return false;
        }
    }
    return true;
}

bool TDoublesDialog::Store() {
    const Event_ID_Number id = E::ID(*event_);
    // A change of draw status asks first only when Undraw_Event_Question has a question; declining
    // saves nothing.
    if (DrawStatus(draw_->currentIndex()) != E::Draw(*event_))
        if (const QString question = Undraw_Event_Question(*event_, dm_.CardOut);
            !question.isEmpty() && !Confirm(this, question, tr("C&hange")))
            return false;
    std::vector<PlayerPair> pairs;
    // Only rows with two valid IDs become pairs; a row left empty is not saved.
    for (int r = 0; r < Pair_Rows(); ++r)
        if (Cell_Player(r, 0) && Cell_Player(r, 1))
            pairs.push_back({*Cell_Player(r, 0), *Cell_Player(r, 1)});
    DoublesSaveOutcome outcome;
    try {
        // Commit is reached only if the save did not throw; on an exception the error is shown and
        // Store returns false.
        Transaction transaction(dm_.MainDatabase);
        outcome = Save_Doubles_Pairs(transaction, dm_.Tables(), id, pairs, DrawStatus(draw_->currentIndex()));
        transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return false;
    }

    // The log lines and messages come after the commit, so a failed save writes none of them.
    for (const QString& line : outcome.lines)
        log_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    // Discard_Default_Cards runs only when the save changed the event's status, and its message is
    // shown only when it is not empty.
    if (outcome.statusChanged)
        if (const QString discard = Discard_Default_Cards(id, dm_.CardOut); !discard.isEmpty())
            Display_Information_Message(discard);
    if (const QString message = Overflow_Message(true, outcome.overflowed); !message.isEmpty())
        Display_Information_Message(message);
    return true;
}
