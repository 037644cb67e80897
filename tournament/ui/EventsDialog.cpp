/*
 * Shows every event in a browse grid and edits one event at a time on a second page. Build_Page
 * makes one control per EventControl and stores each in controls_ at that control's index. Editing
 * works on edited_, a copy of base_.stored. Each user change goes through Changed or Check_Text,
 * then Keep_Event_Rules, and then Refresh rewrites every control and its enabling from
 * Event_Enabling. loading_ is set during Refresh so programmatic updates are not taken as edits.
 * Validate and then Store save the record in one transaction and log it; on the browse page,
 * Add_Event and Delete_Event add and remove events.
 */
#include "tournament/ui/EventsDialog.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/ListPositions.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/matches/Matches.h"
#include "tournament/ui/Confirm.h"
#include "tournament/ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using E = TVantrelEventTable;
using C = EventControl;

QVariant Yes_No(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

const auto& Stage_Choices = Search_Stage_Choices;

// Only the first four stage choices are searched. Stages that match none of them are shown as the
// first choice.
int Stage_Index(EventStages stages) {
    for (int k = 0; k < 4; ++k)
        if (Stage_Choices[k] == stages)
            return k;
    return 0;
}

// These are the captions of the second-format-start list, in row order. Rows are converted to and
// from stored values by Index_From_Second_Format_Start and Second_Format_Start_From_Index.
const char* const Second_Format_Words[] = {"Final", "Semis", "Quarters", "1/8-ths", "1/16-ths", "1/32-nds",
                                           "1/64-ths", "1/128-ths"};

// These are the line edits that Validate passes through Check_Text. Name is not among them;
// Validate trims and stores it separately.
bool Is_Text_Field(C control) {
    switch (control) {
    case C::ID:
    case C::RatingCutoff:
    case C::Team_Rating_Cutoff:
    case C::AgeCutoff:
    case C::Fee:
    case C::UnratedFee:
    case C::Low_Rated_Fee:
    case C::Low_Rated_Cutoff:
    case C::JuniorFee:
    case C::Junior_Age_Cutoff:
        return true;
    default:
        return false;
    }
}

// A list whose items can be closed one by one.
QComboBox* Choice_List(QWidget* parent, const QStringList& words) {
    // A standard item model is used because its items can be enabled and disabled one by one, as
    // Open_Choices does.
    auto* combo = new QComboBox(parent);
    auto* items = new QStandardItemModel(combo);
    for (const QString& word : words)
        items->appendRow(new QStandardItem(word));
    combo->setModel(items);
    return combo;
}

// Row r is enabled only when open[r + offset] exists and is true. For example, with N = 3 and a
// four-row list, row 3 is disabled. The cast assumes the combo was built by Choice_List.
template <std::size_t N> void Open_Choices(QComboBox* combo, const std::array<bool, N>& open, int offset = 0) {
    auto* items = static_cast<QStandardItemModel*>(combo->model());
    for (int row = 0; row < items->rowCount(); ++row) {
        const int k = row + offset;
        items->item(row)->setEnabled(k >= 0 && std::size_t(k) < N && open[std::size_t(k)]);
    }
}

// There is one word per enumerator, in index order, so a combo row equals the enum index. Changed
// relies on this when it casts the row back to the enum.
template <class Enum> QStringList Words_Of() {
    QStringList words;
    for (int k = 0; k < EnumTraits<Enum>::Count; ++k)
        words << Enum_Word(From_Index<Enum>(k), "Words_Of");
    return words;
}

// Both ends are included. Combos built from this list map row r to first + r, which Refresh
// subtracts and Changed adds back.
QStringList Numbers(int first, int last) {
    QStringList words;
    for (int n = first; n <= last; ++n)
        words << QString::number(n);
    return words;
}

} // namespace

