/*
 * Implements the players notebook: the grid's columns, a three-column edit page of player fields,
 * checks that run as each field is left, live fee and event-tick updates, look-ups in the rating
 * list that copy an entry into the edit, and saving inside a database transaction. Load_Record
 * reads the stored player into `original_` and `record_`, and Fill writes it to the widgets.
 * Edited builds the candidate record back from the widgets on top of `record_`, and the checks,
 * fees, event marks and Store all use that candidate. While the program sets fields, `loading_`
 * suppresses change handling. `checking_` keeps an error message's focus change from starting
 * another check. Make_Edit_Page must run before Set_Edit_Page, since it creates every field the
 * checks and signals refer to.
 */
#include "tournament/ui/PlayersDialog.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/draw/EntryLog.h"
#include "tournament/registration/PlayerEditing.h"
#include "tournament/ui/Confirm.h"
#include "tournament/ui/RatingListLookupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace PlayerEditing;

namespace {

using P = TVantrelPlayerTable;

// The combo's index equals the enumerator's value, so Fill and Edited convert by casting. The
// count comes from the last enumerator.
constexpr int Statuses = int(PlayerStatus::Gone_For_Good) + 1;
// The same index-equals-value rule for the membership combo.
constexpr int Memberships = int(USATT_Membership::Adult_Tournament_Pass) + 1;

QString Number_Text(qint64 value) {
    // Zero shows as a blank field: a rating of 0 shows "", and 1500 shows "1500".
    return value == 0 ? QString() : QString::number(value);
}

QString Money_Text(Money amount) {
    // A zero amount shows blank. An amount whose ten-thousandths leave a remainder modulo
    // Money::Scale shows two decimals; a whole amount shows none.
    return amount == Money() ? QString() : QString::number(amount.Units(), 'f', amount.Ten_Thousandths() % Money::Scale ? 2 : 0);
}

// A whole number, 0 for blank, none when the text is not a number.
std::optional<qint64> Number_Of(const QLineEdit* edit) {
    // Blank and "0" read the same, " 42 " reads 42, and "4x" gives no value.
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A date typed as YYYY-MM-DD; blank is no date.
QString Check_Date_Text(const QString& text) {
    // Blank passes. Otherwise the text must parse as an ISO date, so a month of 13 fails.
    if (text.trimmed().isEmpty() || QDate::fromString(text.trimmed(), Qt::ISODate).isValid())
        return {};
    return QStringLiteral("Value must be a date (YYYY-MM-DD)");
}
QDate Date_Of(const QLineEdit* edit) {
    // Gives a null QDate for a blank or unparsable field.
    return QDate::fromString(edit->text().trimmed(), Qt::ISODate);
}

QLineEdit* Line(QWidget* parent, int limit) {
    // The limit stops typing beyond the field's stored length.
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(limit);
    return edit;
}

void Set_Combo_Data(QComboBox* combo, const QVariant& data) {
    // Data not in the list selects the first item, which is blank for the country and club combos.
    const int index = combo->findData(data);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

// The four organizations whose ID fields are filled and checked in this order.
constexpr Organization Organizations[] = {Organization::Korvalis, Organization::USATT, Organization::TT_Australia,
                                          Organization::ITTF};

} // namespace

QVector<NotebookColumn> TPlayersDialog::Columns() {
    // The first two columns must be ID then Name, because the model's ID_Column and Name_Column
    // index them. Owes is shown as a number, so it sorts numerically; Rating is a word, so it
    // sorts as text.
    return {
        {QStringLiteral("ID"), [](const Record& p) { return QVariant(int(P::ID(p))); }},
        {QStringLiteral("Name"), [](const Record& p) { return QVariant(P::PName(p)); }},
        {QStringLiteral("Rating"), [](const Record& p) { return QVariant(P::Rating_St_Dev_Word(p)); }},
        {QStringLiteral("Status"), [](const Record& p) { return QVariant(P::StatusWord(p)); }},
        {QStringLiteral("Draw Club"), [](const Record& p) { return QVariant(P::DrawClub(p)); }},
        {QStringLiteral("City"), [](const Record& p) { return QVariant(P::City(p)); }},
        {QStringLiteral("State"), [](const Record& p) { return QVariant(P::State(p)); }},
        {QStringLiteral("Country"), [](const Record& p) { return QVariant(P::Country(p)); }},
        {QStringLiteral("Owes"), [](const Record& p) { return QVariant(P::AmountOwes(p).Units()); }},
        {QStringLiteral("Korvalis ID"), [](const Record& p) { return QVariant(P::Organization_ID_Word(p, Organization::Korvalis)); }},
        {QStringLiteral("USATT ID"), [](const Record& p) { return QVariant(P::Organization_ID_Word(p, Organization::USATT)); }},
    };
}

TPlayersDialog::TPlayersDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent)
    : TNotebookDialog(settings, QStringLiteral("Players"), Columns(),
                      [&dm] { return dm.Player.Records(P::Fields().By_Name); }, parent),
      dm_(dm), log_(log) {
    // The edit page is built before Set_Edit_Page, which also restores the grid layout and selects
    // the first row.
    setWindowTitle(tr("Players"));
    Set_Edit_Page(Make_Edit_Page());

    // The browse page's own buttons go beside "&Edit".
    add_ = new QPushButton(tr("&Add Player"), this);
    ratingList_ = new QPushButton(tr("&Rating List"), this);
    auto* deleteLabel = new QLabel(tr("Ctrl+Del: Delete Player"), this);
    for (QPushButton* button : {add_, ratingList_})
        button->setAutoDefault(false);
    // The button row Set_Edit_Page built starts as [stretch, Edit, Close]. The inserts make it
    // [label, stretch, Add, Rating List, Edit, Close]. If the layout does not have that shape, the
    // casts fail and the extra buttons are not placed.
    if (auto* browse = qobject_cast<QVBoxLayout*>(Pages()->widget(0)->layout()))
        if (auto* row = qobject_cast<QHBoxLayout*>(browse->itemAt(browse->count() - 1)->layout())) {
            row->insertWidget(0, deleteLabel);
            row->insertWidget(2, add_);
            row->insertWidget(3, ratingList_);
        }
    // The tab order chains Edit, then Add, then Rating List.
    setTabOrder(EditButton(), add_);
    setTabOrder(add_, ratingList_);
    connect(add_, &QPushButton::clicked, this, [this] { Add_Player(); });
    connect(ratingList_, &QPushButton::clicked, this, [this] { Look_Up_Name(); });
    // Makes this class's eventFilter see the grid's keys for Ctrl+Del. It passes the other keys on
    // to the base filter, which handles Enter.
    Grid()->installEventFilter(this);
    // Tab leaves the grid for the buttons.
    Grid()->setTabKeyNavigation(false);
    // Enabled only when the rating list is open and has entries.
    ratingList_->setEnabled(dm_.RatingList.IsOpen() && !dm_.RatingList.IsEmpty());

    // The shortcuts apply to the whole dialog. The ID look-ups do nothing on the browse page,
    // because Look_Up_ID checks the page.
    const struct {
        const char* keys;
        std::function<void()> run;
    } lookUps[] = {
        {"Ctrl+N", [this] { Look_Up_Name(); }},
        {"Ctrl+R", [this] { Look_Up_ID(Organization::Korvalis); }},
        {"Ctrl+U", [this] { Look_Up_ID(Organization::USATT); }},
        {"Ctrl+T", [this] { Look_Up_ID(Organization::TT_Australia); }},
        {"Ctrl+I", [this] { Look_Up_ID(Organization::ITTF); }},
    };
    for (const auto& lookUp : lookUps) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(lookUp.keys)), this);
        connect(shortcut, &QShortcut::activated, this, lookUp.run);
    }
    resize(980, 640);
}

