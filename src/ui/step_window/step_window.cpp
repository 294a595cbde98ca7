// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/step_window.h"

#include "accessibility/step_accessibility.h"
#include "common/busy_cursor.h"
#include "common/command_button.h"
#include "common/command_guard.h"
#include "common/save_report.h"
#include "common/separate_window.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"
#include "step_window/argument_view.h"
#include "step_window/fewest_late_check.h"
#include "step_canvas/step_canvas.h"
#include "step_window/step_files.h"
#include "step_window/timeline_slider.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

namespace hodgson::ui {
namespace {

// Pictures are saved at the size the canvas has on the screen, or at this
// size while the window has never been laid out.
constexpr QSizeF default_picture_size(1000, 470);
// An index into speeds, which the speed box's items follow one for one.
constexpr int default_speed_index = 1;  // 1x

QString text(Language language, ExtraKey key) { return to_qstring(ExtraTexts{}(language, key)); }

// "Back (Left)": the keys as printed on the keyboard, in both languages.
QString hint(Language language, ExtraKey command, std::initializer_list<const QAction*> actions) {
    QStringList keys;
    for (const QAction* action : actions) {
        // An action may have several keys, and all of them are listed: the speed box's hint joins
        // faster's two and slower's one as "+, =, -" before key_names_in puts them into the
        // language. The keys are read from the actions, so shortcuts must be set before a hint is
        // made.
        for (const QKeySequence& sequence : action->shortcuts()) keys << sequence.toString(QKeySequence::PortableText);
    }
    const QString names = key_names_in(language, keys.join(", "));
    return to_qstring(substitute(ExtraTexts{}(language, ExtraKey::steps_control_hint),
                                 {{"command", ExtraTexts{}(language, command)}, {"keys", to_utf8(names)}}));
}

QString speed_text(double speed) {
    // 0.5, 1, 1.5, 2: no trailing zeros.
    return QString::number(speed, 'g', 3);
}

// Makes a button with neither icon nor text; retranslate() gives it its icon, accessible name and
// tooltip, since these change with the language.
QPushButton* media_button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Every one of them has its keys, and Tab reaches it (a click leaves the
    // cursor where it was); Space and the arrows stay the steps', Enter
    // presses the button that has the cursor.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    button->setIconSize(QSize(18, 18));
    return button;
}

}  // namespace

// The order of these calls matters. The timer comes before retranslate(), which asks whether the
// steps are playing. The reader takes the canvas and the timeline, so it follows the controls, and
// show_current() needs the reader. The actions must exist before retranslate() and
// update_enabled(), which set their texts, keys and enabled state. With no table yet the window
// opens on the canvas's note, with its controls disabled.
StepWindow::StepWindow(QWidget* parent, Dialogs& dialogs) : QWidget(parent, Qt::Window), dialogs_(dialogs) {
    detail::install_step_accessibility();
    setObjectName("step_window");
    fewest_late_check = new detail::FewestLateCheck(this);
    connect(fewest_late_check, &detail::FewestLateCheck::counted, this, &StepWindow::show_argument);
    // Without its check the argument claims nothing: the note that it is
    // being checked goes.
    connect(fewest_late_check, &detail::FewestLateCheck::failed, this,
            [this](const std::shared_ptr<const steps::StepModel>& model) {
                // A failure reported for a table that has since been replaced must not empty the
                // newer table's argument, so the models are compared by pointer.
                if (model == model_) argument->show_argument(nullptr, nullptr, language_);
            });
    play_timer = new QTimer(this);
    play_timer->setInterval(step_interval_ms);
    connect(play_timer, &QTimer::timeout, this, &StepWindow::advance_play);
    create_controls();
    reader = new detail::StepReader(this, canvas, timeline);
    create_actions();
    retranslate();
    show_current();
    update_enabled();
    resize(detail::fitted_to_screen(QSize(1040, 760), this));
}

StepWindow::~StepWindow() = default;

// Builds the widgets and connects them, but gives them no words: texts, icons and tooltips come
// from retranslate(). The upper half of the splitter holds the canvas and the row of controls, the
// lower half the argument, and the save buttons stand below both.
void StepWindow::create_controls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Dragging the handle can shrink the picture or the argument to its minimum, but not make it
    // vanish.
    splitter->setChildrenCollapsible(false);
    auto* top = new QWidget(splitter);
    auto* top_layout = new QVBoxLayout(top);
    top_layout->setContentsMargins(0, 0, 0, 0);
    top_layout->setSpacing(8);
    canvas = new detail::StepCanvas(detail::StepCanvas::Use::steps, top);
    top_layout->addWidget(canvas, 1);