// Each column pairs a header with a reader for one record. The Fee column uses the same text as
// the Fee edit control.
QVector<NotebookColumn> TEventsDialog::Columns() {
    return {
        {QStringLiteral("ID"), [](const Record& e) { return QVariant(int(E::ID(e))); }},
        {QStringLiteral("Name"), [](const Record& e) { return QVariant(E::EName(e)); }},
        {QStringLiteral("Type"), [](const Record& e) {
             return QVariant(E::Doubles(e) ? QStringLiteral("Doubles") : QStringLiteral("Singles"));
         }},
        {QStringLiteral("Start Day"), [](const Record& e) { return QVariant(int(E::StartDay(e))); }},
        {QStringLiteral("Start Time"), [](const Record& e) { return QVariant(Local_Time_Word(E::StartTime(e))); }},
        {QStringLiteral("Format"), [](const Record& e) { return QVariant(Event_Format_Word(E::Format(e))); }},
        {QStringLiteral("Match Format"),
         [](const Record& e) { return QVariant(Event_Match_Format_Word(E::MatchFormat(e))); }},
        {QStringLiteral("Entries"), [](const Record& e) { return QVariant(int(E::Entries(e))); }},
        {QStringLiteral("Draw"), [](const Record& e) { return QVariant(Draw_Status_Word(E::Draw(e))); }},
        {QStringLiteral("Rating"), [](const Record& e) { return QVariant(E::RatingWord(e)); }},
        {QStringLiteral("Team Rating"), [](const Record& e) { return QVariant(E::Team_Rating_Word(e)); }},
        {QStringLiteral("Age"), [](const Record& e) { return QVariant(E::AgeWord(e)); }},
        {QStringLiteral("Sex"), [](const Record& e) { return QVariant(Event_Gender_Word(E::Gender(e))); }},
        {QStringLiteral("Fee"), [](const Record& e) { return QVariant(Event_Control_Text(e, C::Fee)); }},
        {QStringLiteral("Full"), [](const Record& e) { return Yes_No(E::Full(e)); }},
        {QStringLiteral("Finished"), [](const Record& e) { return Yes_No(E::Finished(e)); }},
        {QStringLiteral("Modified"), [](const Record& e) { return QVariant(Search_Stages_Word(E::Modified(e))); }},
    };
}

TEventsDialog::TEventsDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent)
    : TNotebookDialog(settings, QStringLiteral("Events"), Columns(),
                      [&dm] {
                          // Every ID from First to Last inclusive is looked up, and IDs with no
                          // event are skipped, so rows come in ID order. dm is captured by
                          // reference, so the loader reads the caller's database module each time
                          // it runs.
                          std::vector<Record> events;
                          for (int id = Event_ID_Number::First; id <= Event_ID_Number::Last; ++id)
                              if (std::optional<Record> event = dm.Event.Look_Up(Event_ID_Number(id)))
                                  events.push_back(*event);
                          return events;
                      },
                      parent),
      dm_(dm), log_(log) {
    setWindowTitle(tr("Browse Events"));
    auto* page = new QWidget(this);
    Build_Page(page);
    Set_Edit_Page(page);

    // The browse page's own button and key go beside "&Edit".
    add_ = new QPushButton(tr("&Add Event"), this);
    add_->setAutoDefault(false);
    connect(add_, &QPushButton::clicked, this, [this] { Add_Event(); });
    deleteLabel_ = new QLabel(tr("Ctrl+Del: Delete Event"), this);
    // The delete label goes first in the browse page's last row, and Add goes at index 2 of that
    // row. When the layout is not a box of that shape, neither widget is placed.
    if (auto* browse = qobject_cast<QVBoxLayout*>(Pages()->widget(0)->layout()))
        if (auto* row = qobject_cast<QHBoxLayout*>(browse->itemAt(browse->count() - 1)->layout())) {
            row->insertWidget(0, deleteLabel_);
            row->insertWidget(2, add_);
        }
    setTabOrder(EditButton(), add_);
    // As a widget shortcut, Ctrl+Del fires only while the grid has the focus.
    auto* remove = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Del")), Grid(), nullptr, nullptr,
                                 Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { Delete_Event(); });
    connect(Pages(), &QTabWidget::currentChanged, this, [this](int index) {
        // Page 1 is the edit page.
        setWindowTitle(index == 1 ? tr("Edit Event") : tr("Browse Events"));
    });
    connect(Grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Update_Delete_Label(); });
    Update_Delete_Label();
}

