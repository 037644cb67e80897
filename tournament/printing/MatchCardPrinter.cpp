/*
 * Prints match, default and discard cards stacked down portrait pages. The constructor fixes the
 * font, uses the whole printable height, and works out how many cards fit and the space between
 * them. Increment_Card_Number gives each card its slot on the page, starting a new page when the
 * page is full or a new one is asked for. PrintCard moves the body to that slot, writes the body
 * for the card's type, then the shared lines, then a cutting rule when another card can follow.
 * Match and default bodies first fit four columns (rating, name, ID, and score boxes or presence)
 * to the present players.
 */
#include "tournament/printing/MatchCardPrinter.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/NumberWords.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/EventTable.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/SheetWords.h"

#include <algorithm>

namespace {

constexpr double SideMarginInches = 0.5;
constexpr double BoxInches = 0.5;
constexpr double CardPenPoints = 0.48;
constexpr double RuleBufferPoints = 0.24;
constexpr double CuttingRulePoints = 0.25;
// Smallest font size a name may shrink to so that it fits its column.
constexpr int LeastNamePoints = 10;

// The lines of a card.
constexpr int TitleLine = 1, EventLine = 3, DescriptionLine = 4, CoordinateLine = 5, BoxNumberLine = 6,
              ReminderLine = 11, FootLine = 13, DiscardLine = 9;

// A default card prints the names of a squad that is not overdue in bold.
FontStyle Name_Style(const SlotSquad& slot, bool boldWhenOnTime) {
    return boldWhenOnTime && !slot.Overdue ? FontStyle::Bold : FontStyle::Normal;
}

QString Rating_Word(const MatchPlayerInfo& player) {
    return Never_Blank_Rating_Plus_Minus_St_Dev(player.Rating.value(), player.StDev.value());
}

QString ID_Word(const MatchPlayerInfo& player) { return Player_ID_Word(player.ID.value(), 0); }

// Calls visit(slot, player) for every present member of both slots.
template <class Visit> void For_Present_Members(const MatchCardInfo& match, Visit visit) {
    for (const SlotSquad& slot : match.Slots)
        for (const MatchPlayerInfo& player : slot.Players)
            if (player.Present())
                visit(slot, player);
}

} // namespace

// ---------------------------------------------------------------------------
// The event on a card

bool CardEvent::Handicap() const {
    switch (MatchFormat) {
    case Event_Match_Format::Handicap_To_31_Points:
    case Event_Match_Format::Handicap_To_41_Points:
    case Event_Match_Format::Handicap_To_51_Points:
        return true;
    default:
        return false;
    }
}

// The coordinate, the event's match format and Second_Format_Start together choose which match
// format applies; that format's game count is returned.
int CardEvent::Games(const MatchCoordinate& coord) const {
    return Games_In_Match_Format(
        Match_Format_For_Coord(coord, Event_Match_Format_Record(MatchFormat, Second_Format_Start)));
}

CardEvent Card_Event(const Record& event) {
    using E = TVantrelEventTable;
    CardEvent card;
    card.Name = E::EName(event);
    card.Format = E::Format(event);
    card.Doubles = E::Doubles(event);
    card.MatchFormat = E::MatchFormat(event);
    card.Second_Format_Start = E::Second_Format_Start(event);
    // FirstRound is read from the event's sheet rather than from the event table.
    card.FirstRound = Read_Event_Sheet(event)->FirstRound();
    return card;
}

// ---------------------------------------------------------------------------
// Packing cards on pages

PaperJob CardPrinter::Paper_Job(const QString& printerChoice, const QString& pdfFolder, const QDateTime& time,
                                const QString& pdfFile) {
    return PaperJob{JobTitle(), QPageLayout::Portrait, printerChoice, pdfFolder, time, pdfFile};
}

