/*
 * Builds an event's SheetView by walking every group and bracket round of its sheet. An
 * Event_Match_Reader supplies each slot and match, and the seeds supply seed words. Builder works
 * out the event-wide match setting and the calling flags once when it is made. Each match then
 * gets a copy of that setting with its stage's calling and its own part's format.
 */
#include "tournament/matches/SheetViewBuilder.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/SheetWords.h"

namespace {

using Events = TVantrelEventTable;

class Builder {
public:
    Builder(const Event_Match_Reader& reader, const SheetSeeds& seeds) : reader_(reader), seeds_(seeds) {
        const Record& event = reader.Event();
        setting_.Event = reader.ID();
        setting_.Format = Events::Format(event);
        setting_.MatchFormat = Events::MatchFormat(event);
        setting_.Handicap = Is_Handicap_Format(setting_.MatchFormat);
        setting_.FirstRound = reader.Sheet().FirstRound();
        // This format record combines the match format with the second-format start. Setting_For,
        // Group and Round all look up per-coordinate formats in it.
        formatRecord_ = Event_Match_Format_Record(setting_.MatchFormat, Events::Second_Format_Start(event));
        const EventStages searched = Events::SearchStages(event);
        // Match calling counts as managed for a stage only when the tournament manages calling and
        // the event's searched stages include that stage.
        const bool managed = reader.Tables().Tournament.Manage_Match_Calling();
        preliminaryManaged_ = managed && searched.contains(EventStage::PreliminaryStage);
        finalManaged_ = managed && searched.contains(EventStage::FinalStage);
    }

    SheetView Build() const {
        const Record& event = reader_.Event();
        const SheetInfo& sheet = reader_.Sheet();
        SheetView view;
        view.Event = reader_.ID();
        view.Name = Events::EName(event);
        view.Format = setting_.Format;
        view.FormatWord = Event_Format_Word(setting_.Format);
        view.MatchFormat = setting_.MatchFormat;
        view.Handicap = setting_.Handicap;
        view.Doubles = Events::Doubles(event);
        view.TwoStage = sheet.Kind().Two_Stage();
        if (view.TwoStage)
            view.AdvancersKey = Advancers_In_Bold_Word();
        const QDateTime start = Events::Start_Date_Time(event, reader_.Tables().Tournament.StartDate());
        if (start.isValid())
            view.StartWord = Local_Day_Time_Word(start);
        view.LastSeeding = seeds_.LastSeeding;
        view.Last_Seed_Word = SeedWord(seeds_.LastSeeding);
        view.HasBracket = sheet.Has_Bracket();
        view.FirstRound = sheet.FirstRound();

        // Regular groups come first, numbered 1 to LastGroup.
        for (int g = 1; g <= int(sheet.LastGroup()); ++g)
            view.Groups.push_back(Group(GroupNumber(g)));
        // The final group is listed after the regular groups, and only when the event's first
        // group is the final group.
        if (Events::FirstGroup(event) == FinalGroup)
            view.Groups.push_back(Group(GroupNumber(FinalGroup)));
        if (view.HasBracket)
            for (int r = int(sheet.FirstRound()); r <= FinalRound; ++r)
                view.Rounds.push_back(Round(RoundNumber(r)));
        return view;
    }

private:
    // The setting of a match: its stage's calling and its part's format.
    MatchSetting Setting_For(const MatchCoordinate& coord, bool finalStage) const {
        MatchSetting setting = setting_;
        // Group matches use the managed flag of their group's stage, and bracket matches always
        // use the final stage's flag.
        setting.Managed = finalStage ? finalManaged_ : preliminaryManaged_;
        setting.Part_Format = Match_Format_For_Coord(coord, formatRecord_);
        return setting;
    }

    MatchView Match(const MatchCoordinate& coord, bool finalStage) const {
        return Make_Match_View(coord, reader_.Get_Elimination_Match_Info(coord), Setting_For(coord, finalStage));
    }

    SlotView Slot(const SlotCoordinate& coord) const {
        return Make_Slot_View(coord, reader_.ID(), reader_.Get_Slot_Squad(coord), seeds_);
    }

    GroupView Group(GroupNumber number) const {
        GroupView group;
        group.Number = number;
        group.Final = number == FinalGroup;
        group.Name = Group_Name_For_Draw_Sheets(number, setting_.Format);
        group.Heading = Group_Heading(number);
        group.Managed = group.Final ? finalManaged_ : preliminaryManaged_;
        const MatchCoordinate first = MatchCoord(number, Group_Slot_Number(1), Group_Slot_Number(2));
        // The games for the whole group are taken from the format of match 1 against 2.
        group.Games = Games_In_Match_Format(Match_Format_For_Coord(first, formatRecord_));
        const int last = reader_.Sheet().Last_Group_Slot_Value(number);
        for (int row = 1; row <= last; ++row)
            group.Slots.push_back(Slot(SlotCoord(number, Group_Slot_Number(row))));
        // Only pairs with row below column are listed, each match once from its upper row: with 4
        // slots that gives 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4.
        for (int row = 1; row < last; ++row)
            for (int col = row + 1; col <= last; ++col)
                group.Matches.push_back(
                    Match(MatchCoord(number, Group_Slot_Number(row), Group_Slot_Number(col)), group.Final));
        // The cells are filled after both the slots and the matches are in place.
        Fill_Group_Cells(group);
        return group;
    }

    RoundView Round(RoundNumber number) const {
        RoundView round;
        round.Number = number;
        round.Heading = Round_Heading(number);
        round.Managed = finalManaged_;
        // The games for the whole round are taken from the format of match 1.
        round.Games = Games_In_Match_Format(Match_Format_For_Coord(MatchCoord(number, MatchNumber(1)), formatRecord_));
        for (int m = 1; m <= LastMatch(number); ++m) {
            BracketMatchView match;
            for (int s = 1; s <= 2; ++s)
                match.Slots[std::size_t(s - 1)] = Slot(SlotCoord(number, MatchNumber(m), SlotNumber(s)));
            // Bracket matches are always treated as final stage.
            match.Match = Match(MatchCoord(number, MatchNumber(m)), true);
            round.Matches.push_back(std::move(match));
        }
        return round;
    }

    // reader_ and seeds_ are references, so a Builder must not outlive either of them.
    // Build_Sheet_View uses a temporary Builder for that reason.
    const Event_Match_Reader& reader_;
    const SheetSeeds& seeds_;
    MatchSetting setting_;
    std::uint16_t formatRecord_ = 0;
    bool preliminaryManaged_ = false;
    bool finalManaged_ = false;
};

} // namespace

SheetView Build_Sheet_View(const Event_Match_Reader& reader, const SheetSeeds& seeds) {
    return Builder(reader, seeds).Build();
}