TEventsDialog::~TEventsDialog() {
    // These disconnections come before the child widgets are destroyed, so signals emitted during
    // their destruction do not reach this dialog's lambdas.
    for (QWidget* control : controls_)
        control->disconnect(this);
    Pages()->disconnect(this);
    Grid()->selectionModel()->disconnect(this);
}

void TEventsDialog::Build_Page(QWidget* page) {
    // Each line edit is registered in controls_ under its control, with the given maximum length.
    const auto line = [&](C control, int length) {
        auto* edit = new QLineEdit(page);
        edit->setMaxLength(length);
        // Numbers show whole ("2000", not "000") however the page is squeezed.
        if (control != C::Name)
            Keep_Width_For_Digits(*edit, length);
        controls_[std::size_t(control)] = edit;
        // Every typed key marks the page changed. Name is applied on each keystroke, while the
        // other fields are checked only when editing finishes, followed by a Refresh if the check
        // passes.
        connect(edit, &QLineEdit::textEdited, this, [this] { Mark_Changed(); });
        if (control == C::Name)
            connect(edit, &QLineEdit::textEdited, this, [this, control] { Changed(control); });
        else
            connect(edit, &QLineEdit::editingFinished, this, [this, control] {
                if (!loading_ && Check_Text(control))
                    Refresh();
            });
        return edit;
    };
    const auto check = [&](C control) {
        auto* box = new QCheckBox(page);
        controls_[std::size_t(control)] = box;
        // clicked fires only for user clicks, not for setChecked, so Refresh's updates do not
        // reach Changed.
        connect(box, &QCheckBox::clicked, this, [this, control] { Changed(control); });
        return box;
    };
    const auto list = [&](C control, const QStringList& words) {
        QComboBox* combo = Choice_List(page, words);
        controls_[std::size_t(control)] = combo;
        // activated is user-only as well, unlike setCurrentIndex, which Refresh uses.
        connect(combo, &QComboBox::activated, this, [this, control] { Changed(control); });
        return combo;
    };
    const auto row = [](QFormLayout* form, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, field->parentWidget());
        // The buddy makes the label's accelerator move the focus to its field.
        label->setBuddy(field);
        form->addRow(label, field);
    };

    auto* left = new QFormLayout;
    row(left, tr("ID:"), line(C::ID, 2));
    row(left, tr("&Name:"), line(C::Name, 30));
    row(left, tr("Aut&oname:"), check(C::Autoname));
    row(left, tr("Event &format:"), list(C::Format, Words_Of<EventFormat>()));
    row(left, tr("Event is &doubles:"), check(C::Doubles));
    row(left, tr("Start da&y:"), list(C::StartDay, Numbers(DayNumber::First, DayNumber::Last)));
    auto* time = new QTimeEdit(page);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    controls_[std::size_t(C::StartTime)] = time;
    // timeChanged also fires for setTime, so this handler checks loading_ itself.
    connect(time, &QTimeEdit::timeChanged, this, [this] {
        if (!loading_) {
            Mark_Changed();
            Changed(C::StartTime);
        }
    });
    row(left, tr("Start &time:"), time);
    row(left, tr("Order:"), list(C::SearchOrder, Numbers(Search_Order_Number::First, Search_Order_Number::Last)));
    QStringList stageWords;
    // The stage words are built in the same order as Stage_Choices, so a row indexes Stage_Choices
    // directly.
    for (const EventStages& stages : Stage_Choices)
        stageWords << Search_Stages_Word(stages);
    row(left, tr("&Stages:"), list(C::SearchStages, stageWords));
    row(left, tr("&Rating cutoff:"), line(C::RatingCutoff, 4));
    row(left, tr("&Unrateds can enter:"), check(C::Unrateds_Can_Enter));
    row(left, tr("Team-rati&ng cutoff:"), line(C::Team_Rating_Cutoff, 4));
    row(left, tr("A&ge cutoff:"), line(C::AgeCutoff, 2));
    row(left, tr("Se&x:"), list(C::Sex, Words_Of<Event_Gender_Type>()));

    auto* rated = new QGroupBox(tr("Counts for ratings for..."), page);
    auto* ratedForm = new QFormLayout(rated);
    row(ratedForm, Organization_Common_Name(Organization::Korvalis) + QStringLiteral(":"), check(C::KorvalisRated));
    row(ratedForm, tr("US&ATT:"), check(C::USATT_Rated));

    auto* middle = new QFormLayout;
    middle->addRow(rated);
    row(middle, tr("Dra&w:"), list(C::Draw, Words_Of<DrawStatus>()));
    row(middle, tr("Separate club &members:"), check(C::SeparateClubs));
    row(middle, tr("&Place byes randomly:"), check(C::RandomByes));
    // The three group boxes are kept as members so that Refresh can enable each one as a whole.
    groups_ = new QGroupBox(tr("RR groups"), page);
    auto* groupForm = new QFormLayout(groups_);
    row(groupForm, tr("Desired si&ze:"),
        list(C::Desired_Group_Size, Numbers(Nominal_Group_Size::First, Nominal_Group_Size::Last)));
    row(groupForm, tr("Players that ad&vance:"), list(C::Advance, Numbers(AdvanceNumber::First, AdvanceNumber::Last)));
    row(groupForm, tr("Max underflow:"),
        list(C::MaximumUnderflow, Numbers(UnderflowNumber::First, UnderflowNumber::Last)));
    row(groupForm, tr("Draw&ing:"), list(C::Drawing_Max_Overflow, Numbers(OverflowNumber::First, OverflowNumber::Last)));
    row(groupForm, tr("Adding:"), list(C::Adding_Max_Overflow, Numbers(OverflowNumber::First, OverflowNumber::Last)));
    middle->addRow(groups_);
    row(middle, tr("Matc&h format:"), list(C::MatchFormat, Words_Of<Event_Match_Format>()));
    QStringList rounds;
    for (const char* word : Second_Format_Words)
        rounds << QString::fromLatin1(word);
    row(middle, tr("Second format start:"), list(C::Second_Format_Start, rounds));

    auto* fees = new QFormLayout;
    row(fees, tr("Regu&lar:"), line(C::Fee, 4));
    row(fees, tr("Unrated players:"), line(C::UnratedFee, 4));
    lowRated_ = new QGroupBox(tr("Low-rated players"), page);
    auto* lowForm = new QFormLayout(lowRated_);
    row(lowForm, tr("Fee:"), line(C::Low_Rated_Fee, 4));
    row(lowForm, tr("Rating cutoff:"), line(C::Low_Rated_Cutoff, 4));
    fees->addRow(lowRated_);
    juniors_ = new QGroupBox(tr("&Juniors"), page);
    auto* juniorForm = new QFormLayout(juniors_);
    row(juniorForm, tr("Fee:"), line(C::JuniorFee, 4));
    row(juniorForm, tr("Age cutoff:"), line(C::Junior_Age_Cutoff, 2));
    fees->addRow(juniors_);
    auto* feeBox = new QGroupBox(tr("Fees"), page);
    feeBox->setLayout(fees);

    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addWidget(feeBox, 0, Qt::AlignTop);

    // The tab order follows the fields.
    QWidget* previous = nullptr;
    // Iterating controls_ gives EventControl order, which can differ from the on-screen column
    // order.
    for (QWidget* control : controls_) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // The last control leads to Save, then Cancel.
    setTabOrder(previous, SaveButton());
    setTabOrder(SaveButton(), CancelButton());
}

