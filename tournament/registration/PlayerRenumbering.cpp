/*
 * Gives the players new tournament IDs in the order of their names, inside the caller's
 * transaction, and carries the change into the member rows. Renumber_Players first asks
 * Check_Renumber and throws its refusal. It then counts how many IDs the name order will change
 * and moves every player and member ID aside. Next it gives the players their alphabetical IDs
 * while filling a translation list, which the member table then reads. Outcome::Log_Lines turns
 * the counts into the tournament log's text afterwards.
 */
#include "tournament/registration/PlayerRenumbering.h"

#include "Common/Core/Identifiers.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/registration/PlayerEditing.h"

#include <QStringList>

namespace PlayerRenumbering {

QString Check_Renumber(const TournamentTables& tables) {
    if (tables.Tournament.Submitted())
        return QStringLiteral("The players cannot be renumbered: the tournament has been submitted to the rating "
                              "service, which knows them by their tournament IDs.");
    return {};
}

QStringList Outcome::Log_Lines() const {
    QStringList lines;
    if (changed == 0)
        lines << QStringLiteral("Renumbered players: the %1 player IDs were already in name order.").arg(players);
    else
        lines << QStringLiteral("Renumbered players in name order: %1 of %2 player IDs changed.")
                     .arg(changed)
                     .arg(players);
    // The warning is given only when some ID moved. With nothing changed, the cards out still show
    // the right IDs.
    if (changed != 0 && cardsOut != 0)
        lines << QStringLiteral("Warning: %1 card(s) out show the players' old IDs.").arg(cardsOut);
    return lines;
}

Outcome Renumber_Players(Transaction& transaction, TDM& dm) {
    if (const QString refusal = Check_Renumber(dm.Tables()); !refusal.isEmpty())
        throw Registration_Exception(refusal);
    // The new IDs are the places in name order, as Make_Player_IDs_Alphabetical gives them.
    Outcome outcome;
    using P = TVantrelPlayerTable;
    // Walking the players in name order, the n-th player's new ID is n. For example, stored IDs 1,
    // 3, 2 in name order give players 3 and changed 2: 1 stays, 3 becomes 2 and 2 becomes 3.
    for (const Record& player : dm.Player.Records(P::Fields().By_Name))
        if (int(player.Get(P::Fields().ID)) != ++outcome.players)
            ++outcome.changed;
    // Every ID first moves out of the way, so that no new ID meets an old one.
    dm.Player.Move_Player_IDs(transaction);
    dm.Member.Move_Player_IDs(transaction);
    // Make_Player_IDs_Alphabetical fills this list and RenumberMembers reads it, so the players
    // must be renumbered before the members.
    Player_ID_Translation_List translation;
    dm.Player.Make_Player_IDs_Alphabetical(transaction, translation);
    dm.Member.RenumberMembers(transaction, translation);
    if (outcome.changed != 0)
        dm.Event.Set_Modified_Flags(transaction);
    // Counted after the renumbering. The cards themselves are left as they are, which is why they
    // still carry the old IDs.
    outcome.cardsOut = int(dm.CardOut.RecordCount());
    return outcome;
}

} // namespace PlayerRenumbering