QWidget* TPlayersDialog::Make_Edit_Page() {
    // Each line's limit matches its field, and combo items are listed so that an index or data
    // value maps straight to the stored value.
    auto* page = new QWidget(this);
    name_ = Line(page, 50);
    address1_ = Line(page, 50);
    address2_ = Line(page, 50);
    city_ = Line(page, 30);
    state_ = new QComboBox(page);
    province_ = Line(page, 25);
    postal_ = Line(page, 10);
    country_ = new QComboBox(page);
    email_ = Line(page, 254);
    phone_ = Line(page, 25);
    // Only characters in the printable ASCII range can be typed into the phone field.
    phone_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), phone_));
    mobile_ = new QCheckBox(page);
    birth_ = Line(page, 10);
    birth_->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    sex_ = new QComboBox(page);
    deceased_ = new QCheckBox(page);
    notes_ = Line(page, 200);
    rating_ = Line(page, 4);
    stDev_ = Line(page, 3);
    mean_ = Line(page, 4);
    unratedStDev_ = Line(page, 3);
    korvalis_ = Line(page, 10);
    usatt_ = Line(page, 7);
    tta_ = Line(page, 7);
    ittf_ = Line(page, 6);
    tournamentId_ = Line(page, 3);
    newInfo_ = new QCheckBox(page);
    club_ = new QComboBox(page);
    useClub_ = new QCheckBox(page);
    drawClub_ = Line(page, 50);
    status_ = new QComboBox(page);
    paid_ = Line(page, 4);
    adjustment_ = Line(page, 5);
    owes_ = Line(page, 5);
    autocalc_ = new QCheckBox(tr("Autocalc"), page);
    total_ = new QLabel(page);
    bought_ = new QComboBox(page);
    expiration_ = Line(page, 10);
    expiration_->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    never_ = new QCheckBox(tr("Never"), page);
    validity_ = new QLabel(page);
    events_ = new QListWidget(page);

    // Items run from value 0 up to Female, so the index is the gender's value.
    for (int g = 0; g <= int(PlayerGender::Female); ++g)
        sex_->addItem(Player_Gender_Word(PlayerGender(g)));
    for (int s = 0; s < Statuses; ++s)
        status_->addItem(Player_Status_Word(PlayerStatus(s)));
    for (int m = 0; m < Memberships; ++m)
        bought_->addItem(USATT_Membership_Word(USATT_Membership(m)));
    QStringList countries;
    dm_.Territory.Country.Set_Up_Combo_Items(countries);
    // A blank country with empty data comes first. Other items carry the abbreviation as data;
    // Edited stores it and Fill_States compares it.
    country_->addItem(QString(), QString());
    for (const QString& country : countries)
        country_->addItem(country, dm_.Territory.Country.AbbreviationOf(country));
    // Data 0 is "no club". Clubs are listed by name only when the club table is open.
    club_->addItem(QString(), 0);
    if (dm_.Club.IsOpen())
        for (const Record& club : dm_.Club.Records(TClubTable::Fields().By_Name))
            club_->addItem(TClubTable::CName(club), int(TClubTable::ID(club)));

    // Three columns: the person, ratings and IDs, fees and events.
    auto* person = new QFormLayout;
    // Making each label the field's buddy lets the & mnemonic in the caption focus that field.
    const auto add = [page](QFormLayout* form, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    add(person, tr("&Name:"), name_);
    add(person, tr("Address &1:"), address1_);
    add(person, tr("Address &2:"), address2_);
    add(person, tr("Cit&y:"), city_);
    add(person, tr("State:"), state_);
    add(person, tr("Province:"), province_);
    add(person, tr("Postal code:"), postal_);
    add(person, tr("Country:"), country_);
    add(person, tr("Em&ail:"), email_);
    add(person, tr("Phone:"), phone_);
    add(person, tr("Mobile:"), mobile_);
    add(person, tr("B&irth:"), birth_);
    add(person, tr("Se&x:"), sex_);
    add(person, tr("Deceased:"), deceased_);
    add(person, tr("Note&s:"), notes_);

    auto* ids = new QFormLayout;
    add(ids, tr("&Rating:"), rating_);
    add(ids, tr("Standard deviation:"), stDev_);
    // A heading row over the mean and deviation that follow.
    auto* prior = new QLabel(tr("Unrated prior"), page);
    ids->addRow(prior);
    add(ids, tr("&Mean:"), mean_);
    add(ids, tr("Standard &deviation:"), unratedStDev_);
    // The label comes from the organization's common name and has no mnemonic.
    add(ids, Organization_Common_Name(Organization::Korvalis) + u':', korvalis_);
    add(ids, tr("&USATT:"), usatt_);
    add(ids, tr("&TT Australia:"), tta_);
    add(ids, tr("ITTF:"), ittf_);
    add(ids, tr("Tournament:"), tournamentId_);
    add(ids, tr("New personal in&fo:"), newInfo_);
    add(ids, tr("Club:"), club_);
    add(ids, tr("Use player's club:"), useClub_);
    add(ids, tr("Dra&w club"), drawClub_);
    add(ids, tr("Chec&k in:"), status_);
    auto* keys = new QLabel(tr("Look up: Ctrl+N name, Ctrl+R %1, Ctrl+U USATT, Ctrl+T TT Australia, Ctrl+I ITTF")
                                .arg(Organization_Common_Name(Organization::Korvalis)),
                            page);
    keys->setWordWrap(true);
    ids->addRow(keys);

    auto* fees = new QFormLayout;
    add(fees, tr("&Paid:"), paid_);
    auto* adjustmentRow = new QHBoxLayout;
    adjustmentRow->addWidget(adjustment_);
    adjustmentRow->addWidget(new QLabel(tr("(+fee, -credit)"), page));
    auto* adjustmentLabel = new QLabel(tr("Ad&justment:"), page);
    adjustmentLabel->setBuddy(adjustment_);
    fees->addRow(adjustmentLabel, adjustmentRow);
    auto* owesRow = new QHBoxLayout;
    owesRow->addWidget(owes_);
    owesRow->addWidget(autocalc_);
    auto* owesLabel = new QLabel(tr("&Owes:"), page);
    owesLabel->setBuddy(owes_);
    fees->addRow(owesLabel, owesRow);
    fees->addRow(tr("Total:"), total_);
    add(fees, tr("Bou&ght:"), bought_);
    auto* expirationRow = new QHBoxLayout;
    expirationRow->addWidget(expiration_);
    expirationRow->addWidget(never_);
    expirationRow->addWidget(validity_);
    auto* expirationLabel = new QLabel(tr("Expiration:"), page);
    expirationLabel->setBuddy(expiration_);
    fees->addRow(expirationLabel, expirationRow);
    auto* eventsLabel = new QLabel(tr("E&vents:"), page);
    eventsLabel->setBuddy(events_);
    fees->addRow(eventsLabel);
    fees->addRow(events_);
    fees->addRow(new QLabel(tr("D = Doubles, X = Ineligible, P = Played, F = Full"), page));

    // The three columns share the width in the ratio 3:2:3.
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(person, 3);
    columns->addLayout(ids, 2);
    columns->addLayout(fees, 3);

    // The tab order follows the fields, column by column.
    const QList<QWidget*> order{name_,   address1_, address2_,     city_,     state_,   province_, postal_,
                                country_, email_,   phone_,        mobile_,   birth_,   sex_,      deceased_,
                                notes_,  rating_,   stDev_,        mean_,     unratedStDev_, korvalis_, usatt_,
                                tta_,    ittf_,     tournamentId_, newInfo_,  club_,    useClub_,  drawClub_,
                                status_, paid_,     adjustment_,   owes_,     autocalc_, bought_,  expiration_,
                                never_,  events_};
    // Links each widget to the next, so Tab walks the list from first to last.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Field checks, in the order of the fields.
    const auto number = [](QLineEdit* edit, const std::function<QString(qint64)>& check) {
        // Blank counts as 0 and is passed to the check, so a blank field passes or fails by the
        // check's rule for 0. "abc" gives the integer message.
        return [edit, check] {
            const std::optional<qint64> value = Number_Of(edit);
            return value ? check(*value) : QStringLiteral("Value must be an integer");
        };
    };
    const auto eligible = [this](const QString& message) {
        // Eligibility is checked on the whole edited record with the current ticks, and only when
        // the field's own check has passed.
        return message.isEmpty() ? Check_Eligibility(Edited(), Self(), Ticked(), dm_.Tables()) : message;
    };
    // The order here is the order Validate runs the checks, so it decides which error the director
    // sees first.
    checks_ = {
        {name_,
         [this] {
             QString regularized;
             // A valid name written differently from its regularized form is replaced in the
             // field.
             const QString message = Check_Name(name_->text(), regularized);
             if (message.isEmpty() && regularized != name_->text())
                 name_->setText(regularized);
             return message;
         }},
        {email_, [this] { return Check_Email(email_->text()); }},
        {birth_,
         [this, eligible] {
             const QString message = Check_Date_Text(birth_->text());
             // The date format is checked first, then the birth date against the tournament, then
             // eligibility.
             return eligible(message.isEmpty() ? Check_Birth(Date_Of(birth_), dm_.Tournament) : message);
         }},
        {rating_, [this, eligible, number] { return eligible(number(rating_, [](qint64 v) { return Check_Rating(int(v)); })()); }},
        {stDev_, [this, eligible, number] { return eligible(number(stDev_, [](qint64 v) { return Check_St_Dev(int(v)); })()); }},
        {mean_, number(mean_, [](qint64 v) { return Check_Unrated_Mean(int(v)); })},
        {unratedStDev_, number(unratedStDev_, [](qint64 v) { return Check_Unrated_St_Dev(int(v)); })},
    };
    for (const Organization org : Organizations) {
        QLineEdit* edit = OrganizationEdit(org);
        // Self() is passed so that the player's own stored ID is not counted as a duplicate.
        checks_.push_back({edit, number(edit, [this, org](qint64 v) {
                               return Check_Organization_ID(org, v, Self(), dm_.Player);
                           })});
    }
    checks_.push_back({tournamentId_, number(tournamentId_, [this](qint64 v) {
                           return Check_Tournament_ID(v, Self(), dm_.Player);
                       })});
    checks_.push_back({paid_, [this] {
                           // The parsed amount is discarded; Edited parses the text again.
                           Money amount;
                           return Check_Paid(paid_->text(), amount);
                       }});
    checks_.push_back({adjustment_, [this] {
                           Money amount;
                           return Check_Signed_Amount(adjustment_->text(), amount);
                       }});
    checks_.push_back({owes_, [this] {
                           Money amount;
                           return Check_Signed_Amount(owes_->text(), amount);
                       }});
    checks_.push_back({expiration_, [this] { return Check_Date_Text(expiration_->text()); }});
    // Every line edit: the checked ones are checked as they are left, and
    // none keeps the look-up keys for itself (Ctrl+U would clear the line).
    for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    // Any change enables Save; some recompute the fees or the events.
    for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, [this] { Field_Changed(); });
    // clicked, activated and textEdited fire only on the director's actions, so Fill's own
    // settings never mark the record changed.
    for (QCheckBox* box : page->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this] { Field_Changed(); });
    for (QComboBox* combo : page->findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, [this] { Field_Changed(); });
    // Runs after Field_Changed, which was connected first for every combo.
    connect(country_, &QComboBox::activated, this, [this] { Fill_States(); });
    connect(bought_, &QComboBox::activated, this, [this] { Check_Membership(); });
    connect(sex_, &QComboBox::activated, this, [this] {
        // A sex that makes an entered event ineligible is refused: the combo goes back to
        // record_'s gender and the focus returns after the message.
        if (const QString message = Check_Eligibility(Edited(), Self(), Ticked(), dm_.Tables()); !message.isEmpty()) {
            sex_->setCurrentIndex(int(P::Gender(record_)));
            HandleError(message, [this] { sex_->setFocus(); });
        }
    });
    // Typing a USATT ID enables or clears the expiration fields.
    connect(usatt_, &QLineEdit::textEdited, this, [this] { Update_Expiration(); });
    connect(never_, &QCheckBox::clicked, this, [this](bool never) {
        // Never writes the life expiration date and locks the field; unticking it leaves the field
        // blank and editable.
        expiration_->setText(never ? ISO_Date_Word(Life_Expiration_Date()) : QString());
        expiration_->setEnabled(!never);
        Check_Membership();
        Update_Fees();
    });
    connect(events_, &QListWidget::itemChanged, this, [this] {
        // itemChanged also fires when Fill and Fill_Events set rows, and loading_ filters those
        // out. A tick by the director recomputes the marks, since ticks affect eligibility and
        // doubles marks.
        if (loading_)
            return;
        Field_Changed();
        Fill_Events();
    });
    return page;
}