// These casts return null when the control is of another kind.
QLineEdit* TEventsDialog::Edit_Of(C control) const {
    return qobject_cast<QLineEdit*>(Control(control));
}
QComboBox* TEventsDialog::Combo_Of(C control) const {
    return qobject_cast<QComboBox*>(Control(control));
}
QCheckBox* TEventsDialog::Check_Of(C control) const {
    return qobject_cast<QCheckBox*>(Control(control));
}

// Returns false for a control that is not a list and for a row outside the list.
bool TEventsDialog::Choice_Enabled(C control, int position) const {
    const QComboBox* combo = Combo_Of(control);
    if (!combo)
        return false;
    const auto* items = static_cast<const QStandardItemModel*>(combo->model());
    return position >= 0 && position < items->rowCount() && items->item(position)->isEnabled();
}

void TEventsDialog::Update_Delete_Label() {
    const QModelIndex current = Grid()->currentIndex();
    // The delete label is enabled only on a valid grid row whose event has nothing playing or
    // played. Delete_Event uses this state as its gate.
    bool enabled = current.isValid() && current.row() < Model()->rowCount();
    // The results of a drawn event are not thrown away by a key.
    if (enabled)
        enabled = E::Playing_Or_Played(Model()->RecordAt(current.row())) == 0;
    deleteLabel_->setEnabled(enabled);
}

