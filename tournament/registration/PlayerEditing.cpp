/*
 * Checks and saves the edits to one player: the checks on single fields while typing, the
 * whole-record check on Save, the event check list with its marks, copying a rating-list entry,
 * the fee view and Save_Player itself. `self` is the player's tournament ID as stored, and 0 for a
 * player not stored yet, so such a player has no entries and no partner. Eligibility is judged on
 * the attributes of the edited record and the tournament's eligibility settings, with any partner
 * taken from the stored entries. Save_Player does its work inside the caller's transaction.
 * After_Commit must run once that transaction has committed, to refresh squad data the save left
 * stale.
 */
#include "tournament/registration/PlayerEditing.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EmailAddress.h"
#include "Common/Core/NameSequence.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/PlayerWords.h"
#include "Common/Core/TerritoryLists.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/TournamentSettings.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/draw/EntryLog.h"

#include <QDateTime>
#include <algorithm>

namespace PlayerEditing {

namespace {

using P = TVantrelPlayerTable;
using R = TRatingTable;
using E = TVantrelEventTable;
using TournamentSettings::Check_Range;

// The organizations whose IDs a rating-list entry may carry. Before anything is copied, each of
// these IDs is checked for a holder other than this player.
constexpr Organization All_Organizations[] = {Organization::Korvalis, Organization::USATT,
                                              Organization::TT_Australia, Organization::ITTF};

bool Contains(const std::vector<Event_ID_Number>& events, Event_ID_Number event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

// The events are read through the ID index, so the check list and the event IDs in the messages
// come out in ID order.
std::vector<Record> All_Events(const TournamentTables& tables) {
    return tables.Event.Records(E::Fields().By_ID);
}

// The partner the player is entered with in the event, as the rules see him.
std::optional<PlayerAttributes> Partner_In(int self, Event_ID_Number event, const TournamentTables& tables) {
    if (self == 0)
        return std::nullopt;
    if (const std::optional<Record> partner = Check_For_Partner(Player_Tournament_ID_Number(self), event, tables))
        return Set_Up_Attributes(*partner);
    return std::nullopt;
}

// With a partner, the squad is eligible only when each member passes with the other as partner.
// Without a partner, only the player is checked.
bool Eligible_With_Partner(const PlayerAttributes& player, const std::optional<PlayerAttributes>& partner,
                           const Record& event, const EligibilitySettings& settings) {
    return Eligible_For_Event(player, partner, event, settings) &&
           (!partner || Eligible_For_Event(*partner, player, event, settings));
}

// Only a count above 1 takes the plural, so 0 and 1 both give the singular.
QString Plural(int count, const QString& singular, const QString& plural) {
    return count > 1 ? plural : singular;
}

// A US code "12345-6789" extends "12345".
bool Extends_Zip(const QString& kept, const QString& listed) {
    // Kept "12345-6789" and listed "12345" gives true, so the copy keeps the longer code. Kept
    // "12345" gives false, because it is not longer than the listed code.
    return listed.size() == 5 && kept.size() > 5 && kept.startsWith(listed);
}

template <class T>
void Copy_Field(Record& to, const Record& from, Field<T> field) {
    to.Set(field, from.Get(field));
}

} // namespace

// ---- Single fields -----------------------------------------------------------

QString Check_Name(const QString& typed, QString& regularized) {
    // A name that cleans to nothing passes here. Check_Save refuses the blank name when the player
    // is saved.
    regularized = NameSequence::Cleaned(typed);
    if (regularized.isEmpty())
        return {};
    NameSequence name;
    // Regularize_And_Check writes the regularized form into `regularized`. The length limit is
    // applied to that form, not to the typed text.
    if (!name.Regularize_And_Check(typed, regularized))
        return QStringLiteral("The name must be the family name, a comma and the given name");
    if (regularized.size() > NameSequence::Maximum_Name_Length)
        return QStringLiteral("Value must be at most %1 characters").arg(NameSequence::Maximum_Name_Length);
    return {};
}

QString Check_Email(const QString& typed) {
    // A blank address passes. Otherwise the trimmed text is validated, and an empty message means
    // it is valid.
    return typed.trimmed().isEmpty() ? QString() : Validate_Email_Address(typed.trimmed());
}

QString Check_Birth(const QDate& birth, const TTournamentTable& tournament) {
    // An invalid date means no birth date is set, which passes. The "not born yet" check is
    // skipped while the tournament has no valid end date.
    if (!birth.isValid())
        return {};
    const QDate end = tournament.EndDate();
    if (end.isValid() && birth > end)
        return QStringLiteral("Player not born yet");
    if (birth.year() < First_Birth_Year)
        return QStringLiteral("Player cannot be born before %1").arg(First_Birth_Year);
    return {};
}

QString Check_Rating(int rating) {
    return Check_Range(rating, Min_Rating, Max_Rating, true);
}
QString Check_St_Dev(int stDev) {
    return Check_Range(stDev, Min_St_Dev, Max_St_Dev, true);
}
QString Check_Unrated_Mean(int mean) {
    return Check_Range(mean, Min_Rating, Max_Rating, true);
}
QString Check_Unrated_St_Dev(int stDev) {
    return Check_Range(stDev, Min_St_Dev, Max_Unrated_St_Dev, true);
}

namespace {

// The text must be a whole number from low to high. `amount` is set only when it passes, so a
// refused text leaves the caller's amount as it was.
QString Check_Amount(const QString& text, int low, int high, Money& amount) {
    qint64 value = 0;
    const QString message = TournamentSettings::Check_Number_Text(text, low, high, true, value);
    if (message.isEmpty())
        amount = Money::Whole(value);
    return message;
}

} // namespace

QString Check_Paid(const QString& text, Money& amount) {
    return Check_Amount(text, 0, Max_Paid, amount);
}
QString Check_Signed_Amount(const QString& text, Money& amount) {
    // An adjustment may be negative: the range runs from -Max_Adjustment to Max_Adjustment.
    return Check_Amount(text, -Max_Adjustment, Max_Adjustment, amount);
}

// An ID of 0 means none, so it never has a holder. The player's own record is skipped by comparing
// its tournament ID with `self`. The first other record found under the ID is returned.
std::optional<Record> Holder_Of_Organization_ID(Organization org, qint64 id, int self,
                                                const TVantrelPlayerTable& players) {
    if (id == 0)
        return std::nullopt;
    const QString index = Base_Player_Table::Organization_ID_Index(org, QStringLiteral("Holder_Of_Organization_ID"));
    for (const Record& player : players.Records(index, KeyRange::Exactly({id})))
        if (int(P::ID(player)) != self)
            return player;
    return std::nullopt;
}

QString Check_Organization_ID(Organization org, qint64 id, int self, const TVantrelPlayerTable& players) {
    // The range is checked first, so the index is searched only for an ID in range. The message
    // names the holder by tournament ID.
    if (const QString message =
            Check_Range(id, qint64(FirstOrganizationID(org)), qint64(LastOrganizationID(org)), true);
        !message.isEmpty())
        return message;
    if (const std::optional<Record> holder = Holder_Of_Organization_ID(org, id, self, players))
        return QStringLiteral("Player %1 already has that %2 ID").arg(int(P::ID(*holder))).arg(Organization_Common_Name(org));
    return {};
}

QString Check_Tournament_ID(qint64 id, int self, const TVantrelPlayerTable& players) {
    if (const QString message =
            Check_Range(id, Player_Tournament_ID_Number::First, Player_Tournament_ID_Number::Last, false);
        !message.isEmpty())
        return message;
    // Keeping the player's own ID passes. Only a different ID is looked up.
    if (id != self && players.ID_Exists(id))
        return QStringLiteral("There is already a player with that tournament ID. Player tournament IDs must be unique");
    return {};
}

// A submitted tournament freezes every player's ID, new players included. Otherwise the ID is
// read-only only when the player's squad has played in some event he is entered in.
bool Tournament_ID_Read_Only(int self, const TournamentTables& tables) {
    if (tables.Tournament.Submitted())
        return true;
    if (self == 0)
        return false;
    const Player_Tournament_ID_Number player(self);
    for (const Event_ID_Number event : Get_Events_Player_Is_In(player, tables))
        if (const std::optional<SquadNumber> squad = Determine_If_In_Event(player, event, tables))
            if (E::Squad_Has_Played(tables.Event.Find(event), *squad))
                return true;
    return false;
}

// Only the ticked events are checked, each with the partner from the stored entries. `values` only
// shapes the wording. With values 2 and failing events 3 and 7, the message is "New values would
// make player ineligible for events 3, 7, which player is already entered in".
QString Check_Eligibility(const Record& edited, int self, const std::vector<Event_ID_Number>& ticked,
                          const TournamentTables& tables, int values) {
    const PlayerAttributes attributes = Set_Up_Attributes(edited);
    const EligibilitySettings settings = Eligibility_Settings_Of(tables.Tournament);
    QStringList ids;
    for (const Record& event : All_Events(tables)) {
        const Event_ID_Number id = E::ID(event);
        if (Contains(ticked, id) && !Eligible_With_Partner(attributes, Partner_In(self, id, tables), event, settings))
            ids << QString::number(int(id));
    }
    if (ids.isEmpty())
        return {};
    return QStringLiteral("New value") + Plural(values, {}, QStringLiteral("s")) +
           QStringLiteral(" would make player ineligible for event") + Plural(int(ids.size()), {}, QStringLiteral("s")) +
           u' ' + ids.join(QStringLiteral(", ")) + QStringLiteral(", which player is already entered in");
}

// The checks run in order, and the first message found is returned. The postal code is checked
// only when the country is a known abbreviation, so an unknown or blank country skips that check.
QString Check_Save(const Record& edited, TDM& dm) {
    if (P::PName(edited).trimmed().isEmpty())
        return QStringLiteral("Please set the player's name");
    if (int(P::StDev(edited)) != 0 && int(P::Rating(edited)) == 0)
        return QStringLiteral("If the standard deviation is set, the rating must also be set");
    if ((int(P::UnratedMean(edited)) == 0) != (int(P::UnratedStDev(edited)) == 0))
        return QStringLiteral("The unrated mean and unrated standard deviation must either both be blank or both be set");
    const QString country = P::Country(edited), state = P::State(edited);
    if (country == QLatin1String("USA") && state.isEmpty())
        return QStringLiteral("Please set the USA state");
    if (country == QLatin1String("CAN") && state.isEmpty())
        return QStringLiteral("Please set the Canada province");
    if (!country.isEmpty() && dm.Territory.Country.AbbreviationValid(country))
        return dm.Territory.Check_Postal_Code_Valid_Or_Empty(P::PostalCode(edited), country);
    return {};
}

// ---- The event check list ------------------------------------------------------

std::vector<Event_ID_Number> Entered_Events(int self, const TournamentTables& tables) {
    if (self == 0)
        return {};
    return Get_Events_Player_Is_In(Player_Tournament_ID_Number(self), tables);
}

// An entered event is marked 'P' when the player's squad can no longer be scratched, 'D' for
// doubles, or blank otherwise. Any other event is marked 'X' when the player alone is ineligible,
// else 'F' when the event is full, else 'D' for doubles. These marks are tried in that order.
// Doubles events are never changeable here, and Save_Player does not add to them or scratch from
// them.
std::vector<EventCheckItem> Event_Check_List(const Record& edited, int self,
                                             const std::vector<Event_ID_Number>& ticked,
                                             const TournamentTables& tables) {
    const PlayerAttributes attributes = Set_Up_Attributes(edited);
    const EligibilitySettings settings = Eligibility_Settings_Of(tables.Tournament);
    const std::vector<Event_ID_Number> entered = Entered_Events(self, tables);
    std::vector<EventCheckItem> items;
    for (const Record& event : All_Events(tables)) {
        EventCheckItem item;
        item.event = E::ID(event);
        item.name = E::EName(event);
        item.ticked = Contains(ticked, item.event);
        const bool doubles = E::Doubles(event);
        if (Contains(entered, item.event)) {
            const std::optional<SquadNumber> squad =
                Determine_If_In_Event(Player_Tournament_ID_Number(self), item.event, tables);
            // When no squad is found, `played` is false, and the mark falls back to 'D' or blank.
            const bool played = squad && !E::Squad_Can_Be_Scratched(event, *squad);
            item.mark = played ? u'P' : doubles ? u'D' : u' ';
            item.changeable = !played && !doubles;
        } else {
            if (!Eligible_For_Event(attributes, std::nullopt, event, settings))
                item.mark = u'X';
            else if (E::Full(event))
                item.mark = u'F';
            else if (doubles)
                item.mark = u'D';
            // A tick given here may be taken back whatever the event became.
            item.changeable = !doubles && (item.mark == u' ' || item.ticked);
        }
        items.push_back(item);
    }
    return items;
}

// ---- Copying a rating-list entry ---------------------------------------------------

QString Copy_Rating_List_Entry(Record& edited, const Record& entry, CopyMode mode, int self,
                               const std::vector<Event_ID_Number>& ticked, TDM& dm) {
    const TournamentTables tables = dm.Tables();
    // This pass runs before anything is copied: one ID of the entry held by another player refuses
    // the whole copy. An ID of 0 is skipped, and so is an ID equal to the player's own.
    for (const Organization org : All_Organizations) {
        const qint64 id = qint64(R::OrganizationID(entry, org));
        if (id == 0 || id == qint64(P::OrganizationID(edited, org)))
            continue;
        if (const std::optional<Record> holder = Holder_Of_Organization_ID(org, id, self, dm.Player))
            return QStringLiteral("Player %1 already has the %2 ID that you are trying to copy from the rating list")
                .arg(int(P::ID(*holder)))
                .arg(Organization_Common_Name(org));
    }

    const auto& f = P::Fields();
    // All the changes go to `copy`. `edited` is assigned only at the end, so a refusal leaves it
    // untouched.
    Record copy = edited;
    // An unknown gender in the entry keeps the player's gender.
    const ExtPlayerGender listedGender = R::Gender(entry);
    if (listedGender != ExtPlayerGender::UnknownGender)
        copy.Set(f.Gender, To_Player_Gender(listedGender));
    Copy_Field(copy, entry, f.Rating);
    Copy_Field(copy, entry, f.StDev);
    if (R::Birth(entry).isValid() || mode == CopyMode::Overwrite)
        copy.Set(f.Birth, R::Birth(entry));
    // In modes other than Add, the four eligibility attributes are checked before anything else is
    // copied. `changed` counts those that differ and sets the wording. With only the rating
    // changed it is 1, giving "New value". With rating and birth changed it is 2, giving "New
    // values". The max keeps it at least 1.
    if (mode != CopyMode::Add) {
        const int changed = int(P::Gender(copy) != P::Gender(edited)) + int(P::Rating(copy) != P::Rating(edited)) +
                            int(P::StDev(copy) != P::StDev(edited)) + int(P::Birth(copy) != P::Birth(edited));
        if (const QString message = Check_Eligibility(copy, self, ticked, tables, std::max(changed, 1));
            !message.isEmpty())
            return message;
    }

    QString name;
    NameSequence sequence;
    // When the listed name fails the regularizing check, it is stored as listed.
    if (!sequence.Regularize_Truncate_And_Check(R::PName(entry), name))
        name = R::PName(entry);
    copy.Set(f.Name, name);

    const bool overwrite = mode == CopyMode::Overwrite;
    // Text fields: overwritten blanks included, else only where the entry has one.
    for (const Field<QString>& field : {f.Address1, f.Address2, f.City, f.Province, f.Phone})
        if (overwrite || !entry.Get(field).isEmpty())
            Copy_Field(copy, entry, field);
    const QString email = R::Email(entry).trimmed();
    // An invalid or blank email never replaces a stored one, except in Overwrite mode, where it
    // blanks it.
    const bool emailValid = !email.isEmpty() && Email_Address_Valid(email);
    if (emailValid || overwrite)
        copy.Set(f.Email, emailValid ? email : QString());
    const QString country = R::Country(entry);
    // State and country are copied together, so the state always matches the entry's country.
    if (overwrite || !country.isEmpty()) {
        Copy_Field(copy, entry, f.State);
        Copy_Field(copy, entry, f.Country);
    }
    const QString postal = R::PostalCode(entry);
    // The postal code is judged against the entry's country, which must be a known abbreviation.
    const bool postalValid = !postal.isEmpty() && !country.isEmpty() &&
                             dm.Territory.Country.AbbreviationValid(country) &&
                             dm.Territory.Postal_Code_Valid_Or_Empty(postal, country);
    // A 9-digit US code that extends the listed 5-digit one is kept, even in Overwrite mode.
    const bool keepZip = country == QLatin1String("USA") && Extends_Zip(P::PostalCode(edited), postal);
    if (!keepZip && (postalValid || overwrite))
        copy.Set(f.PostalCode, postalValid ? postal : QString());
    if (overwrite || R::USATT_ID(entry) != 0)
        Copy_Field(copy, entry, f.USATT_ID);
    if (overwrite || R::TTA_ID(entry) != 0)
        Copy_Field(copy, entry, f.TTA_ID);
    if (overwrite || R::ITTF_ID(entry) != 0)
        Copy_Field(copy, entry, f.ITTF_ID);
    if (overwrite || int(R::Club(entry)) != 0)
        Copy_Field(copy, entry, f.Club);
    // Official ID, deceased flag and mobile flag come only from a Korvalis entry. The mobile flag
    // is set only when the copied phone could be a mobile number. The expiration comes only from a
    // USATT entry.
    if (R::Source(entry) == Organization::Korvalis) {
        Copy_Field(copy, entry, f.OfficialID);
        Copy_Field(copy, entry, f.Deceased);
        copy.Set(f.Mobile, R::Mobile(entry) && Possible_Mobile_Number(P::Phone(copy)));
    } else if (R::Source(entry) == Organization::USATT) {
        copy.Set(f.Expiration, R::Expiration(entry));
    }
    // An expiration is dropped when the copied record has no USATT ID.
    if (int(P::USATT_ID(copy)) == 0)
        copy.Set(f.Expiration, QDate());
    edited = copy;
    return {};
}

// Each letter after a non-letter other than an apostrophe is capitalized. For example, "o'brien,
// mary-ann" becomes "O'brien, Mary-Ann". If the regularizing check passes, its form is returned;
// else the capitalized text.
QString New_Player_Name(const QString& searched) {
    QString name = NameSequence::Cleaned(searched).toLower();
    bool start = true;
    for (QChar& c : name) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetter() && c != u'\'';
    }
    QString regularized;
    NameSequence sequence;
    return sequence.Regularize_And_Check(name, regularized) ? regularized : name;
}

// ---- Fees and membership -----------------------------------------------------------

FeeView Compute_Fees(const Record& edited, const std::vector<Event_ID_Number>& ticked,
                     const TournamentTables& tables) {
    // Each ticked event adds the fee Determine_Event_Fee gives for this player. With Autocalc,
    // owes is total plus adjustment minus paid. For example, registration 10 and event fees 25 and
    // 30 give a total of 65, and with an adjustment of -5 and 40 paid, owes is 20. Without
    // Autocalc, the stored amount owed is shown.
    const PlayerAttributes attributes = Set_Up_Attributes(edited);
    const EligibilitySettings settings = Eligibility_Settings_Of(tables.Tournament);
    Money events;
    for (const Record& event : All_Events(tables))
        if (Contains(ticked, E::ID(event)))
            events += Determine_Event_Fee(event, attributes, settings);
    FeeView view;
    view.total = FeeCast(MembershipDues(P::MembershipBought(edited)) + tables.Tournament.RegistrationFee() + events);
    view.owes = P::Autocalc(edited) ? FeeCast(view.total + P::FeeAdjustment(edited) - P::AmountPaid(edited))
                                    : P::AmountOwes(edited);
    const QDate expiration = P::Expiration(edited), start = tables.Tournament.StartDate();
    // A life membership, or one that needs no purchase at the start date, is "Current". "Expired"
    // needs both dates valid. Otherwise the validity stays empty.
    if (expiration == Life_Expiration_Date() ||
        (start.isValid() && !Needs_To_Buy_Membership(start, expiration)))
        view.validity = QStringLiteral("Current");
    else if (expiration.isValid() && start.isValid())
        view.validity = QStringLiteral("Expired");
    return view;
}

// On refusal, this sets the membership bought to none in `edited` and returns the reason with that
// notice.
QString Check_Membership_Bought(Record& edited, const TTournamentTable& tournament) {
    const QString reason = Check_Eligibility_For_Membership(P::MembershipBought(edited), tournament.StartDate(),
                                                            P::Expiration(edited), P::Birth(edited));
    if (reason.isEmpty())
        return {};
    P::SetMembershipBought(edited, USATT_Membership::NoMembership);
    return reason + QStringLiteral(". ") + Membership_Bought_Set_To_None_Phrase(1);
}

// ---- Save ------------------------------------------------------------------------------

namespace {

// Whether the change shows on the printed sheets of a drawn event the player
// stays in, and on its published pages.
struct SheetChange {
    bool printed = false;
    bool published = false;
};

// A new player has no sheets to change. A club change counts only where the tournament prints or
// publishes clubs. A change of name, ID, rating or deviation counts for both.
SheetChange Sheet_Change(const Record& edited, const std::optional<Record>& original, const TTournamentTable& tournament) {
    if (!original)
        return {};
    const bool club = P::DrawClub(edited) != P::DrawClub(*original) ||
                      P::Short_Draw_Club(edited) != P::Short_Draw_Club(*original);
    const bool shown = P::PName(edited) != P::PName(*original) || P::ID(edited) != P::ID(*original) ||
                       P::Rating(edited) != P::Rating(*original) || P::StDev(edited) != P::StDev(*original);
    return {shown || (club && tournament.PrintClubs()), shown || (club && tournament.PublishClubs())};
}

} // namespace

// The entered events are read under the old ID before the player's ID changes and the record
// posts. Unticked events are scratched, and a squad that has played throws. Newly ticked events
// are added after the loop. A drawn event the player stays in is marked modified when the printed
// sheets change, else marked for publication update when only the published pages do.
SaveOutcome Save_Player(Transaction& transaction, const Record& edited, const std::optional<Record>& original,
                        const std::vector<Event_ID_Number>& ticked, const TournamentTables& tables,
                        const TClubTable& clubs) {
    SaveOutcome outcome;
    const int oldId = original ? int(P::ID(*original)) : 0;
    const int newId = int(P::ID(edited));
    outcome.id = newId;
    const std::vector<Event_ID_Number> entered = Entered_Events(oldId, tables);

    if (original && oldId != newId)
        tables.Member.Update_Player_ID(transaction, Sparse_Player_ID_Number(oldId), Sparse_Player_ID_Number(newId));
    Record record = edited;
    Set_Draw_Club_Names(record, clubs);
    // The timestamp is kept unless the status changed or the player is new.
    if (original && P::Status(edited) == P::Status(*original))
        record.Set(P::Fields().TimeStamp, P::TimeStamp(*original));
    else
        record.Set(P::Fields().TimeStamp, QDateTime::currentDateTime());
    tables.Player.Post(transaction, record);

    const Player_Tournament_ID_Number player(newId);
    const SheetChange change = Sheet_Change(record, original, tables.Tournament);
    QStringList scratched, added, lots;
    std::vector<Event_ID_Number> toAdd;
    // `event` is taken by value because Set_Modified_And_Post and Set_Update_Publication_And_Post
    // receive it as a record to change.
    for (Record event : All_Events(tables)) {
        const Event_ID_Number id = E::ID(event);
        const bool wasIn = Contains(entered, id), nowIn = Contains(ticked, id);
        const bool drawn = E::Draw(event) == DrawStatus::Drawn;
        if (wasIn && !nowIn && !E::Doubles(event)) {
            const std::optional<SquadNumber> squad = Determine_If_In_Event(player, id, tables);
            // When no squad is found, there is nothing to scratch.
            if (!squad)
                continue;
            if (!E::Squad_Can_Be_Scratched(event, *squad))
                throw Registration_Exception(
                    QStringLiteral("Player has played in event %1 and cannot be scratched").arg(int(id)));
            lots << ScratchSquad(transaction, *squad, id, tables);
            scratched << QString::number(int(id));
        } else if (!wasIn && nowIn && !E::Doubles(event)) {
            toAdd.push_back(id);
        } else if (wasIn && drawn) {
            if (change.printed) {
                tables.Event.Set_Modified_And_Post(transaction, event, EventStages::All());
            } else if (change.published) {
                tables.Event.Set_Update_Publication_And_Post(transaction, event);
            }
        }
    }
    // The squad is made sure to exist once, and only when there is an event to add; every addition
    // uses that one squad.
    if (!toAdd.empty()) {
        const SquadNumber squad = Make_Sure_Squad_Exists_For_Player(transaction, player, tables);
        for (const Event_ID_Number id : toAdd) {
            const AddResult result = Add_To_Event(transaction, squad, id, tables);
            if (!result.Refusal.isEmpty())
                throw Registration_Exception(result.Refusal);
            const ReceptacleElement& receptacle = result.Receptacle;
            // An entry that overflowed its receptacle or opened a new one is counted, and its size
            // word is added to the log.
            if (receptacle.Overflowed || receptacle.IsNew())
                ++outcome.overflowed;
            added << QString::number(int(id)) + receptacle.Size_Word_If_Overflowed_Or_New();
            lots << result.Lots;
        }
    }
    // Owes is recalculated after the entries change, since the event fees follow the entries.
    Recalculate_Owes(transaction, tables, newId);

    // The log says what happened to the player's entries (whether or not the
    // tournament is being played or a drawn event was touched); a player
    // saved without a change of entries is still told.
    QString line = Entry_Log_Line(Squad_Log_Name(record), added, scratched);
    if (added.isEmpty() && scratched.isEmpty())
        line += original ? QStringLiteral(". Changed") : QStringLiteral(". Added");
    outcome.lines << line << lots;
    // Squad data is refreshed only for a stored player whose rating, deviation or draw club
    // changed.
    outcome.refreshSquads = original && (P::Rating(record) != P::Rating(*original) ||
                                         P::StDev(record) != P::StDev(*original) ||
                                         P::DrawClub(record) != P::DrawClub(*original) ||
                                         P::Short_Draw_Club(record) != P::Short_Draw_Club(*original));
    return outcome;
}

// This must run after the commit. It does nothing unless Save_Player set refreshSquads.
void After_Commit(const SaveOutcome& outcome, const TournamentTables& tables) {
    if (outcome.refreshSquads)
        Update_All_Squad_Data_For_Player(Player_Tournament_ID_Number(outcome.id), tables);
}

} // namespace PlayerEditing