QLineEdit* TPlayersDialog::OrganizationEdit(Organization org) const {
    switch (org) {
    case Organization::Korvalis:
        return korvalis_;
    case Organization::USATT:
        return usatt_;
    case Organization::TT_Australia:
        return tta_;
    case Organization::ITTF:
        return ittf_;
    }
    // Reached only for a value outside the four organizations.
    return nullptr;
}

int TPlayersDialog::Self() const {
    // 0 for a new player, who has no stored record for the checks to exclude.
    return original_ ? int(P::ID(*original_)) : 0;
}

void TPlayersDialog::Field_Changed() {
    if (loading_)
        return;
    Mark_Changed();
    // Fees depend on most fields, so they are recomputed on every change. With Autocalc on, this
    // rewrites Owes.
    Update_Fees();
}

void TPlayersDialog::Fill_States() {
    // The list depends on the country's abbreviation: states for USA, provinces for CAN, none
    // otherwise, in which case the combo is disabled. The current text is kept when the new list
    // has it. For example, a US state becomes blank on a switch to CAN.
    const QString country = country_->currentData().toString();
    const QString current = state_->currentText();
    state_->clear();
    state_->addItem(QString());
    QStringList states;
    if (country == QLatin1String("USA"))
        dm_.Territory.State.Set_Up_Combo_Items(states);
    else if (country == QLatin1String("CAN"))
        dm_.Territory.Province.Set_Up_Combo_Items(states);
    state_->addItems(states);
    state_->setCurrentIndex(std::max(0, state_->findText(current)));
    state_->setEnabled(!states.isEmpty());
}