void TEventsDialog::Add_Event() {
    // An event can be added only from the browse page, and not while an addition is already under
    // way.
    if (Adding() || Pages()->currentIndex() != 0)
        return;
    QString error;
    // AddNew returns nothing and fills error when it fails.
    const std::optional<Record> event = dm_.Event.AddNew(error);
    if (!event) {
        HandleError(error);
        return;
    }
    // The true argument starts a new-event base; Store reads base_.isNew to skip the undraw
    // question.
    base_ = Event_Edit_Base(*event, dm_.Tables(), true);
    edited_ = base_.stored;
    Keep_Event_Rules(edited_);
    Refresh();
    Edit_New();
    // The new event opens with its ID selected for editing.
    Focus(C::ID);
}

void TEventsDialog::Delete_Event() {
    // The label is recomputed first so that the gate reflects the current row.
    Update_Delete_Label();
    if (!deleteLabel_->isEnabled() || Pages()->currentIndex() != 0)
        return;
    const Record event = Model()->RecordAt(Grid()->currentIndex().row());
    const Event_ID_Number id = E::ID(event);
    // An empty question means deletion proceeds without asking.
    if (const QString question = Delete_Event_Question(event, dm_.CardOut);
        !question.isEmpty() && !Confirm(this, question, tr("&Delete")))
        return;
    QString discard;
    try {
        discard = Delete_Current_Event(id, dm_.Tables(), dm_.CardOut);
    } catch (const MyException& e) {
        HandleError(e.message());
        return;
    }
    // The deletion is logged only after it succeeds, with the name from the record read before
    // deleting.
    log_.Write_Time_Stamped(QStringLiteral("Event %1 deleted: %2").arg(int(id)).arg(E::EName(event)),
                            dm_.Tournament.IsNow());
    // After the reload, the same row position is selected, clamped to the last row. For example,
    // deleting row 4 of 5 leaves 4 rows, and min(4, 3) selects row 3.
    Model()->Reload();
    if (Model()->rowCount() > 0) {
        const int row = std::min(Grid()->currentIndex().isValid() ? Grid()->currentIndex().row() : 0,
                                 Model()->rowCount() - 1);
        Grid()->setCurrentIndex(Model()->index(std::max(row, 0), 0));
    }
    Update_Delete_Label();
    // Any discard note returned by the deletion is shown last.
    if (!discard.isEmpty())
        Display_Information_Message(discard);
}

void TEventsDialog::Load_Record(const Record& record) {
    // The event is read again by ID so that editing starts from the stored version. The grid's
    // copy is used when the lookup finds none.
    const std::optional<Record> stored = dm_.Event.Look_Up(E::ID(record));
    base_ = Event_Edit_Base(stored ? *stored : record, dm_.Tables());
    edited_ = base_.stored;
    Keep_Event_Rules(edited_);
    Refresh();
}

