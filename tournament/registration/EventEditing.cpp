/*
 * Holds the editing rules for one event record as a table of fields driven by text.
 * Event_Edit_Base takes a snapshot of the stored event, its entered squads and the other event
 * IDs; every later call reads that snapshot. Event_Enabling works out from the edited record which
 * controls, and which items of each choice list, are open. Set_Event_Control_Text parses one typed
 * value into a trial copy, checks it against those choices and the entered squads, and copies the
 * trial back only when everything passes. Check_Event_Save and Save_Event_Edit then check the
 * normalized record and post it inside the caller's transaction, and Event_Save_Log_Line words the
 * result.
 */
#include "tournament/registration/EventEditing.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/ListPositions.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/Ratings.h"
#include "tournament/data/EventFieldValues.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/TournamentSettings.h"
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/SheetInfo.h"

#include <cmath>

namespace {

using E = TVantrelEventTable;

// The four search-stage sets; an index k means the same set both when enabling the search-stage
// choices and when setting search stages.
const auto& Stage_Choices = Search_Stage_Choices;

// The two formats that begin with groups; they alone enable the group-size, advance, underflow and
// overflow controls.
bool Is_Group_Format(EventFormat format) {
    return format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR;
}

QString Yes_No(bool value) {
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

// Rounded to the nearest whole unit; for example, 12.5 gives "13", since llround rounds halves
// away from zero.
QString Whole_Units(Money amount) {
    return QString::number(std::llround(amount.Units()));
}

// The position of the enumeration's word, case ignored; -1 when none.
template <class Enum> int Word_Index(const QString& text) {
    // The text is trimmed and compared without case against each word in enumeration order, so the
    // index can go straight to From_Index.
    for (int k = 0; k < EnumTraits<Enum>::Count; ++k)
        if (Enum_Word(From_Index<Enum>(k), "Word_Index").compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

// Every word of the enumeration joined with ", ", for the "must be one of" message.
template <class Enum> QString Words_Of() {
    QStringList words;
    for (int k = 0; k < EnumTraits<Enum>::Count; ++k)
        words << Enum_Word(From_Index<Enum>(k), "Words_Of");
    return words.join(QStringLiteral(", "));
}

// A whole number from low to high typed as text; the message when it is not.
QString Number_Text(const QString& text, int low, int high, int& value) {
    // A bound of 2^40 lets Event_Count_Value accept any ordinary integer, so an out-of-range
    // number gets Check_Range's message rather than "Value must be an integer".
    constexpr std::int64_t Far = std::int64_t(1) << 40;
    // Blank text counts as 0, which Check_Range may still refuse when `low` is above 0.
    const std::optional<std::int64_t> number =
        text.trimmed().isEmpty() ? std::optional<std::int64_t>(0) : Event_Count_Value(text, -Far, Far);
    if (!number)
        return QStringLiteral("Value must be an integer");
    const QString message = TournamentSettings::Check_Range(*number, low, high, false);
    // `value` is written only when the number is in range; otherwise the caller's old value stays.
    if (message.isEmpty())
        value = int(*number);
    return message;
}

// One of the word setters of the event table (they raise on a bad text).
template <class Setter> QString Through_Word_Setter(Record& edited, Setter set, const QString& text) {
    // The setter's exception becomes the returned message. Callers that must leave a record
    // unchanged on a refused text pass a trial copy.
    try {
        set(edited, text);
    } catch (const MyException& e) {
        return e.message();
    }
    return {};
}

// The first member, then the partner when there is one.
std::vector<PlayerAttributes> Members(const EnteredSquad& squad) {
    std::vector<PlayerAttributes> members{squad.first};
    if (squad.partner)
        members.push_back(*squad.partner);
    return members;
}

// Tests one entered squad against one rule of the event. Rules with no case here never exclude
// anyone.
bool Squad_Fits(const EnteredSquad& squad, const Record& event, const EventEditBase& base,
                EventControl rule) {
    const int threshold = base.settings.unratedThreshold;
    switch (rule) {
    // Both rules are checked the same way: every member's effective rating, worked out with the
    // tournament's unrated threshold, must pass the rating limit and the unrated flag.
    case EventControl::RatingCutoff:
    case EventControl::Unrateds_Can_Enter:
        for (const PlayerAttributes& m : Members(squad))
            if (!RatingEligible(EffectiveRating(m.rating, m.stDev, threshold), E::Unrateds_Can_Enter(event),
                                E::RatingLimit(event), E::Rating(event)))
                return false;
        return true;
    // The team rating limit is checked on the pair together, not member by member.
    case EventControl::Team_Rating_Cutoff:
        return Team_Rating_Eligible(squad.first, squad.partner, event, threshold);
    case EventControl::AgeCutoff:
        for (const PlayerAttributes& m : Members(squad))
            if (!AgeEligible(E::AgeLimit(event), E::Age(event), m.birth, base.settings))
                return false;
        return true;
    // The Male gender is passed for the partner only when there is none, and the partner flag
    // passed alongside says so.
    case EventControl::Sex:
        return GenderEligible(squad.first.gender, squad.partner.has_value(), E::Gender(event),
                              squad.partner ? squad.partner->gender : PlayerGender::Male);
    default:
        return true;
    }
}

// A format is possible when its sheet, with the given number advancing, holds at least the entries
// already made.
bool Capacity_Holds(EventFormat format, int advance, int entries) {
    return int(SheetClass(format).SquadCapacity(AdvanceNumber(advance))) >= entries;
}

// The fields the director sets, from one record to another.
void Copy_Director_Fields(const Record& from, Record& to) {
    E::SetID(to, E::ID(from));
    E::SetEName(to, E::EName(from));
    E::SetAutoname(to, E::Autoname(from));
    E::SetFormat(to, E::Format(from));
    E::SetDoubles(to, E::Doubles(from));
    E::SetStartDay(to, E::StartDay(from));
    E::SetStartTime(to, E::StartTime(from));
    E::SetSearchStages(to, E::SearchStages(from));
    E::SetSearchOrder(to, E::SearchOrder(from));
    E::SetRatingLimit(to, E::RatingLimit(from), E::Rating(from));
    E::SetUnrateds_Can_Enter(to, E::Unrateds_Can_Enter(from));
    E::SetTeam_Rating_Limit(to, E::Team_Rating_Limit(from), E::TeamRating(from));
    E::SetAgeLimit(to, E::AgeLimit(from), E::Age(from));
    E::SetGender(to, E::Gender(from));
    E::SetKorvalis_Rated(to, E::Korvalis_Rated(from));
    E::SetUSATT_Rated(to, E::USATT_Rated(from));
    E::SetDraw(to, E::Draw(from));
    E::SetSeparateClubs(to, E::SeparateClubs(from));
    E::SetRandomByes(to, E::RandomByes(from));
    E::SetDesired_Group_Size(to, E::Desired_Group_Size(from));
    E::SetMaximumUnderflow(to, E::MaximumUnderflow(from));
    E::SetDrawingMaxOverflow(to, E::DrawingMaxOverflow(from));
    E::SetAddingMaxOverflow(to, E::AddingMaxOverflow(from));
    E::SetAdvance(to, E::Advance(from));
    E::SetMatchFormat(to, E::MatchFormat(from));
    E::SetSecond_Format_Start(to, E::Second_Format_Start(from));
    E::SetFee(to, E::Fee(from));
    E::SetUnratedFee(to, E::UnratedDiscount(from), E::UnratedFee(from));
    E::SetJuniorFee(to, E::JuniorDiscount(from), E::JuniorFee(from));
    E::SetJuniorThreshold(to, E::JuniorThreshold(from));
    E::SetLow_Rated_Fee(to, E::Low_Rated_Discount(from), E::Low_Rated_Fee(from));
    E::SetLow_Rated_Threshold(to, E::Low_Rated_Threshold(from));
}

// Whether the match formats give every match playing or played of the drawn
// event the same format.
bool Played_Matches_Keep_Format(const Record& stored, std::uint16_t oldFormat, std::uint16_t newFormat) {
    // The stored event's sheet shows which matches are playing or played.
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(stored);
    // A match passes when it has not begun, or when the old and new formats give it the same
    // format.
    const auto same = [&](const MatchCoordinate& coord) {
        return !sheet->Match_Playing_Or_Played(coord) || Match_Formats_Same(coord, oldFormat, newFormat);
    };
    // Every format other than PureSE has groups. Each group from the event's first group to the
    // sheet's last is walked over all slot pairs with row below column.
    if (E::Format(stored) != EventFormat::PureSE) {
        for (int g = E::FirstGroup(stored); g <= int(sheet->LastGroup()); ++g) {
            const int last = int(sheet->Last_Group_Slot_Value(GroupNumber(g)));
            for (int row = 1; row <= last; ++row)
                for (int col = row + 1; col <= last; ++col)
                    if (!same(MatchCoord(GroupNumber(g), Group_Slot_Number(row), Group_Slot_Number(col))))
                        return false;
        }
    }
    if (E::HasBracket(stored)) {
        // Bracket round r holds 2^(Last − r) matches: one in the last round, two in the round
        // before it, and so on back to the sheet's first round.
        for (int round = int(sheet->FirstRound()); round <= RoundNumber::Last; ++round)
            for (int match = 1; match <= 1 << (RoundNumber::Last - round); ++match)
                if (!same(MatchCoord(RoundNumber(round), MatchNumber(match))))
                    return false;
    }
    return true;
}

} // namespace

// Built once on first use. Each entry gives a control its two texts: one is the column that
// Event_Field_Of_Column matches, the other the name that messages use.
const std::array<EventField, Event_Control_Count>& Event_Fields() {
    using C = EventControl;
    static const std::array<EventField, Event_Control_Count> fields{{
        {C::ID, QStringLiteral("Event ID"), QStringLiteral("ID")},
        {C::Name, QStringLiteral("Name"), QStringLiteral("Name")},
        {C::Autoname, QStringLiteral("Autoname"), QStringLiteral("Autoname")},
        {C::Format, QStringLiteral("Format"), QStringLiteral("Event format")},
        {C::Doubles, QStringLiteral("Doubles"), QStringLiteral("Doubles")},
        {C::StartDay, QStringLiteral("Start Day"), QStringLiteral("Start day")},
        {C::StartTime, QStringLiteral("Start Time"), QStringLiteral("Start time")},
        {C::SearchStages, QStringLiteral("Search Stages"), QStringLiteral("Search stages")},
        {C::SearchOrder, QStringLiteral("Search Order"), QStringLiteral("Search order")},
        {C::RatingCutoff, QStringLiteral("Rating Cutoff"), QStringLiteral("Rating cutoff")},
        {C::Unrateds_Can_Enter, QStringLiteral("Unrateds Can Enter"), QStringLiteral("Unrateds can enter")},
        {C::Team_Rating_Cutoff, QStringLiteral("Team Rating Cutoff"), QStringLiteral("Team-rating cutoff")},
        {C::AgeCutoff, QStringLiteral("Age Cutoff"), QStringLiteral("Age cutoff")},
        {C::Sex, QStringLiteral("Sex"), QStringLiteral("Sex")},
        {C::KorvalisRated, QStringLiteral("Korvalis Rated"),
         Organization_Common_Name(Organization::Korvalis) + QStringLiteral(" rated")},
        {C::USATT_Rated, QStringLiteral("USATT Rated"), QStringLiteral("USATT rated")},
        {C::Draw, QStringLiteral("Draw"), QStringLiteral("Draw")},
        {C::SeparateClubs, QStringLiteral("Separate Clubs"), QStringLiteral("Separate club members")},
        {C::RandomByes, QStringLiteral("Random Byes"), QStringLiteral("Place byes randomly")},
        {C::Desired_Group_Size, QStringLiteral("Desired Group Size"), QStringLiteral("Desired size")},
        {C::MaximumUnderflow, QStringLiteral("Maximum Underflow"), QStringLiteral("Max underflow")},
        {C::Drawing_Max_Overflow, QStringLiteral("Drawing Max Overflow"),
         QStringLiteral("Drawing max overflow")},
        {C::Adding_Max_Overflow, QStringLiteral("Adding Max Overflow"),
         QStringLiteral("Adding max overflow")},
        {C::Advance, QStringLiteral("Advance"), QStringLiteral("Players that advance")},
        {C::MatchFormat, QStringLiteral("Match Format"), QStringLiteral("Match format")},
        {C::Second_Format_Start, QStringLiteral("Second Format Start"),
         QStringLiteral("Second format start")},
        {C::Fee, QStringLiteral("Fee"), QStringLiteral("Fee")},
        {C::UnratedFee, QStringLiteral("Unrated Fee"), QStringLiteral("Unrated fee")},
        {C::JuniorFee, QStringLiteral("Junior Fee"), QStringLiteral("Junior fee")},
        {C::Junior_Age_Cutoff, QStringLiteral("Junior Age Cutoff"), QStringLiteral("Junior age cutoff")},
        {C::Low_Rated_Fee, QStringLiteral("Low Rated Fee"), QStringLiteral("Low-rated fee")},
        {C::Low_Rated_Cutoff, QStringLiteral("Low Rated Cutoff"), QStringLiteral("Low-rated cutoff")},
    }};
    return fields;
}

// A linear search by control, so the table's order does not matter; a control with no entry fails
// through VANTREL_FAIL.
const EventField& Event_Field(EventControl control) {
    for (const EventField& field : Event_Fields())
        if (field.control == control)
            return field;
    VANTREL_FAIL(QStringLiteral("Event_Field: unknown field"));
}

// Matches the trimmed column without case; nullopt when no field has that column.
std::optional<EventControl> Event_Field_Of_Column(const QString& column) {
    for (const EventField& field : Event_Fields())
        if (field.column.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return field.control;
    return std::nullopt;
}

QString Event_Control_Name(EventControl control) {
    return Event_Field(control).name;
}

// The base is read once when editing starts. Every later enabling, check and save compares against
// it rather than rereading the tables.
EventEditBase Event_Edit_Base(const Record& event, const TournamentTables& tables, bool isNew) {
    EventEditBase base;
    base.stored = event;
    base.isNew = isNew;
    base.settings = Eligibility_Settings_Of(tables.Tournament);
    base.tournamentDays = tables.Tournament.Days();
    const Event_ID_Number id = E::ID(event);
    // Every existing event ID except this event's own, which is what Set_Event_ID_Text refuses as
    // a duplicate.
    for (int other = Event_ID_Number::First; other <= Event_ID_Number::Last; ++other)
        if (other != int(id) && tables.Event.Exists(Event_ID_Number(other)))
            base.otherIDs.push_back(other);
    // A new event has no draw, entries or squads, so those fields keep their defaults.
    if (isNew)
        return base;
    base.drawn = E::Draw(event) == DrawStatus::Drawn;
    base.entries = E::Entries(event);
    // Play and defaults count only for a drawn event. Either one puts the event out or filed,
    // which locks the ID.
    base.playingOrPlayed = base.drawn && E::Playing_Or_Played(event) > 0;
    base.outOrFiled = base.playingOrPlayed || (base.drawn && E::DefaultsOut(event) > 0);
    // Each entered squad's members' attributes; a member 2 of 0 means a singles entry with no
    // partner.
    for (const SquadNumber squad : tables.Entry.Squads_In_Event(id)) {
        const Team_Member_List team = tables.Member.Team_Of(squad);
        EnteredSquad entered;
        entered.first = Set_Up_Attributes(tables.Player.Find_By_ID(int(team[MemberNumber(1)])));
        if (int(team[MemberNumber(2)]) != 0)
            entered.partner = Set_Up_Attributes(tables.Player.Find_By_ID(int(team[MemberNumber(2)])));
        base.squads.push_back(entered);
    }
    return base;
}

// Every control starts enabled and each rule below may turn one off. The choice lists are filled
// separately, item by item.
EventEnabling Event_Enabling(const Record& edited, const EventEditBase& base) {
    EventEnabling en;
    en.enabled.fill(true);
    const auto set = [&en](EventControl control, bool on) { en.enabled[std::size_t(control)] = on; };
    const EventFormat format = E::Format(edited);
    const bool doubles = E::Doubles(edited);
    const bool groups = Is_Group_Format(format);
    const int size = E::Desired_Group_Size(edited);

    set(EventControl::ID, !base.outOrFiled);
    set(EventControl::Name, !E::Autoname(edited));
    // The stored sheet is read by the event's format.
    set(EventControl::Format, !base.drawn);
    // Each of the four formats is offered only when its sheet, at the edited advance, holds the
    // current entries.
    for (int f = 0; f < 4; ++f)
        en.formatChoices[std::size_t(f)] = Capacity_Holds(EventFormat(f), E::Advance(edited), base.entries);
    set(EventControl::Doubles, !base.drawn && base.entries == 0);
    set(EventControl::Team_Rating_Cutoff, doubles);
    // A sex choice is open when every entered squad fits a trial copy with that gender; Mixed also
    // needs a doubles event.
    for (int g = 0; g < 4; ++g) {
        Record trial = edited;
        E::SetGender(trial, Event_Gender_Type(g));
        bool fits = Event_Gender_Type(g) != Event_Gender_Type::Mixed || doubles;
        for (const EnteredSquad& squad : base.squads)
            fits = fits && Squad_Fits(squad, trial, base, EventControl::Sex);
        en.sexChoices[std::size_t(g)] = fits;
    }
    const bool handicap = Is_Handicap_Format(E::MatchFormat(edited));
    const bool rated = !doubles && !handicap;
    set(EventControl::KorvalisRated, rated);
    set(EventControl::USATT_Rated, rated);
    // Unrated players have no rating to give a handicap.
    set(EventControl::Unrateds_Can_Enter, !handicap);
    // A trial copy with unrateds shut out: a squad that fails it is a squad for which unrated
    // entry matters, which closes the handicap formats below.
    Record shutOut = edited;
    E::SetUnrateds_Can_Enter(shutOut, false);
    bool unratedEntered = false;
    for (const EnteredSquad& squad : base.squads)
        unratedEntered =
            unratedEntered || !Squad_Fits(squad, shutOut, base, EventControl::Unrateds_Can_Enter);
    // A match format is closed when it has a second format in a pure round robin, or when it is a
    // handicap format while such a squad is entered.
    for (int f = 0; f < 13; ++f) {
        const auto choice = Event_Match_Format(f);
        en.matchFormatChoices[std::size_t(f)] =
            (format != EventFormat::PureRR || !Has_Second_Match_Format(choice)) &&
            (!Is_Handicap_Format(choice) || !unratedEntered);
    }
    set(EventControl::Second_Format_Start, Has_Second_Match_Format(E::MatchFormat(edited)));
    // Round 2 of a bracket is the first round of 128 and is never played as
    // a later round.
    for (int k = 0; k < 8; ++k)
        en.secondStartChoices[std::size_t(k)] =
            format != EventFormat::PureSE || int(Second_Format_Start_From_Index(k)) > RoundNumber::First;
    // A one-stage format offers only the all-stages set and the empty one.
    for (int k = 0; k < 4; ++k)
        en.stageChoices[std::size_t(k)] =
            Is_Two_Stage_Format(format) || Stage_Choices[k] == EventStages::All() || Stage_Choices[k].empty();

    set(EventControl::Desired_Group_Size, groups && !base.drawn);
    set(EventControl::Advance, groups && !base.drawn);
    set(EventControl::MaximumUnderflow, groups);
    set(EventControl::Drawing_Max_Overflow, groups);
    set(EventControl::Adding_Max_Overflow, groups);
    // Advance values 1 and 2 sit at indexes 0 and 1. A drawn event keeps both open, because the
    // Advance control itself is already disabled then.
    for (int a = 1; a <= 2; ++a)
        en.advanceChoices[std::size_t(a - 1)] = base.drawn || Capacity_Holds(format, a, base.entries);
    // Underflows 0 to 6 are open up to MaxMeaningfulUnderflow of the desired size; for example, a
    // maximum of 2 opens only 0, 1 and 2.
    for (int u = 0; u < 7; ++u)
        en.underflowChoices[std::size_t(u)] = u <= MaxMeaningfulUnderflow(size);
    // The same, for overflows 0 to 9, with a separate limit for drawing and for adding.
    for (int o = 0; o < 10; ++o) {
        en.drawingOverflowChoices[std::size_t(o)] = o <= Max_Meaningful_Drawing_Overflow(size);
        en.addingOverflowChoices[std::size_t(o)] = o <= Max_Meaningful_Adding_Overflow(size);
    }

    // Pairs are not kept apart by club.
    set(EventControl::SeparateClubs,
        !doubles && (format == EventFormat::PureSE || format == EventFormat::RR_To_SE));
    set(EventControl::RandomByes, format != EventFormat::PureRR && !base.drawn);

    set(EventControl::UnratedFee, Unrated_Fee_Open(edited));
    set(EventControl::Low_Rated_Fee, Low_Rated_Fee_Open(edited));
    set(EventControl::Low_Rated_Cutoff, Low_Rated_Fee_Open(edited) && E::Low_Rated_Discount(edited));
    set(EventControl::JuniorFee, Junior_Fee_Open(edited));
    set(EventControl::Junior_Age_Cutoff, Junior_Fee_Open(edited) && E::JuniorDiscount(edited));

    // An event becomes drawn only by drawing it; once play has begun its
    // status stays.
    set(EventControl::Draw, !base.playingOrPlayed);
    // Drawn is offered only to an event that is already drawn; the other statuses are always
    // listed.
    for (int s = 0; s < 4; ++s)
        en.drawChoices[std::size_t(s)] = DrawStatus(s) != DrawStatus::Drawn || base.drawn;
    return en;
}

// ---- Checks while typing ---------------------------------------------------------

QString Ineligible_Entry_Message(bool doubles) {
    // For example, "New value would make an already entered team ineligible for the event" for
    // doubles.
    return QStringLiteral("New value would make an already entered ") +
           (doubles ? QStringLiteral("team") : QStringLiteral("player")) +
           QStringLiteral(" ineligible for the event");
}

// Returns at the first squad that fails the rule; with no entered squads the check always passes.
QString Check_Entered_Squads(const Record& edited, const EventEditBase& base, EventControl control) {
    for (const EnteredSquad& squad : base.squads)
        if (!Squad_Fits(squad, edited, base, control))
            return Ineligible_Entry_Message(E::Doubles(edited));
    return {};
}

// The range is checked first, then duplicates; the ID is set only when both pass.
QString Set_Event_ID_Text(Record& edited, const EventEditBase& base, const QString& text) {
    int id = 0;
    if (QString message = Number_Text(text, Event_ID_Number::First, Event_ID_Number::Last, id);
        !message.isEmpty())
        return message;
    if (std::find(base.otherIDs.begin(), base.otherIDs.end(), id) != base.otherIDs.end())
        return Duplicate_Event_ID_Message;
    E::SetID(edited, Event_ID_Number(id));
    return {};
}

namespace {

// Sets a limit through its word setter on a trial copy, then checks the
// entered squads against it.
template <class Setter>
QString Set_Limit_Text(Record& edited, const EventEditBase& base, const QString& text, Setter set,
                       EventControl rule) {
    // The limit is set on a copy and run through Keep_Event_Rules before the squads are checked,
    // so the check sees the record as it would be kept; `edited` changes only when it passes.
    Record trial = edited;
    if (QString message = Through_Word_Setter(trial, set, text); !message.isEmpty())
        return message;
    Keep_Event_Rules(trial);
    if (QString message = Check_Entered_Squads(trial, base, rule); !message.isEmpty())
        return message;
    edited = trial;
    return {};
}

} // namespace

QString Set_Rating_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text) {
    return Set_Limit_Text(edited, base, text, &E::SetRatingWord, EventControl::RatingCutoff);
}

QString Set_Age_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text) {
    return Set_Limit_Text(edited, base, text, &E::SetAgeWord, EventControl::AgeCutoff);
}

QString Set_Team_Rating_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text) {
    return Set_Limit_Text(edited, base, text, &E::SetTeam_Rating_Word, EventControl::Team_Rating_Cutoff);
}

// The base fee is parsed here, with blank text meaning zero. The other three fees go through their
// word setters, which refuse bad text with an exception.
QString Set_Fee_Text(Record& edited, EventControl fee, const QString& text) {
    switch (fee) {
    case EventControl::Fee: {
        const std::optional<Money> amount = text.trimmed().isEmpty() ? Money() : Event_Fee_Value(text);
        if (!amount)
            return QStringLiteral("Fee must be a whole amount from 0 to %1, not \"%2\"")
                .arg(Highest_Event_Fee)
                .arg(text.trimmed());
        E::SetFee(edited, *amount);
        return {};
    }
    case EventControl::UnratedFee:
        return Through_Word_Setter(edited, &E::SetUnrated_Fee_Word, text);
    case EventControl::Low_Rated_Fee:
        return Through_Word_Setter(edited, &E::SetLow_Rated_Fee_Word, text);
    case EventControl::JuniorFee:
        return Through_Word_Setter(edited, &E::SetJunior_Fee_Word, text);
    default:
        // Any control other than the four fees fails.
        VANTREL_FAIL(QStringLiteral("Set_Fee_Text: not a fee"));
    }
}

// Blank text counts as 0 and is then range-checked like any number. Any other control fails.
QString Set_Threshold_Text(Record& edited, EventControl threshold, const QString& text) {
    int value = 0;
    if (threshold == EventControl::Low_Rated_Cutoff) {
        if (QString message = Number_Text(text, RatingNumber::First, RatingNumber::Last, value);
            !message.isEmpty())
            return message;
        E::SetLow_Rated_Threshold(edited, RatingNumber(value));
        return {};
    }
    if (threshold == EventControl::Junior_Age_Cutoff) {
        if (QString message = Number_Text(text, Junior_Age_Number::First, Junior_Age_Number::Last, value);
            !message.isEmpty())
            return message;
        E::SetJuniorThreshold(edited, Junior_Age_Number(value));
        return {};
    }
    VANTREL_FAIL(QStringLiteral("Set_Threshold_Text: not a threshold"));
}

// ---- Save -------------------------------------------------------------------------

namespace {

// The edited event as Save stores it.
Record Event_As_Saved(const Record& edited) {
    // Normalize_Event runs on a copy, so the check and the save see the stored form while `edited`
    // keeps what was typed.
    Record saved = edited;
    Normalize_Event(saved);
    return saved;
}

// The field the director changes to mend a whole-event fault.
EventControl Fault_Control(EventValueFault fault, const Record& event) {
    using F = EventValueFault;
    // Points each whole-event fault at the control the director must change. None has no control
    // of its own and shares Name.
    switch (fault) {
    case F::None:
    case F::NoName: return EventControl::Name;
    case F::StartDayAfterTournament: return EventControl::StartDay;
    case F::Second_Format_In_Pure_RR:
    case F::Handicap_With_Only_Unrateds: return EventControl::MatchFormat;
    case F::Unrated_Fee_Without_Unrateds: return EventControl::UnratedFee;
    case F::Junior_Fee_For_Senior_Event: return EventControl::JuniorFee;
    case F::Low_Rated_Fee_With_Only_Unrateds: return EventControl::Low_Rated_Fee;
    case F::Team_Rating_Without_Doubles: return EventControl::Team_Rating_Cutoff;
    case F::Mixed_Without_Doubles: return EventControl::Sex;
    case F::Search_Stages_In_One_Stage_Format: return EventControl::SearchStages;
    case F::Only_Unrateds_Who_Cannot_Enter:
        // Blamed on the rating cutoff when a rating limit of at most 1 is set, otherwise on the
        // team rating cutoff.
        return E::RatingLimit(event) && E::Rating(event) <= 1 ? EventControl::RatingCutoff
                                                              : EventControl::Team_Rating_Cutoff;
    case F::Second_Format_Start_Too_Small: return EventControl::Second_Format_Start;
    case F::UnderflowTooLarge: return EventControl::MaximumUnderflow;
    case F::Drawing_Overflow_Too_Large: return EventControl::Drawing_Max_Overflow;
    case F::Adding_Overflow_Too_Large: return EventControl::Adding_Max_Overflow;
    }
    return EventControl::Name;
}

} // namespace

// Checks in order: a name or Autoname; whole-event faults on the normalized record; then format
// changes that would touch matches already begun.
std::optional<EventSaveRefusal> Check_Event_Save(const Record& edited, const EventEditBase& base) {
    if (E::EName(edited).trimmed().isEmpty() && !E::Autoname(edited))
        return EventSaveRefusal{QStringLiteral("Please set the event's name or check the Autoname check box"),
                                EventControl::Name};
    const Record saved = Event_As_Saved(edited);
    if (const EventValueFault fault = Event_Value_Fault(E::Element(saved), base.tournamentDays);
        fault != EventValueFault::None)
        return EventSaveRefusal{Event_Value_Fault_Message(fault), Fault_Control(fault, saved)};
    const Record& stored = base.stored;
    const bool formatChanged = E::MatchFormat(edited) != E::MatchFormat(stored);
    const bool startChanged = E::Second_Format_Start(edited) != E::Second_Format_Start(stored);
    // Only an event that was drawn and stays drawn, with the match format or the second-format
    // start changed, has its begun matches compared. Event_Match_Format_Record combines format and
    // start into one value.
    if (base.drawn && E::Draw(edited) == DrawStatus::Drawn && (formatChanged || startChanged) &&
        !Played_Matches_Keep_Format(
            stored, Event_Match_Format_Record(E::MatchFormat(stored), E::Second_Format_Start(stored)),
            Event_Match_Format_Record(E::MatchFormat(edited), E::Second_Format_Start(edited))))
        return EventSaveRefusal{
            QStringLiteral(
                "You can't change the match format for matches that have already played or are now playing"),
            formatChanged ? EventControl::MatchFormat : EventControl::Second_Format_Start};
    return std::nullopt;
}

EventSaveResult Save_Event_Edit(Transaction& transaction, const TournamentTables& tables,
                                const EventEditBase& base, const Record& edited) {
    const Record changes = Event_As_Saved(edited);

    EventSaveResult result;
    result.id = E::ID(changes);
    const Event_ID_Number oldID = E::ID(base.stored);
    // A new event lists every control as changed. An existing one lists the controls whose text
    // differs between the stored record and the normalized edit.
    for (int c = 0; c < Event_Control_Count; ++c)
        if (base.isNew ||
            Event_Control_Text(base.stored, EventControl(c)) != Event_Control_Text(changes, EventControl(c)))
            result.changed << Event_Control_Name(EventControl(c));

    // An existing event is reread from the table, so fields outside the director's set come from
    // the table and only the director fields are copied over.
    Record event = base.isNew ? changes : tables.Event.Find(oldID);
    // Entries are moved to the new ID before the event is posted under it.
    if (!base.isNew && oldID != result.id)
        tables.Entry.Update_Event_ID(transaction, oldID, result.id);
    // Compared with the table's record before the copy: a change to what the printed sheet shows
    // (name, ID, start day or time).
    const bool printedChange = E::EName(event) != E::EName(changes) || oldID != result.id ||
                               E::StartDay(event) != E::StartDay(changes) ||
                               E::StartTime(event) != E::StartTime(changes);
    Copy_Director_Fields(changes, event);
    // A drawn event with such a change gets every stage marked modified, which puts its sheets on
    // the modified-print list.
    if (!base.isNew && base.drawn && E::Draw(event) == DrawStatus::Drawn && printedChange)
        E::Set_Modified_Stages(event, EventStages::All());
    tables.Event.Post(transaction, event);
    // Once saved undrawn, the caller discards the event's defaults.
    result.discardDefaults = E::Draw(event) != DrawStatus::Drawn;
    return result;
}

// A new event logs "Event N added: name". An unchanged one logs nothing (empty text). Otherwise,
// "Event N modified: " is followed by the changed names joined with ", ".
QString Event_Save_Log_Line(const EventSaveResult& result, const Record& edited, bool isNew) {
    if (isNew)
        return QStringLiteral("Event %1 added: %2").arg(int(result.id)).arg(E::EName(edited));
    if (result.changed.isEmpty())
        return {};
    return QStringLiteral("Event %1 modified: %2")
        .arg(int(result.id))
        .arg(result.changed.join(QStringLiteral(", ")));
}

// ---- One field as text -------------------------------------------------------------

QString Event_Control_Text(const Record& event, EventControl control) {
    // The same text Save_Event_Edit compares to find changed fields, so two records differ for a
    // control exactly when these texts differ.
    switch (control) {
    case EventControl::ID: return QString::number(int(E::ID(event)));
    case EventControl::Name: return E::EName(event);
    case EventControl::Autoname: return Yes_No(E::Autoname(event));
    case EventControl::Format: return Event_Format_Word(E::Format(event));
    case EventControl::Doubles: return Yes_No(E::Doubles(event));
    case EventControl::StartDay: return QString::number(int(E::StartDay(event)));
    case EventControl::StartTime: return E::StartTime(event).toString(QStringLiteral("HH:mm"));
    case EventControl::SearchOrder: return QString::number(int(E::SearchOrder(event)));
    case EventControl::SearchStages: return Search_Stages_Word(E::SearchStages(event));
    case EventControl::RatingCutoff: return E::RatingWord(event);
    case EventControl::Unrateds_Can_Enter: return Yes_No(E::Unrateds_Can_Enter(event));
    case EventControl::Team_Rating_Cutoff: return E::Team_Rating_Word(event);
    case EventControl::AgeCutoff: return E::AgeWord(event);
    case EventControl::Sex: return Event_Gender_Word(E::Gender(event));
    case EventControl::KorvalisRated: return Yes_No(E::Korvalis_Rated(event));
    case EventControl::USATT_Rated: return Yes_No(E::USATT_Rated(event));
    case EventControl::Draw: return Draw_Status_Word(E::Draw(event));
    case EventControl::SeparateClubs: return Yes_No(E::SeparateClubs(event));
    case EventControl::RandomByes: return Yes_No(E::RandomByes(event));
    case EventControl::Desired_Group_Size: return QString::number(int(E::Desired_Group_Size(event)));
    case EventControl::Advance: return QString::number(int(E::Advance(event)));
    case EventControl::MaximumUnderflow: return QString::number(int(E::MaximumUnderflow(event)));
    case EventControl::Drawing_Max_Overflow: return QString::number(int(E::DrawingMaxOverflow(event)));
    case EventControl::Adding_Max_Overflow: return QString::number(int(E::AddingMaxOverflow(event)));
    case EventControl::MatchFormat: return Event_Match_Format_Word(E::MatchFormat(event));
    case EventControl::Second_Format_Start: return QString::number(int(E::Second_Format_Start(event)));
    // Whole units only, so two fees that round the same count as unchanged.
    case EventControl::Fee: return Whole_Units(E::Fee(event));
    case EventControl::UnratedFee: return E::Unrated_Fee_Word(event);
    case EventControl::Low_Rated_Fee: return E::Low_Rated_Fee_Word(event);
    case EventControl::Low_Rated_Cutoff: return QString::number(int(E::Low_Rated_Threshold(event)));
    case EventControl::JuniorFee: return E::Junior_Fee_Word(event);
    case EventControl::Junior_Age_Cutoff: return QString::number(int(E::JuniorThreshold(event)));
    }
    // Reached only with a value outside the listed controls.
    return {};
}

namespace {

QString Not_A_Choice(EventControl control, const QString& text) {
    return QStringLiteral("%1 \"%2\" is not allowed for this event")
        .arg(Event_Control_Name(control), text.trimmed());
}

QString Unknown_Word(EventControl control, const QString& text, const QString& words) {
    return QStringLiteral("%1 must be one of %2, not \"%3\"")
        .arg(Event_Control_Name(control), words, text.trimmed());
}

// Sets a field chosen from a list: a word of the enumeration, when its choice is open.
template <class Enum, std::size_t N, class Setter>
QString Set_Choice(Record& edited, EventControl control, const QString& text, const std::array<bool, N>& open,
                   Setter set) {
    // An unknown word names every allowed word. A known word whose choice is closed gets "is not
    // allowed for this event".
    const int k = Word_Index<Enum>(text);
    if (k < 0)
        return Unknown_Word(control, text, Words_Of<Enum>());
    if (!open[std::size_t(k)])
        return Not_A_Choice(control, text);
    set(edited, From_Index<Enum>(k));
    return {};
}

// Sets a number chosen from a list of low .. high, when its choice is open.
template <std::size_t N>
QString Set_Number_Choice(EventControl control, const QString& text, int low, int high,
                          const std::array<bool, N>* open, int& value) {
    // Range messages are prefixed with the control's name. A choice list is indexed from `low`, so
    // with `low` 1 the value 3 reads item 2; a null list means any value in range.
    if (QString message = Number_Text(text, low, high, value); !message.isEmpty())
        return QStringLiteral("%1: %2").arg(Event_Control_Name(control), message);
    if (open && !(*open)[std::size_t(value - low)])
        return Not_A_Choice(control, text);
    return {};
}

} // namespace

// Enabling is worked out afresh from the current record on each call. The Autoname check comes
// first, because Name is disabled while Autoname is on and deserves its own message.
QString Set_Event_Control_Text(Record& edited, const EventEditBase& base, EventControl control,
                               const QString& text) {
    const EventEnabling en = Event_Enabling(edited, base);
    if (control == EventControl::Name && E::Autoname(edited))
        return QStringLiteral("Name cannot be changed while Autoname is on");
    if (!en.Enabled(control))
        return QStringLiteral("%1 cannot be changed for this event").arg(Event_Control_Name(control));
    // Every case writes only the trial copy; `edited` changes at the end, and only when no message
    // was produced.
    Record trial = edited;
    QString message;
    int number = 0;
    // Accepts whatever Event_Flag_Value reads as yes or no, and sets the trial through the given
    // setter.
    const auto boolean = [&](auto set) {
        const std::optional<bool> value = Event_Flag_Value(text);
        if (!value)
            return QStringLiteral("%1 must be Yes or No, not \"%2\"")
                .arg(Event_Control_Name(control), text.trimmed());
        set(trial, *value);
        return QString();
    };
    switch (control) {
    case EventControl::ID:
        message = Set_Event_ID_Text(trial, base, text);
        break;
    case EventControl::Name:
        // The 30-character limit applies to the trimmed name, which is also what is stored.
        if (text.trimmed().size() > 30)
            message = QStringLiteral("Name can be at most 30 characters long");
        else
            E::SetEName(trial, text.trimmed());
        break;
    case EventControl::Autoname:
        message = boolean(&E::SetAutoname);
        break;
    case EventControl::Format:
        message = Set_Choice<EventFormat>(trial, control, text, en.formatChoices, &E::SetFormat);
        break;
    case EventControl::Doubles:
        message = boolean(&E::SetDoubles);
        break;
    case EventControl::StartDay:
        // No choice list: the template size 1 only satisfies the signature, since a null list is
        // never read.
        message = Set_Number_Choice<1>(control, text, DayNumber::First, DayNumber::Last, nullptr, number);
        if (message.isEmpty())
            E::SetStartDay(trial, DayNumber(number));
        break;
    case EventControl::StartTime: {
        const std::optional<QTime> time = Event_Time_Value(text);
        if (!time)
            message = QStringLiteral("Start time must be a time of day such as 9:30, not \"%1\"")
                          .arg(text.trimmed());
        else
            E::SetStartTime(trial, *time);
        break;
    }
    case EventControl::SearchOrder:
        message = Set_Number_Choice<1>(control, text, Search_Order_Number::First, Search_Order_Number::Last,
                                       nullptr, number);
        if (message.isEmpty())
            E::SetSearchOrder(trial, Search_Order_Number(number));
        break;
    case EventControl::SearchStages: {
        QStringList words;
        bool found = false;
        // All four words are collected for the "must be one of" message while the text is matched;
        // a match whose choice is closed is refused.
        for (int k = 0; k < 4; ++k) {
            words << Search_Stages_Word(Stage_Choices[k]);
            if (words.last().compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
                found = true;
                if (en.stageChoices[std::size_t(k)])
                    E::SetSearchStages(trial, Stage_Choices[k]);
                else
                    message = Not_A_Choice(control, text);
            }
        }
        if (!found)
            message = Unknown_Word(control, text, words.join(QStringLiteral(", ")));
        break;
    }
    case EventControl::RatingCutoff:
        message = Set_Rating_Cutoff_Text(trial, base, text);
        break;
    case EventControl::Unrateds_Can_Enter:
        message = boolean(&E::SetUnrateds_Can_Enter);
        break;
    case EventControl::Team_Rating_Cutoff:
        message = Set_Team_Rating_Cutoff_Text(trial, base, text);
        break;
    case EventControl::AgeCutoff:
        message = Set_Age_Cutoff_Text(trial, base, text);
        break;
    case EventControl::Sex:
        message = Set_Choice<Event_Gender_Type>(trial, control, text, en.sexChoices, &E::SetGender);
        break;
    case EventControl::KorvalisRated:
        message = boolean(&E::SetKorvalis_Rated);
        break;
    case EventControl::USATT_Rated:
        message = boolean(&E::SetUSATT_Rated);
        break;
    case EventControl::Draw:
        message = Set_Choice<DrawStatus>(trial, control, text, en.drawChoices, &E::SetDraw);
        break;
    case EventControl::SeparateClubs:
        message = boolean(&E::SetSeparateClubs);
        break;
    case EventControl::RandomByes:
        message = boolean(&E::SetRandomByes);
        break;
    case EventControl::Desired_Group_Size:
        message = Set_Number_Choice<1>(control, text, Nominal_Group_Size::First, Nominal_Group_Size::Last,
                                       nullptr, number);
        if (message.isEmpty())
            E::SetDesired_Group_Size(trial, Nominal_Group_Size(number));
        break;
    case EventControl::Advance:
        message = Set_Number_Choice(control, text, AdvanceNumber::First, AdvanceNumber::Last,
                                    &en.advanceChoices, number);
        if (message.isEmpty())
            E::SetAdvance(trial, AdvanceNumber(number));
        break;
    case EventControl::MaximumUnderflow:
        message = Set_Number_Choice(control, text, UnderflowNumber::First, UnderflowNumber::Last,
                                    &en.underflowChoices, number);
        if (message.isEmpty())
            E::SetMaximumUnderflow(trial, UnderflowNumber(number));
        break;
    case EventControl::Drawing_Max_Overflow:
        message = Set_Number_Choice(control, text, OverflowNumber::First, OverflowNumber::Last,
                                    &en.drawingOverflowChoices, number);
        if (message.isEmpty())
            E::SetDrawingMaxOverflow(trial, OverflowNumber(number));
        break;
    case EventControl::Adding_Max_Overflow:
        message = Set_Number_Choice(control, text, OverflowNumber::First, OverflowNumber::Last,
                                    &en.addingOverflowChoices, number);
        if (message.isEmpty())
            E::SetAddingMaxOverflow(trial, OverflowNumber(number));
        break;
    case EventControl::MatchFormat:
        message =
            Set_Choice<Event_Match_Format>(trial, control, text, en.matchFormatChoices, &E::SetMatchFormat);
        break;
    case EventControl::Second_Format_Start:
        message = Set_Number_Choice<1>(control, text, RoundNumber::First, RoundNumber::Last, nullptr, number);
        // The second-format start is range-checked first, then looked up by its choice index,
        // which closes round 2 of a pure bracket.
        if (message.isEmpty() && !en.secondStartChoices[std::size_t(Index_From_Second_Format_Start(number))])
            message = Not_A_Choice(control, text);
        if (message.isEmpty())
            E::SetSecond_Format_Start(trial, RoundNumber(number));
        break;
    case EventControl::Fee:
    case EventControl::UnratedFee:
    case EventControl::Low_Rated_Fee:
    case EventControl::JuniorFee:
        message = Set_Fee_Text(trial, control, text);
        break;
    case EventControl::Low_Rated_Cutoff:
    case EventControl::Junior_Age_Cutoff:
        message = Set_Threshold_Text(trial, control, text);
        break;
    }
    // Sex and unrated entry are checked against the entered squads here; the rating and age limits
    // are checked inside their own setters.
    if (message.isEmpty() && (control == EventControl::Sex || control == EventControl::Unrateds_Can_Enter))
        message = Check_Entered_Squads(trial, base, control);
    if (!message.isEmpty())
        return message;
    // Keep_Event_Rules adjusts the trial before it replaces `edited`, so the record always holds
    // the kept form.
    Keep_Event_Rules(trial);
    edited = trial;
    return {};
}