void TPlayersDialog::Load_Record(const Record& record) {
    // Reads the stored player by ID rather than using the grid's copy; the ID must be found,
    // because the result is dereferenced.
    original_ = dm_.Player.Find_By_ID(int(P::ID(record)));
    record_ = *original_;
    Fill(record_);
    name_->setFocus();
}

void TPlayersDialog::Fill(const Record& player) {
    // Covers every widget set below, so none of them marks the record changed or recomputes
    // anything midway.
    loading_ = true;
    name_->setText(P::PName(player));
    address1_->setText(P::Address1(player));
    address2_->setText(P::Address2(player));
    city_->setText(P::City(player));
    Set_Combo_Data(country_, P::Country(player));
    state_->clear();
    // Makes the stored state the only item, so Fill_States finds it as the current text and keeps
    // it when it is in the country's list.
    state_->addItem(P::State(player));
    state_->setCurrentIndex(0);
    Fill_States();
    province_->setText(P::Province(player));
    postal_->setText(P::PostalCode(player));
    email_->setText(P::Email(player));
    phone_->setText(P::Phone(player));
    mobile_->setChecked(P::Mobile(player));
    birth_->setText(ISO_Date_Word(P::Birth(player)));
    sex_->setCurrentIndex(int(P::Gender(player)));
    deceased_->setChecked(P::Deceased(player));
    notes_->setText(P::Notes(player));
    rating_->setText(Number_Text(int(P::Rating(player))));
    stDev_->setText(Number_Text(int(P::StDev(player))));
    mean_->setText(Number_Text(int(P::UnratedMean(player))));
    unratedStDev_->setText(Number_Text(int(P::UnratedStDev(player))));
    for (const Organization org : Organizations)
        OrganizationEdit(org)->setText(P::Organization_ID_Word(player, org));
    tournamentId_->setText(QString::number(int(P::ID(player))));
    // Tournament_ID_Read_Only decides whether the ID field can be changed for this player.
    tournamentId_->setReadOnly(Tournament_ID_Read_Only(Self(), dm_.Tables()));
    newInfo_->setChecked(P::NewInfo(player));
    Set_Combo_Data(club_, int(P::Club(player)));
    useClub_->setChecked(P::Use_KV_Club(player));
    drawClub_->setText(P::DrawClub(player));
    status_->setCurrentIndex(int(P::Status(player)));
    paid_->setText(Money_Text(P::AmountPaid(player)));
    adjustment_->setText(Money_Text(P::FeeAdjustment(player)));
    owes_->setText(Money_Text(P::AmountOwes(player)));
    autocalc_->setChecked(P::Autocalc(player));
    bought_->setCurrentIndex(int(P::MembershipBought(player)));
    const QDate expiration = P::Expiration(player);
    never_->setChecked(expiration == Life_Expiration_Date());
    expiration_->setText(ISO_Date_Word(expiration));
    Update_Expiration();

    // The ticks are the events entered; a new player's (or a copied
    // player's) are kept as they are.
    eventIds_.clear();
    events_->clear();
    // For a new player, Self() is 0.
    const std::vector<Event_ID_Number> entered = Entered_Events(Self(), dm_.Tables());
    for (const EventCheckItem& item : Event_Check_List(player, Self(), entered, dm_.Tables())) {
        // Rows get only their ticks here; Fill_Events adds text and flags. eventIds_ stays
        // parallel to the rows, position for position.
        auto* row = new QListWidgetItem(events_);
        row->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
        eventIds_.push_back(item.event);
    }
    // Cleared before the two updates, which guard themselves where needed.
    loading_ = false;
    Fill_Events();
    Update_Fees();
}