void TEventsDialog::Refresh() {
    // loading_ makes the handlers that guard on it ignore this method's own updates.
    loading_ = true;
    const EventEnabling en = Event_Enabling(edited_, base_);
    for (int c = 0; c < Event_Control_Count; ++c) {
        const C control = C(c);
        QWidget* widget = Control(control);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(Event_Control_Text(edited_, control));
            edit->setReadOnly(!en.Enabled(control));
            // Name and ID stay enabled even when read-only, so they can still take the focus and
            // be selected.
            edit->setEnabled(en.Enabled(control) || control == C::Name || control == C::ID);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setEnabled(en.Enabled(control));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setEnabled(en.Enabled(control));
        }
    }
    Check_Of(C::Autoname)->setChecked(E::Autoname(edited_));
    Check_Of(C::Doubles)->setChecked(E::Doubles(edited_));
    Check_Of(C::Unrateds_Can_Enter)->setChecked(E::Unrateds_Can_Enter(edited_));
    Check_Of(C::KorvalisRated)->setChecked(E::Korvalis_Rated(edited_));
    Check_Of(C::USATT_Rated)->setChecked(E::USATT_Rated(edited_));
    Check_Of(C::SeparateClubs)->setChecked(E::SeparateClubs(edited_));
    Check_Of(C::RandomByes)->setChecked(E::RandomByes(edited_));
    // For the enum lists, the row equals the enum index; numeric lists subtract their First.
    Combo_Of(C::Format)->setCurrentIndex(int(E::Format(edited_)));
    Open_Choices(Combo_Of(C::Format), en.formatChoices);
    Combo_Of(C::StartDay)->setCurrentIndex(int(E::StartDay(edited_)) - DayNumber::First);
    // setTime emits timeChanged, which loading_ suppresses.
    static_cast<QTimeEdit*>(Control(C::StartTime))->setTime(E::StartTime(edited_));
    Combo_Of(C::SearchOrder)->setCurrentIndex(int(E::SearchOrder(edited_)) - Search_Order_Number::First);
    Combo_Of(C::SearchStages)->setCurrentIndex(Stage_Index(E::SearchStages(edited_)));
    Open_Choices(Combo_Of(C::SearchStages), en.stageChoices);
    Combo_Of(C::Sex)->setCurrentIndex(int(E::Gender(edited_)));
    Open_Choices(Combo_Of(C::Sex), en.sexChoices);
    Combo_Of(C::Draw)->setCurrentIndex(int(E::Draw(edited_)));
    Open_Choices(Combo_Of(C::Draw), en.drawChoices);
    Combo_Of(C::Desired_Group_Size)->setCurrentIndex(int(E::Desired_Group_Size(edited_)) - Nominal_Group_Size::First);
    Combo_Of(C::Advance)->setCurrentIndex(int(E::Advance(edited_)) - AdvanceNumber::First);
    Open_Choices(Combo_Of(C::Advance), en.advanceChoices);
    Combo_Of(C::MaximumUnderflow)->setCurrentIndex(int(E::MaximumUnderflow(edited_)));
    Open_Choices(Combo_Of(C::MaximumUnderflow), en.underflowChoices);
    Combo_Of(C::Drawing_Max_Overflow)->setCurrentIndex(int(E::DrawingMaxOverflow(edited_)));
    Open_Choices(Combo_Of(C::Drawing_Max_Overflow), en.drawingOverflowChoices);
    Combo_Of(C::Adding_Max_Overflow)->setCurrentIndex(int(E::AddingMaxOverflow(edited_)));
    Open_Choices(Combo_Of(C::Adding_Max_Overflow), en.addingOverflowChoices);
    Combo_Of(C::MatchFormat)->setCurrentIndex(int(E::MatchFormat(edited_)));
    Open_Choices(Combo_Of(C::MatchFormat), en.matchFormatChoices);
    // Second format start is converted through the same helpers that Changed uses in reverse.
    Combo_Of(C::Second_Format_Start)->setCurrentIndex(Index_From_Second_Format_Start(E::Second_Format_Start(edited_)));
    Open_Choices(Combo_Of(C::Second_Format_Start), en.secondStartChoices);
    // The groups box as a whole follows the format; its fields their own rules.
    groups_->setEnabled(en.Enabled(C::MaximumUnderflow));
    lowRated_->setEnabled(en.Enabled(C::Low_Rated_Fee));
    juniors_->setEnabled(en.Enabled(C::JuniorFee));
    loading_ = false;
}

