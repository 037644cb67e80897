/*
 * Turns an event record's optional limits and fees into editable text and back, builds a generated
 * event name, and supplies the text and caption of each column in the list of events. On input, a
 * blank text clears a limit or discount, and any other text must parse as a whole number within
 * the field's range or a Field_Value_Exception is thrown. The generated name is built from those
 * same word forms, so "no limit" reaches it as an empty word. Column text is chosen by comparing
 * the field name against each dictionary field in turn, and fields that do not apply to the event
 * come out blank.
 */
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/MoneyWords.h"
#include "Common/Core/NumberWords.h"
#include "tournament/data/EventFieldValues.h"
#include "tournament/data/EventTable.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace {

// Whole currency units, for the fee words.
QString Whole_Units_Word(Money amount) {
    // std::llround rounds to the nearest whole unit, with halves going away from zero, so the edit
    // text never shows a fraction.
    return QString::number(std::llround(amount.Units()));
}

// A whole number typed into an optional field, read as every event field of
// its kind is: a fee as money, anything else as a count.
std::optional<int> Typed_Whole_Number(const QString& text, bool money, int low, int high) {
    // Money is range-checked on the unrounded units and only rounded afterwards, so a value just
    // inside the upper bound still passes.
    if (money) {
        const std::optional<Money> fee = Event_Fee_Value(text);
        if (!fee || fee->Units() < low || fee->Units() > high)
            return std::nullopt;
        return int(std::llround(fee->Units()));
    }
    // Counts leave the range check to Event_Count_Value, which returns nothing both for text that
    // will not parse and for a number out of range.
    const std::optional<std::int64_t> value = Event_Count_Value(text, low, high);
    if (!value)
        return std::nullopt;
    return int(*value);
}

// Never returns. The message quotes the trimmed text the user typed, together with the allowed
// bounds.
[[noreturn]] void Bad_Optional_Value(const QString& what, const QString& text, int low, int high) {
    throw Field_Value_Exception(QStringLiteral("%1 must be blank or a whole number from %2 to %3, not \"%4\"")
                                    .arg(what)
                                    .arg(low)
                                    .arg(high)
                                    .arg(text.trimmed()));
}

// The value of an optional field typed as text: none for a blank text.
std::optional<int> Optional_Value(const QString& text, const QString& what, bool money, int low, int high) {
    // Whitespace-only text counts as blank and yields no value without an error. For example, "  "
    // gives none, while "abc" or an out-of-range number throws.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> value = Typed_Whole_Number(text, money, low, high);
    if (!value)
        Bad_Optional_Value(what, text, low, high);
    return value;
}

} // namespace

// ---- Optional values ----------------------------------------------------------

