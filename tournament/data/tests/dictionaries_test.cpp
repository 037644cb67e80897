/*
 * Tests the tables' dictionaries against a real database in a temporary folder: field limits,
 * index orders, unique keys, upgrades and typed readers. Tables opens or creates all six tables in
 * one transaction. Add posts one filled record per transaction, and Column reads one field down an
 * index to give the order as strings. Each test builds its own Tables, so no data passes from one
 * test to another.
 */
#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/TableInfo.h"
#include "testing/TempFolder.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/EntryTable.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/PlayerTable.h"
#include "tournament/data/RatingTable.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// The stored name of an event field, as the rows below are written by name.
template <class T> QString Event_Column(const Field<T> EventDictionary::*field) {
    // The member pointer picks a field out of the dictionary, and Name_Of turns it into the column
    // name that SetValue and Value expect.
    const EventDictionary& f = TVantrelEventTable::Fields();
    return f.Name_Of(f.*field);
}
// The dictionaries are held as references rather than copies, and each is fetched once for the
// whole file.
const PlayerDictionary& PF = TVantrelPlayerTable::Fields();
const RatingDictionary& RF = TRatingTable::Fields();
const MemberDictionary& MF = TMemberTable::Fields();
const EntryDictionary& EF = TEntryTable::Fields();

// A database with every table of the tournament and of the lists.
struct Tables {
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    TVantrelPlayerTable player;
    TVantrelEventTable event;
    TEntryTable entry;
    TMemberTable member;
    TRatingTable rating;
    TClubTable club;

    // playerVersion lets a test create the player table at an older version and then upgrade it;
    // every other table is created at its current version.
    explicit Tables(int playerVersion = TVantrelPlayerTable::CurrentVersion) {
        QString error;
        db.Open(folder.path(), error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        Transaction transaction(db);
        // All six opens write into the same error string, which is checked once after the commit.
        player.Open_Or_Create(transaction, playerVersion, 0, error, db);
        event.Maybe_Open_Or_Create(transaction, TVantrelEventTable::CurrentVersion, 0, db, error);
        entry.Maybe_Open_Or_Create(transaction, TEntryTable::CurrentVersion, 0, db, error);
        member.Maybe_Open_Or_Create(transaction, TMemberTable::CurrentVersion, 0, db, error);
        rating.Maybe_Open_Or_Create(transaction, TRatingTable::CurrentVersion, 1, db, error);
        club.Maybe_Open_Or_Create(transaction, TClubTable::CurrentVersion, 1, db, error);
        transaction.Commit();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }

    QVector<TableInfo*> All() { return {&player, &event, &entry, &member, &rating, &club}; }

    // Posts one record in a transaction of its own.
    // Stores the values as they are: the tables' own rules for derived fields
    // (an event's search order) are not what these tests are about.
    void Add(TableInfo& table, const QVariantMap& values) {
        Transaction transaction(db);
        Record r = Filled(table, values);
        // Qualifying the call with TableInfo:: turns off virtual dispatch, so any Post override in
        // a table class is skipped.
        table.TableInfo::Post(transaction, r);
        transaction.Commit();
    }

    // A record whose integer fields that cannot hold 0 start at their lowest
    // value, with the given values on top.
    static Record Filled(const TableInfo& table, const QVariantMap& values) {
        Record r = table.NewRecord();
        // For example, a field whose minimum is 1 gets 1 here, so a record that sets only other
        // fields still passes that field's range check.
        for (const FieldDef& f : table.Dictionary().Fields())
            if (f.kind == FieldKind::Integer && f.min > 0)
                r.SetInt(f.name, f.min);
        // The given values are applied last and through SetValue, so they replace the minimums and
        // are still range-checked.
        for (auto it = values.begin(); it != values.end(); ++it)
            r.SetValue(it.key(), it.value());
        return r;
    }
};

// Walks the index in its order, limited by range if one is given, and returns field as text; the
// default empty range covers the whole index.
QStringList Column(const TableInfo& table, const QString& index, const QString& field,
                   const KeyRange& range = {}) {
    QStringList values;
    for (const Record& r : table.Records(index, range))
        values.append(r.Value(field).toString());
    return values;
}

// Rating defaults to 0, which sorts last under the Rating index in the sorting test.
QVariantMap Player(int id, const QString& name, int rating = 0) {
    return {{PF.Name_Of(PF.ID), id}, {PF.Name_Of(PF.Name), name}, {PF.Name_Of(PF.Rating), rating}};
}

} // namespace

