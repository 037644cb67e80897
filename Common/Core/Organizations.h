#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"

#include <QString>

// The organizations that issue player IDs, their words and ID ranges. Each
// raises Unknown_Organization_Exception, naming itself, for a value outside
// Organization.

// "K.V.", "USATT", "TTA", "ITTF".
QString OrganizationAbbreviation(Organization organization);
// As the abbreviation, except "KV" for the rating service itself.
QString Organization_Lookup_Abbreviation(Organization organization);
// "Korvalis", "USATT", "TT Australia", "ITTF".
QString Organization_Common_Name(Organization organization);

// The first and last ID the organization issues.
Organization_ID_Number FirstOrganizationID(Organization organization);
Organization_ID_Number LastOrganizationID(Organization organization);
