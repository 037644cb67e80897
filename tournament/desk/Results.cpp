/*
 * Implements the desk's match form checks and the entering, checking, storing and undoing of one
 * match's result. Desk_Match_Form_Events answers the match form's questions from the event table,
 * reading each drawn event's sheet once and keeping it, and Check_Desk_Match_Form turns a damaged
 * sheet into a message on the event field. Read_Desk_Match builds a DeskMatch through the event's
 * reader, and Result_Form, Result_Refusal and Undo_Refusal derive from it what may change.
 * Store_Result and Undo_Match repeat the refusal check, release the players of a playing match,
 * change the event's sheet and post it in the caller's transaction while gathering log lines.
 * Commit_Desk_Change must follow, committing before it touches the cards out or the log.
 */
#include "tournament/desk/Results.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/PointScoreWords.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/matches/Matches.h"
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/ScoreField.h"
#include "tournament/sheets/SheetWords.h"

// ---- Naming a match --------------------------------------------------------------

Desk_Match_Form_Events::Desk_Match_Form_Events(const TournamentTables& tables) : tables_(tables) {}

// Defined here, where SheetInfo is complete, because the unique_ptr entries in sheets_ need the
// full type to be destroyed.
Desk_Match_Form_Events::~Desk_Match_Form_Events() = default;

bool Desk_Match_Form_Events::Event_Exists(Event_ID_Number event) const {
    return tables_.Event.Exists(event);
}

bool Desk_Match_Form_Events::Event_Drawn(Event_ID_Number event) const {
    return TVantrelEventTable::Draw(tables_.Event.Find(event)) == DrawStatus::Drawn;
}

const SheetInfo& Desk_Match_Form_Events::Sheet(Event_ID_Number event) const {
    // operator[] makes an empty slot the first time an event is asked about. If Read_Event_Sheet
    // throws, the slot stays empty and a later call tries again.
    std::unique_ptr<SheetInfo>& sheet = sheets_[int(event)];
    if (!sheet)
        sheet = Read_Event_Sheet(tables_.Event.Find(event));
    return *sheet;
}

GroupNumber Desk_Match_Form_Events::First_Group(Event_ID_Number event) const {
    // RR_To_RR events number their groups from 0; every other format starts at 1.
    return GroupNumber(TVantrelEventTable::Format(tables_.Event.Find(event)) == EventFormat::RR_To_RR ? 0 : 1);
}

Ext_Regular_Group_Number Desk_Match_Form_Events::Last_Group(Event_ID_Number event) const {
    return Sheet(event).LastGroup();
}

Ext_Group_Slot_Number Desk_Match_Form_Events::Group_Last_Slot(Event_ID_Number event, GroupNumber group) const {
    return Sheet(event).Last_Group_Slot_Value(group);
}

ExtRoundNumber Desk_Match_Form_Events::FirstRound(Event_ID_Number event) const {
    return Sheet(event).FirstRound();
}

MatchStatus Desk_Match_Form_Events::Status(Event_ID_Number event, const MatchCoordinate& coord) const {
    // Both the status and the bye queries look the match up by coord.AsUpper() in the kept sheet.
    return Sheet(event).Match(coord.AsUpper()).Status;
}

bool Desk_Match_Form_Events::Is_Bye(Event_ID_Number event, const MatchCoordinate& coord) const {
    return !Sheet(event).NotBye(coord.AsUpper());
}

MatchFormTexts Desk_Form_Texts(MatchFormTexts typed, const TournamentTables& tables) {
    // A typed column, or an event field with a message, returns the text unchanged, so only a
    // valid event number reaches the lookup. Example: event "4" with a blank column, where event 4
    // is PureSE, becomes column "0".
    if (!typed.column.trimmed().isEmpty() || !Match_Form_Field_Message(MatchFormField::Event, typed.event).isEmpty())
        return typed;
    const Event_ID_Number event(typed.event.trimmed().toInt());
    if (tables.Event.Exists(event) && TVantrelEventTable::Format(tables.Event.Find(event)) == EventFormat::PureSE)
        typed.column = QStringLiteral("0");
    return typed;
}

MatchFormResult Check_Desk_Match_Form(const MatchFormTexts& texts, const TournamentTables& tables) {
    try {
        // The events object lives only for this call, so each check reads its sheets afresh.
        return Check_Match_Form(texts, Desk_Match_Form_Events(tables));
    } catch (const Damaged_Sheet_Exception& e) {
        MatchFormResult result;
        result.message = e.message();
        result.field = MatchFormField::Event;
        return result;
    }
}

// ---- A displayed match -----------------------------------------------------------

namespace {

// A default card counts as out both when it has been printed and when it still has to be
// retracted.
bool Default_Card_Out(const BaseMatchInfo& match) {
    return match.DefaultStatus == DefaultState::Default_Card_Printed ||
           match.DefaultStatus == DefaultState::Need_To_Retract;
}

} // namespace