TEST(Dictionaries, ValuesOutsideTheirFieldsAreRefused) {
    Tables t;
    struct Case {
        const TableInfo* table;
        const char* field;
        QVariant value;
    } cases[] = {
        {&t.player, "ID", 0},
        {&t.player, "ID", 1999},
        {&t.player, "Rating", 3501},
        {&t.player, "Gender", 2}, // a rating-list entry may have no known gender; a player may not
        {&t.player, "Membership Bought", 7},
        {&t.player, "State", QStringLiteral("NYC")},
        {&t.player, "Name", QString(51, QLatin1Char('x'))},
        {&t.event, "Desired Group Size", 2},
        {&t.event, "Advance", 3},
        {&t.event, "Second Format Start", 10},
        {&t.event, "Entries", 3073},
        {&t.entry, "Event ID", 100},
        {&t.member, "Player ID", 1999},
        {&t.member, "Squad ID", 0},
        {&t.rating, "Gender", 3},
        {&t.club, "Nickname", QString(16, QLatin1Char('x'))},
        {&t.club, "Status", 2},
    };
    // Each case starts from a fresh NewRecord, so only the one bad value is tried.
    for (const Case& c : cases) {
        Record r = c.table->NewRecord();
        EXPECT_THROW(r.SetValue(QString::fromUtf8(c.field), c.value), Field_Value_Exception)
            << c.table->TableName().toStdString() << " " << c.field;
    }
    Record unknown = t.rating.NewRecord();
    EXPECT_NO_THROW(unknown.SetInt(RF.Name_Of(RF.Gender), 2));

    // The stored table refuses it too, even from a record that skipped the check.
    Transaction transaction(t.db);
    // SetStoredValue writes the raw 3501 without the check SetValue makes, so only the stored
    // table's own rule can refuse it. Post throws, and no row is kept.
    Record r = Tables::Filled(t.player, Player(1, QStringLiteral("Lee, Ann")));
    r.SetStoredValue(t.player.Dictionary().FieldIndex(PF.Name_Of(PF.Rating)), qint64(3501));
    EXPECT_THROW(t.player.Post(transaction, r), Database_Exception);
    EXPECT_TRUE(t.player.IsEmpty());
}

