#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Printing/ColumnPrinter.h"
#include "Common/Core/Tables/Record.h"
#include "tournament/sheets/Coordinates.h"

#include <QDateTime>
#include <QString>

class MatchCardInfo;
class SlotSquad;

// The cards the desk prints: a match card sends two squads to a table with a
// row of score boxes for each, a default card tells the desk that a squad is
// overdue, a discard card withdraws a default card. Cards are 13 lines of the
// card font, packed several to a page with cutting rules between them.

// What a card shows of its event.
struct CardEvent {
    QString Name;
    EventFormat Format = EventFormat::PureSE;
    bool Doubles = false;
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_3;
    RoundNumber Second_Format_Start;
    // The first round of the event's bracket (none without a bracket).
    ExtRoundNumber FirstRound;

    bool Handicap() const;
    // The games of the format that applies to the match (1 for a handicap match).
    int Games(const MatchCoordinate& coord) const;
};

// The card fields of a drawn event; its sheet is read for the first round
// (a damaged sheet raises Damaged_Sheet_Exception).
CardEvent Card_Event(const Record& event);

// The layout of one print run of cards, drawn on the page it is handed: a
// paper job (a system printer or a PDF file) or a glass printer on an image
// or a window, which the layout never asks about. The whole printable height
// is the body; each card is 13 lines tall, as many cards go on a page as fit
// (one to six), and the height left over is shared between the gaps, with a
// cutting rule half-way through each gap. Later layouts follow the same
// pattern: the page is given, the layout sets it up and writes on it.
class CardPrinter {
public:
    static constexpr int LinesPerCard = 13;
    static constexpr int MostCardsPerPage = 6;
    // The title of the job and of its PDF file.
    static QString JobTitle() { return QStringLiteral("Match cards"); }
    // The paper job for cards: portrait, on the printer chosen (see
    // PrinterChoice), a PDF file going to pdfFolder named by the time unless
    // the caller names pdfFile.
    static PaperJob Paper_Job(const QString& printerChoice, const QString& pdfFolder, const QDateTime& time,
                              const QString& pdfFile = {});

    // Sets the page up for cards (the card font, the margins, the gap between
    // columns, half the score boxes' pen standing out beyond the last
    // column) and measures how they pack. The page must outlive the layout.
    explicit CardPrinter(ColumnPrinter& page);

    ColumnPrinter& Page() const { return page_; }

    int Original_Top_Margin_Y = 0;
    // The height of 13 lines of the card font.
    int CardHeight = 0;
    int Cards_Per_Page = 1;
    int Space_Between_Cards = 0;

    // The slot of the next card: card 0 (none printed yet) becomes card 1 of
    // the page already begun; after that a new page begins when the card asks
    // for it or the page is full, else the card takes the next slot.
    void Increment_Card_Number(bool startNewPage, int& card);
    // The top and bottom margins of card slot `card`, at its line 1.
    void Reset_End_Margins(int card);
    // The cutting rule below card slot `card`, half-way through the gap to the
    // next card; none under the page's last card.
    void Maybe_Write_Page_Divider(int card);
    // A rule under the current line from the start of column c1 to the end of
    // column c2, a little below the text.
    void Underline(int c1, int c2);

    // "DEFAULT CARD" or "Discard Card" in bold sans serif at both corners,
    // at the top (on line 2 when the tournament's name would run into it on
    // line 1) and on the card's last line.
    void Write_In_Corners(const QString& label, const QString& tournamentName);

    // Lays out a card in slot `card` of the current page. timePrinted is
    // printed on the card and is the moment the presence words are told at;
    // webAddress is the rating service's site, printed at a match card's foot.
    void PrintCard(int card, const QString& tournamentName, const MatchCardInfo& match, const CardEvent& event,
                   const QDateTime& timePrinted, const QString& webAddress);

private:
    // Fits the four card columns (ratings, names, IDs, and the score boxes or
    // presence words needing column4Width) and the side margins to the match.
    void Fit_Card_Columns(const MatchCardInfo& match, int column4Width, bool boldWhenOnTime);
    void WritePlayers(const MatchCardInfo& match, bool presence, const QDateTime& now);
    void WritePlayer(const SlotSquad& slot, int member, FontStyle style, bool presence, const QDateTime& now);
    void Write_Score_Boxes(int games);
    void MatchCardBody(const MatchCardInfo& match, const CardEvent& event, const QString& webAddress);
    void DefaultCardBody(const MatchCardInfo& match, const QString& tournamentName, const QDateTime& now);
    void DiscardCardBody(const QString& tournamentName);

    ColumnPrinter& page_;
};
