/*
 * Maps each Organization to a row of a constant table of words and ID ranges. Every public
 * function goes through Info, which rejects values outside the enumeration before indexing and
 * throws with the caller's name.
 */
#include "Common/Core/Organizations.h"

#include <array>

namespace {

struct Organization_Info {
    const char* abbreviation;
    const char* lookupAbbreviation;
    const char* commonName;
    std::int32_t firstID;
    std::int32_t lastID;
};

// Rows are read by the enumeration's ordinal, so their order must follow the order of
// Organization's values.
constexpr std::array<Organization_Info, EnumTraits<Organization>::Count> Organization_Table{{
    {"K.V.", "KV", "Korvalis", 5000, 2147483647},
    {"USATT", "USATT", "USATT", 1, 9999999},
    {"TTA", "TTA", "TT Australia", 1, 9999999},
    {"ITTF", "ITTF", "ITTF", 90000, 999999},
}};

const Organization_Info& Info(Organization organization, const char* operation) {
    if (!Is_Valid_Value(organization))
        throw Unknown_Organization_Exception(QString::fromLatin1(operation));
    // The validity check comes first, so an out-of-range value never reads past the table.
    return Organization_Table[std::size_t(Ordinal(organization))];
}

} // namespace

QString OrganizationAbbreviation(Organization organization) {
    return QString::fromUtf8(Info(organization, "OrganizationAbbreviation").abbreviation);
}

QString Organization_Lookup_Abbreviation(Organization organization) {
    return QString::fromUtf8(Info(organization, "Organization_Lookup_Abbreviation").lookupAbbreviation);
}

QString Organization_Common_Name(Organization organization) {
    return QString::fromUtf8(Info(organization, "Organization_Common_Name").commonName);
}

Organization_ID_Number FirstOrganizationID(Organization organization) {
    return Organization_ID_Number(Info(organization, "FirstOrganizationID").firstID);
}

Organization_ID_Number LastOrganizationID(Organization organization) {
    return Organization_ID_Number(Info(organization, "LastOrganizationID").lastID);
}