// Example: a 3000-pixel body with 900-pixel cards holds 3 cards (kept within 1 ..
// MostCardsPerPage), spaced (3000 − 2700) / 2 = 150 apart. With one card per page there is no
// space and no division by zero, and a zero CardHeight counts as 1.
CardPrinter::CardPrinter(ColumnPrinter& page) : page_(page) {
    page_.SetFontName(QStringLiteral("Times New Roman"));
    page_.SetFontSize(12);
    // The body is the whole printable height.
    page_.Set_Top_And_Bottom_Margins(0, 0);
    page_.IntercolumnWidth = page_.EnWidth();
    // Leaves room for half the card pen beyond the last column, where the score boxes' right rule
    // falls.
    page_.FinalColumnPadding = (page_.Points_To_Pixels(CardPenPoints) + 1) / 2;
    CardHeight = page_.Height_Of_Lines(LinesPerCard);
    Cards_Per_Page = std::clamp(page_.BodyHeight() / std::max(1, CardHeight), 1, MostCardsPerPage);
    Space_Between_Cards = Cards_Per_Page > 1
                              ? std::max(0, (page_.BodyHeight() - Cards_Per_Page * CardHeight) / (Cards_Per_Page - 1))
                              : 0;
    // Kept because Reset_End_Margins moves TopMarginY to each card's band.
    Original_Top_Margin_Y = page_.TopMarginY;
}

// Card 0 means no card has been placed yet, so the first card goes on the current page without a
// page break.
void CardPrinter::Increment_Card_Number(bool startNewPage, int& card) {
    if (card == 0) {
        card = 1;
        return;
    }
    if (startNewPage || card >= Cards_Per_Page) {
        page_.NewPage();
        card = 1;
        return;
    }
    ++card;
}

void CardPrinter::Reset_End_Margins(int card) {
    // Card k starts (k − 1) card heights plus spaces below the original top; with the numbers
    // above, card 2 starts 1050 pixels down.
    page_.TopMarginY = Original_Top_Margin_Y + (card - 1) * (CardHeight + Space_Between_Cards);
    page_.BottomMarginY = page_.TopMarginY + CardHeight;
    page_.Line = 1;
}

void CardPrinter::Maybe_Write_Page_Divider(int card) {
    if (card >= Cards_Per_Page)
        return;
    const int cardTop = Original_Top_Margin_Y + (card - 1) * (CardHeight + Space_Between_Cards);
    // The rule sits halfway through the space below this card, in coordinates relative to the
    // card's top margin; the last card on a page gets no rule. The pen is restored afterwards so
    // that later rules keep their width.
    const int y = cardTop + CardHeight + Space_Between_Cards / 2 - page_.TopMarginY;
    const int saved = page_.PenWidth();
    page_.SetPenWidth(page_.Points_To_Pixels(CuttingRulePoints));
    // Across the whole printable width, whatever the card's side margins.
    page_.MoveTo(-page_.LeftMarginX, y);
    page_.Line_To_X(page_.Printable_Width() - page_.LeftMarginX);
    page_.SetPenWidth(saved);
}

void CardPrinter::Underline(int c1, int c2) {
    // Sits below the current line by a small buffer plus half the pen, so the rule's upper edge
    // clears the text. It runs from the start of column c1 to the end of column c2.
    const int y = page_.BottomY(page_.Line) + page_.Points_To_Pixels(RuleBufferPoints) + page_.PenWidth() / 2;
    page_.MoveTo(page_.Col(c1).Start, y);
    page_.Line_To_X(page_.Col(c2).Start + page_.Col(c2).Width);
}

void CardPrinter::Write_In_Corners(const QString& label, const QString& tournamentName) {
    const bool crowded =
        page_.BodyWidth() < page_.TextWidth(tournamentName) + 2 * page_.Bold_SS_Width(label + QLatin1Char(' '));
    for (const int line : {crowded ? TitleLine + 1 : TitleLine, FootLine}) {
        page_.Write_Bold_SS_On_Line(line, label);
        page_.Write_Bold_SS_Flush_Right_On_Line(line, label);
    }
}

// ---------------------------------------------------------------------------
// One card