void TPlayersDialog::Fill_Events() {
    // Saves and restores the flag, so a call made while loading leaves it set.
    const bool was = loading_;
    loading_ = true;
    const std::vector<EventCheckItem> items = Event_Check_List(Edited(), Self(), Ticked(), dm_.Tables());
    // Rows are updated in place by position, which assumes Event_Check_List returns events in the
    // order Fill created them.
    for (std::size_t i = 0; i < items.size() && int(i) < events_->count(); ++i) {
        const EventCheckItem& item = items[i];
        QListWidgetItem* row = events_->item(int(i));
        // The mark comes first, for example "X  12. " followed by the event name for an ineligible
        // event; Event_Mark reads that first character.
        row->setText(QStringLiteral("%1  %2. %3").arg(item.mark).arg(int(item.event)).arg(item.name));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Events whose tick cannot be changed lose the checkbox but keep their shown state.
        if (item.changeable)
            flags |= Qt::ItemIsUserCheckable;
        row->setFlags(flags);
    }
    loading_ = was;
}

int TPlayersDialog::Event_Row(int event) const {
    // A linear search through the parallel ID list; -1 when the event is not listed.
    for (std::size_t i = 0; i < eventIds_.size(); ++i)
        if (int(eventIds_[i]) == event)
            return int(i);
    return -1;
}