DeskMatch Read_Desk_Match(const TournamentTables& tables, Event_ID_Number event, const MatchCoordinate& coord,
                          const QDateTime& now) {
    const Event_Match_Reader reader(tables.Event.Find(event), tables);
    DeskMatch displayed;
    displayed.match = reader.Get_Match_Card_Info(coord, now);
    // The event's two format fields are combined into one format record, from which the format for
    // this coordinate gives the number of games.
    const std::uint16_t format = Event_Match_Format_Record(TVantrelEventTable::MatchFormat(reader.Event()),
                                                           TVantrelEventTable::Second_Format_Start(reader.Event()));
    displayed.games = Games_In_Match_Format(Match_Format_For_Coord(coord, format));
    // Drives the read-only rules of Result_Form and the refusal in Undo_Refusal.
    displayed.laterMatchDepends = reader.Sheet().Parent_Branch_Called(coord.AsUpper());
    displayed.heading = QStringLiteral("%1, %2").arg(
        TVantrelEventTable::EName(reader.Event()),
        MatchDescription(coord, TVantrelEventTable::Format(reader.Event()), reader.Sheet().FirstRound()));
    return displayed;
}

PlayerLabelMode Player_Label_Mode(const MatchCardInfo& match) {
    // Ready, or a default card out, reads as waiting; everything else reads as under way.
    return match.Status == MatchStatus::Ready || Default_Card_Out(match) ? PlayerLabelMode::Waiting
                                                                          : PlayerLabelMode::Under_Way;
}

QString Player_Label(const MatchPlayerInfo& player, PlayerLabelMode mode, const QDateTime& now) {
    if (!player.Present())
        return {};
    return mode == PlayerLabelMode::Waiting ? player.Status_Or_Playing_Word(now) : player.StatusWord(now);
}

ResultForm Result_Form(const DeskMatch& displayed) {
    const MatchCardInfo& match = displayed.match;
    ResultForm form;
    // Finished is tested before the default card, and a playing match matches none of the cases,
    // leaving the status empty.
    if (match.Status == MatchStatus::Finished)
        form.status = QStringLiteral("Finished");
    else if (Default_Card_Out(match))
        form.status = QStringLiteral("Default Card");
    else if (match.Status == MatchStatus::Ready)
        form.status = QStringLiteral("Not Called");
    if (displayed.laterMatchDepends) {
        form.winnerReadOnly = true;
        // A regular group's match becomes wholly read-only; any other match still allows its
        // scores to change.
        if (match.Coord.Is_Regular_Group()) {
            form.allReadOnly = true;
            form.notice = QStringLiteral("To make changes, undo subsequent match");
        } else {
            form.notice = QStringLiteral("To change winner or whether default, undo subsequent match");
        }
    }
    return form;
}

// ---- Entering a result -----------------------------------------------------------

ResultEntry Stored_Entry(const DeskMatch& displayed) {
    const MatchCardInfo& match = displayed.match;
    ResultEntry entry;
    // A match that is not finished gives a blank entry: winner 0, no default, no scores.
    if (match.Status != MatchStatus::Finished)
        return entry;
    entry.winner = int(match.Winner);
    entry.isDefault = match.DefaultStatus == DefaultState::Defaulted;
    for (int game = 1; game <= match.Score.Games(); ++game)
        entry.scores << Point_Score_Word(int(match.Score.ScoreValue(game)));
    return entry;
}

// An empty list, or one with only blank fields, allows the default.
bool Default_Allowed(const QStringList& scores) {
    for (const QString& score : scores)
        if (!score.trimmed().isEmpty())
            return false;
    return true;
}

bool Result_Can_Be_Stored(const ResultEntry& entry, int games) {
    return Result_Entry_Reason(entry, games).isEmpty();
}

QString Result_Entry_Reason(const ResultEntry& entry, int games) {
    // A ticked default passes at once, before the winner and score checks.
    if (entry.isDefault)
        return {};
    if (entry.winner == 0)
        return QStringLiteral("No winner is ticked");
    return Incomplete_Score_Reason(entry.scores, games);
}

QString Result_Refusal(const DeskMatch& displayed, const ResultEntry& entry) {
    const ResultForm form = Result_Form(displayed);
    const MatchCardInfo& match = displayed.match;
    // Checked in this order: read-only form, changed winner or default, each score field, a
    // default with a score, then completeness.
    if (form.allReadOnly)
        return form.notice;
    // With only the winner read-only, scores may still be edited as long as the winner and the
    // default box keep their stored values.
    if (form.winnerReadOnly &&
        (entry.winner != int(match.Winner) || entry.isDefault != (match.DefaultStatus == DefaultState::Defaulted)))
        return form.notice;
    for (const QString& score : entry.scores)
        if (const QString message = Score_Field_Message(score); !message.isEmpty())
            return message;
    if (entry.isDefault && !Default_Allowed(entry.scores))
        return QStringLiteral("A default has no score");
    // More score texts than the format has games gives the bare message. Example: 3 games with 4
    // texts gives "Score is not complete for this match" without a reason.
    if (entry.scores.size() > displayed.games || !Result_Can_Be_Stored(entry, displayed.games)) {
        // The score rule that fails, as the dialog's notice gives it.
        const QString reason =
            entry.scores.size() > displayed.games ? QString() : Result_Entry_Reason(entry, displayed.games);
        return reason.isEmpty() ? QStringLiteral("Score is not complete for this match")
                                : QStringLiteral("Score is not complete for this match: ") + reason;
    }
    return {};
}

