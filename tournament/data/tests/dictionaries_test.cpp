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

constexpr qint64 MaxInt = 2147483647;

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

    explicit Tables(int playerVersion = TVantrelPlayerTable::CurrentVersion) {
        QString error;
        db.Open(folder.path(), error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        Transaction transaction(db);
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
        table.TableInfo::Post(transaction, r);
        transaction.Commit();
    }

    // A record whose integer fields that cannot hold 0 start at their lowest
    // value, with the given values on top.
    static Record Filled(const TableInfo& table, const QVariantMap& values) {
        Record r = table.NewRecord();
        for (const FieldDef& f : table.Dictionary().Fields())
            if (f.kind == FieldKind::Integer && f.min > 0)
                r.SetInt(f.name, f.min);
        for (auto it = values.begin(); it != values.end(); ++it)
            r.SetValue(it.key(), it.value());
        return r;
    }
};

QStringList Column(const TableInfo& table, const QString& index, const QString& field,
                   const KeyRange& range = {}) {
    QStringList values;
    for (const Record& r : table.Records(index, range))
        values.append(r.Value(field).toString());
    return values;
}

QVariantMap Player(int id, const QString& name, int rating = 0) {
    return {{PlayerField::ID, id}, {PlayerField::Name, name}, {PlayerField::Rating, rating}};
}

} // namespace

TEST(Dictionaries, FieldsComeInTheirOrderWithTheirKindsAndRanges) {
    Tables t;
    struct Case {
        const TableInfo* table;
        int position;
        const char* name;
        FieldKind kind;
        qint64 min, max; // integers; for texts, max is the length
        bool hasDefault;
    } cases[] = {
        {&t.player, 0, "State", FieldKind::ShortString, 0, 2, false},
        {&t.player, 1, "Province", FieldKind::Text, 0, 25, true},
        {&t.player, 3, "Name", FieldKind::Text, 0, 50, false},
        {&t.player, 6, "Deceased", FieldKind::Boolean, 0, 0, true},
        {&t.player, 9, "Club", FieldKind::Integer, 0, MaxInt, false},
        {&t.player, 14, "Rating", FieldKind::Integer, 0, 3500, false},
        {&t.player, 17, "USATT ID", FieldKind::Integer, 0, 9999999, true},
        {&t.player, 19, "ITTF ID", FieldKind::Integer, 0, 999999, true},
        {&t.player, 23, "Gender", FieldKind::Integer, 0, 1, false},
        {&t.player, 27, "Amount Owes", FieldKind::Currency, 0, 0, false},
        {&t.player, 29, "ID", FieldKind::Integer, 1, 1998, false},
        {&t.player, 32, "Time Stamp", FieldKind::DateTime, 0, 0, false},
        {&t.player, 34, "Short Draw Club", FieldKind::Text, 0, 50, true},
        {&t.player, 37, "Notes", FieldKind::Text, 0, 200, false},
        {&t.event, 0, "ID", FieldKind::Integer, 1, 99, false},
        {&t.event, 5, "Start Day", FieldKind::Integer, 0, 3, false},
        {&t.event, 6, "Start Time", FieldKind::Time, 0, 0, false},
        {&t.event, 9, "Real Search Order", FieldKind::Float, 0, 0, false},
        {&t.event, 16, "Team Rating", FieldKind::Integer, 0, 7000, false},
        {&t.event, 25, "Desired Group Size", FieldKind::Integer, 3, 12, false},
        {&t.event, 31, "Second Format Start", FieldKind::Integer, 2, 9, false},
        {&t.event, 40, "Low Rated Threshold", FieldKind::Integer, 1, 3500, false},
        {&t.event, 41, "Entries", FieldKind::Integer, 0, 3072, false},
        {&t.event, 49, "Publication Time", FieldKind::DateTime, 0, 0, false},
        {&t.event, 50, "Sheet", FieldKind::Blob, 0, 0, false},
        {&t.entry, 0, "Event ID", FieldKind::Integer, 1, 99, false},
        {&t.entry, 1, "Squad ID", FieldKind::Integer, 1, MaxInt, false},
        {&t.member, 0, "Player ID", FieldKind::Integer, 1, 1998, false},
        {&t.member, 1, "Squad ID", FieldKind::Integer, 1, MaxInt, false},
        {&t.rating, 20, "Source", FieldKind::Integer, 0, 3, false},
        {&t.rating, 21, "Gender", FieldKind::Integer, 0, 2, false},
        {&t.rating, 24, "Import Set", FieldKind::Integer, 0, MaxInt, false},
        {&t.club, 3, "ID", FieldKind::Integer, 1, MaxInt, false},
        {&t.club, 10, "Website", FieldKind::Text, 0, 80, false},
        {&t.club, 12, "Nickname", FieldKind::Text, 0, 15, false},
        {&t.club, 13, "Status", FieldKind::Integer, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table->TableName().toStdString() + " " + c.name);
        const auto& fields = c.table->Dictionary().Fields();
        ASSERT_LT(c.position, fields.size());
        const FieldDef& f = fields[c.position];
        EXPECT_EQ(f.name, QString::fromUtf8(c.name));
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.hasDefault, c.hasDefault);
        if (f.kind == FieldKind::Integer) {
            EXPECT_EQ(f.min, c.min);
            EXPECT_EQ(f.max, c.max);
        } else if (f.IsText()) {
            EXPECT_EQ(f.maxLength, c.max);
        }
    }

    // Each table has exactly its listed fields, the last of each checked above.
    EXPECT_EQ(t.player.Dictionary().Fields().size(), 38);
    EXPECT_EQ(t.event.Dictionary().Fields().size(), 51);
    EXPECT_EQ(t.entry.Dictionary().Fields().size(), 2);
    EXPECT_EQ(t.member.Dictionary().Fields().size(), 2);
    EXPECT_EQ(t.rating.Dictionary().Fields().size(), 25);
    EXPECT_EQ(t.club.Dictionary().Fields().size(), 15);

    // The rating list begins with exactly the player's shared fields.
    for (int i = 0; i < 20; ++i) {
        const FieldDef& p = t.player.Dictionary().Fields()[i];
        const FieldDef& r = t.rating.Dictionary().Fields()[i];
        SCOPED_TRACE(p.name.toStdString());
        EXPECT_EQ(r.name, p.name);
        EXPECT_EQ(r.kind, p.kind);
        EXPECT_EQ(r.min, p.min);
        EXPECT_EQ(r.max, p.max);
        EXPECT_EQ(r.maxLength, p.maxLength);
        EXPECT_EQ(r.defaultValue, p.defaultValue);
    }
    EXPECT_EQ(t.player.Dictionary().Fields()[19].name, QStringLiteral("ITTF ID"));

    EXPECT_EQ(t.rating.Dictionary().BlockSize(), 16384);
    for (TableInfo* table : {static_cast<TableInfo*>(&t.player), static_cast<TableInfo*>(&t.club)})
        EXPECT_EQ(table->Dictionary().BlockSize(), 4096);
}