QChar TPlayersDialog::Event_Mark(int event) const {
    const int row = Event_Row(event);
    // A null QChar for an event that is not listed.
    return row < 0 ? QChar() : events_->item(row)->text().front();
}

std::vector<Event_ID_Number> TPlayersDialog::Ticked() const {
    // IDs come out in row order; the bound on eventIds_ covers rows and IDs briefly differing in
    // count.
    std::vector<Event_ID_Number> ticked;
    for (int row = 0; row < events_->count() && row < int(eventIds_.size()); ++row)
        if (events_->item(row)->checkState() == Qt::Checked)
            ticked.push_back(eventIds_[std::size_t(row)]);
    return ticked;
}

Record TPlayersDialog::Edited() const {
    // Starts from record_, so fields not on the page keep their values, and a field whose text
    // fails its check leaves record_'s value unchanged.
    Record player = record_;
    const auto& f = P::Fields();
    player.Set(f.Name, name_->text().trimmed());
    player.Set(f.Address1, address1_->text().trimmed());
    player.Set(f.Address2, address2_->text().trimmed());
    player.Set(f.City, city_->text().trimmed());
    player.Set(f.Country, country_->currentData().toString());
    player.Set(f.State, state_->currentText());
    player.Set(f.Province, province_->text().trimmed());
    player.Set(f.PostalCode, postal_->text().trimmed());
    player.Set(f.Email, email_->text().trimmed());
    player.Set(f.Phone, phone_->text().trimmed());
    player.Set(f.Mobile, mobile_->isChecked());
    if (birth_->text().trimmed().isEmpty() || Date_Of(birth_).isValid())
        player.Set(f.Birth, Date_Of(birth_));
    player.Set(f.Gender, PlayerGender(sex_->currentIndex()));
    player.Set(f.Deceased, deceased_->isChecked());
    player.Set(f.Notes, notes_->text().trimmed());
    const auto number = [&player](QLineEdit* edit, qint64 low, qint64 high, const auto& set) {
        // Blank (0) is stored, which clears the value; an in-range number is stored; anything else
        // is skipped. For example, a tournament ID of "1000" is outside 1..999 and leaves the ID
        // as it was.
        if (const std::optional<qint64> value = Number_Of(edit); value && (*value == 0 || (*value >= low && *value <= high)))
            set(player, *value);
    };
    number(rating_, Min_Rating, Max_Rating, [&f](Record& r, qint64 v) { r.Set(f.Rating, ExtRatingNumber(int(v))); });
    number(stDev_, Min_St_Dev, Max_St_Dev, [&f](Record& r, qint64 v) { r.Set(f.StDev, Ext_St_Dev_Number(int(v))); });
    number(mean_, Min_Rating, Max_Rating, [&f](Record& r, qint64 v) { r.Set(f.UnratedMean, ExtRatingNumber(int(v))); });
    number(unratedStDev_, Min_St_Dev, Max_Unrated_St_Dev,
           [&f](Record& r, qint64 v) { r.Set(f.UnratedStDev, Ext_St_Dev_Number(int(v))); });
    number(korvalis_, FirstOrganizationID(Organization::Korvalis), LastOrganizationID(Organization::Korvalis),
           [&f](Record& r, qint64 v) { r.Set(f.OfficialID, Ext_Official_ID_Number(v)); });
    number(usatt_, FirstOrganizationID(Organization::USATT), LastOrganizationID(Organization::USATT),
           [&f](Record& r, qint64 v) { r.Set(f.USATT_ID, Ext_USATT_ID_Number(v)); });
    number(tta_, FirstOrganizationID(Organization::TT_Australia), LastOrganizationID(Organization::TT_Australia),
           [&f](Record& r, qint64 v) { r.Set(f.TTA_ID, Ext_TTA_ID_Number(v)); });
    number(ittf_, FirstOrganizationID(Organization::ITTF), LastOrganizationID(Organization::ITTF),
           [&f](Record& r, qint64 v) { r.Set(f.ITTF_ID, Ext_ITTF_Player_ID_Number(v)); });
    number(tournamentId_, 1, 999, [&f](Record& r, qint64 v) {
        // A blank tournament ID never clears the player's ID.
        if (v != 0)
            r.Set(f.ID, Sparse_Player_ID_Number(int(v)));
    });
    player.Set(f.NewInfo, newInfo_->isChecked());
    player.Set(f.Club, Ext_Club_ID_Number(club_->currentData().toInt()));
    player.Set(f.Use_KV_Club, useClub_->isChecked());
    player.Set(f.DrawClub, drawClub_->text().trimmed());
    player.Set(f.Status, PlayerStatus(status_->currentIndex()));
    // Each amount is set only when its text passes its check; the same variable is reused for
    // each.
    Money amount;
    if (Check_Paid(paid_->text(), amount).isEmpty())
        P::SetAmountPaid(player, amount);
    if (Check_Signed_Amount(adjustment_->text(), amount).isEmpty())
        P::SetFeeAdjustment(player, amount);
    player.Set(f.Autocalc, autocalc_->isChecked());
    if (Check_Signed_Amount(owes_->text(), amount).isEmpty())
        P::SetAmountOwes(player, amount);
    P::SetMembershipBought(player, USATT_Membership(bought_->currentIndex()));
    // Never takes precedence over whatever text the expiration field shows.
    if (never_->isChecked())
        player.Set(f.Expiration, Life_Expiration_Date());
    else if (expiration_->text().trimmed().isEmpty() || Date_Of(expiration_).isValid())
        player.Set(f.Expiration, Date_Of(expiration_));
    return player;
}