namespace {

// Lowers the players' matches playing when the match was being played.
void Release_Players(Transaction& transaction, const TournamentTables& tables, const MatchCardInfo& match) {
    // Only a match being played counted for its players, so only then are their counts lowered by
    // one.
    if (match.Status == MatchStatus::Playing)
        IncMatchCounts(-1, match.Slots, tables.Player, transaction);
}

void Add_Lot_Lines(const DrawnEvent& drawn, DeskChange& change) {
    // Lists the places the event's last change decided by lot, one line each, after the result or
    // undo line.
    for (const Lot_Decision& lot : drawn.Lots())
        change.logLines << Lot_Log_Line(drawn.ID(), lot);
}

} // namespace

DeskChange Store_Result(Transaction& transaction, const TournamentTables& tables, const DeskMatch& displayed,
                        const ResultEntry& entry) {
    DeskChange change;
    change.event = displayed.match.E;
    change.coord = displayed.match.Coord;
    // The refusal is checked again here, so a caller cannot store an entry the form would refuse.
    change.message = Result_Refusal(displayed, entry);
    if (!change.Ok())
        return change;

    // A copy of the displayed match; only its status, winner, default and score are replaced.
    MatchCardInfo result = displayed.match;
    result.Status = MatchStatus::Finished;
    result.Winner = WinnerNumber(entry.winner);
    if (entry.isDefault) {
        result.DefaultStatus = DefaultState::Defaulted;
        result.Score.Clear();
    } else {
        result.DefaultStatus = DefaultState::NoDefault;
        // Reached only after Result_Refusal found the entry storable for displayed.games.
        result.Score = *Complete_Score(entry.scores, displayed.games);
    }

    // Judged by the match as displayed, before the change: a match that was playing releases its
    // players.
    Release_Players(transaction, tables, displayed.match);
    const Record event = tables.Event.Find(change.event);
    DrawnEvent drawn(event);
    drawn.StoreResult(change.coord, result, Event_Sheet_Context(event, tables));
    drawn.Post(transaction, tables.Event);
    // The result line comes from the stored result, before any lot lines.
    change.logLines << result.ResultWord();
    Add_Lot_Lines(drawn, change);
    return change;
}

// ---- Undoing one match -----------------------------------------------------------

QString Undo_Refusal(const DeskMatch& displayed) {
    const MatchCardInfo& match = displayed.match;
    // A match that is ready with no default card out has nothing to undo.
    if (match.Status == MatchStatus::Ready && !Default_Card_Out(match))
        return QStringLiteral("Match has not been called");
    if (displayed.laterMatchDepends)
        return QStringLiteral("Subsequent match called or finished");
    return {};
}

QString Undo_Status(const MatchCardInfo& match) {
    if (match.Status == MatchStatus::Playing)
        return QStringLiteral("Playing");
    if (match.Status == MatchStatus::Ready && Default_Card_Out(match))
        return QStringLiteral("Default Card");
    return {};
}

DeskChange Undo_Match(Transaction& transaction, const TournamentTables& tables, const DeskMatch& displayed) {
    DeskChange change;
    change.event = displayed.match.E;
    change.coord = displayed.match.Coord;
    change.message = Undo_Refusal(displayed);
    if (!change.Ok())
        return change;
    // Judged by the status before the change.
    change.logLines << displayed.match.UndoneWord();
    Release_Players(transaction, tables, displayed.match);
    const Record event = tables.Event.Find(change.event);
    DrawnEvent drawn(event);
    // Resets the match's branch in the sheet; the event is then posted in the same transaction.
    drawn.ZeroBranch(change.coord, Event_Sheet_Context(event, tables));
    drawn.Post(transaction, tables.Event);
    Add_Lot_Lines(drawn, change);
    return change;
}

// ---- After either ----------------------------------------------------------------

void Commit_Desk_Change(Transaction& transaction, TDM& dm, LogInfo& log, const DeskChange& change,
                        const QDateTime& now) {
    // The commit comes first, so the cards out and the log change only once the change is stored.
    transaction.Commit();
    // Cards for this match are removed after the commit, both for a stored result and for an undo.
    dm.CardOut.Delete_Any_Cards_For_Match(change.event, change.coord);
    const bool playedNow = dm.Tournament.IsNow(now);
    for (const QString& line : change.logLines)
        log.Write_Time_Stamped(line, playedNow, false, now);
}