void TEventsDialog::Changed(C control) {
    // Changes made by Refresh are not edits.
    if (loading_)
        return;
    Mark_Changed();
    QComboBox* combo = Combo_Of(control);
    // Controls that are not lists read row 0, and no case uses it.
    const int index = combo ? combo->currentIndex() : 0;
    const auto checked = [this, control] { return Check_Of(control)->isChecked(); };
    QString message;
    switch (control) {
    case C::Name:
        E::SetEName(edited_, Edit_Of(C::Name)->text());
        break;
    case C::Autoname:
        E::SetAutoname(edited_, checked());
        break;
    case C::Format:
        E::SetFormat(edited_, EventFormat(index));
        break;
    case C::Doubles:
        E::SetDoubles(edited_, checked());
        break;
    case C::StartDay:
        E::SetStartDay(edited_, DayNumber(DayNumber::First + index));
        break;
    case C::StartTime:
        E::SetStartTime(edited_, static_cast<QTimeEdit*>(Control(C::StartTime))->time());
        break;
    case C::SearchOrder:
        E::SetSearchOrder(edited_, Search_Order_Number(Search_Order_Number::First + index));
        break;
    case C::SearchStages:
        E::SetSearchStages(edited_, Stage_Choices[index]);
        break;
    case C::Unrateds_Can_Enter:
    // Sex and Unrateds are tried on a copy. The copy is kept only when Check_Entered_Squads
    // returns no message; otherwise the following Refresh puts the control back to edited_'s
    // value.
    case C::Sex: {
        Record trial = edited_;
        if (control == C::Sex)
            E::SetGender(trial, Event_Gender_Type(index));
        else
            E::SetUnrateds_Can_Enter(trial, checked());
        message = Check_Entered_Squads(trial, base_, control);
        if (message.isEmpty())
            edited_ = trial;
        break;
    }
    case C::KorvalisRated:
        E::SetKorvalis_Rated(edited_, checked());
        break;
    case C::USATT_Rated:
        E::SetUSATT_Rated(edited_, checked());
        break;
    case C::Draw:
        E::SetDraw(edited_, DrawStatus(index));
        break;
    case C::SeparateClubs:
        E::SetSeparateClubs(edited_, checked());
        break;
    case C::RandomByes:
        E::SetRandomByes(edited_, checked());
        break;
    case C::Desired_Group_Size:
        E::SetDesired_Group_Size(edited_, Nominal_Group_Size(Nominal_Group_Size::First + index));
        break;
    case C::Advance:
        E::SetAdvance(edited_, AdvanceNumber(AdvanceNumber::First + index));
        break;
    case C::MaximumUnderflow:
        E::SetMaximumUnderflow(edited_, UnderflowNumber(index));
        break;
    case C::Drawing_Max_Overflow:
        E::SetDrawingMaxOverflow(edited_, OverflowNumber(index));
        break;
    case C::Adding_Max_Overflow:
        E::SetAddingMaxOverflow(edited_, OverflowNumber(index));
        break;
    case C::MatchFormat:
        E::SetMatchFormat(edited_, Event_Match_Format(index));
        break;
    case C::Second_Format_Start:
        E::SetSecond_Format_Start(edited_, Second_Format_Start_From_Index(index));
        break;
    default:
        break;
    }
    // Each change is followed by Keep_Event_Rules, so dependent fields follow the rules before
    // they are redrawn.
    Keep_Event_Rules(edited_);
    if (control == C::Name) {
        // The typed name stays as typed; only the other fields follow.
        return;
    }
    // Refresh comes before the error so that the control already shows the kept value while the
    // message is up.
    Refresh();
    if (!message.isEmpty())
        HandleError(message, [this, control] { Focus(control); });
}

