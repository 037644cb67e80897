#include "tournament/ui/tests/EventsDialogTest.h"

#include "cli/CliCommands.h"
#include "tournament/exchange/EventImport.h"

#include <QTextStream>

namespace {

using E = TVantrelEventTable;
using C = EventControl;
using drawn_tournament::Event_Record;

// One doubles event and one handicap event, each entered three ways: read
// from an event file, set field by field with `vantrel-cli set-event`, and
// typed into the Events dialog. Whichever way it came in, an event is stored
// alike: the event file's extra values (rated pairs, separated clubs, an odd
// team-rating cutoff, unrated players and their fee in a handicap event) are
// what the dialog's rules would have stored.
class EventStoredForm : public EventsDialogTest {
protected:
    // Every field the director sets, as text; the ID left out.
    static QStringList Fields_Of(const Record& event) {
        QStringList fields;
        for (const EventField& field : Event_Fields())
            if (field.control != C::ID)
                fields << field.column + QStringLiteral(": ") + Event_Control_Text(event, field.control);
        return fields;
    }

    // The events 1 (doubles) and 2 (handicap) of a new tournament in a folder
    // of its own, set through the tool; their fields.
    std::pair<QStringList, QStringList> Through_The_Tool() {
        TempFolder other;
        {
            TIM otherSettings(other.file(QStringLiteral("settings.ini")));
            TDM otherDm(otherSettings);
            EXPECT_EQ(otherDm.Open_Folder(other.path(), {}), QString());
            Transaction transaction(otherDm.MainDatabase);
            for (int id = 1; id <= 2; ++id) {
                Record event = otherDm.Event.NewRecord();
                E::InitializeRecord(event, Base_Event_Element{});
                E::SetID(event, Event_ID_Number(id));
                otherDm.Event.Post(transaction, event);
            }
            transaction.Commit();
            otherDm.Do_Normal_Shutdown = true;
        }
        const QStringList commands[] = {
            {QStringLiteral("1"), QStringLiteral("Doubles"), QStringLiteral("Y")},
            {QStringLiteral("1"), QStringLiteral("Team Rating Cutoff"), QStringLiteral("3001")},
            {QStringLiteral("2"), QStringLiteral("Unrated Fee"), QStringLiteral("5")},
            {QStringLiteral("2"), QStringLiteral("Match Format"), QStringLiteral("Handicap to 31")},
        };
        for (const QStringList& command : commands) {
            QString outText, errText, inText;
            QTextStream out(&outText), err(&errText), in(&inText);
            EXPECT_EQ(Run_Cli(QStringList{other.path(), QStringLiteral("set-event")} + command, out, err, in),
                      0)
                << command.join(u' ').toStdString() << ": " << errText.toStdString()
                << messages.Texts().join(u'|').toStdString();
        }
        TIM otherSettings(other.file(QStringLiteral("settings.ini")));
        TDM otherDm(otherSettings);
        EXPECT_EQ(otherDm.Open_Folder(other.path(), {}), QString());
        std::pair<QStringList, QStringList> fields{Fields_Of(Event_Record(otherDm, 1)),
                                                   Fields_Of(Event_Record(otherDm, 2))};
        otherDm.Do_Normal_Shutdown = true;
        return fields;
    }

    // A new event on the dialog's edit page, with `type` done to it, saved; its ID.
    template <class Typing> int Through_The_Dialog(Typing type) {
        dialog->Pages()->setCurrentIndex(0);
        QTest::keyClick(dialog->AddButton(), Qt::Key_Space);
        EXPECT_EQ(dialog->Pages()->currentIndex(), 1);
        const int id = int(E::ID(dialog->Edited()));
        type();
        Save();
        EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(u'|').toStdString();
        return id;
    }
};

TEST_F(EventStoredForm, TheSameDoublesAndHandicapEventsAreStoredAlikeWhicheverWayTheyCameIn) {
    // The file says what the dialog keeps read-only or closed.
    const QString file = folder.file(QStringLiteral("events.csv"));
    folder.write(QStringLiteral("events.csv"),
                 "Event ID,Doubles,Korvalis Rated,USATT Rated,Separate Clubs,Team Rating Cutoff,Match Format,"
                 "Unrateds Can Enter,Unrated Fee\r\n"
                 "11,Y,Y,Y,Y,3001,3 of 5,Y,\r\n"
                 "12,N,Y,Y,Y,,Handicap to 31,Y,5\r\n");
    ASSERT_EQ(Import_Events_From_File(file, dm).refusal, QString());
    const QStringList imported[] = {Fields_Of(Event_Record(dm, 11)), Fields_Of(Event_Record(dm, 12))};

    messages.Clear();
    Open();
    const int doubles = Through_The_Dialog([this] {
        QCheckBox* box = dialog->Check_Of(C::Doubles);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        Type(C::Team_Rating_Cutoff, QStringLiteral("3001"));
    });
    const int handicap = Through_The_Dialog([this] {
        Type(C::UnratedFee, QStringLiteral("5"));
        Choose(C::MatchFormat, int(Event_Match_Format::Handicap_To_31_Points));
    });
    const QStringList typed[] = {Fields_Of(Event_Record(dm, doubles)), Fields_Of(Event_Record(dm, handicap))};

    const auto [toolDoubles, toolHandicap] = Through_The_Tool();
    const QStringList set[] = {toolDoubles, toolHandicap};

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "doubles" : "handicap");
        EXPECT_EQ(typed[k], imported[k]);
        EXPECT_EQ(set[k], imported[k]);
    }
    // What the rules made of the file's values.
    EXPECT_TRUE(imported[0].contains(QStringLiteral("Separate Clubs: N")));
    EXPECT_TRUE(imported[0].contains(QStringLiteral("Team Rating Cutoff: 3000")));
    EXPECT_TRUE(imported[0].contains(QStringLiteral("Korvalis Rated: N")));
    EXPECT_TRUE(imported[1].contains(QStringLiteral("Unrateds Can Enter: N")));
    EXPECT_TRUE(imported[1].contains(QStringLiteral("Unrated Fee: ")));
    EXPECT_TRUE(imported[1].contains(QStringLiteral("USATT Rated: N")));
}

} // namespace
