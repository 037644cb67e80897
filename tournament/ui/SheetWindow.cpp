/*
 * Shows one event's draw sheet in a scrolling window and provides the dialog that picks the event.
 * Display_Draw_Sheet runs TDisplaySheetForm modally, looks up the chosen event, and builds a
 * SheetView from its matches and seeds. It then hands that view to a new TSheetForm. TSheetForm
 * keeps the view and a SheetPicture built from it, and a private canvas sized to the picture asks
 * the picture to paint only the rectangle Qt needs repainted. Key and wheel scrolling use a line
 * step measured as the height of a 9-point line at the screen's resolution.
 */
#include "tournament/ui/SheetWindow.h"

#include "Common/Core/Messages.h"
#include "Common/Core/Printing/ColumnPrinter.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/Seeding.h"
#include "tournament/matches/SheetViewBuilder.h"
#include "tournament/printing/DrawSheetPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The picture's canvas: paints only the part asked for.
class SheetCanvas : public QWidget {
public:
    SheetCanvas(const SheetPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        // Sizing the canvas to the whole picture makes the scroll area's ranges cover the full
        // sheet.
        resize(picture_.Size());
        // Each paint fills its whole rectangle, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect part = event->rect();
        // The buffer is only as large as the exposed rectangle: a 900 by 600 viewport over a much
        // larger sheet allocates 900 by 600 pixels.
        QImage image(part.size(), QImage::Format_RGB32);
        picture_.Paint(image, part);
        QPainter(this).drawImage(part.topLeft(), image);
    }

private:
    const SheetPicture& picture_;
};

} // namespace

TSheetForm::TSheetForm(SheetView view, bool includeClubs, QWidget* parent)
    : QScrollArea(parent), view_(std::move(view)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("%1  %2").arg(view_.Event.value()).arg(view_.Name));
    // At least 1, so the picture and the printer below never work with a zero resolution.
    const int ppi = std::max(1, logicalDpiY());
    picture_ = std::make_unique<SheetPicture>(view_, includeClubs, ppi);
    {
        // A 1 by 1 image is enough for the printer to measure a line, and the block discards both
        // before the canvas is made.
        QImage probe(1, 1, QImage::Format_RGB32);
        ColumnPrinter page(ppi, probe);
        page.SetFontSize(9);
        // At least 1, so a line key or wheel notch always moves the view.
        lineStep_ = std::max(1, page.LineHeight());
    }
    setWidget(new SheetCanvas(*picture_, this));
    setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(lineStep_);
    horizontalScrollBar()->setSingleStep(lineStep_);
    // Picture width plus 40 for the frame and scroll bar, capped at 1000: a 700-wide sheet opens
    // 740 wide, a 1200-wide sheet opens 1000 wide.
    resize(std::min(picture_->Size().width() + 40, 1000), 700);
}

TSheetForm::~TSheetForm() = default;

void TSheetForm::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // The keypad flag is removed so the arrows and paging keys of the numeric keypad act like the
    // main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Any modifier other than Ctrl and Shift swallows the key.
    if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (!ctrl) {
        switch (key) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            close();
            return;
        case Qt::Key_Up:
            v->setValue(v->value() - lineStep_);
            return;
        case Qt::Key_Down:
            v->setValue(v->value() + lineStep_);
            return;
        case Qt::Key_PageUp:
            v->setValue(v->value() - v->pageStep());
            return;
        case Qt::Key_PageDown:
            v->setValue(v->value() + v->pageStep());
            return;
        case Qt::Key_Left:
            h->setValue(h->value() - lineStep_);
            return;
        case Qt::Key_Right:
            h->setValue(h->value() + lineStep_);
            return;
        case Qt::Key_Home:
            h->setValue(h->minimum());
            return;
        case Qt::Key_End:
            h->setValue(h->maximum());
            return;
        default:
            // Other unmodified keys get the scroll area's own handling.
            QScrollArea::keyPressEvent(event);
            return;
        }
    }
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Down:
        v->setValue(v->maximum());
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_Up:
        v->setValue(v->minimum());
        return;
    case Qt::Key_Left:
        h->setValue(h->value() - h->pageStep());
        return;
    case Qt::Key_Right:
        h->setValue(h->value() + h->pageStep());
        return;
    default:
        // Ctrl with any other key is swallowed rather than passed on.
        event->accept();
        return;
    }
}