QString TVantrelEventTable::RatingWord(const Record& event) {
    // An event without a rating limit shows an empty word, which Optional_Value reads back as "no
    // limit".
    return RatingLimit(event) ? QString::number(Rating(event)) : QString();
}
void TVantrelEventTable::SetRatingWord(Record& event, const QString& text) {
    const auto value =
        Optional_Value(text, QStringLiteral("Rating"), false, ExtRatingNumber::First, ExtRatingNumber::Last);
    // The presence of a value sets or clears the limit flag. A blank text passes 0 as the number.
    SetRatingLimit(event, value.has_value(), ExtRatingNumber(value.value_or(0)));
}
QString TVantrelEventTable::Team_Rating_Word(const Record& event) {
    return Team_Rating_Limit(event) ? QString::number(TeamRating(event)) : QString();
}
void TVantrelEventTable::SetTeam_Rating_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Team Rating"), false, Team_Rating_Number::First,
                                      Team_Rating_Number::Last);
    SetTeam_Rating_Limit(event, value.has_value(), Team_Rating_Number(value.value_or(0)));
}
QString TVantrelEventTable::AgeWord(const Record& event) {
    return AgeLimit(event) ? QString::number(Age(event)) : QString();
}
void TVantrelEventTable::SetAgeWord(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Age"), false, AgeNumber::First, AgeNumber::Last);
    // Unlike the rating setters, a blank age passes 1 as the number.
    SetAgeLimit(event, value.has_value(), AgeNumber(value.value_or(1)));
}
QString TVantrelEventTable::Unrated_Fee_Word(const Record& event) {
    // The edit word shows whole units, whereas the list column at Fee uses Local_Money_Word.
    return UnratedDiscount(event) ? Whole_Units_Word(UnratedFee(event)) : QString();
}
void TVantrelEventTable::SetUnrated_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Unrated Fee"), true, 0, Highest_Event_Fee);
    // The rounded integer is stored back as whole money, so any fraction in the typed fee is
    // dropped by the rounding.
    SetUnratedFee(event, value.has_value(), Money::Whole(value.value_or(0)));
}
QString TVantrelEventTable::Junior_Fee_Word(const Record& event) {
    return JuniorDiscount(event) ? Whole_Units_Word(JuniorFee(event)) : QString();
}
void TVantrelEventTable::SetJunior_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Junior Fee"), true, 0, Highest_Event_Fee);
    SetJuniorFee(event, value.has_value(), Money::Whole(value.value_or(0)));
}
QString TVantrelEventTable::Low_Rated_Fee_Word(const Record& event) {
    return Low_Rated_Discount(event) ? Whole_Units_Word(Low_Rated_Fee(event)) : QString();
}
void TVantrelEventTable::SetLow_Rated_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Low-Rated Fee"), true, 0, Highest_Event_Fee);
    SetLow_Rated_Fee(event, value.has_value(), Money::Whole(value.value_or(0)));
}

// Passes the word forms rather than the raw numbers, so an absent limit arrives as an empty string
// and adds no words to the name.
QString TVantrelEventTable::Generated_Event_Name(const Record& event) {
    return ::Generated_Event_Name(Doubles(event), RatingWord(event), Team_Rating_Word(event),
                                  MatchFormat(event), Gender(event), AgeWord(event));
}

// ---- Event words ----------------------------------------------------------------------------

namespace {

// "Unrated" for a limit below 2, else "Under " + the limit; "" for no limit.
QString Limit_Phrase(const QString& word) {
    // A text that does not parse as an integer, including an empty one, gives no phrase. For
    // example, "1" gives "Unrated" and "1800" gives "Under 1800".
    bool ok = false;
    const int limit = word.trimmed().toInt(&ok);
    if (!ok)
        return {};
    return limit < 2 ? QStringLiteral("Unrated") : QStringLiteral("Under ") + QString::number(limit);
}

// Any format other than the 31- and 41-point handicaps gives "51". It is only called after
// Is_Handicap_Format.
QString Handicap_Points(Event_Match_Format format) {
    switch (format) {
    case Event_Match_Format::Handicap_To_31_Points:
        return QStringLiteral("31");
    case Event_Match_Format::Handicap_To_41_Points:
        return QStringLiteral("41");
    default:
        return QStringLiteral("51");
    }
}

// Youth titles go with an age limit below 20.
constexpr int Youth_Age = 20;

} // namespace