TEST(Dictionaries, TablesHaveTheirNamesVersionsAndSharing) {
    Tables t;
    struct Case {
        const TableInfo* table;
        const char* name;
        int version;
        bool exclusive;
    } cases[] = {
        {&t.player, "Player", 36, false}, {&t.event, "Event", 36, false},      {&t.entry, "Entry", 36, true},
        {&t.member, "Member", 36, false}, {&t.rating, "RatingList", 27, true}, {&t.club, "Club", 27, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table->TableName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.table->VersionStamp(), c.version) << c.name;
        EXPECT_EQ(c.table->Exclusive(), c.exclusive) << c.name;
    }
    EXPECT_EQ(t.rating.SportStamp(), 1);
}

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
    for (const Case& c : cases) {
        Record r = c.table->NewRecord();
        EXPECT_THROW(r.SetValue(QString::fromUtf8(c.field), c.value), Field_Value_Exception)
            << c.table->TableName().toStdString() << " " << c.field;
    }
    Record unknown = t.rating.NewRecord();
    EXPECT_NO_THROW(unknown.SetInt(RatingField::Gender, 2));

    // The stored table refuses it too, even from a record that skipped the check.
    Transaction transaction(t.db);
    Record r = Tables::Filled(t.player, Player(1, QStringLiteral("Lee, Ann")));
    r.SetStoredValue(t.player.Dictionary().FieldIndex(PlayerField::Rating), qint64(3501));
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

    EXPECT_EQ(Column(t.player, QStringLiteral("Name"), PlayerField::ID),
              (QStringList{"3", "4", "2", "5", "1"}));
    EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PlayerField::ID),
              (QStringList{"4", "3", "2", "1", "5"}));
    EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PlayerField::ID, KeyRange{{1500}, {1}}),
              (QStringList{"3", "2", "1"}));

    const auto found = t.player.FindKey(QStringLiteral("Name"), {QStringLiteral("EMILE, JO")});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(int(TVantrelPlayerTable::ID(*found)), 2);
    EXPECT_EQ(int(TVantrelPlayerTable::Rating(*found)), 1500);
    EXPECT_EQ(Column(t.player, QStringLiteral("USATT ID"), PlayerField::ID, KeyRange::Exactly({0})).size(),
              5);

    // The rating list orders the same way.
    t.Add(t.rating, {{PlayerField::Name, QStringLiteral("Zed, Al")}, {PlayerField::Rating, 1500}});
    t.Add(t.rating, {{PlayerField::Name, QStringLiteral("Émile, Jo")}, {PlayerField::Rating, 1500}});
    t.Add(t.rating, {{PlayerField::Name, QStringLiteral("Bell, Cy")}, {PlayerField::Rating, 2000}});
    EXPECT_EQ(Column(t.rating, QStringLiteral("Rating"), PlayerField::Name),
              (QStringList{"Bell, Cy", "Émile, Jo", "Zed, Al"}));
}

