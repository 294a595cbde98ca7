// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_canvas/step_canvas.h"

#include "hodgson/extra_texts.h"
#include "hodgson/steps/drop_explanation.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/step_painter.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace hodgson::ui::detail {
namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheel_notch = 120;
constexpr int focus_frame_width = 2;

bool inside(const std::optional<chart::Rect>& area, QPointF point) {
    return area && to_qrect(*area).contains(point);
}

}  // namespace

StepCanvas::StepCanvas(Use use, QWidget* parent)
    : QWidget(parent), use_(use), fonts_(std::make_unique<ChartFonts>(QStringLiteral("Arial"))) {
    setObjectName(use == Use::steps ? "step_canvas" : "practice_canvas");
    setSizePolicy(QSizePolicy::Expanding, use == Use::steps ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    // The painter fills every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // In Step by Step the picture takes the cursor first, so that the
    // window's keys work as soon as it opens, even while every control is
    // disabled. In Practice the cursor stays in the answer field (a click on
    // a card adds to it); Tab still reaches the picture, to scroll it.
    setFocusPolicy(use == Use::steps ? Qt::StrongFocus : Qt::TabFocus);
    // For the pointing hand over the counts of the cards left out.
    setMouseTracking(true);
    create_scroll_actions();
}

StepCanvas::~StepCanvas() = default;

void StepCanvas::create_scroll_actions() {
    // Window shortcuts: they work wherever the cursor is in the window, the
    // Practice window's answer field included, which takes Alt with none of
    // these keys.
    const auto add = [this](Qt::Key key, auto command) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    add(Qt::Key_Left, [this] { scroll_left_by(1); });
    add(Qt::Key_Right, [this] { scroll_left_by(-1); });
    add(Qt::Key_PageUp, [this] { scroll_pages(-1); });
    add(Qt::Key_PageDown, [this] { scroll_pages(1); });
    add(Qt::Key_Home, [this] { scroll_to_start(); });
    add(Qt::Key_End, [this] { scroll_to_end(); });
}

void StepCanvas::show_step(std::shared_ptr<const steps::StepModel> model, std::size_t step,
                           const steps::Withheld& withheld) {
    if (model != model_ || step != step_ || !(withheld == withheld_)) first_card_.reset();
    model_ = std::move(model);
    step_ = step;
    withheld_ = withheld;
    invalidate();
}

void StepCanvas::set_language(Language language, const QString& font_family) {
    language_ = language;
    fonts_ = std::make_unique<ChartFonts>(font_family);
    invalidate();
}

const std::string& StepCanvas::sentence() const {
    if (!sentence_) sentence_ = model_ && use_ == Use::steps ? model_->sentence(step_, language_) : std::string();
    return *sentence_;
}

const steps::StepPicture& StepCanvas::picture() const {
    if (!picture_) {
        const QtTextMeasure measure(*fonts_);
        if (model_) {
            picture_ = steps::lay_out_step(*model_, model_->state(step_), sentence(), language_, width(), height(),
                                           measure, withheld_, first_card_);
        } else if (use_ == Use::steps) {
            picture_ = steps::lay_out_empty_steps(language_, width(), height(), measure);
        } else {
            picture_.emplace();
        }
    }
    return *picture_;
}

QString StepCanvas::description_at(QPointF point) const {
    const auto job = picture().job_at(point.x(), point.y());
    if (!job || !model_) return QString();
    const Job& values = model_->edd_jobs()[*job];
    return to_qstring(substitute(ExtraTexts{}(language_, ExtraKey::steps_card),
                                 {{"row", std::to_string(model_->rows()[*job] + 1)},
                                  {"j", std::to_string(values.j)},
                                  {"tj", std::to_string(values.tj)},
                                  {"dj", std::to_string(values.dj)}}));
}

QString StepCanvas::scroll_hint() const {
    QStringList keys;
    for (const QAction* action : actions()) keys << action->shortcut().toString(QKeySequence::PortableText);
    return to_qstring(substitute(ExtraTexts{}(language_, ExtraKey::cards_scroll_keys),
                                 {{"keys", to_utf8(key_names_in(language_, keys.join(", ")))}}));
}

std::size_t StepCanvas::row_size() const {
    const steps::StepPicture& shown = picture();
    return shown.hidden_before + shown.cards.size() + shown.hidden_after;
}

void StepCanvas::scroll_to(std::size_t first) {
    const steps::StepPicture& shown = picture();
    // The layout brings a first card too far on back to the last that fills the room.
    first = std::min(first, shown.hidden_before + shown.hidden_after);
    if (first == shown.hidden_before) return;
    first_card_ = first;
    picture_.reset();
    update();
}

void StepCanvas::scroll_by(std::ptrdiff_t cards) {
    const auto first = static_cast<std::ptrdiff_t>(picture().hidden_before);
    scroll_to(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, first + cards)));
}

