/*
 * Holds the rules for removing squads, events and players, for deciding whether a player may enter
 * an event, and for working out what a player owes. Deletions run inside a caller's Transaction or
 * open their own on the main database. They first check that no affected squad has played, and
 * they collect for the log the text lines returned by the event table's ScratchSquad. Eligibility
 * combines separate rating, team rating, age and gender tests read from the event record and the
 * tournament's settings. Fees start from each event's fee, take the lowest discount the player
 * qualifies for, and add membership dues and the registration fee, clamped to MaximumFeeTotal.
 */
#include "tournament/data/Eligibility.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/NumberWords.h"
#include "Common/Core/TournamentLog.h"

#include <algorithm>

namespace {

Record Event_Record(const TournamentTables& tables, Event_ID_Number event) {
    // Every helper below reaches an event record through this lookup of its ID on the By_ID key.
    return tables.Event.GetKey(TVantrelEventTable::Fields().By_ID, {int(event)}, QStringLiteral("ID"));
}


} // namespace

// ---- Scratching and deleting ---------------------------------------------------

void Delete_Squad_From_Event(Transaction& transaction, SquadNumber squad, Event_ID_Number event, const TournamentTables& tables) {
    // Removes one squad's entry in one event. The squad's members and its in-memory squad data go
    // only when this was its last entry, so a squad entered in other events keeps them.
    tables.Entry.Delete(transaction, tables.Entry.Find(squad, event));
    if (!tables.Entry.Squad_Has_Entries(squad)) {
        tables.Member.Delete_Squad(transaction, squad);
        tables.Squads.Delete(squad);
    }
}

QStringList ScratchSquad(Transaction& transaction, SquadNumber squad, Event_ID_Number event,
                         const TournamentTables& tables) {
    Record record = Event_Record(tables, event);
    // Callers must check first that the squad has not played; breaking that rule triggers the
    // assertion, not a message.
    VANTREL_ASSERT(TVantrelEventTable::Squad_Can_Be_Scratched(record, squad),
                   QStringLiteral("Squad has played in ScratchSquad"));
    Delete_Squad_From_Event(transaction, squad, event, tables);
    // The entry is removed before the event's sheet is updated. The lines returned describe the
    // change for the log.
    return tables.Event.ScratchSquad(transaction, record, squad, Event_Sheet_Context(record, tables));
}

void Delete_Entries_In_Event(Transaction& transaction, Event_ID_Number event, const TournamentTables& tables) {
    // Each squad in the event loses its entry, and a squad left with no other entries loses its
    // members too.
    for (SquadNumber squad : tables.Entry.Squads_In_Event(event))
        Delete_Squad_From_Event(transaction, squad, event, tables);
}

// Entries and the event are deleted in one transaction. The card-out table in memory is changed
// only after the commit.
QString Delete_Current_Event(Event_ID_Number event, const TournamentTables& tables, Card_Out_Table& cardOut) {
    const Record record = Event_Record(tables, event);
    Transaction transaction(tables.MainDatabase());
    Delete_Entries_In_Event(transaction, event, tables);
    tables.Event.Delete(transaction, record);
    transaction.Commit();
    // The event's cards go with it: the default cards out are to be thrown away.
    const int defaults = cardOut.Default_Cards_For_Event(event);
    cardOut.Delete_Default_Cards_For_Event(event);
    cardOut.Delete_Any_Cards_For_Event(event);
    return defaults == 0 ? QString() : Discard_Default_Cards_Message(defaults);
}