TEST(Dictionaries, PlayersSortByRatingThenNameAndNamesByLocale) {
    Tables t;
    t.Add(t.player, Player(1, QStringLiteral("Zed, Al"), 1500));
    t.Add(t.player, Player(2, QStringLiteral("Émile, Jo"), 1500));
    t.Add(t.player, Player(3, QStringLiteral("adams, Bo"), 1500));
    t.Add(t.player, Player(4, QStringLiteral("Bell, Cy"), 2000));
    t.Add(t.player, Player(5, QStringLiteral("Emily, Di"), 0));

    // Names order ignoring case and accents: "adams" comes before "Bell", and "Émile" before
    // "Emily", giving IDs 3, 4, 2, 5, 1.
    EXPECT_EQ(Column(t.player, QStringLiteral("Name"), PF.Name_Of(PF.ID)),
              (QStringList{"3", "4", "2", "5", "1"}));
    // Ratings descend, with ties broken by name: 4 at 2000, then the three 1500s as 3, 2, 1, then
    // 5 at 0 last.
    EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PF.Name_Of(PF.ID)),
              (QStringList{"4", "3", "2", "1", "5"}));
    // The range runs from 1500 down to 1, so it drops 4 at 2000 and 5 at 0.
    EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PF.Name_Of(PF.ID), KeyRange{{1500}, {1}}),
              (QStringList{"3", "2", "1"}));

    // Lookup also ignores case and accents: "EMILE, JO" finds player 2.
    const auto found = t.player.FindKey(QStringLiteral("Name"), {QStringLiteral("EMILE, JO")});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(int(TVantrelPlayerTable::ID(*found)), 2);
    EXPECT_EQ(int(TVantrelPlayerTable::Rating(*found)), 1500);
    // No player has a USATT ID, so all five sit under key 0.
    EXPECT_EQ(Column(t.player, QStringLiteral("USATT ID"), PF.Name_Of(PF.ID), KeyRange::Exactly({0})).size(),
              5);

    // The rating list orders the same way.
    t.Add(t.rating, {{PF.Name_Of(PF.Name), QStringLiteral("Zed, Al")}, {PF.Name_Of(PF.Rating), 1500}});
    t.Add(t.rating, {{PF.Name_Of(PF.Name), QStringLiteral("Émile, Jo")}, {PF.Name_Of(PF.Rating), 1500}});
    t.Add(t.rating, {{PF.Name_Of(PF.Name), QStringLiteral("Bell, Cy")}, {PF.Name_Of(PF.Rating), 2000}});
    // Bell at 2000 comes first, then the two 1500s in the same locale name order.
    EXPECT_EQ(Column(t.rating, QStringLiteral("Rating"), PF.Name_Of(PF.Name)),
              (QStringList{"Bell, Cy", "Émile, Jo", "Zed, Al"}));
}

TEST(Dictionaries, EventsSortForSearchingAndMembersBySquad) {
    Tables t;
    auto event = [](int id, bool needed, double order) {
        return QVariantMap{{Event_Column(&EventDictionary::ID), id},
                           {Event_Column(&EventDictionary::SearchNeeded), qint64(needed)},
                           {Event_Column(&EventDictionary::RealSearchOrder), order}};
    };
    t.Add(t.event, event(1, true, 3.7));
    t.Add(t.event, event(2, true, 3.4));
    t.Add(t.event, event(3, false, 1.0));
    t.Add(t.event, event(4, true, 3.4));
    t.Add(t.event, event(5, true, 0.0)); // searches no stage

    // Events that need no search come first, then the ones that need a search, by RealSearchOrder:
    // 3, then 5 at 0.0, then 2 and 4 tied at 3.4, then 1 at 3.7.
    EXPECT_EQ(Column(t.event, TVantrelEventTable::Fields().By_Search, Event_Column(&EventDictionary::ID)),
              (QStringList{"3", "5", "2", "4", "1"}));
    // Keys compare as (needed, order) pairs, so the range (1, 1.0) to (1, 100.0) leaves out 3,
    // which needs no search, and 5, which is at 0.0.
    EXPECT_EQ(Column(t.event, TVantrelEventTable::Fields().By_Search, Event_Column(&EventDictionary::ID),
                     KeyRange{{1, 1.0}, {1, 100.0}}),
              (QStringList{"2", "4", "1"}));

    for (const auto& [player, squad] :
         std::initializer_list<std::pair<int, int>>{{12, 7}, {5, 7}, {3, 9}, {12, 2}})
        t.Add(t.member, {{MF.Name_Of(MF.PlayerID), player}, {MF.Name_Of(MF.SquadID), squad}});
    // Members order by squad: squad 2 holds 12, squad 7 holds 5 then 12, and squad 9 holds 3.
    EXPECT_EQ(Column(t.member, QStringLiteral("Squad ID"), MF.Name_Of(MF.PlayerID)),
              (QStringList{"12", "5", "12", "3"}));
    EXPECT_EQ(Column(t.member, QStringLiteral("Squad ID"), MF.Name_Of(MF.PlayerID), KeyRange::Exactly({7})),
              (QStringList{"5", "12"}));
}