QString Generated_Event_Name(bool doubles, const QString& rating_word, const QString& team_rating_word,
                             Event_Match_Format match_format, Event_Gender_Type gender,
                             const QString& age_word) {
    QStringList words;
    // A doubles event with a non-blank team rating is named by that team rating. Singles events,
    // and doubles events with a blank team rating, use the individual rating.
    const QString limit_word =
        doubles && !team_rating_word.trimmed().isEmpty() ? team_rating_word : rating_word;
    const QString limit = Limit_Phrase(limit_word);
    if (!limit.isEmpty())
        words.append(limit);

    bool age_ok = false;
    const int age = age_word.trimmed().toInt(&age_ok);
    // Ages up to 27 read as "Under", and higher ages read as "Over". For example, "18" gives
    // "Under 18" and "40" gives "Over 40".
    if (age_ok)
        words.append((age <= 27 ? QStringLiteral("Under ") : QStringLiteral("Over ")) + QString::number(age));
    // Only an age limit below 20 turns "Men's" and "Women's" into "Boys'" and "Girls'".
    const bool youth = age_ok && age < Youth_Age;

    if (Is_Handicap_Format(match_format))
        words.append(QStringLiteral("Handicap to ") + Handicap_Points(match_format));

    switch (gender) {
    case Event_Gender_Type::AnyGender:
        break;
    case Event_Gender_Type::Men:
        words.append(youth ? QStringLiteral("Boys'") : QStringLiteral("Men's"));
        break;
    case Event_Gender_Type::Women:
        words.append(youth ? QStringLiteral("Girls'") : QStringLiteral("Women's"));
        break;
    case Event_Gender_Type::Mixed:
        words.append(QStringLiteral("Mixed"));
        break;
    default:
        // Any gender value outside the four handled cases throws rather than producing a name.
        throw Unknown_Event_Gender_Exception(QStringLiteral("Generated_Event_Name"));
    }

    // "Open" appears only when no limit, age, handicap or gender word was added.
    if (words.isEmpty())
        words.append(QStringLiteral("Open"));
    words.append(doubles ? QStringLiteral("Doubles") : QStringLiteral("Singles"));

    // Names over 30 characters are shortened in steps. For example, "Under 2000 Over 40 Women's
    // Doubles" (34 characters) becomes "Under 2000 O40 Women's Doubles" (30 characters) and stops
    // there. A name still too long after both replacements is cut to 30 characters.
    constexpr int Longest = 30;
    QString name = words.join(QLatin1Char(' '));
    if (name.size() > Longest)
        name.replace(QStringLiteral("Over "), QStringLiteral("O"));
    if (name.size() > Longest)
        name.replace(QStringLiteral("Under "), QStringLiteral("U"));
    return name.left(Longest);
}

QString Event_Modified_Text(EventFormat format, EventStages stages) {
    const bool first = stages.contains(EventStage::PreliminaryStage);
    const bool second = stages.contains(EventStage::FinalStage);
    if (first && second)
        return Is_Two_Stage_Format(format) ? QStringLiteral("Both Stages") : QStringLiteral("Modified");
    if (first)
        return QStringLiteral("First Stage");
    if (second)
        return QStringLiteral("Second Stage");
    return QStringLiteral("Unmodified");
}

// Doubles events show an empty cell here, in USATT_Rated_Text and in Separate_Clubs_Text.
QString Korvalis_Rated_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::Korvalis_Rated(event) ? QStringLiteral("K.V. Rated")
                                                     : QStringLiteral("Not K.V. Rated");
}

QString USATT_Rated_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::USATT_Rated(event) ? QStringLiteral("USATT Rated")
                                                  : QStringLiteral("Not USATT Rated");
}

QString Separate_Clubs_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::SeparateClubs(event) ? QStringLiteral("Separate")
                                                    : QStringLiteral("Don't Separate");
}

// ---- Columns of the list of events ------------------------------------------------------------

