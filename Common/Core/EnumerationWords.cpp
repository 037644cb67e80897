/*
 * Holds the word routines that need more than one lookup in the enumeration's own table: a special
 * case first, a borrowed or local table, a table chosen by a second argument, or a switch.
 */
#include "Common/Core/EnumerationWords.h"

#include <array>

QString Player_Not_Ready_Status_Word(PlayerStatus v) {
    // HereNow gives an empty string before any table is read; all other values go through
    // Enum_Word.
    if (v == PlayerStatus::HereNow)
        return {};
    return Enum_Word(v, "Player_Not_Ready_Status_Word");
}

QString Submission_Methodology_Word(ExtSubmissionMethodology v) {
    // Borrows the three SubmissionMethodology words, so ViaUnknown (ordinal 3) falls past the
    // table and Table_Word raises.
    return Table_Word(v, EnumTraits<SubmissionMethodology>::Words, "Submission_Methodology_Word");
}

QString Player_Gender_Code(PlayerGender v) {
    static constexpr std::array<const char*, 2> codes{"M", "F"};
    return Table_Word(v, codes, "Player_Gender_Code");
}

QString Event_Stage_Word(EventFormat format, EventStage stage) {
    static constexpr std::array<const char*, 2> groupsThenBracket{"RR groups", "SE bracket"};
    static constexpr std::array<const char*, 2> groupsThenGroup{"Initial RRs", "Final RR"};
    // Stage ordinal 0 picks a table's first word and 1 its second; a format outside the four cases
    // reaches the throw.
    switch (format) {
    case EventFormat::RR_To_SE:
        return Table_Word(stage, groupsThenBracket, "Event_Stage_Word");
    case EventFormat::RR_To_RR:
        return Table_Word(stage, groupsThenGroup, "Event_Stage_Word");
    case EventFormat::PureSE:
    case EventFormat::PureRR:
        VANTREL_FAIL(QStringLiteral("Event format is single stage in Event_Stage_Word"));
    }
    throw Unknown_Event_Format_Exception(QStringLiteral("Event_Stage_Word"));
}

QString Search_Stages_Word(EventStages stages) {
    const bool first = stages.contains(EventStage::PreliminaryStage);
    const bool second = stages.contains(EventStage::FinalStage);
    if (first && second)
        return QStringLiteral("All");
    if (first)
        return QStringLiteral("First");
    if (second)
        return QStringLiteral("Second");
    return QStringLiteral("None");
}

Font_Style_Set Style_Set_From_Style(FontStyle style) {
    // Font_Style_Flag's ordinals differ from FontStyle's, so each case is mapped by hand.
    switch (style) {
    case FontStyle::Bold:
        return {Font_Style_Flag::Bold};
    case FontStyle::Normal:
        return {};
    case FontStyle::Italic:
        return {Font_Style_Flag::Italic};
    }
    throw Unknown_Font_Style_Exception(QStringLiteral("Style_Set_From_Style"));
}
