/*
 * The Tournament dialog builds a form of edits and combo boxes and loads it from the stored
 * tournament settings. It checks each numeric or date field when the field is left, and on Save it
 * reads every field back and stores the values through TS::Save. Values is the one reader that
 * both paths use: it starts from the stored settings, overwrites them with what is typed, and
 * keeps only the first failure. Check_Field builds on Values with a club lookup and an eligibility
 * check against the entered players. Player statuses disable some registration choices, and a
 * submitted tournament locks its start date, director ID and sport.
 */
#include "tournament/ui/TournamentDialog.h"

#include "tournament/ui/BusyCursor.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Sports.h"
#include "Common/Core/TerritoryLists.h"
#include "Common/Core/Version.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/FileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace TS = TournamentSettings;

namespace {

const FileDialogs::Kind List_Folder_Kind{FileDialogs::Section, QStringLiteral("List Database Folder")};
// Dates are both shown and read first in this format, so a date the dialog loads can be read back
// unchanged.
const QString Long_Date_Format = QStringLiteral("MMMM d, yyyy");

// Digits only, at most `digits` of them.
QLineEdit* Number_Edit(int digits, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(digits);
    // The pattern also accepts an empty string, so a blank field passes the validator. The length
    // caps the size of the number; for example, Number_Edit(2, ...) allows at most 99.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Zero is shown as a blank field, so a club or fee of 0 appears empty.
QString Number_Text(qint64 value) { return value == 0 ? QString() : QString::number(value); }

// The date typed: blank is no date; the dialog's own long form, ISO and the
// user's short date are read.
QString Read_Date(const QString& text, QDate& date) {
    const QString trimmed = text.trimmed();
    // The date is reset first, so blank or unreadable text always leaves an invalid date behind.
    date = QDate();
    if (trimmed.isEmpty())
        return {};
    // The readers are tried in order: the dialog's long form, then ISO, then Convert_To_Date. The
    // first valid result wins.
    date = QLocale::system().toDate(trimmed, Long_Date_Format);
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = Convert_To_Date(trimmed);
    if (!date.isValid())
        return QStringLiteral("Value must be a valid date");
    // A date that can be read still has to pass the year check, whose message (empty when it
    // passes) is returned.
    return TS::Check_Date_Year(date);
}

// Abbreviations and full names of a territory list ("AK Alaska;AL Alabama").
std::vector<std::pair<QString, QString>> Territories(const QString& list, int abbreviationLength) {
    std::vector<std::pair<QString, QString>> items;
    // The first abbreviationLength characters are the abbreviation, and the text after one
    // separator is the full name. For example, with length 2, "AK Alaska" gives ("AK", "Alaska").
    // Empty items between semicolons are skipped.
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        items.emplace_back(item.left(abbreviationLength), item.mid(abbreviationLength + 1));
    return items;
}

} // namespace

TTournamentDialog::TTournamentDialog(TDM& dm, LogInfo& log, TIM& settings, QWidget* parent)
    : QDialog(parent), dm_(dm), log_(log), settings_(settings) {
    setWindowTitle(tr("Tournament"));
    name_ = new QLineEdit(this);
    name_->setMaxLength(TS::Max_Name_Length);
    startDate_ = new QLineEdit(this);
    days_ = new QComboBox(this);
    // Each item's data is its number, which Load finds with findData and Values reads with
    // currentData.
    for (int d = 1; d <= 3; ++d)
        days_->addItem(QString::number(d), d);
    club_ = Number_Edit(10, this);
    clubName_ = new QLabel(this);
    state_ = new QComboBox(this);
    province_ = new QLineEdit(this);
    province_->setMaxLength(TS::Max_Province_Length);
    country_ = new QComboBox(this);
    // The box shows the full name but carries the abbreviation as data; Load and Values match on
    // that data.
    for (const auto& [abbreviation, fullName] : Territories(Country_List(), 3))
        country_->addItem(fullName, abbreviation);
    registration_ = new QComboBox(this);
    // The data is the enum's int value, which Load, Values and Registration_Choice_Enabled all
    // look up.
    for (RegistrationFrequency f : {RegistrationFrequency::DailyRegistration, RegistrationFrequency::One_Time_Registration,
                                    RegistrationFrequency::NoRegistration})
        registration_->addItem(Registration_Frequency_Word(f), int(f));
    fee_ = Number_Edit(2, this);
    junior_ = new QLineEdit(this);
    senior_ = new QLineEdit(this);
    advance_ = new QCheckBox(this);
    threshold_ = Number_Edit(3, this);
    mean_ = Number_Edit(4, this);
    stDev_ = Number_Edit(3, this);
    director_ = new QGroupBox(Vantrel::CompanyName() + QStringLiteral(" Director"), this);
    // The ID and password are children of the group box, which is added to the form as one row.
    directorID_ = Number_Edit(10, director_);
    password_ = new QLineEdit(director_);
    password_->setMaxLength(TS::Max_Password_Length);
    password_->setEchoMode(QLineEdit::Password);
    sport_ = new QComboBox(this);
    for (int sport = 1; sport <= 4; ++sport)
        sport_->addItem(SportName(sport), sport);
    listFolder_ = new QLineEdit(this);
    browse_ = new QPushButton(tr("Browse..."), this);

    auto* form = new QFormLayout;
    // The label's buddy is the field even when the row holds a layout. This way the & mnemonic
    // focuses the club or folder edit rather than its neighbour.
    const auto row = [this](QFormLayout* layout, const QString& caption, QWidget* field, QLayout* fieldRow = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (fieldRow)
            layout->addRow(label, fieldRow);
        else
            layout->addRow(label, field);
    };
    row(form, tr("&Name:"), name_);
    row(form, tr("Start &date:"), startDate_);
    row(form, tr("Da&ys:"), days_);
    auto* clubRow = new QHBoxLayout;
    clubRow->addWidget(club_);
    clubRow->addWidget(clubName_, 1);
    row(form, tr("C&lub:"), club_, clubRow);
    row(form, tr("S&tate:"), state_);
    row(form, tr("&Province:"), province_);
    row(form, tr("&Country:"), country_);
    row(form, tr("&Registration:"), registration_);
    row(form, tr("Registration &fee:"), fee_);
    row(form, tr("&Juniors:"), junior_);
    row(form, tr("S&eniors:"), senior_);
    row(form, tr("&Advance:"), advance_);
    row(form, tr("St. de&v. threshold:"), threshold_);
    row(form, tr("&Mean:"), mean_);
    row(form, tr("&Standard deviation:"), stDev_);
    auto* directorForm = new QFormLayout(director_);
    row(directorForm, tr("Director &ID:"), directorID_);
    row(directorForm, tr("Pass&word:"), password_);
    form->addRow(director_);
    row(form, tr("Sp&ort:"), sport_);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(listFolder_, 1);
    folderRow->addWidget(browse_);
    row(form, tr("List data&base folder:"), listFolder_, folderRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    save_ = buttons->button(QDialogButtonBox::Save);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTournamentDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTournamentDialog::reject);
    connect(browse_, &QPushButton::clicked, this, &TTournamentDialog::Browse);
    // Changing the country refills the state list and keeps the current state only if the new list
    // contains it.
    connect(country_, &QComboBox::currentIndexChanged, this,
            [this] { Fill_States(country_->currentData().toString(), state_->currentText()); });

    // fields_ lists every focusable widget. The loop chains setTabOrder pair by pair, so Tab walks
    // them in this order, and Fields() reports the same order.
    fields_ = {name_, startDate_, days_,  club_,  state_,     province_, country_,  registration_, fee_,
               junior_, senior_,  advance_, threshold_, mean_, stDev_, directorID_, password_, sport_, listFolder_,
               browse_, save_,    cancel_};
    for (size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
    // Name, province and password are not hooked here, so they are read only on Save.
    for (QLineEdit* edit : {startDate_, club_, fee_, junior_, senior_, threshold_, mean_, stDev_, directorID_, listFolder_})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Field_Left(edit); });