namespace {

// "event 1, Open Singles"
QString Event_Named(const Record& event) {
    return QStringLiteral("event %1, %2").arg(int(TVantrelEventTable::ID(event))).arg(TVantrelEventTable::EName(event));
}

// " Cards out: 2 match cards and 1 default card."; "" with none out.
QString Cards_Out_Words(const Record& event, const Card_Out_Table& cardOut) {
    const Event_ID_Number id = TVantrelEventTable::ID(event);
    QStringList cards;
    int match = 0;
    // Match cards are counted by scanning every card out for this event's ID with the MatchCard
    // type. Default cards come from the table's own count for the event.
    for (const CardOut& card : cardOut.In_Time_Order())
        match += card.Event == id && card.Card == Match_Card_Type::MatchCard ? 1 : 0;
    if (match > 0)
        cards << Plural(match, QStringLiteral("match card"));
    if (const int defaults = cardOut.Default_Cards_For_Event(id))
        cards << Plural(defaults, QStringLiteral("default card"));
    return cards.isEmpty() ? QString() : QStringLiteral(" Cards out: %1.").arg(cards.join(QStringLiteral(" and ")));
}

} // namespace

QString Undraw_Event_Question(const Record& event, const Card_Out_Table& cardOut) {
    // "" means there is nothing to ask, since only a drawn event has a sheet and results to lose.
    if (TVantrelEventTable::Draw(event) != DrawStatus::Drawn)
        return {};
    return QStringLiteral("Changing the draw status of %1, throws away its draw sheet and its results.%2 Change it?")
        .arg(Event_Named(event), Cards_Out_Words(event, cardOut));
}

QString Delete_Event_Question(const Record& event, const Card_Out_Table& cardOut) {
    const int entries = int(TVantrelEventTable::Entries(event));
    const bool drawn = TVantrelEventTable::Draw(event) == DrawStatus::Drawn;
    // "" means the event can go without a question. For 3 entries on a drawn event the middle
    // reads "its 3 entries and its draw sheet".
    if (entries == 0 && !drawn)
        return {};
    QStringList goes;
    if (entries > 0)
        goes << (entries == 1 ? QStringLiteral("its entry") : QStringLiteral("its %1 entries").arg(entries));
    if (drawn)
        goes << QStringLiteral("its draw sheet");
    return QStringLiteral("Deleting %1, throws away %2.%3 Delete it?")
        .arg(Event_Named(event), goes.join(QStringLiteral(" and ")), Cards_Out_Words(event, cardOut));
}

QString Delete_Player_Question(const Record& player, const TournamentTables& tables) {
    const EntriesToScratch entries =
        Make_List_Of_Entries_To_Scratch(Player_Tournament_ID_Number(int(TVantrelPlayerTable::ID(player))), tables);
    // A player who has played is refused, not asked about.
    if (!entries.allCanBeScratched)
        return {};
    std::vector<Event_ID_Number> events;
    for (SquadNumber squad : entries.squads)
        for (Event_ID_Number event : tables.Entry.Events_Of_Squad(squad))
            events.push_back(event);
    if (events.empty())
        return {};
    // Event IDs are sorted. Entries in events 3 and 1 read "entered in events 1, 3".
    std::sort(events.begin(), events.end());
    QStringList ids;
    for (Event_ID_Number event : events)
        ids << QString::number(int(event));
    return QStringLiteral("Player %1 (%2) is entered in %3 %4. Delete the player?")
        .arg(TVantrelPlayerTable::PName(player))
        .arg(int(TVantrelPlayerTable::ID(player)))
        .arg(events.size() == 1 ? QStringLiteral("event") : QStringLiteral("events"), ids.join(QStringLiteral(", ")));
}

EntriesToScratch Make_List_Of_Entries_To_Scratch(Player_Tournament_ID_Number player,
                                                 const TournamentTables& tables) {
    EntriesToScratch list;
    // The list holds every squad of the player. allCanBeScratched turns false as soon as any of
    // those squads cannot be scratched from any event it is in; otherwise it keeps the struct's
    // default.
    list.squads = tables.Member.Squads_Of_Player(Sparse_Player_ID_Number(player));
    for (SquadNumber squad : list.squads)
        for (Event_ID_Number event : tables.Entry.Events_Of_Squad(squad))
            if (!TVantrelEventTable::Squad_Can_Be_Scratched(Event_Record(tables, event), squad))
                list.allCanBeScratched = false;
    return list;
}

