/*
 * Turns an event's table record and its entries into the draw's inputs. Event_Draw_Entries reads
 * each entered squad's rating, deviation and draw club. Make_Event_Element copies the event's
 * settings, derives the handicap flag from the match format and takes the unrated handling from
 * Event_Unrated_Handling.
 */
#include "tournament/draw/EventElements.h"

#include "tournament/data/EventTable.h"

std::vector<DrawEntry> Event_Draw_Entries(Event_ID_Number event, const TournamentTables& tables) {
    std::vector<DrawEntry> entries;
    for (const SquadNumber squad : tables.Entry.Squads_In_Event(event)) {
        DrawEntry entry;
        entry.Squad = squad;
        // A squad missing from the squad table is still listed, with DrawEntry's default rating,
        // deviation and club.
        if (const std::optional<Record> data = tables.Squads.Look_Up(squad)) {
            entry.Rating = int(SquadTable::Rating(*data));
            entry.StDev = int(SquadTable::StDev(*data));
            entry.DrawClub = SquadTable::DrawClub(*data);
        }
        entries.push_back(entry);
    }
    return entries;
}

Unrated_Fault_Handling Event_Unrated_Handling(const Record& event) {
    using E = TVantrelEventTable;
    // Example: a rating limit set with a rating of 1 makes the event unrated-only, so
    // Do_Not_Check_Unrateds is returned even when unrateds may enter.
    const bool onlyUnrated = (E::RatingLimit(event) && int(E::Rating(event)) <= 1) ||
                             (E::Team_Rating_Limit(event) && int(E::TeamRating(event)) <= 1);
    return E::Unrateds_Can_Enter(event) && !onlyUnrated ? Unrated_Fault_Handling::CheckUnrateds
                                                         : Unrated_Fault_Handling::Do_Not_Check_Unrateds;
}

EventElement Make_Event_Element(const Record& event, bool tournamentUnratedsAdvance) {
    using E = TVantrelEventTable;
    EventElement e;
    e.ID = E::ID(event);
    e.Format = E::Format(event);
    e.SeparateClubs = E::SeparateClubs(event);
    e.RandomByes = E::RandomByes(event);
    e.UnratedsAdvance = E::Unrateds_Advance_In_This_Event(event, tournamentUnratedsAdvance);
    e.Desired_Group_Size = int(E::Desired_Group_Size(event));
    e.AddingMaxOverflow = int(E::AddingMaxOverflow(event));
    e.Advance = E::Advance(event);
    e.Entries = int(E::Entries(event));
    e.MatchFormat = E::MatchFormat(event);
    e.Handicap = Is_Handicap_Format(e.MatchFormat);
    e.UnratedHandling = Event_Unrated_Handling(event);
    return e;
}