void TPlayersDialog::Update_Fees() {
    // The total is always shown with two decimals. While Autocalc is on, Owes is read-only and
    // gets the computed amount.
    const FeeView fees = Compute_Fees(Edited(), Ticked(), dm_.Tables());
    total_->setText(QString::number(fees.total.Units(), 'f', 2));
    validity_->setText(fees.validity);
    owes_->setReadOnly(autocalc_->isChecked());
    if (autocalc_->isChecked())
        owes_->setText(Money_Text(fees.owes));
}

void TPlayersDialog::Update_Expiration() {
    // "0" and unparsable text count as no USATT ID (value_or(0)). Without one, the expiration and
    // Never are cleared and disabled.
    const bool usatt = !usatt_->text().trimmed().isEmpty() && Number_Of(usatt_).value_or(0) != 0;
    if (!usatt) {
        expiration_->clear();
        never_->setChecked(false);
    }
    never_->setEnabled(usatt);
    expiration_->setEnabled(usatt && !never_->isChecked());
}

void TPlayersDialog::Check_Membership() {
    // A refused membership choice reverts to NoMembership and recomputes the fees. The message is
    // shown as information, not as an error.
    Record player = Edited();
    const QString message = Check_Membership_Bought(player, dm_.Tournament);
    if (message.isEmpty())
        return;
    bought_->setCurrentIndex(int(USATT_Membership::NoMembership));
    Update_Fees();
    Display_Information_Message(message);
}

bool TPlayersDialog::Check_Field(QWidget* field) {
    // Widgets without a check pass. On failure, checking_ spans the message and the focus moving
    // back, so the FocusOut that causes does not start another check.
    for (const FieldCheck& check : checks_)
        if (check.field == field) {
            const QString message = check.check();
            if (message.isEmpty())
                return true;
            checking_ = true;
            HandleError(message, [field] { field->setFocus(); });
            checking_ = false;
            return false;
        }
    return true;
}

bool TPlayersDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Del on the grid deletes the selected player and is consumed.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            Delete_Player();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool lookUp = key->modifiers() == Qt::ControlModifier &&
                            (key->key() == Qt::Key_N || key->key() == Qt::Key_R || key->key() == Qt::Key_U ||
                             key->key() == Qt::Key_T || key->key() == Qt::Key_I);
        // Ignoring the override and returning true keeps a line edit from taking the key (Ctrl+U
        // would clear it), so the dialog's look-up shortcut fires instead.
        if (lookUp) {
            event->ignore();
            return true;
        }
    }
    // Checks run only on the edit page, only with unsaved edits, and never during a fill or while
    // an error is showing.
    if (event->type() == QEvent::FocusOut && !checking_ && !loading_ && Pages()->currentIndex() == 1) {
        // Not checked when the director leaves by Cancel, nor by Save, which
        // checks every field itself.
        QWidget* next = QApplication::focusWidget();
        auto* field = qobject_cast<QWidget*>(watched);
        if (field && next != static_cast<QWidget*>(CancelButton()) && next != static_cast<QWidget*>(SaveButton()) &&
            Changed()) {
            // Date and amount fields also recheck the membership and the fees, but only when their
            // own check passes.
            if (Check_Field(field) && (field == birth_ || field == expiration_ || field == paid_ ||
                                       field == adjustment_ || field == owes_)) {
                Check_Membership();
                Update_Fees();
            }
            // Birth, rating and deviation change eligibility marks, so the events are refreshed
            // even when the check failed; Edited then keeps the old value.
            if (field == birth_ || field == rating_ || field == stDev_)
                Fill_Events();
        }
    }
    return TNotebookDialog::eventFilter(watched, event);
}

bool TPlayersDialog::Validate() {
    // Stops at the first failing field, which already has the focus and its message.
    for (const FieldCheck& check : checks_)
        if (!Check_Field(check.field))
            return false;
    if (const QString message = Check_Save(Edited(), dm_); !message.isEmpty()) {
        QWidget* field = name_;
        // The opening words of Check_Save's message pick the field to focus. Any message not
        // matched and not starting with "Please set the player" focuses the postal code, and that
        // one focuses the name.
        if (message.startsWith(QStringLiteral("If the standard")))
            field = rating_;
        else if (message.startsWith(QStringLiteral("The unrated")))
            field = mean_;
        else if (message.startsWith(QStringLiteral("Please set the U")) || message.startsWith(QStringLiteral("Please set the C")))
            field = state_;
        else if (!message.startsWith(QStringLiteral("Please set the player")))
            field = postal_;
        HandleError(message, [field] { field->setFocus(); });
        return false;
    }
    return true;
}

bool TPlayersDialog::Store() {
    // The edited record and ticks are taken before the transaction opens, and any MyException
    // leaves it uncommitted.
    const TournamentTables tables = dm_.Tables();
    const Record edited = Edited();
    SaveOutcome outcome;
    try {
        Transaction transaction(dm_.MainDatabase);
        outcome = Save_Player(transaction, edited, original_, Ticked(), tables, dm_.Club);
        transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return false;
    }
    // Work that follows a commit runs only after Commit returned. The saved ID lets Saved_Row find
    // the row once the model reloads.
    After_Commit(outcome, tables);
    savedId_ = outcome.id;
    for (const QString& line : outcome.lines)
        log_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    if (const QString message = Overflow_Message(false, outcome.overflowed); !message.isEmpty())
        Display_Information_Message(message);
    return true;
}