QStringList Delete_Squad_Completely(Transaction& transaction, SquadNumber squad, const TournamentTables& tables) {
    std::vector<Record> events;
    // Every event record is fetched and checked before any change, so the assertion fires before a
    // single scratch is written.
    for (Event_ID_Number event : tables.Entry.Events_Of_Squad(squad)) {
        events.push_back(Event_Record(tables, event));
        VANTREL_ASSERT(TVantrelEventTable::Squad_Can_Be_Scratched(events.back(), squad),
                       QStringLiteral("Squad has played in Delete_Squad_Completely"));
    }
    QStringList lots;
    for (Record& event : events)
        lots << tables.Event.ScratchSquad(transaction, event, squad, Event_Sheet_Context(event, tables));
    // After the scratches, all the squad's entries are removed through the By_Squad range,
    // followed by its members and its squad data.
    tables.Entry.DeleteRecords(transaction, TEntryTable::Fields().By_Squad, TEntryTable::Squad_ID_Range(squad));
    tables.Member.Delete_Squad(transaction, squad);
    tables.Squads.Delete(squad);
    return lots;
}

QString Cannot_Delete_Player_Message(PlayerGender gender) {
    // Every gender other than Male takes "she" and "her".
    const bool male = gender == PlayerGender::Male;
    return QStringLiteral("You cannot delete this player because ") +
           (male ? QStringLiteral("he") : QStringLiteral("she")) +
           QStringLiteral(" has played, is playing, or a player who advanced from one of ") +
           (male ? QStringLiteral("his") : QStringLiteral("her")) +
           QStringLiteral(" groups has played or is playing");
}

QString Delete_Current_Player(Player_Tournament_ID_Number player, const TournamentTables& tables,
                              LogInfo& log) {
    const Record record = tables.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {int(player)}, QStringLiteral("ID"));
    const EntriesToScratch list = Make_List_Of_Entries_To_Scratch(player, tables);
    // The refusal message is returned before any transaction opens, so nothing changes.
    if (!list.allCanBeScratched)
        return Cannot_Delete_Player_Message(TVantrelPlayerTable::Gender(record));
    Transaction transaction(tables.MainDatabase());
    QStringList lots;
    for (SquadNumber squad : list.squads)
        lots << Delete_Squad_Completely(transaction, squad, tables);
    tables.Player.Delete(transaction, record);
    // Log lines are written only after the commit, so a failed deletion leaves no log trace.
    // Success returns "".
    transaction.Commit();
    log.Write_Time_Stamped(TVantrelPlayerTable::Name_And_ID(record) + QStringLiteral(". Deleted"),
                           tables.Tournament.IsNow());
    for (const QString& line : lots)
        log.Write_Time_Stamped(line, tables.Tournament.IsNow());
    return {};
}

std::optional<SquadNumber> Determine_If_In_Event(Player_Tournament_ID_Number player, Event_ID_Number event,
                                                 const TournamentTables& tables) {
    // Returns the first of the player's squads entered in the event, or nullopt when the player is
    // not in it.
    for (SquadNumber squad : tables.Member.Squads_Of_Player(Sparse_Player_ID_Number(player)))
        if (tables.Entry.Exists(squad, event))
            return squad;
    return std::nullopt;
}

std::optional<Record> Check_For_Partner(Player_Tournament_ID_Number player, Event_ID_Number event,
                                        const TournamentTables& tables) {
    if (!TVantrelEventTable::Doubles(Event_Record(tables, event)))
        return std::nullopt;
    const std::optional<SquadNumber> squad = Determine_If_In_Event(player, event, tables);
    if (!squad)
        return std::nullopt;
    const Team_Member_List team = tables.Member.Team_Of(*squad);
    // The partner is whichever of members 1 and 2 is not the player. With a team of 12 and 7,
    // player 7 gets partner 12. A 0 means the slot is still empty, so there is no partner yet.
    const int partner = team[MemberNumber(1)] == player ? team[MemberNumber(2)] : team[MemberNumber(1)];
    if (partner == 0)
        return std::nullopt;
    return tables.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {partner}, QStringLiteral("ID"));
}