bool TEventsDialog::Check_Text(C control) {
    const QString text = Edit_Of(control)->text();
    // A read-only field is accepted without parsing.
    if (Edit_Of(control)->isReadOnly())
        return true;
    QString message;
    switch (control) {
    case C::ID:
        // Each setter parses the text into edited_ and returns a message when the text is refused.
        message = Set_Event_ID_Text(edited_, base_, text);
        break;
    case C::RatingCutoff:
        message = Set_Rating_Cutoff_Text(edited_, base_, text);
        break;
    case C::Team_Rating_Cutoff:
        message = Set_Team_Rating_Cutoff_Text(edited_, base_, text);
        break;
    case C::AgeCutoff:
        message = Set_Age_Cutoff_Text(edited_, base_, text);
        break;
    case C::Fee:
    case C::UnratedFee:
    case C::Low_Rated_Fee:
    case C::JuniorFee:
        message = Set_Fee_Text(edited_, control, text);
        break;
    case C::Low_Rated_Cutoff:
    case C::Junior_Age_Cutoff:
        message = Set_Threshold_Text(edited_, control, text);
        break;
    default:
        // Other controls, Name among them, need no text check.
        return true;
    }
    if (!message.isEmpty()) {
        // On a refusal, the focus returns to the field with its text selected, and the refusal is
        // reported to the caller.
        HandleError(message, [this, control] { Focus(control); });
        return false;
    }
    Keep_Event_Rules(edited_);
    return true;
}

void TEventsDialog::Focus(C control) {
    QWidget* widget = Control(control);
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

bool TEventsDialog::Validate() {
    // The text fields are checked in control order, and the first refusal stops validation.
    for (int c = 0; c < Event_Control_Count; ++c)
        if (Is_Text_Field(C(c)) && !Check_Text(C(c)))
            return false;
    // Unless autoname is on, the typed name is stored trimmed.
    if (!E::Autoname(edited_))
        E::SetEName(edited_, Edit_Of(C::Name)->text().trimmed());
    try {
        // A refusal names the control to focus after its message.
        if (const std::optional<EventSaveRefusal> refusal = Check_Event_Save(edited_, base_)) {
            const C focus = refusal->focus;
            HandleError(refusal->message, [this, focus] { Focus(focus); });
            return false;
        }
    } catch (const MyException& e) {
        // A damaged stored sheet: said, and nothing stored.
        HandleError(e.message());
        return false;
    }
    return true;
}

bool TEventsDialog::Store() {
    // Changing the draw status of an existing event may ask for confirmation first; new events
    // skip this.
    if (E::Draw(edited_) != E::Draw(base_.stored) && !base_.isNew)
        if (const QString question = Undraw_Event_Question(base_.stored, dm_.CardOut);
            !question.isEmpty() && !Confirm(this, question, tr("C&hange")))
            return false;
    EventSaveResult result;
    try {
        // Commit is reached only when Save_Event_Edit does not throw.
        Transaction transaction(dm_.MainDatabase);
        result = Save_Event_Edit(transaction, dm_.Tables(), base_, edited_);
        transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return false;
    }
    // The saved ID is kept for Saved_Row.
    savedID_ = result.id;
    if (const QString line = Event_Save_Log_Line(result, edited_, base_.isNew); !line.isEmpty())
        log_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    // Default cards are discarded only when the save result asks for it, and any note about them
    // is shown.
    if (result.discardDefaults)
        if (const QString discard = Discard_Default_Cards(result.id, dm_.CardOut); !discard.isEmpty())
            Display_Information_Message(discard);
    return true;
}

// Searches the grid for the saved event's ID and returns -1 when no row matches.
int TEventsDialog::Saved_Row() const {
    for (int row = 0; row < Model()->rowCount(); ++row)
        if (int(E::ID(Model()->RecordAt(row))) == savedID_)
            return row;
    return -1;
}
