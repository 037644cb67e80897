/*
 * Converts print times between QDateTime and a stored count of days, keeps one group match's
 * record through undo, scratch and card clearing, and writes and reads that record as bytes; it
 * also sorts an order of finish. Load_From_Stream fills a scratch record and replaces the object
 * only after every check passes, so damaged data leaves the match as it was. An order of finish is
 * filled with Add and must go through Sort_And_Remove_Byes before AdvancerID gives meaningful
 * places.
 */
#include "tournament/sheets/MatchRecords.h"

#include "Common/Core/EnumTraits.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {

// Day 0 of the stored form: 31 December 1899 at noon is stored as 1.5.
const QDate Day_Zero(1899, 12, 30);
constexpr double Milliseconds_Per_Day = 86400000.0;

// Reads one byte and accepts only values below the enumeration's count; with a count of 4, a byte
// of 4 raises Stream_Read_Exception.
template <class E> E Next_Enumeration(BinaryStream& stream, const char* what) {
    const int value = NextByte(stream, what);
    if (value >= EnumTraits<E>::Count)
        throw Stream_Read_Exception(QString::fromUtf8(what), QStringLiteral("%1 is not a known value").arg(value));
    return E(value);
}

} // namespace

double Stored_Day_Time(const QDateTime& moment) {
    if (!moment.isValid())
        return 0;
    // The date and time of day are split in local time, so the stored value reads back as the same
    // wall-clock time.
    const QDateTime local = moment.toLocalTime();
    const qint64 days = Day_Zero.daysTo(local.date());
    // 2 January 1900 at 06:00 gives 3 days plus 21600000 / 86400000 of a day, so 3.25.
    return double(days) + local.time().msecsSinceStartOfDay() / Milliseconds_Per_Day;
}

QDateTime Day_Time_From_Stored(double days) {
    // 0 is the not-set value; NaN, infinities and values beyond the bound give an invalid
    // QDateTime rather than an out-of-range date.
    if (days == 0 || !std::isfinite(days) || std::abs(days) > 2958466.0)
        return QDateTime();
    // floor rather than truncation keeps the fraction positive: -0.25 becomes day -1 plus 0.75 of
    // a day, 29 December 1899 at 18:00.
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * Milliseconds_Per_Day);
    return QDateTime(Day_Zero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

// ---- RR_Match_Info ---------------------------------------------------------------

void RR_Match_Info::Clear() {
    Status = MatchStatus::NotReady;
    Winner = WinnerNumber(0);
    DefaultStatus = DefaultState::NoDefault;
    Score.Clear();
}

void RR_Match_Info::Zero() {
    Status = MatchStatus::NotReady;
    Winner = WinnerNumber(0);
    Score.Clear();
    // A printed card stays out, now awaiting retraction, so Default_Card_Out still counts it; a
    // recorded default is simply dropped.
    if (DefaultStatus == DefaultState::Default_Card_Printed)
        DefaultStatus = DefaultState::Need_To_Retract;
    else if (DefaultStatus == DefaultState::Defaulted)
        DefaultStatus = DefaultState::NoDefault;
}

QString RR_Match_Info::ScoreWord() const {
    return DefaultStatus == DefaultState::Defaulted ? QStringLiteral("def") : Score.AsString();
}

bool RR_Match_Info::Clear_Outstanding_Cards() {
    bool cleared = false;
    if (Status == MatchStatus::Playing) {
        Status = MatchStatus::Ready;
        cleared = true;
    }
    // Default_Card_Out covers both Default_Card_Printed and Need_To_Retract, so a card awaiting
    // retraction is dropped too.
    if (Default_Card_Out()) {
        DefaultStatus = DefaultState::NoDefault;
        cleared = true;
    }
    return cleared;
}

bool RR_Match_Info::Default_Card_Out() const {
    return DefaultStatus == DefaultState::Default_Card_Printed || DefaultStatus == DefaultState::Need_To_Retract;
}

void RR_Match_Info::Update_Some_Sheet_State(Match_Count_Number& defaultsOut, SheetStateInfo& state) const {
    if (Default_Card_Out())
        defaultsOut = Match_Count_Number(std::int64_t(defaultsOut) + 1);
    // The flag is only ever set here, so the caller resets the state first, as RR_Sheet::Update
    // does.
    if (Status == MatchStatus::Ready || Default_Card_Out())
        state.SearchNeeded = true;
}

void RR_Match_Info::Save_To_Stream(BinaryStream& stream) const {
    WriteByte(std::uint8_t(Status), stream);
    WriteByte(std::uint8_t(int(Winner)), stream);
    WriteByte(std::uint8_t(DefaultStatus), stream);
    // Presence bytes go slot by slot, member by member: [0][0], [0][1], [1][0], [1][1].
    for (const auto& slot : Player_Default_Status)
        for (const PlayerStatus status : slot)
            WriteByte(std::uint8_t(status), stream);
    WriteDouble(TimePrinted, stream);
    Score.Save_To_Stream(stream);
}

void RR_Match_Info::Load_From_Stream(BinaryStream& stream) {
    RR_Match_Info read;
    read.Status = Next_Enumeration<MatchStatus>(stream, "a match status");
    const int winner = NextByte(stream, "a winner");
    if (!WinnerNumber::Contains(winner))
        throw Stream_Read_Exception(QStringLiteral("a winner"), QStringLiteral("%1 is not 0, 1 or 2").arg(winner));
    read.Winner = WinnerNumber(winner);
    read.DefaultStatus = Next_Enumeration<DefaultState>(stream, "a default state");
    for (auto& slot : read.Player_Default_Status)
        for (PlayerStatus& status : slot)
            status = Next_Enumeration<PlayerStatus>(stream, "a player's presence");
    read.TimePrinted = NextDouble(stream, "a time printed");
    if (!std::isfinite(read.TimePrinted))
        throw Stream_Read_Exception(QStringLiteral("a time printed"), QStringLiteral("not a number"));
    read.Score.Load_From_Stream(stream);
    // A winner requires a finished match; a finished match with winner 0, a double default, is
    // accepted.
    if (read.Winner != 0 && read.Status != MatchStatus::Finished)
        throw Stream_Read_Exception(QStringLiteral("a match"), QStringLiteral("an unfinished match has a winner"));
    *this = std::move(read);
}

// ---- Squad_Place_Array ------------------------------------------------------------

void Squad_Place_Array::Sort_And_Remove_Byes() {
    // Stable, so squads with equal places keep their slot order; entries added with place 25 sort
    // after every real place.
    std::stable_sort(items_.begin(), items_.end(), [](const SquadPlaceInfo& a, const SquadPlaceInfo& b) {
        return int(a.AdjustedPlace) < int(b.AdjustedPlace);
    });
    Remove_Byes_From_End();
}

void Squad_Place_Array::Remove_Byes_From_End() {
    // Only byes at the end are removed; a bye followed by a squad stays.
    while (!items_.empty() && items_.back().ID == Bye_Slot)
        items_.pop_back();
}

ExtSquadNumber Squad_Place_Array::AdvancerID(int a) const {
    // a counts from 1: with 3 entries, a = 0 or a = 4 gives Bye_Slot.
    if (a < 1 || a > Count())
        return ExtSquadNumber(Bye_Slot);
    return items_[std::size_t(a - 1)].ID;
}