std::vector<Event_ID_Number> Get_Events_Player_Is_In(Player_Tournament_ID_Number player,
                                                     const TournamentTables& tables) {
    std::vector<Event_ID_Number> events;
    for (SquadNumber squad : tables.Member.Squads_Of_Player(Sparse_Player_ID_Number(player)))
        for (Event_ID_Number event : tables.Entry.Events_Of_Squad(squad))
            events.push_back(event);
    // Sorting and unique together give each event once, even when two of the player's squads share
    // an event.
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    return events;
}

// ---- Eligibility -----------------------------------------------------------------

PlayerAttributes Set_Up_Attributes(const Record& player) {
    // Copies the four player fields that the eligibility and fee rules read.
    PlayerAttributes attributes;
    attributes.gender = TVantrelPlayerTable::Gender(player);
    attributes.birth = TVantrelPlayerTable::Birth(player);
    attributes.rating = TVantrelPlayerTable::Rating(player);
    attributes.stDev = TVantrelPlayerTable::StDev(player);
    return attributes;
}

EligibilitySettings Eligibility_Settings_Of(const TTournamentTable& tournament) {
    EligibilitySettings settings;
    // The thresholds and cutoff dates are copied so that one lookup serves every event checked or
    // charged.
    settings.unratedThreshold = tournament.UnratedThreshold();
    settings.juniorCutoff = tournament.JuniorCutoff();
    settings.seniorCutoff = tournament.SeniorCutoff();
    settings.startDate = tournament.StartDate();
    return settings;
}

bool RatingEligible(int rating, bool unratedsCanEnter, bool limitOn, int limit) {
    // A rating of 0 means unrated. Such a player enters when there is no limit or when the event
    // admits unrated players.
    if (rating == 0)
        return !limitOn || unratedsCanEnter;
    // The limit is strict: with 1800, a rating of 1799 is eligible and 1800 is not.
    return !limitOn || rating < limit;
}

bool Team_Rating_Eligible(const PlayerAttributes& player, const std::optional<PlayerAttributes>& partner,
                          const Record& event, int unratedThreshold) {
    // Without a partner there is no team rating to limit, so the test passes.
    if (!partner)
        return true;
    const TeamRating team =
        Calculate_Team_Average_Rating(player.rating, player.stDev, partner->rating, partner->stDev);
    // The team's average rating and deviation go through the same effective-rating rule as a
    // single player's. The result is checked against half the event's TeamRating: with 3000, a
    // team at 1499 is eligible and one at 1500 is not.
    const int effective = EffectiveRating(team.rating, team.stDev, unratedThreshold);
    return RatingEligible(effective, TVantrelEventTable::Unrateds_Can_Enter(event),
                          TVantrelEventTable::Team_Rating_Limit(event),
                          TVantrelEventTable::TeamRating(event) / 2);
}

bool IsAge(int age, const QDate& onDate, const QDate& birth) {
    // True from the birthday on which the age is reached. A player reaching 18 on the cutoff date
    // counts as 18 that day and not the day before. An invalid date on either side gives false.
    return onDate.isValid() && birth.isValid() && onDate >= birth.addYears(age);
}

QDate Age_Cutoff_Date(int age, const EligibilitySettings& settings) {
    constexpr int Oldest_Junior_Limit = Junior_Age_Number::Last;
    // Ages up to Junior_Age_Number::Last use the junior cutoff and all others the senior one. An
    // invalid cutoff falls back to the tournament's start date.
    const QDate& cutoff = age <= Oldest_Junior_Limit ? settings.juniorCutoff : settings.seniorCutoff;
    return cutoff.isValid() ? cutoff : settings.startDate;
}