    auto* controls = new QHBoxLayout();
    controls->setSpacing(6);
    to_start_button = media_button(top, "step_to_start");
    back_button = media_button(top, "step_back");
    play_button = media_button(top, "step_play");
    forward_button = media_button(top, "step_forward");
    to_end_button = media_button(top, "step_to_end");
    for (QPushButton* button : {to_start_button, back_button, play_button, forward_button, to_end_button}) {
        controls->addWidget(button);
    }
    connect(to_start_button, &QPushButton::clicked, this, &StepWindow::go_to_start);
    connect(back_button, &QPushButton::clicked, this, &StepWindow::step_back);
    connect(play_button, &QPushButton::clicked, this, &StepWindow::play_or_pause);
    connect(forward_button, &QPushButton::clicked, this, &StepWindow::step_forward);
    connect(to_end_button, &QPushButton::clicked, this, &StepWindow::go_to_end);

    speed_box = new QComboBox(top);
    speed_box->setObjectName("step_speed");
    // One empty item for each speed. retranslate() fills in the texts by index and speed() looks
    // the current index up in speeds, so the two must keep the same length and order.
    for (std::size_t i = 0; i < speeds.size(); ++i) speed_box->addItem(QString());
    // Chosen before the signal is connected, so setting up the box does not call set_speed_index.
    speed_box->setCurrentIndex(default_speed_index);
    connect(speed_box, &QComboBox::currentIndexChanged, this, &StepWindow::set_speed_index);
    speed_label = new QLabel(top);
    speed_label->setObjectName("step_speed_label");
    speed_label->setBuddy(speed_box);
    controls->addSpacing(8);
    controls->addWidget(speed_label);
    controls->addWidget(speed_box);
    controls->addSpacing(8);

    timeline = new detail::TimelineSlider(top);
    // The slider's values are positions, not steps, so step_at translates before the step is
    // shown. Keys, buttons and the slider thus all end in go_to(), which keeps the step in range.
    connect(timeline, &QSlider::valueChanged, this, [this](int position) { go_to(timeline->step_at(position)); });
    controls->addWidget(timeline, 1);
    top_layout->addLayout(controls);

    argument = new detail::ArgumentView(splitter);
    splitter->addWidget(top);
    splitter->addWidget(argument);
    // The picture keeps the height it is laid out for; the argument takes
    // what the window has beyond it.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* strip = new QHBoxLayout();
    strip->addStretch(1);
    save_picture_button = new detail::CommandButton(this);
    save_picture_button->setObjectName("step_save_picture");
    save_pdf_button = new detail::CommandButton(this);
    save_pdf_button->setObjectName("step_save_pdf");
    for (QPushButton* button : {save_picture_button, save_pdf_button}) {
        // Space belongs to play / pause; Enter presses the button that has the cursor.
        button->setAutoDefault(true);
        strip->addWidget(button);
    }
    connect(save_picture_button, &QPushButton::clicked, this, &StepWindow::save_picture);
    connect(save_pdf_button, &QPushButton::clicked, this, &StepWindow::save_pdf);
    layout->addLayout(strip);
}