TEST(Dictionaries, UniqueIndexesRefuseDuplicates) {
    Tables t;
    struct Case {
        TableInfo* table;
        QVariantMap first, different, duplicate;
    } cases[] = {
        {&t.player, Player(1, QStringLiteral("Lee, Ann")), Player(2, QStringLiteral("Lee, Ann")),
         Player(1, QStringLiteral("Ng, Bo"))},
        {&t.event,
         {{Event_Column(&EventDictionary::ID), 1}},
         {{Event_Column(&EventDictionary::ID), 2}},
         {{Event_Column(&EventDictionary::ID), 1}, {Event_Column(&EventDictionary::RealSearchOrder), 2.5}}},
        {&t.entry,
         {{EF.Name_Of(EF.SquadID), 4}, {EF.Name_Of(EF.EventID), 1}},
         {{EF.Name_Of(EF.SquadID), 4}, {EF.Name_Of(EF.EventID), 2}},
         {{EF.Name_Of(EF.SquadID), 4}, {EF.Name_Of(EF.EventID), 1}}},
        {&t.member,
         {{MF.Name_Of(MF.SquadID), 4}, {MF.Name_Of(MF.PlayerID), 1}},
         {{MF.Name_Of(MF.SquadID), 4}, {MF.Name_Of(MF.PlayerID), 2}},
         {{MF.Name_Of(MF.SquadID), 4}, {MF.Name_Of(MF.PlayerID), 1}}},
        {&t.club,
         {{QStringLiteral("ID"), 10}, {QStringLiteral("Name"), QStringLiteral("Spin")}},
         {{QStringLiteral("ID"), 11}, {QStringLiteral("Name"), QStringLiteral("Spin")}},
         {{QStringLiteral("ID"), 10}, {QStringLiteral("Name"), QStringLiteral("Loop")}}},
    };
    // Each table gets a first row, then a row differing from it only in its unique key, then a row
    // repeating the first row's key with other fields changed.
    for (Case& c : cases) {
        SCOPED_TRACE(c.table->TableName().toStdString());
        t.Add(*c.table, c.first);
        t.Add(*c.table, c.different);
        // After the refused Add there must be no open transaction and still only two rows.
        EXPECT_THROW(t.Add(*c.table, c.duplicate), Database_Exception);
        EXPECT_FALSE(t.db.InTransaction());
        EXPECT_EQ(c.table->RecordCount(), 2);
    }
}

TEST(Dictionaries, RestructurePlayerClearsExpirationsWithoutUSATTIDFromVersion32) {
    const QDate june(2025, 6, 30);
    // Ann's expiration is expected to be cleared only when the old version is 32 or below, which
    // matches the upgrade step numbered 32. Versions 33 and 35 keep it.
    for (const int oldVersion : {31, 32, 33, 35}) {
        SCOPED_TRACE(oldVersion);
        // Creates the player table at oldVersion, so the rows below are written under that
        // version's table.
        Tables t(oldVersion);
        QVariantMap noId = Player(1, QStringLiteral("Lee, Ann"));
        noId[PF.Name_Of(PF.Expiration)] = QStringLiteral("2025-06-30");
        QVariantMap withId = Player(2, QStringLiteral("Ng, Bo"), 1800);
        withId[PF.Name_Of(PF.USATT_ID)] = 123456;
        withId[PF.Name_Of(PF.Expiration)] = QStringLiteral("2025-06-30");
        t.Add(t.player, noId);
        t.Add(t.player, withId);

        Transaction transaction(t.db);
        TVantrelPlayerTable::RestructurePlayer(transaction, oldVersion, t.db);
        transaction.Commit();

        EXPECT_EQ(t.db.TableVersionStamp(TVantrelPlayerTable::Name), 36);
        const Record ann = t.player.GetKey(QStringLiteral("ID"), {1}, QStringLiteral("Ann"));
        const Record bo = t.player.GetKey(QStringLiteral("ID"), {2}, QStringLiteral("Bo"));
        // Ann has no USATT ID, so whether her expiration is cleared depends on the version. Bo has
        // an ID and keeps his in every case.
        EXPECT_EQ(ann.Date(PF.Name_Of(PF.Expiration)), oldVersion <= 32 ? QDate() : june);
        EXPECT_EQ(bo.Date(PF.Name_Of(PF.Expiration)), june);
        EXPECT_EQ(int(TVantrelPlayerTable::Rating(bo)), 1800);
        EXPECT_EQ(int(TVantrelPlayerTable::USATT_ID(bo)), 123456);
        // The indexes are back after the table was rebuilt.
        EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PF.Name_Of(PF.ID)), (QStringList{"2", "1"}));
    }
}