bool AgeEligible(bool ageLimit, int age, const QDate& birth, const EligibilitySettings& settings) {
    if (!ageLimit)
        return true;
    const QDate cutoff = Age_Cutoff_Date(age, settings);
    // Without a birth date (or a date to take the age on) nobody can tell.
    if (!birth.isValid() || !cutoff.isValid())
        return false;
    const bool reached = IsAge(age, cutoff, birth);
    // Junior events want the age not yet reached on the cutoff, and other events want it reached.
    // In an under-18 event, a player who turns 18 on the cutoff date is out.
    return age <= Junior_Age_Number::Last ? !reached : reached;
}

bool GenderEligible(PlayerGender gender, bool hasPartner, Event_Gender_Type eventGender,
                    PlayerGender partner) {
    switch (eventGender) {
    case Event_Gender_Type::AnyGender:
        return true;
    case Event_Gender_Type::Men:
        // Without a partner only the player's own gender counts. Mixed accepts any single player,
        // but a pair only when their genders differ.
        return gender == PlayerGender::Male && (!hasPartner || partner == PlayerGender::Male);
    case Event_Gender_Type::Women:
        return gender == PlayerGender::Female && (!hasPartner || partner == PlayerGender::Female);
    case Event_Gender_Type::Mixed:
        return !hasPartner || gender != partner;
    }
    // Reached only for a value outside the four cases.
    throw Unknown_Event_Gender_Exception(QStringLiteral("GenderEligible"));
}

bool Eligible_For_Event(const PlayerAttributes& player, const std::optional<PlayerAttributes>& partner,
                        const Record& event, const EligibilitySettings& settings) {
    const int effective = EffectiveRating(player.rating, player.stDev, settings.unratedThreshold);
    // All four tests must pass. When there is no partner, Male is passed only to fill the
    // parameter, and GenderEligible ignores it because hasPartner is false.
    return RatingEligible(effective, TVantrelEventTable::Unrateds_Can_Enter(event),
                          TVantrelEventTable::RatingLimit(event), TVantrelEventTable::Rating(event)) &&
           Team_Rating_Eligible(player, partner, event, settings.unratedThreshold) &&
           AgeEligible(TVantrelEventTable::AgeLimit(event), TVantrelEventTable::Age(event), player.birth,
                       settings) &&
           GenderEligible(player.gender, partner.has_value(), TVantrelEventTable::Gender(event),
                          partner ? partner->gender : PlayerGender::Male);
}

bool Player_Eligible_For_Event(Player_Tournament_ID_Number player, const PlayerAttributes& attributes,
                               const Record& event, const TournamentTables& tables) {
    std::optional<PlayerAttributes> partner;
    // The partner is whoever already shares the player's squad in this event, so the team tests
    // use the actual pair.
    if (const std::optional<Record> record = Check_For_Partner(player, TVantrelEventTable::ID(event), tables))
        partner = Set_Up_Attributes(*record);
    return Eligible_For_Event(attributes, partner, event, Eligibility_Settings_Of(tables.Tournament));
}

// ---- Fees --------------------------------------------------------------------------

Money FeeCast(Money amount) {
    // Clamps in both directions, so a large credit is bounded as well as a large total.
    return std::clamp(amount, -MaximumFeeTotal, MaximumFeeTotal);
}

bool Junior_For_Fee(const Record& event, const PlayerAttributes& player,
                    const EligibilitySettings& settings) {
    const int threshold = TVantrelEventTable::JuniorThreshold(event);
    const QDate cutoff = settings.juniorCutoff.isValid() ? settings.juniorCutoff : settings.startDate;
    // For the fee, a junior is a player under the event's JuniorThreshold on the junior cutoff, or
    // on the start date when that cutoff is invalid. A player without a birth date gets no junior
    // discount.
    return player.birth.isValid() && cutoff.isValid() && !IsAge(threshold, cutoff, player.birth);
}

