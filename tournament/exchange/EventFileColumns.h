#pragma once

#include <QString>
#include <QStringList>

// The columns of "Event.csv", in the order the export writes them. An import
// accepts any of them, in any order; the IDs are the columns' places in this
// list, as HeaderParser numbers its known names.
namespace EventColumn {
enum : int {
    EventID = 1,
    Name,
    Autoname,
    Format,
    Doubles,
    StartDay,
    StartTime,
    SearchStages,
    SearchOrder,
    RatingCutoff,
    Unrateds_Can_Enter,
    Team_Rating_Cutoff,
    AgeCutoff,
    Sex,
    KorvalisRated,
    USATT_Rated,
    Draw,
    SeparateClubs,
    RandomByes,
    Desired_Group_Size,
    MaximumUnderflow,
    Drawing_Max_Overflow,
    Adding_Max_Overflow,
    Advance,
    MatchFormat,
    Second_Format_Start,
    Fee,
    UnratedFee,
    JuniorFee,
    Junior_Age_Cutoff,
    Low_Rated_Fee,
    Low_Rated_Cutoff,
    Count = Low_Rated_Cutoff
};
} // namespace EventColumn

inline const QString Event_File_Name = QStringLiteral("Event.csv");

// The 32 header names, in column order.
inline QStringList Event_Header_Names() {
    return {QStringLiteral("Event ID"),
            QStringLiteral("Name"),
            QStringLiteral("Autoname"),
            QStringLiteral("Format"),
            QStringLiteral("Doubles"),
            QStringLiteral("Start Day"),
            QStringLiteral("Start Time"),
            QStringLiteral("Search Stages"),
            QStringLiteral("Search Order"),
            QStringLiteral("Rating Cutoff"),
            QStringLiteral("Unrateds Can Enter"),
            QStringLiteral("Team Rating Cutoff"),
            QStringLiteral("Age Cutoff"),
            QStringLiteral("Sex"),
            QStringLiteral("Korvalis Rated"),
            QStringLiteral("USATT Rated"),
            QStringLiteral("Draw"),
            QStringLiteral("Separate Clubs"),
            QStringLiteral("Random Byes"),
            QStringLiteral("Desired Group Size"),
            QStringLiteral("Maximum Underflow"),
            QStringLiteral("Drawing Max Overflow"),
            QStringLiteral("Adding Max Overflow"),
            QStringLiteral("Advance"),
            QStringLiteral("Match Format"),
            QStringLiteral("Second Format Start"),
            QStringLiteral("Fee"),
            QStringLiteral("Unrated Fee"),
            QStringLiteral("Junior Fee"),
            QStringLiteral("Junior Age Cutoff"),
            QStringLiteral("Low Rated Fee"),
            QStringLiteral("Low Rated Cutoff")};
}
