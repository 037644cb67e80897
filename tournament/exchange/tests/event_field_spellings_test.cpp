#include "Common/Core/FormatSettings.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/registration/EventEditing.h"

#include <gtest/gtest.h>

namespace {

using C = EventControl;

// One tournament; each spelling is read into a new event by the event file's
// import and, on an event with the defaults, by set-event's one-field edit.
struct Spellings : ::testing::Test {
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    int nextId = 1;

    void SetUp() override {
        Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
    }

    // The field as stored after importing text into it, or the refusal.
    struct Reading {
        bool taken = false;
        QString stored;
        QString refusal;
    };
    Reading Import(C control, const QString& text) {
        const int id = nextId++;
        const QString column = Event_Field(control).column;
        folder.write(
            QStringLiteral("in.csv"),
            (QStringLiteral("Event ID,Name,\"%1\"\r\n%2,E%2,\"%3\"\r\n").arg(column).arg(id).arg(text))
                .toUtf8());
        const FileImportOutcome outcome = ImportEvents(folder.file(QStringLiteral("in.csv")), dm);
        if (!outcome.Imported())
            return {.refusal = outcome.refusal};
        return {.taken = true, .stored = Event_Control_Text(dm.Event.Find(Event_ID_Number(id)), control)};
    }
    Reading Set_Event(C control, const QString& text) {
        const int id = nextId++;
        folder.write(QStringLiteral("new.csv"),
                     QStringLiteral("Event ID,Name\r\n%1,E%1\r\n").arg(id).toUtf8());
        EXPECT_TRUE(ImportEvents(folder.file(QStringLiteral("new.csv")), dm).Imported());
        const Record event = dm.Event.Find(Event_ID_Number(id));
        const EventEditBase base = Event_Edit_Base(event, dm.Tables());
        Record edited = event;
        const QString refusal = Set_Event_Control_Text(edited, base, control, text);
        if (!refusal.isEmpty())
            return {.refusal = refusal};
        return {.taken = true, .stored = Event_Control_Text(edited, control)};
    }
};

struct Spelling {
    const char* text;
    const char* stored; // as Event_Control_Text gives it; nullptr: refused
};

// Every spelling of a kind of field gives the same stored value through the
// import and through set-event, or is refused by both.
void Expect_Same_Reading(Spellings& t, const std::vector<C>& controls, const std::vector<Spelling>& table) {
    for (const C control : controls)
        for (const Spelling& s : table) {
            const QString text = QString::fromUtf8(s.text);
            SCOPED_TRACE(Event_Field(control).column.toStdString() + " \"" + s.text + "\"");
            const Spellings::Reading imported = t.Import(control, text);
            const Spellings::Reading set = t.Set_Event(control, text);
            EXPECT_EQ(imported.taken, s.stored != nullptr) << imported.refusal.toStdString();
            EXPECT_EQ(set.taken, s.stored != nullptr) << set.refusal.toStdString();
            if (s.stored) {
                EXPECT_EQ(imported.stored, QString::fromUtf8(s.stored));
                EXPECT_EQ(set.stored, QString::fromUtf8(s.stored));
            } else {
                // The file's message names the column and the value.
                EXPECT_TRUE(
                    imported.refusal.startsWith(QStringLiteral("Bad %1: ").arg(Event_Field(control).column)))
                    << imported.refusal.toStdString();
            }
        }
}

} // namespace

TEST_F(Spellings, FlagsReadTheSameEverywhere) {
    Expect_Same_Reading(*this, {C::SeparateClubs, C::RandomByes, C::USATT_Rated},
                        {{"Y", "Y"},
                         {"n", "N"},
                         {"Yes", "Y"},
                         {"NO", "N"},
                         {"true", "Y"},
                         {"False", "N"},
                         {"1", "Y"},
                         {"0", "N"},
                         {" y ", "Y"},
                         {"maybe", nullptr},
                         {"Ja", nullptr},
                         {"2", nullptr}});
}

TEST_F(Spellings, StartTimesReadTheSameEverywhere) {
    // The user's format here is the 12-hour clock; the 24-hour "hh:mm" of the
    // tool is taken too.
    Expect_Same_Reading(*this, {C::StartTime},
                        {{"9:30", "09:30"},
                         {"09:30", "09:30"},
                         {"21:30", "21:30"},
                         {"9:30 pm", "21:30"},
                         {"9:30 AM", "09:30"},
                         {"12:00 am", "00:00"},
                         {"9:30:15", "09:30"},
                         {"25:00", nullptr},
                         {"13:00 pm", nullptr},
                         {"9.30", nullptr},
                         {"noon", nullptr},
                         {"9", nullptr}});
}

TEST_F(Spellings, FeesReadTheSameEverywhere) {
    // Whole amounts up to 9999, as the Events dialog takes them: an exported
    // fee always comes back.
    Expect_Same_Reading(*this, {C::Fee, C::JuniorFee},
                        {{"25", "25"},
                         {"0", "0"},
                         {"9999", "9999"},
                         {"150", "150"},
                         {"25.00", "25"},
                         {"$25", "25"},
                         {"1,000", "1000"},
                         {"10000", nullptr},
                         {"25.50", nullptr},
                         {"-5", nullptr},
                         {"1,00", nullptr},
                         {"ten", nullptr}});
}

TEST_F(Spellings, CountsReadTheSameEverywhere) {
    Expect_Same_Reading(*this, {C::SearchOrder, C::AgeCutoff},
                        {{"7", "7"},
                         {"+7", "7"},
                         {"007", "7"},
                         {" 7 ", "7"},
                         {"1", "1"},
                         {"7.0", nullptr},
                         {"0x7", nullptr},
                         {"$7", nullptr},
                         {"-1", nullptr},
                         {"0", nullptr},
                         {"seven", nullptr}});
    // Each field keeps its own range.
    Expect_Same_Reading(*this, {C::SearchOrder, C::AgeCutoff}, {{"99", "99"}, {"100", nullptr}});
    Expect_Same_Reading(*this, {C::RatingCutoff}, {{"0", "0"}, {"3500", "3500"}, {"3501", nullptr}});
}