Money Determine_Event_Fee(const Record& event, const PlayerAttributes& player,
                          const EligibilitySettings& settings) {
    using E = TVantrelEventTable;
    Money fee = E::Fee(event);
    const int threshold = settings.unratedThreshold;
    // The unrated discount, when it applies, rules out the low-rated one. Each discount goes
    // through std::min, so it can never raise the fee.
    if (EffectivelyUnrated(player.rating, player.stDev, threshold) && E::UnratedDiscount(event))
        fee = std::min(fee, E::UnratedFee(event));
    else if (E::Low_Rated_Discount(event) &&
             EffectiveRating(player.rating, player.stDev, threshold) < E::Low_Rated_Threshold(event))
        fee = std::min(fee, E::Low_Rated_Fee(event));
    // The junior discount is checked on top. For a fee of 40, an unrated fee of 30 and a junior
    // fee of 25, an unrated junior pays min(min(40, 30), 25) = 25.
    if (E::JuniorDiscount(event) && Junior_For_Fee(event, player, settings))
        fee = std::min(fee, E::JuniorFee(event));
    return fee;
}

Money Calculate_Event_Fees(Player_Tournament_ID_Number player, const PlayerAttributes& attributes,
                           const TournamentTables& tables) {
    const EligibilitySettings settings = Eligibility_Settings_Of(tables.Tournament);
    Money total;
    // Get_Events_Player_Is_In gives each event once, so no event is charged twice.
    for (Event_ID_Number event : Get_Events_Player_Is_In(player, tables))
        total += Determine_Event_Fee(Event_Record(tables, event), attributes, settings);
    return total;
}

FeeTotals CalculateFees(const Record& player, const TournamentTables& tables) {
    const Player_Tournament_ID_Number id(TVantrelPlayerTable::ID(player));
    FeeTotals totals;
    // Example: dues 25, registration 10 and events 30 make 65. With an adjustment of -5 and 50
    // paid, the player owes 10.
    totals.totalFees = FeeCast(MembershipDues(TVantrelPlayerTable::MembershipBought(player)) +
                               tables.Tournament.RegistrationFee() +
                               Calculate_Event_Fees(id, Set_Up_Attributes(player), tables));
    using P = TVantrelPlayerTable;
    totals.amountOwes = P::Autocalc(player)
                            ? FeeCast(totals.totalFees + P::FeeAdjustment(player) - P::AmountPaid(player))
                            : P::AmountOwes(player);
    return totals;
}

namespace {

struct Dues {
    Money amount;
    // usattPercent is the share taken from amount. The club gets 100 minus it, as computed by
    // Club_Share_Of_Membership_Dues.
    int usattPercent; // the rest is the club's
};

// operation names the caller in the exception thrown for an unknown membership. No membership and
// Foreign both cost nothing.
Dues Dues_Of(USATT_Membership membership, const char* operation) {
    switch (membership) {
    case USATT_Membership::NoMembership:
    case USATT_Membership::Foreign:
        return {Money(), 0};
    case USATT_Membership::BasicMembership:
        return {Money::Whole(25), 90};
    case USATT_Membership::ProMembership:
        return {Money::Whole(75), 90};
    case USATT_Membership::Lifetime:
        return {Money::Whole(1300), 100};
    case USATT_Membership::Junior_Tournament_Pass:
        return {Money::Whole(20), 100};
    case USATT_Membership::Adult_Tournament_Pass:
        return {Money::Whole(50), 100};
    }
    throw Unknown_Membership_Exception(QString::fromLatin1(operation));
}

} // namespace

Money MembershipDues(USATT_Membership membership) {
    return Dues_Of(membership, "MembershipDues").amount;
}

