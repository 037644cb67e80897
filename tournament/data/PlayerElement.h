#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Money.h"

#include <QDate>
#include <QString>
#include <QVector>

// A player as read from outside the tables: a line of a players file, a row of
// the rating list, or the defaults of a player typed in at the desk. Copied
// into a player record by the player tables.

// The fields of a competitor, and which organization's ID a players file asks
// to look the rating or the personal data up by.
struct CompetitorElement {
    QString Name;
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString Province;
    QString PostalCode;
    QString Country; // empty: the location comes from the tournament
    PlayerGender Gender = PlayerGender::Male;
    QDate Birth; // null: unknown
    QString Email;
    bool Deceased = false;
    ExtRatingNumber Rating;
    Ext_St_Dev_Number StDev;
    ExtRatingNumber UnratedMean;
    Ext_St_Dev_Number UnratedStDev;
    Ext_Official_ID_Number OfficialID;
    Ext_USATT_ID_Number USATT_ID;
    Ext_TTA_ID_Number TTA_ID;
    Ext_ITTF_Player_ID_Number ITTF_ID;
    Ext_Club_ID_Number Club;
    bool NewInfo = false;
    QString Phone;
    bool Mobile = false;

    LookupOrganization Look_Up_Rating = LookupOrganization::NoLookup;
    LookupOrganization Look_Up_Personal_Info = LookupOrganization::NoLookup;
};

// A tournament player: adds the clubs for the draw, money, the membership,
// presence, the events to enter and notes. A default element is a new
// player: nothing paid, fees computed, no membership, never here.
struct PlayerElement : CompetitorElement {
    QString DrawClub;
    QString Short_Draw_Club;
    bool Use_KV_Club = false;
    Money AmountPaid;
    Money FeeAdjustment;
    Money AmountOwes;
    bool Autocalc = true;
    QDate Expiration; // null: none
    USATT_Membership MembershipBought = USATT_Membership::NoMembership;
    PlayerStatus Status = PlayerStatus::NeverHere;
    QVector<Event_ID_Number> Events;
    QString Notes;
};