    // Load runs before any handler can matter, because Field_Left ignores a hidden dialog.
    Load(Tournament_Settings_Of(dm_.Tournament));
    Set_Up_Registration_Choices();
    // These three controls are locked once the tournament is submitted.
    if (dm_.Tournament.Submitted()) {
        // What the submitted report said stays as it was.
        startDate_->setReadOnly(true);
        directorID_->setReadOnly(true);
        sport_->setEnabled(false);
    }
}

TTournamentDialog::~TTournamentDialog() = default;

QString TTournamentDialog::Date_Text(const QDate& date) {
    // An invalid date is shown as blank.
    return date.isValid() ? QLocale::system().toString(date, Long_Date_Format) : QString();
}

void TTournamentDialog::Load(const TournamentSettingsValues& v) {
    name_->setText(v.name);
    startDate_->setText(Date_Text(v.startDate));
    days_->setCurrentIndex(days_->findData(v.days));
    club_->setText(Number_Text(v.club));
    clubName_->setText(v.club != 0 && dm_.Club.IsOpen() ? dm_.Club.Name_And_ID_Of(v.club) : QString());
    // A stored country that is not in the list is appended, with its code as both text and data,
    // so it is still shown and saved back unchanged.
    int country = country_->findData(v.country);
    if (country < 0 && !v.country.isEmpty()) {
        country_->addItem(v.country, v.country);
        country = country_->count() - 1;
    }
    {
        // Signals are blocked so that the country handler does not refill the states with the
        // box's current text. The next line refills them with the stored state instead.
        const QSignalBlocker blocker(country_);
        country_->setCurrentIndex(country);
    }
    Fill_States(v.country, v.state);
    province_->setText(v.province);
    registration_->setCurrentIndex(registration_->findData(int(v.registration)));
    fee_->setText(Number_Text(qint64(v.registrationFee.Units())));
    junior_->setText(Date_Text(v.juniorCutoff));
    senior_->setText(Date_Text(v.seniorCutoff));
    advance_->setChecked(v.unratedsAdvance);
    threshold_->setText(Number_Text(v.unratedThreshold));
    mean_->setText(Number_Text(v.unratedMean));
    stDev_->setText(Number_Text(v.unratedStDev));
    directorID_->setText(Number_Text(v.directorID));
    password_->setText(v.directorPassword);
    // An unknown stored sport is appended under its number, for the same reason as the country.
    int sport = sport_->findData(v.sport);
    if (sport < 0) {
        sport_->addItem(QString::number(v.sport), v.sport);
        sport = sport_->count() - 1;
    }
    sport_->setCurrentIndex(sport);
    listFolder_->setText(QDir::toNativeSeparators(v.listFolder));
}