TEST(Dictionaries, EventsSortForSearchingAndMembersBySquad) {
    Tables t;
    auto event = [](int id, bool needed, double order) {
        return QVariantMap{{EventField::ID, id},
                           {EventField::SearchNeeded, qint64(needed)},
                           {EventField::RealSearchOrder, order}};
    };
    t.Add(t.event, event(1, true, 3.7));
    t.Add(t.event, event(2, true, 3.4));
    t.Add(t.event, event(3, false, 1.0));
    t.Add(t.event, event(4, true, 3.4));
    t.Add(t.event, event(5, true, 0.0)); // searches no stage

    EXPECT_EQ(Column(t.event, QStringLiteral("Search"), EventField::ID),
              (QStringList{"3", "5", "2", "4", "1"}));
    EXPECT_EQ(Column(t.event, QStringLiteral("Search"), EventField::ID, KeyRange{{1, 1.0}, {1, 100.0}}),
              (QStringList{"2", "4", "1"}));

    for (const auto& [player, squad] :
         std::initializer_list<std::pair<int, int>>{{12, 7}, {5, 7}, {3, 9}, {12, 2}})
        t.Add(t.member, {{MemberField::PlayerID, player}, {MemberField::SquadID, squad}});
    EXPECT_EQ(Column(t.member, QStringLiteral("Squad ID"), MemberField::PlayerID),
              (QStringList{"12", "5", "12", "3"}));
    EXPECT_EQ(Column(t.member, QStringLiteral("Squad ID"), MemberField::PlayerID, KeyRange::Exactly({7})),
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
         {{EventField::ID, 1}},
         {{EventField::ID, 2}},
         {{EventField::ID, 1}, {EventField::RealSearchOrder, 2.5}}},
        {&t.entry,
         {{EntryField::SquadID, 4}, {EntryField::EventID, 1}},
         {{EntryField::SquadID, 4}, {EntryField::EventID, 2}},
         {{EntryField::SquadID, 4}, {EntryField::EventID, 1}}},
        {&t.member,
         {{MemberField::SquadID, 4}, {MemberField::PlayerID, 1}},
         {{MemberField::SquadID, 4}, {MemberField::PlayerID, 2}},
         {{MemberField::SquadID, 4}, {MemberField::PlayerID, 1}}},
        {&t.club,
         {{ClubField::ID, 10}, {ClubField::Name, QStringLiteral("Spin")}},
         {{ClubField::ID, 11}, {ClubField::Name, QStringLiteral("Spin")}},
         {{ClubField::ID, 10}, {ClubField::Name, QStringLiteral("Loop")}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.table->TableName().toStdString());
        t.Add(*c.table, c.first);
        t.Add(*c.table, c.different);
        EXPECT_THROW(t.Add(*c.table, c.duplicate), Database_Exception);
        EXPECT_FALSE(t.db.InTransaction());
        EXPECT_EQ(c.table->RecordCount(), 2);
    }
}