QString Event_Field_Get_Text(const Record& event, const QString& field) {
    using T = TVantrelEventTable;
    // The dictionary and the format are fetched once, because several columns below depend on the
    // format.
    const EventDictionary& f = T::Fields();
    const EventFormat format = T::Format(event);
    // Both helpers return an empty string when the field does not apply, so such columns appear
    // blank rather than showing a stored number.
    const auto number_if = [](bool shown, int value) { return shown ? QString::number(value) : QString(); };
    const auto money_if = [](bool shown, Money amount) {
        return shown ? Local_Money_Word(amount) : QString();
    };

    if (field == f.Name_Of(f.Format))
        return Event_Format_Word(format);
    if (field == f.Name_Of(f.MatchFormat))
        return Event_Match_Format_Word(T::MatchFormat(event));
    if (field == f.Name_Of(f.Draw))
        return Draw_Status_Word(T::Draw(event));
    if (field == f.Name_Of(f.Gender)) {
        const Event_Gender_Type gender = T::Gender(event);
        // "Any gender" is shown as a blank cell rather than as a word.
        return gender == Event_Gender_Type::AnyGender ? QString() : Event_Gender_Word(gender);
    }
    if (field == f.Name_Of(f.SearchStages))
        return Search_Stages_Word(T::SearchStages(event));
    if (field == f.Name_Of(f.SearchOrder))
        return Search_Order_Word(T::SearchOrder(event));
    if (field == f.Name_Of(f.Rating))
        return T::RatingWord(event);
    if (field == f.Name_Of(f.TeamRating))
        return T::Team_Rating_Word(event);
    if (field == f.Name_Of(f.Age))
        return T::AgeWord(event);
    // The group-size, underflow and advance columns mean something only for a two-stage format.
    if (field == f.Name_Of(f.Desired_Group_Size))
        return number_if(Is_Two_Stage_Format(format), T::Desired_Group_Size(event));
    if (field == f.Name_Of(f.MaximumUnderflow))
        return number_if(Is_Two_Stage_Format(format), T::MaximumUnderflow(event));
    if (field == f.Name_Of(f.Advance))
        return number_if(Is_Two_Stage_Format(format), T::Advance(event));
    // Whether overflow is shown depends on the format and also on the event's own group size and
    // underflow.
    if (field == f.Name_Of(f.DrawingMaxOverflow))
        return number_if(
            Drawing_Overflow_Meaningful(format, T::Desired_Group_Size(event), T::MaximumUnderflow(event)),
            T::DrawingMaxOverflow(event));
    if (field == f.Name_Of(f.AddingMaxOverflow))
        return number_if(OverflowMeaningful(format, T::Desired_Group_Size(event)),
                         T::AddingMaxOverflow(event));
    if (field == f.Name_Of(f.Second_Format_Start))
        return number_if(Has_Second_Match_Format(T::MatchFormat(event)), T::Second_Format_Start(event));
    // The base fee always shows, in local money form.
    if (field == f.Name_Of(f.Fee))
        return Local_Money_Word(T::Fee(event));
    if (field == f.Name_Of(f.UnratedFee))
        return money_if(T::UnratedDiscount(event), T::UnratedFee(event));
    if (field == f.Name_Of(f.JuniorFee))
        return money_if(T::JuniorDiscount(event), T::JuniorFee(event));
    if (field == f.Name_Of(f.JuniorThreshold))
        return number_if(T::JuniorDiscount(event), T::JuniorThreshold(event));
    if (field == f.Name_Of(f.Low_Rated_Fee))
        return money_if(T::Low_Rated_Discount(event), T::Low_Rated_Fee(event));
    if (field == f.Name_Of(f.Low_Rated_Threshold))
        return number_if(T::Low_Rated_Discount(event), T::Low_Rated_Threshold(event));
    if (field == f.Name_Of(f.Modified))
        return Event_Modified_Text(format, T::Modified(event));
    if (field == f.Name_Of(f.Korvalis_Rated))
        return Korvalis_Rated_Text(event);
    if (field == f.Name_Of(f.USATT_Rated))
        return USATT_Rated_Text(event);
    if (field == f.Name_Of(f.SeparateClubs))
        return Separate_Clubs_Text(event);
    // A field name that matches none of the above throws Unexpected_Sender_Exception.
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Event_Field_Get_Text"));
}

QString Event_Field_Caption(const QString& field) {
    const EventDictionary& f = TVantrelEventTable::Fields();
    // Built once on the first call. Fields not in the table use their own name as the caption.
    static const QHash<QString, QString> captions{
        {f.Name_Of(f.Doubles), QStringLiteral("Type")},
        {f.Name_Of(f.Gender), QStringLiteral("Sex")},
        {f.Name_Of(f.MaximumUnderflow), QStringLiteral("Max Underflow")},
        {f.Name_Of(f.Advance), QStringLiteral("Players That Advance")},
        {f.Name_Of(f.Second_Format_Start), QStringLiteral("Second-Format Round")},
        {f.Name_Of(f.JuniorThreshold), QStringLiteral("Junior Cutoff")},
        {f.Name_Of(f.Low_Rated_Fee), QStringLiteral("Low-Rated Fee")},
        {f.Name_Of(f.Low_Rated_Threshold), QStringLiteral("Low-Rated Cutoff")},
        {f.Name_Of(f.Playing_Or_Played), QStringLiteral("Playing or Played")},
    };
    return captions.value(field, field);
}