void TTournamentDialog::Fill_States(const QString& country, const QString& state) {
    state_->clear();
    // The blank first item lets the field hold no state at all. Only USA and CAN get a list.
    state_->addItem(QString());
    if (country == QLatin1String("USA") || country == QLatin1String("CAN")) {
        const QString& list = country == QLatin1String("USA") ? US_State_List() : Canadian_Province_List();
        for (const auto& [abbreviation, fullName] : Territories(list, 2))
            state_->addItem(abbreviation);
    }
    state_->setEnabled(Is_USA_Or_Canada(country));
    // findText gives -1 for a state the list lacks, and max turns that into the blank item. For
    // example, switching from USA with "AK" to any other country selects the blank item.
    state_->setCurrentIndex(std::max(0, state_->findText(state)));
}

void TTournamentDialog::Set_Up_Registration_Choices() {
    // Both flags accumulate over every player, so a single matching player is enough to set them.
    bool away = false;  // someone came and is not here today
    bool neverHere = false;
    for (const Record& player : dm_.Player.Records(TVantrelPlayerTable::Fields().By_ID)) {
        const PlayerStatus status = TVantrelPlayerTable::Status(player);
        away = away || status == PlayerStatus::Not_Here_Today || status == PlayerStatus::Gone_For_The_Day;
        neverHere = neverHere || status == PlayerStatus::NeverHere;
    }
    // findData's index is also the item's row in the box's QStandardItemModel, so the item can be
    // enabled or disabled directly.
    auto* model = qobject_cast<QStandardItemModel*>(registration_->model());
    const auto enable = [&](RegistrationFrequency f, bool on) {
        model->item(registration_->findData(int(f)))->setEnabled(on);
    };
    // Any away player disables one-time and no registration. Any never-here player also disables
    // no registration. Daily registration is never disabled here.
    enable(RegistrationFrequency::One_Time_Registration, !away);
    enable(RegistrationFrequency::NoRegistration, !away && !neverHere);
}

