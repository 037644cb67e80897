#pragma once

#include "Common/Core/Jobs.h"
#include "Common/Core/Progress.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/draw/DrawEvents.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <vector>

// The large tournament the benchmarks share: 999 players (rated 900 to 2897,
// one in ten unrated, in 24 clubs), 99 events of every format, brackets up to
// 256 entries and up to 64 groups, each player in several events so that the
// draw has pairings to avoid. Built once per run; each benchmark puts the
// events in the state it needs (drawn or marked to be drawn) before timing.

namespace bench {

using E = TVantrelEventTable;

// Entries and group size of event i by format.
struct Event_Shape {
    EventFormat format;
    int entries;
    int groupSize;
};
inline Event_Shape Shape(int i) {
    static constexpr int Bracket_Entries[] = {256, 128, 48, 16, 9};
    static constexpr int Group_Entries[] = {256, 96, 40, 24};
    static constexpr int Final_Group_Entries[] = {24, 18, 12, 9};
    switch (i % 4) {
    case 0:
        return {EventFormat::PureSE, Bracket_Entries[(i / 4) % 5], 4};
    case 1:
        return {EventFormat::RR_To_SE, Group_Entries[(i / 4) % 4], 4};
    case 2:
        return {EventFormat::PureRR, 4 + (i / 4) % 9, 4};
    default:
        return {EventFormat::RR_To_RR, Final_Group_Entries[(i / 4) % 4], (i / 4) % 2 ? 3 : 4};
    }
}

struct Large_Tournament {
    static constexpr int Players = 999;
    static constexpr int Events = 99;
    QTemporaryDir folder;
    std::unique_ptr<TIM> settings;
    std::unique_ptr<TDM> dm;
    int entries = 0;
    // The sheets of one draw, to store without drawing.
    std::vector<QByteArray> sheets;

    Large_Tournament() {
        settings = std::make_unique<TIM>(folder.filePath(QStringLiteral("settings.ini")));
        dm = std::make_unique<TDM>(*settings);
        if (!dm->Open_Folder(folder.path(), {}).isEmpty())
            throw std::runtime_error("cannot create the benchmark tournament");
        Transaction transaction(dm->MainDatabase);
        dm->Tournament.SetStartDate(QDate(2026, 3, 14));
        dm->Tournament.Post(transaction);
        for (int id = 1; id <= Players; ++id) {
            Record player = dm->Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(id % 10 == 0 ? 0 : 900 + (id * 7919) % 1998));
            player.Set(TVantrelPlayerTable::Fields().DrawClub, QStringLiteral("Club %1").arg(id % 24));
            dm->Player.Post(transaction, player);
        }
        for (int i = 0; i < Events; ++i) {
            const Event_Shape shape = Shape(i);
            const int id = i + 1;
            Record event = dm->Event.NewRecord();
            E::InitializeRecord(event, Base_Event_Element{});
            E::SetID(event, Event_ID_Number(id));
            E::SetEName(event, QStringLiteral("Event %1").arg(id));
            E::SetFormat(event, shape.format);
            E::SetDesired_Group_Size(event, Nominal_Group_Size(shape.groupSize));
            E::SetAdvance(event, AdvanceNumber(shape.format == EventFormat::RR_To_RR ? 2 : 1 + i % 2));
            E::SetDraw(event, DrawStatus::DoDraw);
            dm->Event.Post(transaction, event);
            const int first = (i * 131) % Players;
            for (int k = 0; k < shape.entries; ++k) {
                const int player = 1 + (first + k) % Players;
                const SquadNumber squad =
                    Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(player), dm->Tables());
                dm->Entry.Add(transaction, squad, Event_ID_Number(id));
                Record record = dm->Event.Find(Event_ID_Number(id));
                dm->Event.InsertSquad(transaction, record, squad);
                ++entries;
            }
        }
        transaction.Commit();
        Draw_All();
        for (int id = 1; id <= Events; ++id)
            sheets.push_back(dm->Event.Find(Event_ID_Number(id)).Get(E::Fields().Sheet));
        Undraw_All();
    }

    void Draw_All() {
        DrawProcessor draw(DrawStatus::DoDraw, *dm);
        QuietJobRunner().Run(draw, draw.Caption(), draw.TotalParts());
        if (!draw.Stored())
            throw std::runtime_error("the benchmark draw stored nothing");
    }

    // Every event back to undrawn, marked to be drawn.
    void Undraw_All() {
        Transaction transaction(dm->MainDatabase);
        for (int id = 1; id <= Events; ++id) {
            Record event = dm->Event.Find(Event_ID_Number(id));
            E::SetDraw(event, DrawStatus::DoDraw);
            dm->Event.Post(transaction, event);
        }
        transaction.Commit();
    }

    // Attaches the kept sheets to the events and stores them, as the batch
    // stores its best attempt.
    void Store_All() {
        const TournamentTables tables = dm->Tables();
        Transaction transaction(dm->MainDatabase);
        for (int id = 1; id <= Events; ++id) {
            const Record record = dm->Event.Find(Event_ID_Number(id));
            std::unique_ptr<SheetInfo> sheet = SheetClass(E::Format(record)).Create();
            BinaryStream stream(sheets[std::size_t(id - 1)]);
            sheet->Load_From_Stream(stream);
            DrawnEvent drawn = DrawnEvent::Attach(record, std::move(sheet), Event_Sheet_Context(record, tables));
            drawn.Post(transaction, dm->Event);
        }
        transaction.Commit();
    }

    static Large_Tournament& The() {
        static std::unique_ptr<Large_Tournament> tournament;
        if (!tournament) {
            tournament = std::make_unique<Large_Tournament>();
            qAddPostRoutine([] { tournament.reset(); });
        }
        return *tournament;
    }
};

} // namespace bench