// Gives each command a keyboard action that calls the same method as its button, if it has one.
// Adding the action to the window, with a window-wide context, makes its key work whichever of the
// window's widgets has the cursor.
void StepWindow::create_actions() {
    const auto make = [this](void (StepWindow::*command)()) {
        auto* action = new QAction(this);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    // The arrows' shortcuts are set with the language (retranslate).
    back_action = make(&StepWindow::step_back);
    forward_action = make(&StepWindow::step_forward);
    play_action = make(&StepWindow::play_or_pause);
    play_action->setShortcut(QKeySequence(Qt::Key_Space));
    to_start_action = make(&StepWindow::go_to_start);
    to_start_action->setShortcut(QKeySequence(Qt::Key_Home));
    to_end_action = make(&StepWindow::go_to_end);
    to_end_action->setShortcut(QKeySequence(Qt::Key_End));
    previous_drop_action = make(&StepWindow::previous_drop);
    previous_drop_action->setShortcut(QKeySequence(Qt::Key_PageUp));
    next_drop_action = make(&StepWindow::next_drop);
    next_drop_action->setShortcut(QKeySequence(Qt::Key_PageDown));
    faster_action = make(&StepWindow::faster);
    // Where plus is typed as Shift with the equals key, the second shortcut lets the key work
    // without Shift.
    faster_action->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    slower_action = make(&StepWindow::slower);
    slower_action->setShortcut(QKeySequence(Qt::Key_Minus));
    save_picture_action = make(&StepWindow::save_picture);
    save_picture_action->setShortcut(QKeySequence::Save);
    save_pdf_action = make(&StepWindow::save_pdf);
    save_pdf_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // The closing action is left out of update_enabled(), so the window can be closed from the
    // keyboard with no table loaded.
    close_action = detail::add_close_keys(this);
}

// Replaces the table and goes back to its first step. An empty table leaves no model, which every
// later call takes to mean that there is nothing to show. Otherwise the model is built at once,
// and its argument either here or, for a large table, when the count comes back to
// show_argument(). Until then argument_ is null beside a model, and the view shows its note that
// the check is under way.
void StepWindow::show_table(const std::vector<Job>& table) {
    detail::guarded("Step by Step", [this, &table] {
        pause();
        // start() cancels by itself, but an empty or small table never calls it, so the count for
        // the old table is given up here. The call waits for the worker to end, and a count it had
        // already posted is dropped.
        fewest_late_check->cancel();
        argument_.reset();
        if (table.empty()) {
            model_.reset();
        } else {
            model_ = std::make_shared<const steps::StepModel>(table);
            // The work is the jobs times one more than the on-time jobs, against a limit of
            // 16,000,000. With 10,000 jobs, 1,599 on time gives exactly the limit and is counted
            // here; 1,600 on time gives 16,010,000 and goes to the thread.
            if (detail::FewestLateCheck::too_slow_for_the_event_loop(*model_)) {
                fewest_late_check->start(model_);
            } else {
                argument_ = std::make_shared<const steps::OptimalityArgument>(steps::optimality_argument(*model_));
            }
        }
        // show_current() passes the step on unchecked, so one left over from a longer table must
        // not survive the change.
        step_ = 0;
        timeline->set_step_count(step_count());
        // Without a model the empty list clears the old table's marks.
        timeline->set_marks(model_ ? model_->drop_steps() : std::vector<std::size_t>());
        argument->show_argument(model_, argument_, language_);
        show_current();
        update_enabled();
    });
}

// Receives the worker's count on the window's own thread and completes the argument that
// show_table() left open. The count is passed on to optimality_argument, so it is not worked out a
// second time here.
void StepWindow::show_argument(std::shared_ptr<const steps::StepModel> model, std::size_t fewest_late) {
    // Pointers are compared, not contents: the same jobs loaded again make a new model, and a
    // count for the earlier one is ignored.
    if (model != model_) return;
    argument_ = std::make_shared<const steps::OptimalityArgument>(steps::optimality_argument(*model_, fewest_late));
    argument->show_argument(model_, argument_, language_);
}

// Hands the language and font to each part and then renews the window's own texts. language_ is
// set first because retranslate() reads it.
void StepWindow::set_language(Language language, const QString& font_family) {
    language_ = language;
    canvas->set_language(language, font_family);
    // The font goes in before the language, because set_language() starts the text again and adds
    // pieces until the view can scroll, which depends on the height of the lines.
    argument->setFont(make_font(font_family, 14, false));
    argument->set_language(language);
    for (QPushButton* button : {save_picture_button, save_pdf_button}) button->setFont(make_font(font_family, 15, false));
    speed_box->setFont(make_font(font_family, 13, false));
    speed_label->setFont(make_font(font_family, 13, false));
    retranslate();
    // The step is the same, but the reader was last given it in the old language.
    reader->show_step(model_, step_, language_);
}

std::size_t StepWindow::step_count() const { return model_ ? model_->step_count() : 0; }

QString StepWindow::sentence() const { return to_qstring(canvas->sentence()); }

bool StepWindow::playing() const { return play_timer->isActive(); }

double StepWindow::speed() const {
    // A combo box with nothing selected has index -1; the clamp turns that into the first speed
    // instead of an index that at() would reject.
    return speeds.at(static_cast<std::size_t>(std::clamp(speed_box->currentIndex(), 0, static_cast<int>(speeds.size()) - 1)));
}

// Sets every text, icon, key and tooltip from language_ and from whether the steps are playing. It
// therefore runs not only on a change of language but also whenever playing starts or stops, and
// always after the timer has changed. It can be repeated freely, as it adds nothing and only
// overwrites.
void StepWindow::retranslate() {
    const Language language = language_;
    const bool persian = language == Language::persian;
    setWindowTitle(text(language, ExtraKey::steps_title));
    // The controls, the save buttons and the argument follow the reading
    // direction; so do the arrows: in Persian, Left goes forward.
    setLayoutDirection(text_direction(language));
    // The arrows are set ahead of the tooltips below, which read the keys back from the actions.
    back_action->setShortcut(QKeySequence(persian ? Qt::Key_Right : Qt::Key_Left));
    forward_action->setShortcut(QKeySequence(persian ? Qt::Key_Left : Qt::Key_Right));

    const std::tuple<QAction*, ExtraKey> actions[] = {
        {back_action, ExtraKey::steps_back},           {forward_action, ExtraKey::steps_forward},
        {play_action, ExtraKey::steps_play},           {to_start_action, ExtraKey::steps_to_start},
        {to_end_action, ExtraKey::steps_to_end},       {previous_drop_action, ExtraKey::steps_previous_drop},
        {next_drop_action, ExtraKey::steps_next_drop}, {faster_action, ExtraKey::steps_faster},
        {slower_action, ExtraKey::steps_slower},       {save_picture_action, ExtraKey::steps_save_picture},
        {save_pdf_action, ExtraKey::steps_save_pdf},   {close_action, ExtraKey::close_window}};
    for (const auto& [action, key] : actions) action->setText(text(language, key));

    // Icons point the way the steps go on the screen.
    QStyle* style = QApplication::style();
    // The style's icons are drawn for left to right, so Persian takes the opposite icon of each
    // pair.
    const auto icon = [style, persian](QStyle::StandardPixmap left_to_right, QStyle::StandardPixmap right_to_left) {
        return style->standardIcon(persian ? right_to_left : left_to_right);
    };
    // The play button is not in this table, because its icon, name and hint depend on playing() as
    // well as on the language.
    const std::tuple<QPushButton*, ExtraKey, QAction*, QIcon> buttons[] = {
        {to_start_button, ExtraKey::steps_to_start, to_start_action,
         icon(QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSkipForward)},
        {back_button, ExtraKey::steps_back, back_action, icon(QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward)},
        {forward_button, ExtraKey::steps_forward, forward_action,
         icon(QStyle::SP_MediaSeekForward, QStyle::SP_MediaSeekBackward)},
        {to_end_button, ExtraKey::steps_to_end, to_end_action,
         icon(QStyle::SP_MediaSkipForward, QStyle::SP_MediaSkipBackward)}};
    for (const auto& [button, key, action, picture] : buttons) {
        button->setIcon(picture);
        button->setAccessibleName(text(language, key));
        button->setToolTip(hint(language, key, {action}));
    }
    const ExtraKey play_key = playing() ? ExtraKey::steps_pause : ExtraKey::steps_play;
    play_button->setIcon(style->standardIcon(playing() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_button->setAccessibleName(text(language, play_key));
    play_button->setToolTip(hint(language, play_key, {play_action}));

    for (std::size_t i = 0; i < speeds.size(); ++i) {
        // Changing an item's text leaves the current index alone, so the chosen speed survives a
        // change of language.
        speed_box->setItemText(static_cast<int>(i),
                               to_qstring(substitute(ExtraTexts{}(language, ExtraKey::steps_speed_value),
                                                     {{"speed", to_utf8(speed_text(speeds[i]))}})));
    }
    speed_box->setAccessibleName(text(language, ExtraKey::steps_speed));
    speed_label->setText(text(language, ExtraKey::steps_speed));
    speed_box->setToolTip(hint(language, ExtraKey::steps_speed, {faster_action, slower_action}));
    timeline->setAccessibleName(text(language, ExtraKey::steps_timeline));
    timeline->setToolTip(hint(language, ExtraKey::steps_timeline,
                              {back_action, forward_action, to_start_action, to_end_action, previous_drop_action,
                               next_drop_action}));
    canvas->setAccessibleName(text(language, ExtraKey::steps_picture_name));
    argument->setAccessibleName(text(language, ExtraKey::optimality_title));

    save_picture_button->setText(text(language, ExtraKey::steps_save_picture));
    save_picture_button->setToolTip(hint(language, ExtraKey::steps_save_picture, {save_picture_action}));
    save_picture_button->setAccessibleName(text(language, ExtraKey::steps_save_picture));
    save_pdf_button->setText(text(language, ExtraKey::steps_save_pdf));
    save_pdf_button->setToolTip(hint(language, ExtraKey::steps_save_pdf, {save_pdf_action}));
    save_pdf_button->setAccessibleName(text(language, ExtraKey::steps_save_pdf));
}

// Gives the current step to the three parts that show it: the canvas, the timeline and the reader.
// Callers put step_ in range first. The argument is left out because it is about the table as a
// whole and does not change from step to step.
void StepWindow::show_current() {
    canvas->show_step(model_, step_);
    timeline->set_step(step_);
    reader->show_step(model_, step_, language_);
}

// Everything that needs a model is switched with it. Buttons and actions are both listed, as a
// disabled button does not disable the key for the same command.
void StepWindow::update_enabled() {
    const bool any = model_ != nullptr;
    for (QWidget* widget : std::initializer_list<QWidget*>{to_start_button, back_button, play_button, forward_button,
                                                           to_end_button, speed_box, timeline, save_picture_button,
                                                           save_pdf_button}) {
        widget->setEnabled(any);
    }
    for (QAction* action : {back_action, forward_action, play_action, to_start_action, to_end_action,
                            previous_drop_action, next_drop_action, faster_action, slower_action,
                            save_picture_action, save_pdf_action}) {
        action->setEnabled(any);
    }
}

// The one way to change step within a table. A step past the end becomes the last one: with 12
// steps, go_to(12) shows step 11, counted from 0. The subtraction relies on a model having at
// least one step.
void StepWindow::go_to(std::size_t step) {
    if (!model_) return;
    step_ = std::min(step, model_->step_count() - 1);
    show_current();
}

void StepWindow::step_back() {
    // The step is unsigned: taking 1 from 0 would wrap round to a huge number, which go_to() would
    // turn into the last step.
    if (step_ > 0) go_to(step_ - 1);
}

// No check for the end is needed, as go_to() holds the step at the last one.
void StepWindow::step_forward() { go_to(step_ + 1); }

void StepWindow::go_to_start() { go_to(0); }

void StepWindow::go_to_end() {
    // go_to() checks the model too, but the step count is read before it is called.
    if (model_) go_to(model_->step_count() - 1);
}

void StepWindow::previous_drop() {
    if (!model_) return;
    // Without an earlier drop there is no value, and the step stays where it is; next_drop() does
    // the same towards the end.
    if (const auto drop = model_->previous_drop(step_)) go_to(*drop);
}

void StepWindow::next_drop() {
    if (!model_) return;
    if (const auto drop = model_->next_drop(step_)) go_to(*drop);
}

// The timer is the only record of whether the steps are playing: playing() asks it, and the play
// button's look follows from it.
void StepWindow::play_or_pause() {
    if (playing()) {
        pause();
        return;
    }
    if (!model_) return;
    // Played from the last step, the steps start again.
    if (step_ + 1 >= model_->step_count()) go_to(0);
    // The interval is divided by the speed, so speed 2 halves the wait and 0.5 doubles it. The
    // timer starts before retranslate(), which would otherwise still show the play icon.
    play_timer->start(static_cast<int>(step_interval_ms / speed()));
    retranslate();
}

// Can be called at any time; when nothing is playing it returns before the texts and icons are
// needlessly set again.
void StepWindow::pause() {
    if (!play_timer->isActive()) return;
    play_timer->stop();
    retranslate();
}

// Called at each tick of the timer. It stops as soon as the last step is shown, not one tick
// later: with 5 steps, the tick that moves from 3 to 4 also pauses, and the button turns back to
// play at once.
void StepWindow::advance_play() {
    if (!model_) {
        pause();
        return;
    }
    go_to(step_ + 1);
    if (step_ + 1 >= model_->step_count()) pause();
}

// The index passed in is not used, since speed() reads the box. A running timer given a new
// interval starts its wait again, so the next step comes one full new interval after the change.
// When paused there is nothing to do: the next play reads the speed itself.
void StepWindow::set_speed_index(int) {
    if (playing()) play_timer->setInterval(static_cast<int>(step_interval_ms / speed()));
}

// Stops at the last item. Moving the box is enough, because its change signal leads to
// set_speed_index.
void StepWindow::faster() { speed_box->setCurrentIndex(std::min(speed_box->currentIndex() + 1, speed_box->count() - 1)); }

void StepWindow::slower() { speed_box->setCurrentIndex(std::max(speed_box->currentIndex() - 1, 0)); }

// Playing ends when the window is hidden, so no steps pass unseen. The step is kept, and play goes
// on from it when the window is shown again.
void StepWindow::hideEvent(QHideEvent* event) {
    pause();
    QWidget::hideEvent(event);
}

// Asks for a name and a kind, settles the file's final name and format, and saves the step shown
// at the canvas's size. Without a model, or when the dialog gives no choice, nothing is written.
void StepWindow::save_picture() {
    detail::guarded("Save Step", [this] {
        if (!model_) return;
        const QString title = text(language_, ExtraKey::steps_save_picture_title);
        // The order counts: the choice comes back as an index into this list, and 1 is taken as
        // SVG below.
        std::vector<SaveFileRequest> kinds{{"png", text(language_, ExtraKey::chart_png_files), "*.png", title},
                                           {"svg", text(language_, ExtraKey::chart_svg_files), "*.svg", title}};
        // Steps are counted from 0 inside and from 1 in names, so the first step is offered as
        // hodgson-step-1.png.
        const std::optional<SaveFileChoice> choice =
            dialogs_.choose_save_file(this, kinds, QStringLiteral("hodgson-step-%1.png").arg(step_ + 1));
        if (!choice) return;
        // The kind only decides when the name does not: a name ending in .svg is saved as SVG even
        // with PNG selected.
        const detail::StepImageFile file = detail::step_image_file_for(
            choice->path, choice->kind == 1 ? detail::StepImageFormat::svg : detail::StepImageFormat::png);
        const QSizeF size = canvas->isVisible() ? QSizeF(canvas->size()) : default_picture_size;
        const ExportResult result = detail::result_of_save([&] {
            return detail::save_step_image(file.path, file.format, *model_, step_, language_, canvas->fonts(), size);
        });
        // Reports the path that was written, which may have a suffix the chosen name lacked.
        detail::report_save({dialogs_, this, language_, "Save Step", ExtraKey::steps_save_failed,
                             text(language_, ExtraKey::steps_picture_saved)},
                            file.path, result);
    });
}

// Saves all the steps of the table, whichever one is on the screen, in the window's current
// language and font. Playing stops first, so the steps stand still while the dialog is open and
// the pages are drawn.
void StepWindow::save_pdf() {
    detail::guarded("Save Steps", [this] {
        if (!model_) return;
        pause();
        // 1,000 steps pass and 1,001 are refused. save_steps_pdf makes the same test for itself;
        // this one comes early enough to spare the reader a file dialog.
        if (model_->step_count() > detail::steps_pdf_max_pages) {
            // Refused before a file is asked for: no PDF of this many steps is made.
            std::cerr << "hodgson-scheduler: Save Steps refused: " << model_->step_count() << " steps" << std::endl;
            dialogs_.show_warning(this, to_qstring(fixed_text::warning_title(language_)),
                                  to_qstring(substitute(ExtraTexts{}(language_, ExtraKey::steps_too_many_pages),
                                                        {{"steps", std::to_string(model_->step_count())},
                                                         {"pages", std::to_string(detail::steps_pdf_max_pages)}})));
            return;
        }
        const std::optional<QString> chosen = dialogs_.choose_save_path(
            this,
            {"pdf", text(language_, ExtraKey::chart_pdf_files), "*.pdf", text(language_, ExtraKey::steps_save_pdf_title)},
            QStringLiteral("hodgson-steps.pdf"));
        if (!chosen) return;
        // The suffix is compared without regard to case: "plan.PDF" is kept, while "plan" and
        // "plan.v2" become "plan.pdf" and "plan.v2.pdf".
        const QString path = QFileInfo(*chosen).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0 ? *chosen
                                                                                                   : *chosen + QStringLiteral(".pdf");
        const ExportResult result = detail::result_of_save([&] {
            // Lives only as long as the lambda, so it is gone before the result is reported.
            const detail::BusyCursor busy;
            return detail::save_steps_pdf(path, *model_, language_, canvas->fonts());
        });
        detail::report_save({dialogs_, this, language_, "Save Steps", ExtraKey::steps_save_failed,
                             text(language_, ExtraKey::steps_pdf_saved)},
                            path, result);
    });
}

}  // namespace hodgson::ui