bool TTournamentDialog::Registration_Choice_Enabled(RegistrationFrequency frequency) const {
    const auto* model = qobject_cast<const QStandardItemModel*>(registration_->model());
    return model->item(registration_->findData(int(frequency)))->isEnabled();
}

void TTournamentDialog::Browse() {
    const QString chosen =
        FileDialogs::Existing_Folder(this, settings_, List_Folder_Kind, tr("List Database Folder"), dm_.Folder());
    if (chosen.isEmpty())
        return;
    // Both paths are made absolute and cleaned before comparing, so choosing the folder already
    // typed, perhaps written differently, leaves the field's text as it was.
    const auto asFile = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    if (listFolder_->text().trimmed().isEmpty() || asFile(chosen) != asFile(listFolder_->text().trimmed()))
        listFolder_->setText(QDir::toNativeSeparators(chosen));
}

TournamentSettingsValues TTournamentDialog::Values(QString& error, QWidget*& field) const {
    // Starting from the stored settings keeps every value that the dialog does not show.
    TournamentSettingsValues v = Tournament_Settings_Of(dm_.Tournament);
    error.clear();
    field = nullptr;
    // Only the first non-empty message and its field are kept. The error therefore names the
    // earliest failing field in the reading order below.
    const auto fail = [&](QWidget* where, const QString& message) {
        if (error.isEmpty() && !message.isEmpty()) {
            error = message;
            field = where;
        }
    };
    const auto number = [&](QLineEdit* edit, qint64 low, qint64 high) {
        qint64 value = 0;
        fail(edit, TS::Check_Number_Text(edit->text(), low, high, true, value));
        return value;
    };
    v.name = name_->text();
    fail(startDate_, Read_Date(startDate_->text(), v.startDate));
    v.days = days_->currentData().toInt();
    // The club must lie in 1 to the largest int, so the cast to int cannot overflow.
    v.club = int(number(club_, 1, 2147483647));
    v.country = country_->currentData().toString();
    v.state = state_->currentText();
    v.province = province_->text();
    v.registration = RegistrationFrequency(registration_->currentData().toInt());
    // The fee is read as a count of whole units, matching Load, which shows Units().
    v.registrationFee = Money::Whole(number(fee_, 0, TS::Max_Registration_Fee));
    fail(junior_, Read_Date(junior_->text(), v.juniorCutoff));
    fail(senior_, Read_Date(senior_->text(), v.seniorCutoff));
    v.unratedsAdvance = advance_->isChecked();
    v.unratedThreshold = int(number(threshold_, TS::Min_Unrated_Threshold, TS::Max_Unrated_Threshold));
    v.unratedMean = int(number(mean_, TS::Min_Unrated_Mean, TS::Max_Unrated_Mean));
    v.unratedStDev = int(number(stDev_, TS::Min_Unrated_St_Dev, TS::Max_Unrated_St_Dev));
    v.directorID = number(directorID_, TS::Min_Director_ID, TS::Max_Director_ID);
    v.directorPassword = password_->text();
    v.sport = sport_->currentData().toInt();
    // The folder is held with '/' separators; Load converts it back to native separators for
    // display.
    v.listFolder = QDir::fromNativeSeparators(listFolder_->text().trimmed());
    fail(listFolder_, TS::Check_List_Folder(v.listFolder));
    return v;
}