TEST(Dictionaries, RestructurePlayerClearsExpirationsWithoutUSATTIDFromVersion32) {
    const QDate june(2025, 6, 30);
    for (const int oldVersion : {31, 32, 33, 35}) {
        SCOPED_TRACE(oldVersion);
        Tables t(oldVersion);
        QVariantMap noId = Player(1, QStringLiteral("Lee, Ann"));
        noId[PlayerField::Expiration] = QStringLiteral("2025-06-30");
        QVariantMap withId = Player(2, QStringLiteral("Ng, Bo"), 1800);
        withId[PlayerField::USATT_ID] = 123456;
        withId[PlayerField::Expiration] = QStringLiteral("2025-06-30");
        t.Add(t.player, noId);
        t.Add(t.player, withId);

        Transaction transaction(t.db);
        TVantrelPlayerTable::RestructurePlayer(transaction, oldVersion, t.db);
        transaction.Commit();

        EXPECT_EQ(t.db.TableVersionStamp(TVantrelPlayerTable::Name), 36);
        const Record ann = t.player.GetKey(QStringLiteral("ID"), {1}, QStringLiteral("Ann"));
        const Record bo = t.player.GetKey(QStringLiteral("ID"), {2}, QStringLiteral("Bo"));
        EXPECT_EQ(ann.Date(PlayerField::Expiration), oldVersion <= 32 ? QDate() : june);
        EXPECT_EQ(bo.Date(PlayerField::Expiration), june);
        EXPECT_EQ(int(TVantrelPlayerTable::Rating(bo)), 1800);
        EXPECT_EQ(int(TVantrelPlayerTable::USATT_ID(bo)), 123456);
        // The indexes are back after the table was rebuilt.
        EXPECT_EQ(Column(t.player, QStringLiteral("Rating"), PlayerField::ID), (QStringList{"2", "1"}));
    }
}

TEST(Dictionaries, AnUpgradeGoesWithItsTransaction) {
    Tables t(33);
    {
        Transaction transaction(t.db);
        TVantrelPlayerTable::RestructurePlayer(transaction, 33, t.db);
        // Not committed.
    }
    EXPECT_EQ(t.db.TableVersionStamp(TVantrelPlayerTable::Name), 33);

    t.Add(t.event, {{EventField::ID, 7}, {EventField::Sheet, QByteArray("None")}});
    Transaction transaction(t.db);
    t.db.WriteStamp(transaction, TVantrelEventTable::Name, QStringLiteral("Version"), 34);
    TVantrelEventTable::RestructureEvent(transaction, t.db);
    transaction.Commit();
    EXPECT_EQ(t.db.TableVersionStamp(TVantrelEventTable::Name), 36);
    const Record seven = t.event.GetKey(QStringLiteral("ID"), {7}, QStringLiteral("event 7"));
    EXPECT_EQ(seven.Blob(EventField::Sheet), TVantrelEventTable::UndrawnSheet);
}

TEST(Dictionaries, TypedReadersGiveTheStoredValues) {
    Tables t;
    Record event = Tables::Filled(t.event, {{EventField::ID, 12},
                                            {EventField::StartDay, 0},
                                            {EventField::SearchStages, 3},
                                            {EventField::Draw, 3},
                                            {EventField::MatchFormat, 12}});
    EXPECT_EQ(int(TVantrelEventTable::ID(event)), 12);
    EXPECT_EQ(int(TVantrelEventTable::StartDay(event)), 1); // a stored 0 reads as day 1
    EXPECT_EQ(TVantrelEventTable::SearchStages(event), EventStages::All());
    EXPECT_EQ(TVantrelEventTable::Draw(event), DrawStatus::Drawn);
    EXPECT_EQ(TVantrelEventTable::MatchFormat(event), Event_Match_Format::Handicap_To_51_Points);

    Record player = Tables::Filled(t.player, {{PlayerField::ID, 1998}, {PlayerField::Status, 5}});
    EXPECT_EQ(int(TVantrelPlayerTable::ID(player)), 1998);
    EXPECT_EQ(TVantrelPlayerTable::Status(player), PlayerStatus::Gone_For_Good);
    EXPECT_EQ(TVantrelPlayerTable::Gender(player), PlayerGender::Male);

    Record listed = Tables::Filled(t.rating, {{RatingField::Source, 1}, {RatingField::Gender, 2}});
    EXPECT_EQ(TRatingTable::Source(listed), Organization::USATT);
    EXPECT_EQ(TRatingTable::Gender(listed), ExtPlayerGender::UnknownGender);
}