int TPlayersDialog::Saved_Row() const {
    // Looks the record up by ID after the reload, because a new player or a changed ID or sort
    // value moves it; -1 when the player is not listed.
    for (int row = 0; row < Model()->rowCount(); ++row)
        if (int(P::ID(Model()->RecordAt(row))) == savedId_)
            return row;
    return -1;
}

bool TPlayersDialog::Start_New(const QString& name) {
    // Pending edits are saved first; when that is refused, no new player starts.
    if (Pages()->currentIndex() == 1 && TNotebookDialog::Changed() && !Save())
        return false;
    QString error;
    // The new record takes the tournament's state, province and country as defaults.
    const std::optional<Record> player =
        dm_.Player.AddNew(dm_.Tournament.State(), dm_.Tournament.Province(), dm_.Tournament.Country(), error);
    if (!player) {
        HandleError(error);
        return false;
    }
    // Clearing original_ makes Self() 0, so the checks and Save_Player treat the record as new.
    original_.reset();
    record_ = *player;
    record_.Set(P::Fields().Name, name);
    Fill(record_);
    Edit_New();
    name_->setFocus();
    return true;
}

void TPlayersDialog::Add_Player() {
    Start_New(QString());
}

void TPlayersDialog::Look_Up_Name() {
    const bool editing = Pages()->currentIndex() == 1;
    // On the edit page the name field is searched; on the browse page, the find box.
    const QString searched = editing ? name_->text() : FindEdit()->text();
    Use_Entry(TRatingListLookupDialog::Find_By_Name(dm_, searched), searched);
}

void TPlayersDialog::Look_Up_ID(Organization org) {
    // Only on the edit page. A blank or unparsable ID searches for 0.
    if (Pages()->currentIndex() != 1)
        return;
    Use_Entry(TRatingListLookupDialog::Find_By_ID(dm_, org, Number_Of(OrganizationEdit(org)).value_or(0)), {});
}

void TPlayersDialog::Use_Entry(std::vector<Record> entries, const QString& searched) {
    using Choice = TRatingListLookupDialog::Choice;
    const bool editing = Pages()->currentIndex() == 1;
    // The look-up receives the page, so it knows whether a record is being edited.
    TRatingListLookupDialog lookUp(std::move(entries), searched, editing, dm_, this);
    if (lookUp.exec() != QDialog::Accepted)
        return;
    const std::optional<Record> entry = lookUp.Entry();
    switch (lookUp.Chosen()) {
    case Choice::NewPlayer:
        Start_New(New_Player_Name(searched));
        return;
    case Choice::Add: {
        // Starts a blank new player first; a refused save or start ends here. The entry is then
        // copied with no self ID and no ticks.
        if (!entry || !Start_New(QString()))
            return;
        Record player = record_;
        if (const QString refusal = Copy_Rating_List_Entry(player, *entry, CopyMode::Add, 0, {}, dm_);
            !refusal.isEmpty()) {
            HandleError(refusal);
            return;
        }
        const QString membership = Check_Membership_Bought(player, dm_.Tournament);
        record_ = player;
        Fill(record_);
        Mark_Changed();
        if (!membership.isEmpty())
            Display_Information_Message(membership);
        return;
    }
    case Choice::Overwrite:
    case Choice::Merge: {
        if (!entry)
            return;
        // Copies into the record as currently edited, with its ticks, so eligibility refusals see
        // the director's choices.
        const CopyMode mode = lookUp.Chosen() == Choice::Merge ? CopyMode::Merge : CopyMode::Overwrite;
        Record player = Edited();
        const std::vector<Event_ID_Number> ticked = Ticked();
        if (const QString refusal = Copy_Rating_List_Entry(player, *entry, mode, Self(), ticked, dm_);
            !refusal.isEmpty()) {
            HandleError(refusal);
            return;
        }
        const QString membership = mode == CopyMode::Merge ? Check_Membership_Bought(player, dm_.Tournament) : QString();
        // The fields show the copy; the ticks stay as they were.
        const Record loaded = record_;
        record_ = player;
        Fill(record_);
        loading_ = true;
        for (int row = 0; row < events_->count(); ++row) {
            const bool tick = std::find(ticked.begin(), ticked.end(), eventIds_[std::size_t(row)]) != ticked.end();
            events_->item(row)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
        }
        loading_ = false;
        record_ = loaded;
        Fill_Events();
        Mark_Changed();
        Update_Fees();
        if (!membership.isEmpty())
            Display_Information_Message(membership);
        return;
    }
    case Choice::None:
        return;
    }
}

void TPlayersDialog::Delete_Player() {
    // Needs a selected row; otherwise nothing happens.
    const QModelIndex current = Grid()->currentIndex();
    if (!current.isValid())
        return;
    const int id = int(P::ID(Model()->RecordAt(current.row())));
    // An empty question means no confirmation is needed; otherwise the director must confirm.
    if (const QString question = Delete_Player_Question(Model()->RecordAt(current.row()), dm_.Tables());
        !question.isEmpty() && !Confirm(this, question, tr("&Delete")))
        return;
    if (const QString message = Delete_Current_Player(Player_Tournament_ID_Number(id), dm_.Tables(), log_);
        !message.isEmpty()) {
        HandleError(message);
        return;
    }
    Model()->Reload();
    // The selection stays at the same row number, clamped to the last row: deleting row 4 of 5
    // selects row 3 of 4.
    if (Model()->rowCount() > 0)
        Grid()->selectRow(std::min(current.row(), Model()->rowCount() - 1));
}