void TSheetForm::wheelEvent(QWheelEvent* event) {
    // angleDelta is in eighths of a degree, so 120 is one notch; smaller touchpad deltas give 0
    // and get default handling. For example, 240 gives 2 notches, and with 3 lines of 14 pixels
    // the view moves 84 pixels up.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    QScrollBar* v = verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    const int step = lines > 0 ? lines * lineStep_ : v->pageStep();
    v->setValue(v->value() - notches * step);
    event->accept();
}

// ---------------------------------------------------------------------------
// "Display Draw Sheet"

TDisplaySheetForm::TDisplaySheetForm(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setWindowTitle(tr("Display Draw Sheet"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    list_ = new QListWidget(this);
    std::vector<Record> drawn = dm_.Event.Set_Drawn_Range();
    std::sort(drawn.begin(), drawn.end(), [](const Record& a, const Record& b) {
        // Sorted by numeric ID, so the list runs 1, 2, 10 rather than in text order.
        return TVantrelEventTable::ID(a).value() < TVantrelEventTable::ID(b).value();
    });
    for (const Record& event : drawn) {
        QString text = QStringLiteral("%1  %2").arg(TVantrelEventTable::ID(event).value()).arg(TVantrelEventTable::EName(event));
        if (TVantrelEventTable::Finished(event))
            text += QStringLiteral("  C");
        auto* item = new QListWidgetItem(text, list_);
        // The ID is kept in the item so accept() reads the number without parsing the text.
        item->setData(Qt::UserRole, TVantrelEventTable::ID(event).value());
    }
    event_ = new QLineEdit(this);
    event_->setMaxLength(2);
    clubs_ = new QCheckBox(this);
    clubs_->setChecked(dm_.Tournament.DisplayClubs());
    form->addRow(tr("E&vent:"), list_);
    form->addRow(tr("&Event:"), event_);
    form->addRow(tr("&Include clubs:"), clubs_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("C = Completed"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A row of -1 comes from typing in the ID field, which already cleared the list, so the typed
    // ID is kept then.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !event_->text().isEmpty())
            event_->clear();
        Update_Ok();
    });
    // textEdited fires only on the user's typing, so the clear() from a list choice does not reset
    // the list in turn.
    connect(event_, &QLineEdit::textEdited, this, [this] {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        Update_Ok();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click accepts only when OK could be pressed.
        if (ok_->isEnabled())
            accept();
    });
    Update_Ok();
}

bool TDisplaySheetForm::IncludeClubs() const { return clubs_->isChecked(); }

void TDisplaySheetForm::Update_Ok() {
    ok_->setEnabled(!event_->text().trimmed().isEmpty() || list_->currentRow() >= 0);
}

void TDisplaySheetForm::accept() {
    const QString typed = event_->text().trimmed();
    // A typed ID wins over the list; when it fails the check, the error returns focus to the field
    // and the dialog stays open.
    if (!typed.isEmpty()) {
        if (const QString message = Sheet_Event_Message(dm_, typed); !message.isEmpty()) {
            HandleError(message, [this] { event_->setFocus(); });
            return;
        }
        chosen_ = Event_ID_Number(typed.toInt());
    } else if (QListWidgetItem* item = list_->currentItem()) {
        chosen_ = Event_ID_Number(item->data(Qt::UserRole).toInt());
    } else {
        // With neither a typed ID nor a choice, the dialog closes as cancelled.
        reject();
        return;
    }
    QDialog::accept();
}

void Display_Draw_Sheet(TDM& dm, QWidget* parent) {
    TDisplaySheetForm dialog(dm, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Record event = dm.Event.Find(dialog.Chosen());
    try {
        const Event_Match_Reader reader(event, dm.Tables());
        SheetView view = Build_Sheet_View(reader, Draw_Sheet_Seeds(event, dm.Tables()));
        // The window is a top-level with WA_DeleteOnClose, so no pointer to it is kept here.
        auto* window = new TSheetForm(std::move(view), dialog.IncludeClubs(), parent);
        window->show();
    } catch (const MyException& e) {
        // Failures while reading the matches or building the view are reported, and no window
        // opens.
        HandleError(e.message());
    }
}
