/*
 * Defines the column IDs, header names and file name of the player CSV file, which the exporter
 * and the importer share. The enum gives each column a 1-based ID, and Player_Header_Names gives
 * the matching names in the same places. The two must therefore change together, along with the
 * order of the adds in Player_File_Fields.
 */
#pragma once

#include <QString>
#include <QStringList>

// The columns of "Player.csv", in the order the export writes them. An
// import accepts any of them, in any order; the IDs are the columns' places
// in this list, as HeaderParser numbers its known names.
namespace PlayerColumn {
// Starting at 1 makes each ID one more than its name's index in Player_Header_Names. "Name" is at
// index 0 and has ID 1, and "Look Up Personal Info" is at index 39 and has ID 40.
enum : int {
    Name = 1,
    Address1,
    Address2,
    City,
    State,
    Province,
    PostalCode,
    Country,
    Sex,
    Birth,
    Email,
    Deceased,
    Rating,
    StandardDeviation,
    UnratedMean,
    Unrated_Standard_Deviation,
    KorvalisID,
    USATT_ID,
    TTA_ID,
    ITTF_ID,
    Club,
    New_Personal_Info,
    Phone,
    Mobile,
    TournamentID,
    DrawClub,
    Use_Club_For_Draw_Club,
    TotalFees,
    Paid,
    Adjustment,
    Owes,
    Autocalc,
    MembershipExpiration,
    MembershipBought,
    CheckIn,
    Events,
    DoublesPartners,
    Notes,
    LookUpRating,
    Look_Up_Personal_Info,
    // Count is the last ID, 40, which is also the number of columns because IDs start at 1. It
    // sets the field capacity of an exported line. A column added after Look_Up_Personal_Info must
    // move Count with it.
    Count = Look_Up_Personal_Info
};
} // namespace PlayerColumn

// ExportPlayers joins this name to the tournament's database folder.
inline const QString Player_File_Name = QStringLiteral("Player.csv");

// The 40 header names, in column order.
inline QStringList Player_Header_Names() {
    return {QStringLiteral("Name"),
            QStringLiteral("Address 1"),
            QStringLiteral("Address 2"),
            QStringLiteral("City"),
            QStringLiteral("State"),
            QStringLiteral("Province"),
            QStringLiteral("Postal Code"),
            QStringLiteral("Country"),
            QStringLiteral("Sex"),
            QStringLiteral("Birth"),
            QStringLiteral("Email"),
            QStringLiteral("Deceased"),
            QStringLiteral("Rating"),
            QStringLiteral("Standard Deviation"),
            QStringLiteral("Unrated Mean"),
            QStringLiteral("Unrated Standard Deviation"),
            QStringLiteral("Korvalis ID"),
            QStringLiteral("USATT ID"),
            QStringLiteral("TT Australia ID"),
            QStringLiteral("ITTF ID"),
            QStringLiteral("Club"),
            QStringLiteral("New Personal Info"),
            QStringLiteral("Phone"),
            QStringLiteral("Mobile"),
            QStringLiteral("Tournament ID"),
            QStringLiteral("Draw Club"),
            QStringLiteral("Use Club for Draw Club"),
            QStringLiteral("Total Fees"),
            QStringLiteral("Paid"),
            QStringLiteral("Adjustment"),
            QStringLiteral("Owes"),
            QStringLiteral("Autocalc"),
            QStringLiteral("Membership Expiration"),
            QStringLiteral("Membership Bought"),
            QStringLiteral("Check In"),
            QStringLiteral("Events"),
            QStringLiteral("Doubles Partners"),
            QStringLiteral("Notes"),
            QStringLiteral("Look Up Rating"),
            QStringLiteral("Look Up Personal Info")};
}