TEST(Dictionaries, AnUpgradeGoesWithItsTransaction) {
    Tables t(33);
    {
        Transaction transaction(t.db);
        TVantrelPlayerTable::RestructurePlayer(transaction, 33, t.db);
        // Not committed.
    }
    // Leaving the block destroys the transaction without a commit, and the stamp still reads 33,
    // so the restructure was undone along with it.
    EXPECT_EQ(t.db.TableVersionStamp(TVantrelPlayerTable::Name), 33);

    t.Add(t.event, {{Event_Column(&EventDictionary::ID), 7},
                    {Event_Column(&EventDictionary::Sheet), QByteArray("None")}});
    Transaction transaction(t.db);
    // The stamp is set to 34 by hand, so RestructureEvent treats the event row as data of that
    // version.
    t.db.WriteStamp(transaction, TVantrelEventTable::Name, QStringLiteral("Version"), 34);
    TVantrelEventTable::RestructureEvent(transaction, t.db);
    transaction.Commit();
    EXPECT_EQ(t.db.TableVersionStamp(TVantrelEventTable::Name), 36);
    const Record seven = t.event.GetKey(TVantrelEventTable::Fields().By_ID, {7}, QStringLiteral("event 7"));
    // A stored sheet of "None" reads back as UndrawnSheet after the upgrade from 34.
    EXPECT_EQ(seven.Get(TVantrelEventTable::Fields().Sheet), TVantrelEventTable::UndrawnSheet);
}

TEST(Dictionaries, TypedReadersGiveTheStoredValues) {
    Tables t;
    Record event = Tables::Filled(t.event, {{Event_Column(&EventDictionary::ID), 12},
                                            {Event_Column(&EventDictionary::StartDay), 0},
                                            {Event_Column(&EventDictionary::SearchStages), 3},
                                            {Event_Column(&EventDictionary::Draw), 3},
                                            {Event_Column(&EventDictionary::MatchFormat), 12}});
    EXPECT_EQ(int(TVantrelEventTable::ID(event)), 12);
    EXPECT_EQ(int(TVantrelEventTable::StartDay(event)), 1); // a stored 0 reads as day 1
    EXPECT_EQ(TVantrelEventTable::SearchStages(event), EventStages::All());
    EXPECT_EQ(TVantrelEventTable::Draw(event), DrawStatus::Drawn);
    EXPECT_EQ(TVantrelEventTable::MatchFormat(event), Event_Match_Format::Handicap_To_51_Points);

    Record player = Tables::Filled(t.player, {{PF.Name_Of(PF.ID), 1998}, {PF.Name_Of(PF.Status), 5}});
    EXPECT_EQ(int(TVantrelPlayerTable::ID(player)), 1998);
    EXPECT_EQ(TVantrelPlayerTable::Status(player), PlayerStatus::Gone_For_Good);
    // Gender was never given, yet the record reads it as Male.
    EXPECT_EQ(TVantrelPlayerTable::Gender(player), PlayerGender::Male);

    // The rating list reads a stored gender of 2 as UnknownGender, a value the player table
    // refuses.
    Record listed = Tables::Filled(t.rating, {{RF.Name_Of(RF.Source), 1}, {RF.Name_Of(RF.Gender), 2}});
    EXPECT_EQ(TRatingTable::Source(listed), Organization::USATT);
    EXPECT_EQ(TRatingTable::Gender(listed), ExtPlayerGender::UnknownGender);
}