void StepCanvas::scroll_left_by(std::ptrdiff_t cards) { scroll_by(right_to_left() ? cards : -cards); }

void StepCanvas::scroll_pages(std::ptrdiff_t pages) {
    scroll_by(pages * static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, picture().cards.size())));
}

void StepCanvas::scroll_to_start() { scroll_to(0); }

void StepCanvas::scroll_to_end() { scroll_to(row_size()); }

QSize StepCanvas::sizeHint() const { return QSize(1000, 440); }

QSize StepCanvas::minimumSizeHint() const {
    return QSize(static_cast<int>(steps::step_picture_min_width), static_cast<int>(steps::step_picture_min_height));
}

void StepCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!model_ && use_ == Use::practice) {
        painter.fillRect(rect(), Qt::white);
    } else {
        paint_step(painter, picture(), *fonts_);
        // On the screen the counts of the cards left out are framed like
        // buttons, as a click on one scrolls to the cards it counts.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xa8, 0xb0, 0xbc), 1));
        painter.setBrush(Qt::NoBrush);
        for (const auto& area : {picture().more_before_area, picture().more_after_area}) {
            // A little outside the area: the count's text fills it from side to side.
            if (area) painter.drawRoundedRect(to_qrect(*area).adjusted(-4.5, 0.5, 4.5, -0.5), 4, 4);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (hasFocus()) {
        // The picture has the cursor: its keys scroll the row.
        QPen pen(palette().color(QPalette::Highlight), focus_frame_width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = focus_frame_width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void StepCanvas::resizeEvent(QResizeEvent* event) {
    picture_.reset();
    QWidget::resizeEvent(event);
}

bool StepCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = description_at(help->pos());
        if (text.isEmpty()) {
            // Beside the cards of a row too long to show: how to see the rest.
            const steps::StepPicture& shown = picture();
            if (inside(shown.more_before_area, help->pos()) || inside(shown.more_after_area, help->pos())) {
                QToolTip::showText(help->globalPos(), scroll_hint(), this);
                return true;
            }
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The tooltip goes when the pointer leaves the card it describes.
        const auto job = picture().job_at(help->pos().x(), help->pos().y());
        QRect area;
        for (const steps::JobCard& card : picture().cards) {
            if (card.job == *job) area = to_qrect(card.rect).toAlignedRect();
        }
        QToolTip::showText(help->globalPos(), text, this, area);
        return true;
    }
    return QWidget::event(event);
}

void StepCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() == Qt::LeftButton) {
        // A count of the cards left out shows the next of them, a row's width on.
        if (inside(picture().more_before_area, at)) {
            scroll_pages(-1);
            return;
        }
        if (inside(picture().more_after_area, at)) {
            scroll_pages(1);
            return;
        }
        if (const auto job = picture().job_at(at.x(), at.y())) {
            emit job_clicked(*job);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void StepCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (inside(picture().more_before_area, at) || inside(picture().more_after_area, at)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void StepCanvas::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (row_size() == picture().cards.size()) {
        event->ignore();
        return;
    }
    // The wheel turned away from the user goes back towards the row's start,
    // as a page scrolls up; a sideways wheel goes the way it turns.
    const bool sideways = delta.y() == 0;
    wheel_rest_ += sideways ? delta.x() : delta.y();
    const int notches = wheel_rest_ / wheel_notch;
    wheel_rest_ -= notches * wheel_notch;
    const std::ptrdiff_t cards = static_cast<std::ptrdiff_t>(notches) * QApplication::wheelScrollLines();
    if (sideways) scroll_left_by(cards);
    else scroll_by(-cards);
    event->accept();
}

void StepCanvas::keyPressEvent(QKeyEvent* event) {
    // Only the keys the window has not taken for a command of its own reach
    // the canvas: Step by Step's arrows, Home, End, Page Up and Page Down
    // step through the calculation.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left: scroll_left_by(1); return;
        case Qt::Key_Right: scroll_left_by(-1); return;
        case Qt::Key_PageUp: scroll_pages(-1); return;
        case Qt::Key_PageDown: scroll_pages(1); return;
        case Qt::Key_Home: scroll_to_start(); return;
        case Qt::Key_End: scroll_to_end(); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void StepCanvas::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void StepCanvas::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void StepCanvas::invalidate() {
    sentence_.reset();
    picture_.reset();
    wheel_rest_ = 0;
    if (use_ == Use::steps) {
        // What a screen reader reads for the picture: the step's sentence,
        // and at a drop the line under it. Practice's says the question.
        const std::string explanation = model_ ? steps::drop_explanation(*model_, step_, language_) : std::string();
        setAccessibleDescription(to_qstring(explanation.empty() ? sentence() : sentence() + " " + explanation));
    }
    update();
}

}  // namespace hodgson::ui::detail