void CardPrinter::Fit_Card_Columns(const MatchCardInfo& match, int column4Width, bool boldWhenOnTime) {
    // Column 1 wants four digits, column 2 thirty average characters, and column 3 a three-digit
    // ID; column 4's need comes from the caller. Needs are taken from the present members only,
    // with each name measured in the style it will print in.
    Card_Width_Info_Array widths(1, 4);
    widths[1].Desired = 4 * page_.DigitWidth() + page_.TextOverhang();
    widths[2].Desired = 30 * page_.AverageCharWidth();
    widths[3].Desired = page_.TextWidth(Player_ID_Word(999, 0));
    widths[4].Needed = column4Width;
    For_Present_Members(match, [&](const SlotSquad& slot, const MatchPlayerInfo& player) {
        page_.UpdateMaxWidth(Rating_Word(player), FontStyle::Normal, widths[1].Needed);
        page_.UpdateMaxWidth(player.PName, Name_Style(slot, boldWhenOnTime), widths[2].Needed);
        page_.UpdateMaxWidth(ID_Word(player), FontStyle::Normal, widths[3].Needed);
    });
    widths.Set_Up_Minimal_Columns();
    int remaining = widths.Remaining_Width(page_);
    // Margins are set from the leftover before any column grows toward its desired width.
    page_.Set_Constrained_Side_Margins(remaining, SideMarginInches);
    if (remaining > 0)
        widths.Try_To_Grow_Columns_To_Desired_Size(remaining);
    else  // the names give up the shortfall and shrink to fit when written
        widths[2].Value = std::max(0, widths[2].Value + remaining);
    widths.Set_Up_Printer_Columns(page_);
}

void CardPrinter::WritePlayer(const SlotSquad& slot, int member, FontStyle style, bool presence,
                              const QDateTime& now) {
    // An absent player's name is still written, but without rating, ID or status.
    const MatchPlayerInfo& player = slot.Player(MemberNumber(member));
    page_.Write_So_Fits_In_Col(page_.Line, 2, player.PName, style, LeastNamePoints);
    if (!player.Present())
        return;
    page_.Write_Flush_Right_In_Col(page_.Line, 1, Rating_Word(player));
    page_.Write_Flush_Right_In_Col(page_.Line, 3, ID_Word(player));
    if (presence)
        page_.Write_In_Col(page_.Line, 4, player.StatusWord(now));
}

void CardPrinter::WritePlayers(const MatchCardInfo& match, bool presence, const QDateTime& now) {
    page_.Set_Pen_Width(RuleBufferPoints, CardPenPoints);
    page_.Line = BoxNumberLine;
    for (const SlotSquad& slot : match.Slots) {
        const FontStyle style = Name_Style(slot, presence);
        // A pair on both lines of its slot, a single player on the lower one.
        page_.NextLine();
        if (slot.IsPair())
            WritePlayer(slot, 1, style, presence, now);
        page_.NextLine();
        WritePlayer(slot, slot.IsPair() ? 2 : 1, style, presence, now);
        Underline(1, 3);
    }
}

void CardPrinter::Write_Score_Boxes(int games) {
    const int pen = page_.Points_To_Pixels(CardPenPoints);
    page_.SetPenWidth(pen);
    const int box = page_.Inches_To_Pixels(BoxInches);
    const int x0 = page_.Col(4).Start - (pen + 1) / 2;
    const int y0 = page_.BottomY(10) + (pen + 1) / 2;
    for (int lines = 0; lines <= 4; lines += 2) {
        page_.MoveTo(x0, y0 - lines * page_.LineHeight());
        page_.Line_To_X(x0 + games * box);
    }
    for (int k = 0; k <= games; ++k) {
        page_.MoveTo(x0 + k * box, y0);
        page_.Line_To_Y(y0 - 4 * page_.LineHeight());
    }
    for (int k = 1; k <= games; ++k)
        page_.Write_On_Line_At(BoxNumberLine, x0 + (k - 1) * box + box / 2, TextAlignment::Centered, QString::number(k));
}