namespace {

// A whole percentage of an amount; every due splits into whole ten-thousandths.
Money Percent_Of(Money amount, int percent) {
    // Multiplies before dividing, in whole ten-thousandths. A due of 25 at 90 percent gives 22.50,
    // and the club's 10 percent gives 2.50.
    return Money::From_Ten_Thousandths(amount.Ten_Thousandths() * percent / 100);
}

} // namespace

Money USATT_Share_Of_Membership_Dues(USATT_Membership membership) {
    const Dues dues = Dues_Of(membership, "USATT_Share_Of_Membership_Dues");
    // The first share of the split, using the percentage stored with the membership's dues.
    return Percent_Of(dues.amount, dues.usattPercent);
}

Money Club_Share_Of_Membership_Dues(USATT_Membership membership) {
    const Dues dues = Dues_Of(membership, "Club_Share_Of_Membership_Dues");
    // The club's share is the remainder, 100 minus the same percentage.
    return Percent_Of(dues.amount, 100 - dues.usattPercent);
}

bool Needs_To_Buy_Membership(const QDate& onDate, const QDate& expiration) {
    // A missing expiration date always needs a purchase. A membership that expires on onDate
    // itself still counts as current that day.
    return !expiration.isValid() || expiration < onDate;
}

QString Check_Eligibility_For_Membership(USATT_Membership membership, const QDate& onDate,
                                         const QDate& expiration, const QDate& birth) {
    constexpr int Adult_Age = 18;
    const bool notExpired = !Needs_To_Buy_Membership(onDate, expiration);
    // A player without a birth date is not counted as a junior, so they are refused a junior pass
    // and may buy an adult one.
    const bool junior = birth.isValid() && !IsAge(Adult_Age, onDate, birth);
    const bool pass = membership == USATT_Membership::Junior_Tournament_Pass ||
                      membership == USATT_Membership::Adult_Tournament_Pass;
    // The checks run in order and the first failing one gives the message; "" means the purchase
    // is allowed. A lifetime member can only have None.
    if (expiration == Life_Expiration_Date() && membership != USATT_Membership::NoMembership)
        return QStringLiteral("A lifetime member cannot buy a membership");
    if (membership == USATT_Membership::Foreign && notExpired)
        return QStringLiteral("A player whose membership has not expired does not need the membership "
                              "exemption for foreign players");
    if (membership == USATT_Membership::Junior_Tournament_Pass && !junior)
        return QStringLiteral("A player must be less than ") + QString::number(Adult_Age) +
               QStringLiteral(" to buy a junior tournament pass");
    if (membership == USATT_Membership::Adult_Tournament_Pass && junior)
        return QStringLiteral("A junior cannot buy an adult tournament pass");
    if (pass && notExpired)
        return QStringLiteral("A player whose membership has not expired cannot buy a tournament pass");
    return {};
}

bool Ineligible_To_Buy_Membership(USATT_Membership membership, const QDate& onDate, const QDate& expiration,
                                  const QDate& birth) {
    // True exactly when Check_Eligibility_For_Membership has a message to give.
    return !Check_Eligibility_For_Membership(membership, onDate, expiration, birth).isEmpty();
}

QString Membership_Bought_Set_To_None_Phrase(int count) {
    // One value reads "value to None" and any other count reads "values to None".
    return QStringLiteral("I've set the USATT-membership-bought value") +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" to ") + QStringLiteral("None");
}

void Recalculate_Owes(Transaction& transaction, const TournamentTables& tables, int playerID) {
    std::optional<Record> player = tables.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {playerID});
    // A missing player, or one whose owed amount is set by hand, is left untouched without an
    // error.
    if (!player || !TVantrelPlayerTable::Autocalc(*player))
        return;
    TVantrelPlayerTable::SetAmountOwes(*player, CalculateFees(*player, tables).amountOwes);
    // The change is posted in the caller's transaction, so it commits or rolls back together with
    // whatever changed the fees.
    tables.Player.Post(transaction, *player);
}
