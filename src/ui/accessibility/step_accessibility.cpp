// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/step_accessibility.h"

#include "accessibility/announcer.h"
#include "accessibility/picture_reading.h"
#include "hodgson/extra_texts.h"
#include "hodgson/steps/step_speech.h"
#include "hodgson/ui/check_window.h"
#include "hodgson/ui/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>

#include <algorithm>

namespace hodgson::ui::detail {
namespace {

constexpr const char* reader_property = "hodgson_step_reader";

// The Step by Step window's timeline, known by its class name: it can be
// asked for before its reader is made, and this folder does not see the
// class.
constexpr const char* timeline_class = "hodgson::ui::detail::TimelineSlider";

// A text that is only read: the Text interface over whole_text(), with a
// caret of its own for a screen reader's review and no selection.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    virtual QString whole_text() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = whole_text().contains(u'\n');
        return state;
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return std::min(cursor_, characterCount()); }
    void setCursorPosition(int position) override { cursor_ = std::clamp(position, 0, characterCount()); }
    QString text(int start, int end) const override {
        const QString all = whole_text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(whole_text().size()); }
    // The text is drawn, not laid out as characters: every character is
    // somewhere in the widget.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    using QAccessibleWidget::text;

private:
    int cursor_ = 0;
};

// A separate window of the application: a frame, named by its title.
class SeparateWindowAccessible final : public QAccessibleWidget {
public:
    explicit SeparateWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// The timeline: its value is the step number the window shows, from 1.
class TimelineAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TimelineAccessible(QSlider* timeline) : QAccessibleWidget(timeline, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(shown());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return QVariant::fromValue<qulonglong>(shown()); }
    void setCurrentValue(const QVariant& value) override {
        const qulonglong step = value.toULongLong();
        if (step < 1 || count() == 0) return;
        const StepReader* reader = reader_of(widget());
        const auto index = static_cast<std::size_t>(step - 1);
        // Until a reader is given its steps, a position is a step.
        timeline()->setValue(reader != nullptr ? reader->position_of(index) : static_cast<int>(index));
    }
    QVariant maximumValue() const override { return QVariant::fromValue<qulonglong>(count()); }
    QVariant minimumValue() const override { return QVariant::fromValue<qulonglong>(count() > 0 ? 1 : 0); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QSlider* timeline() const { return static_cast<QSlider*>(widget()); }
    std::size_t shown() const {
        const StepReader* reader = reader_of(widget());
        return reader != nullptr ? reader->shown_step() : static_cast<std::size_t>(timeline()->value()) + 1;
    }
    std::size_t count() const {
        const StepReader* reader = reader_of(widget());
        return reader != nullptr ? reader->step_count() : static_cast<std::size_t>(timeline()->maximum()) + 1;
    }
};

// The verdict of a check: a label read by its text.
class VerdictAccessible final : public ReadOnlyTextAccessible {
public:
    explicit VerdictAccessible(QLabel* label) : ReadOnlyTextAccessible(label, QAccessible::StaticText) {}

    using ReadOnlyTextAccessible::text;

    QString whole_text() const override { return static_cast<QLabel*>(widget())->text(); }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) return whole_text();
        return QAccessibleWidget::text(type);
    }
};

// A picture a window has put into words (picture_reading.h): read as its
// lines, named as the window names it (a screen reader speaks a focused
// label's name), described by its own name. Step by Step's step is read as
// its sentence, state and details and named by its sentence and state.
class ReadPictureAccessible final : public ReadOnlyTextAccessible {
public:
    explicit ReadPictureAccessible(QWidget* picture) : ReadOnlyTextAccessible(picture, QAccessible::StaticText) {}

    using ReadOnlyTextAccessible::text;

    QString whole_text() const override {
        const PictureReading* reading = picture_reading_of(widget());
        return reading != nullptr ? reading->reading() : QString();
    }
    QString text(QAccessible::Text type) const override {
        const PictureReading* reading = picture_reading_of(widget());
        if (type == QAccessible::Name && reading != nullptr) return reading->name();
        if (type == QAccessible::Description) return widget()->accessibleName();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* step_accessible(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    // Every window of the application's own that is a plain widget (Step by
    // Step, Check an Answer, the chart, help, Practice) would otherwise be a
    // client area to a screen reader; dialogs and the main window have their
    // roles from Qt.
    if (widget->isWindow() && class_name.startsWith(QLatin1String("hodgson::ui::")) &&
        qobject_cast<QDialog*>(widget) == nullptr && qobject_cast<QMainWindow*>(widget) == nullptr) {
        return new SeparateWindowAccessible(widget);
    }
    // A picture without words is left as Qt makes it.
    if (picture_reading_of(widget) != nullptr) return new ReadPictureAccessible(widget);
    if (class_name == QLatin1String(timeline_class)) {
        return new TimelineAccessible(static_cast<QSlider*>(widget));
    }
    if (class_name == QLatin1String("QLabel") && widget->objectName() == QLatin1String("verdict") &&
        qobject_cast<CheckWindow*>(widget->window()) != nullptr) {
        return new VerdictAccessible(static_cast<QLabel*>(widget));
    }
    return nullptr;
}

Announcer* announcer_of(QWidget* window) {
    if (auto* found = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly)) return found;
    return new Announcer(window);
}

}  // namespace

StepReader::StepReader(QWidget* window, QWidget* canvas, QSlider* timeline,
                       std::function<int(std::size_t step)> position_of)
    : QObject(window), timeline_(timeline), position_of_(std::move(position_of)) {
    install_step_accessibility();
    setObjectName("step_reader");
    announcer = announcer_of(window);
    picture_reading_ = new PictureReading(canvas);
    canvas->setProperty(reader_property, QVariant::fromValue(static_cast<QObject*>(this)));
    timeline->setProperty(reader_property, QVariant::fromValue(static_cast<QObject*>(this)));
}

void StepReader::show_step(const std::shared_ptr<const steps::StepModel>& model, std::size_t step, Language language) {
    const bool say = model != nullptr && model == model_ && language == language_ && step != step_;
    model_ = model;
    step_ = step;
    language_ = language;
    const QString before = reading_;
    if (model_) {
        const steps::StepState state = model_->state(step);
        const std::string sentence = model_->sentence(step, language);
        const std::string said = steps::step_state_text(*model_, state, language);
        speech_ = to_qstring(steps::step_speech(sentence, said));
        reading_ = to_qstring(steps::step_reading(sentence, said, steps::step_details_text(*model_, state, language)));
        shown_step_ = step + 1;
        step_count_ = model_->step_count();
    } else {
        speech_ = reading_ = to_qstring(ExtraTexts{}(language, ExtraKey::steps_empty_note));
        shown_step_ = 0;
        step_count_ = 0;
    }
    if (picture_reading_) picture_reading_->show(reading_, speech_);
    if (timeline_) {
        QAccessibleValueChangeEvent moved(timeline_, QVariant::fromValue<qulonglong>(shown_step_));
        hand_on(&moved);
    }
    if (say) announcer->announce(speech_);
}

StepReader* reader_of(const QObject* widget) {
    if (widget == nullptr) return nullptr;
    return qobject_cast<StepReader*>(widget->property(reader_property).value<QObject*>());
}

void say_verdict(QWidget* window, const QString& verdict) {
    install_step_accessibility();
    if (verdict.isEmpty()) return;
    announcer_of(window)->announce(verdict);
}

void install_step_accessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The handler that hands events on, and the announcer's interface.
    install_main_window_accessibility();
    QAccessible::installFactory(step_accessible);
}

}  // namespace hodgson::ui::detail