void CardPrinter::MatchCardBody(const MatchCardInfo& match, const CardEvent& event, const QString& webAddress) {
    const int games = event.Games(match.Coord);
    Fit_Card_Columns(match, games * page_.Inches_To_Pixels(BoxInches), false);
    WritePlayers(match, false, {});
    Write_Score_Boxes(games);
    const int lowered = std::max(0, page_.Points_To_Pixels(CardPenPoints) - page_.External_Leading());
    page_.TextOut(page_.Col(4).Start, page_.LineY(ReminderLine) + lowered, TextAlignment::AlignedLeft,
            event.Doubles ? QStringLiteral("Please circle winners' names")
                          : QStringLiteral("Please circle winner's name"));
    page_.Write_Sans_Serif_Centered(FootLine, webAddress);
    // A play sequence of 0 prints no order of play.
    if (match.PlaySequence != 0)
        page_.Write_Flush_Right_On_Line(EventLine, QStringLiteral("Order of play: %1").arg(match.PlaySequence.value()));
    if (event.Handicap()) {
        // A handicap match is one game, so there is no "best of".
        page_.Write_Flush_Right_On_Line(DescriptionLine,
                                  QStringLiteral("Handicap: %1 points").arg(match.HandicapPoints(event.MatchFormat)));
        page_.Write_Flush_Right_On_Line(CoordinateLine, QStringLiteral("Play ") + Plural(games, QStringLiteral("game")) +
                                                      QStringLiteral(" to %1").arg(Game_Format_For_Match(event.MatchFormat)));
    }
}

void CardPrinter::DefaultCardBody(const MatchCardInfo& match, const QString& tournamentName, const QDateTime& now) {
    // Starting at 1 keeps column 4 at least one pixel wide when no member is present.
    int widest = 1;
    For_Present_Members(match, [&](const SlotSquad&, const MatchPlayerInfo& player) {
        page_.UpdateMaxWidth(player.StatusWord(now), FontStyle::Normal, widest);
    });
    Fit_Card_Columns(match, widest, true);
    Write_In_Corners(QStringLiteral("DEFAULT CARD"), tournamentName);
    WritePlayers(match, true, now);
}

void CardPrinter::DiscardCardBody(const QString& tournamentName) {
    // A discard card fits no columns and uses plain half-inch margins.
    page_.Set_Side_Margins(SideMarginInches, SideMarginInches);
    Write_In_Corners(QStringLiteral("Discard Card"), tournamentName);
    page_.Write_Centered_On_Line(DiscardLine, QStringLiteral("Please discard default card for this match."), FontStyle::Bold);
}

void CardPrinter::PrintCard(int card, const QString& tournamentName, const MatchCardInfo& match,
                            const CardEvent& event, const QDateTime& timePrinted, const QString& webAddress) {
    // The body runs before the shared lines because it sets the side margins those lines are
    // written within. An unknown card type throws before any shared line is written.
    Reset_End_Margins(card);
    switch (match.Card_To_Print) {
    case Match_Card_Type::MatchCard:
        MatchCardBody(match, event, webAddress);
        break;
    case Match_Card_Type::DefaultCard:
        DefaultCardBody(match, tournamentName, timePrinted);
        break;
    case Match_Card_Type::DiscardCard:
        DiscardCardBody(tournamentName);
        break;
    default:
        throw Unknown_Match_Card_Type_Exception(QStringLiteral("PrintCard"));
    }
    page_.Write_Centered_On_Line(TitleLine, tournamentName);
    page_.Write_On_Line(EventLine, event.Name);
    page_.Write_On_Line(DescriptionLine, MatchDescription(match.Coord, event.Format, event.FirstRound));
    page_.Write_On_Line(CoordinateLine, match.Coord_Word_For_Printing() + QStringLiteral("    (") +
                                      Local_Day_Time_Word(timePrinted) + QLatin1Char(')'));
    Maybe_Write_Page_Divider(card);
}