QString TTournamentDialog::Check_Field(QWidget* field) {
    QString error;
    QWidget* where = nullptr;
    const TournamentSettingsValues v = Values(error, where);
    // If this field is the first to fail, its message is returned. A failure in some other field
    // does not stop the checks below for this field.
    if (where == field)
        return error;
    // Without an open club database, any number in range passes.
    if (field == club_ && v.club != 0 && dm_.Club.IsOpen() && !dm_.Club.Find(v.club))
        return QStringLiteral("There is no club with that ID");
    if (field == club_)
        clubName_->setText(v.club != 0 && dm_.Club.IsOpen() ? dm_.Club.Name_And_ID_Of(v.club) : QString());
    if (field == startDate_ || field == junior_ || field == senior_ || field == threshold_) {
        // Only what was typed here is held against the entries, with the
        // stored values of any field that cannot be read yet.
        EligibilitySettings typed = Eligibility_Settings_Of(dm_.Tournament);
        const EligibilitySettings all = TS::Eligibility_Settings_Of(v);
        if (field == startDate_)
            typed.startDate = all.startDate;
        else if (field == junior_)
            typed.juniorCutoff = all.juniorCutoff;
        else if (field == senior_)
            typed.seniorCutoff = all.seniorCutoff;
        else
            typed.unratedThreshold = all.unratedThreshold;
        const EligibilitySettings stored = Eligibility_Settings_Of(dm_.Tournament);
        // An unchanged value is not held against the entries again.
        if (typed.startDate != stored.startDate || typed.juniorCutoff != stored.juniorCutoff ||
            typed.seniorCutoff != stored.seniorCutoff || typed.unratedThreshold != stored.unratedThreshold)
            return TS::Check_Eligibility(typed, dm_.Tables());
    }
    return {};
}

void TTournamentDialog::Field_Left(QWidget* field) {
    // Leaving a field for Cancel is no reason to complain about it.
    if (QApplication::focusWidget() == cancel_ || !isVisible())
        return;
    const QString error = Check_Field(field);
    if (!error.isEmpty())
        HandleError(error, [field] { field->setFocus(); });
}

void TTournamentDialog::accept() {
    QString error;
    QWidget* field = nullptr;
    // A field that cannot be read stops the save before anything is stored, and that field takes
    // the focus.
    const TournamentSettingsValues values = Values(error, field);
    if (!error.isEmpty()) {
        HandleError(error, [field] { field->setFocus(); });
        return;
    }
    TS::SaveResult result;
    {
        // The busy cursor is scoped to the save, so it is restored before any message appears.
        Busy_Cursor busy;
        result = TS::Save(values, dm_, log_);
    }
    if (!result.saved()) {
        // The field the refusal is about takes the focus.
        const std::vector<std::pair<QString, QWidget*>> owners{
            {QStringLiteral("Please set the tournament's name"), name_},
            {QStringLiteral("Please set the start date"), startDate_},
            {QStringLiteral("Please set your"), directorID_},
            {QStringLiteral("The unrated mean"), mean_},
            {QStringLiteral("Please set the USA"), state_},
            {QStringLiteral("Please set the Canada"), state_},
            {QStringLiteral("New value would"), startDate_},
        };
        QWidget* owner = nullptr;
        // Every prefix is tested, so the last matching entry chooses the field. Without a match,
        // the refusal is shown and the focus stays where it is.
        for (const auto& [lead, widget] : owners)
            if (result.error.startsWith(lead))
                owner = widget;
        if (owner)
            HandleError(result.error, [owner] { owner->setFocus(); });
        else
            HandleError(result.error);
        return;
    }
    // After a successful save, each message from the save is shown in turn before the dialog
    // closes.
    for (const QString& message : result.messages)
        Display_Information_Message(message);
    QDialog::accept();
}
