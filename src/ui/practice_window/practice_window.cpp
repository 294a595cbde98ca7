// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/practice_window.h"

#include "accessibility/announcer.h"
#include "accessibility/picture_reading.h"
#include "common/command_button.h"
#include "common/command_guard.h"
#include "common/save_report.h"
#include "common/separate_window.h"
#include "hodgson/extra_texts.h"
#include "hodgson/practice/practice_view.h"
#include "hodgson/ui/qt_text.h"
#include "practice_window/practice_record.h"
#include "step_canvas/step_canvas.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace hodgson::ui {
namespace {

// Runs practice exercises in a window of their own: it shows a step with the asked part withheld,
// takes a typed answer, then shows and speaks the reply. start and new_exercise put an exercise in
// exercise_ and go through begin_session, which makes the session that answer() drives.
// show_question redraws from this state and also serves a change of language, through retranslate.
// The session points into the exercise, so session_ has to go before exercise_ is replaced.
// last_reply_ and made_code_ decide what the reply line says.
constexpr int font_size = 14;
constexpr int question_font_size = 18;

QString text(Language language, ExtraKey key) { return to_qstring(ExtraTexts{}(language, key)); }

// The questions whose answer is job numbers: a click on a card names one.
bool asks_for_jobs(practice::QuestionKind kind) {
    using practice::QuestionKind;
    // add_job ignores clicks for a kind that is not listed here.
    return kind == QuestionKind::order || kind == QuestionKind::goes || kind == QuestionKind::final_on_time ||
           kind == QuestionKind::final_late;
}

// The exercise's model, shared with the exercise: the canvas keeps both for
// as long as it shows the model, whatever exercise the window has by then.
std::shared_ptr<const steps::StepModel> model_of(const std::shared_ptr<practice::Exercise>& exercise) {
    // Points at the model but shares ownership of the whole exercise, so the model stays alive
    // while the canvas holds this pointer, even after exercise_ has been given another exercise.
    return std::shared_ptr<const steps::StepModel>(exercise, &exercise->model());
}

QLabel* spoken_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Characters such as "<" or "&" in a text show as they are instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The reading edge: right in Persian, where the window is laid out right to left.
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

}  // namespace

PracticeWindow::PracticeWindow(QWidget* parent, Dialogs& dialogs, ExerciseMaker make_exercise)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      make_exercise_(std::move(make_exercise)),
      clock_([] { return std::chrono::steady_clock::now(); }) {
    setObjectName("practice_window");
    announcer = new Announcer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    // The order of these calls is the order in the window from top to bottom. create_commands also
    // uses the answer field and button made by create_question.
    create_picture();
    create_question();
    create_commands();
    create_table_note();
    create_actions();
    // Has to follow all the create functions, since it writes to the widgets and actions they
    // make. There is no session yet, so its call to show_question returns at once.
    retranslate();
    resize(detail::fitted_to_screen(QSize(1040, 720), this));
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::create_picture() {
    canvas = new detail::StepCanvas(detail::StepCanvas::Use::practice, this);
    connect(canvas, &detail::StepCanvas::job_clicked, this, &PracticeWindow::add_job);
    // Read as text by a screen reader: what it shows, line by line.
    picture_reading_ = new detail::PictureReading(canvas);
    layout()->addWidget(canvas);
    // The canvas alone takes the spare height. The cast holds because the constructor gives the
    // window a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(canvas, 1);

    progress = new QProgressBar(this);
    progress->setObjectName("practice_progress");
    progress->setTextVisible(true);
    layout()->addWidget(progress);
}

void PracticeWindow::create_question() {
    question_label = spoken_label(this, "practice_question");
    layout()->addWidget(question_label);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    answer_label = new QLabel(this);
    answer_label->setObjectName("practice_answer_label");
    row->addWidget(answer_label);
    answer_field = new QLineEdit(this);
    answer_field->setObjectName("practice_answer_field");
    answer_label->setBuddy(answer_field);
    row->addWidget(answer_field, 1);
    answer_button = new detail::CommandButton(this);
    answer_button->setObjectName("practice_answer_button");
    row->addWidget(answer_button);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // Enter in the field and a press of the button take the same path.
    connect(answer_field, &QLineEdit::returnPressed, this, &PracticeWindow::answer);
    connect(answer_button, &QPushButton::clicked, this, &PracticeWindow::answer);

    reply_label = spoken_label(this, "practice_reply");
    layout()->addWidget(reply_label);
    summary_label = spoken_label(this, "practice_summary");
    // Stays hidden until show_question finds the session finished.
    summary_label->hide();
    layout()->addWidget(summary_label);
    keys_label = spoken_label(this, "practice_keys");
    // Shown by name_keys; until then retranslate leaves it without a text.
    keys_label->hide();
    layout()->addWidget(keys_label);
}

void PracticeWindow::create_commands() {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    again_button = new detail::CommandButton(this);
    again_button->setObjectName("practice_again");
    new_exercise_button = new detail::CommandButton(this);
    new_exercise_button->setObjectName("practice_new_exercise");
    row->addWidget(again_button);
    row->addWidget(new_exercise_button);
    row->addStretch(1);
    name_label = new QLabel(this);
    name_label->setObjectName("practice_name_label");
    name_field = new QLineEdit(this);
    name_field->setObjectName("practice_name_field");
    name_field->setMinimumWidth(180);
    name_label->setBuddy(name_field);
    save_record_button = new detail::CommandButton(this);
    save_record_button->setObjectName("practice_save_record");
    row->addWidget(name_label);
    row->addWidget(name_field);
    row->addWidget(save_record_button);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    for (QPushButton* button : {answer_button, again_button, new_exercise_button, save_record_button}) {
        // Enter presses the button that has the cursor, as Space does.
        button->setAutoDefault(true);
    }
    connect(again_button, &QPushButton::clicked, this, &PracticeWindow::again);
    connect(new_exercise_button, &QPushButton::clicked, this, &PracticeWindow::new_exercise);
    connect(save_record_button, &QPushButton::clicked, this, &PracticeWindow::save_record);
    QWidget* const chain[] = {answer_field, answer_button, again_button, new_exercise_button, name_field, save_record_button};
    // setTabOrder links two widgets at a time, so the chain is walked from front to back: field to
    // answer button, answer button to again button, and so on, five calls for six widgets.
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void PracticeWindow::create_table_note() {
    table_changed_label = spoken_label(this, "practice_table_changed");
    table_changed_label->hide();
    layout()->addWidget(table_changed_label);
}

void PracticeWindow::create_actions() {
    keys_action = new QAction(this);
    keys_action->setShortcut(QKeySequence(Qt::Key_F1));
    keys_action->setShortcutContext(Qt::WindowShortcut);
    connect(keys_action, &QAction::triggered, this, &PracticeWindow::name_keys);
    // A shortcut works only once its action belongs to a widget; the action has no menu or button
    // here that would do this for it.
    addAction(keys_action);
    read_action = new QAction(this);
    read_action->setShortcut(QKeySequence(Qt::Key_F2));
    read_action->setShortcutContext(Qt::WindowShortcut);
    connect(read_action, &QAction::triggered, this, &PracticeWindow::read_picture);
    addAction(read_action);
    close_action = detail::add_close_keys(this);
}

void PracticeWindow::set_language(Language language, const QString& font_family) {
    language_ = language;
    setFont(make_font(font_family, font_size, false));
    // The question and the buttons have fonts of their own and would not follow the window's font,
    // so each change of family is set on them again.
    question_label->setFont(make_font(font_family, question_font_size, true));
    for (QPushButton* button : {answer_button, again_button, new_exercise_button, save_record_button}) {
        button->setFont(make_font(font_family, 15, false));
    }
    // The canvas goes first, because retranslate reads its scroll hint into the list of keys.
    canvas->set_language(language, font_family);
    retranslate();
}

// To be set before a session begins: started_ is read from the clock in use then, and a time taken
// across two clocks would mean nothing.
void PracticeWindow::set_clock(Clock clock) { clock_ = std::move(clock); }

std::chrono::seconds PracticeWindow::time_taken() const {
    // Once the last question is answered the time stands still, so the summary and a record saved
    // later agree. Before that it is the time so far, cut to whole seconds: 59.9 s counts as 59.
    if (taken_) return *taken_;
    return std::chrono::duration_cast<std::chrono::seconds>(clock_() - started_);
}

QString PracticeWindow::key_names(const QString& names) const { return key_names_in(language_, names); }

// Writes the texts anew from language_ and keeps no state of its own, so it can be repeated at
// will.
void PracticeWindow::retranslate() {
    const Language language = language_;
    setWindowTitle(text(language, ExtraKey::practice_title));
    setLayoutDirection(text_direction(language));
    answer_label->setText(text(language, ExtraKey::practice_answer_field));
    answer_field->setAccessibleName(text(language, ExtraKey::practice_answer_field));
    // Digits and commas have no direction of their own: the answer starts
    // at the reading edge.
    answer_field->setAlignment((language == Language::persian ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                               Qt::AlignVCenter);
    // The copied alignment includes AlignAbsolute, which stops Qt from swapping left and right in
    // a right-to-left window; without it AlignRight would put Persian text at the left.
    name_field->setAlignment(answer_field->alignment());
    answer_button->setText(text(language, ExtraKey::practice_answer_button));
    again_button->setText(text(language, ExtraKey::practice_again));
    new_exercise_button->setText(text(language, ExtraKey::practice_new_exercise));
    name_label->setText(text(language, ExtraKey::practice_student_name));
    name_field->setAccessibleName(text(language, ExtraKey::practice_student_name));
    save_record_button->setText(text(language, ExtraKey::practice_save_record));
    canvas->setAccessibleName(text(language, ExtraKey::practice_picture_name));
    keys_action->setText(text(language, ExtraKey::help_keys));
    read_action->setText(text(language, ExtraKey::practice_read_picture));
    close_action->setText(text(language, ExtraKey::close_window));
    // Set even while the label is hidden, because set_table_changed only shows the label and
    // speaks the text it finds there.
    table_changed_label->setText(to_qstring(substitute(ExtraTexts{}(language, ExtraKey::practice_table_changed),
                                                       {{"keys", to_utf8(key_names(QStringLiteral("Ctrl+Shift+T")))}})));
    // Asks whether the label itself has been shown, which can be true while the window is not on
    // screen; isVisible() would be false then.
    if (keys_label->isVisibleTo(this)) {
        keys_label->setText(to_qstring(substitute(ExtraTexts{}(language, ExtraKey::practice_keys),
                                                  {{"answer", to_utf8(key_names(QStringLiteral("Enter")))},
                                                   {"escape", to_utf8(key_names(QStringLiteral("Esc")))},
                                                   {"close", to_utf8(key_names(QStringLiteral("Ctrl+W")))},
                                                   {"keys", to_utf8(key_names(QStringLiteral("F1")))},
                                                   {"read", to_utf8(key_names(QStringLiteral("F2")))},
                                                   {"next", to_utf8(key_names(QStringLiteral("Tab")))}})) +
                            ' ' + canvas->scroll_hint() + ' ' +
                            to_qstring(substitute(ExtraTexts{}(language, ExtraKey::practice_picture_keys),
                                                  {{"back", to_utf8(key_names(QStringLiteral("Shift+Tab")))}})));
    }
    show_question();
}

void PracticeWindow::start(practice::Exercise exercise, const QString& code) {
    detail::guarded("Practice", [this, &exercise, &code] {
        // The session points into the exercise: it goes first.
        session_.reset();
        // A new object is made rather than the old one overwritten, because the canvas may still
        // hold the old model.
        exercise_ = std::make_shared<practice::Exercise>(std::move(exercise));
        code_ = to_utf8(code);
        // This exercise did not come from the New Exercise button, so the reply line must not
        // announce one.
        made_code_.clear();
        begin_session();
    });
}

// Starts the current exercise from its first question, for start, again and new_exercise alike. It
// also takes back what answer() leaves at the end of a session: the read-only field, the disabled
// button, the stopped time and the last reply.
void PracticeWindow::begin_session() {
    if (!exercise_) return;
    session_ = std::make_unique<practice::Session>(*exercise_);
    started_ = clock_();
    taken_.reset();
    last_reply_.reset();
    answer_field->clear();
    answer_field->setReadOnly(false);
    answer_button->setEnabled(true);
    show_question();
    answer_field->setFocus(Qt::OtherFocusReason);
    // Comes after show_question, which fills the reply label read here. Only a newly made exercise
    // has something in that label to say before the question.
    say(made_code_.empty() ? question_speech() : reply_label->text() + ' ' + question_speech());
}

// Reads session_, last_reply_ and made_code_ but changes none of them, so calling it again gives
// the same picture.
void PracticeWindow::show_question() {
    if (!session_) return;
    const Language language = language_;
    const practice::Session& session = *session_;
    progress->setRange(0, static_cast<int>(session.total()));
    progress->setValue(static_cast<int>(session.done()));
    const QString progress_text = to_qstring(practice::progress_text(session, language));
    // The bar draws its text left to right, and a Persian text that starts
    // with a digit would read from the wrong end without a right-to-left mark.
    progress->setFormat(language == Language::persian ? QChar(0x200F) + progress_text : progress_text);
    progress->setAccessibleName(progress_text);

    if (last_reply_) {
        // The question that was answered, which need not be the current one: after a reply that
        // moved on, the session already stands at the next.
        const practice::Question& asked = exercise_->questions()[last_reply_->question];
        reply_label->setText(to_qstring(practice::reply_text(*exercise_, asked, last_reply_->reply, language)));
    } else if (!made_code_.empty()) {
        reply_label->setText(to_qstring(
            substitute(ExtraTexts{}(language, ExtraKey::practice_new_exercise_made), {{"code", made_code_}})));
    } else {
        reply_label->clear();
    }

    if (session.finished()) {
        question_label->clear();
        question_label->hide();
        // Nothing is left to give away: the outcome in full.
        canvas->show_step(model_of(exercise_), exercise_->model().step_count() - 1);
        // answer() has fixed taken_ by now, so a later redraw, as after a change of language,
        // shows the same time.
        summary_label->setText(to_qstring(practice::summary_text(session, time_taken(), language)));
        summary_label->show();
        picture_reading_->show(picture_reading(), summary_label->text());
        return;
    }
    const practice::Question& question = session.current();
    question_label->setText(to_qstring(exercise_->question_text(question, language)));
    question_label->show();
    summary_label->hide();
    summary_label->clear();
    // The question decides both the step shown and what is withheld from it, so the two have to be
    // passed on together.
    const practice::QuestionPicture picture = practice::question_picture(question);
    canvas->show_step(model_of(exercise_), picture.step, picture.withheld);
    canvas->setAccessibleDescription(question_label->text());
    picture_reading_->show(picture_reading(), question_speech());
}

void PracticeWindow::answer() {
    detail::guarded("Practice", [this] {
        // Also ends calls made before an exercise was started or after the last question.
        if (!session_ || session_->finished()) return;
        // Read before answering, because answer() may move the session on, and the reply belongs
        // to this question.
        const std::size_t question = session_->current_index();
        const practice::Session::Reply reply = session_->answer(to_utf8(answer_field->text()));
        last_reply_ = LastReply{question, reply};
        // Otherwise again(), which clears last_reply_, would bring back the line about the newly
        // made exercise.
        made_code_.clear();
        if (session_->finished()) {
            // Has to be set before show_question, which puts the time into the summary.
            taken_ = std::chrono::duration_cast<std::chrono::seconds>(clock_() - started_);
            answer_field->setReadOnly(true);
            answer_button->setEnabled(false);
        }
        // If the session has not moved on, the same question stands and the typed text stays for
        // another try.
        if (reply.moved_on) {
            answer_field->clear();
        } else {
            // Typing again replaces the answer.
            answer_field->selectAll();
        }
        show_question();
        // Taken from the label, so only after show_question. The reply is followed by the summary
        // at the end, by the next question if the session moved on, and by nothing if the same
        // question is still open.
        QString said = reply_label->text();
        if (session_->finished()) said += '\n' + summary_label->text();
        else if (reply.moved_on) said += ' ' + question_speech();
        say(said);
    });
}

// Appends the clicked card's job number to the answer. With "3 7" in the field, a click on job 5
// gives "3 7 5"; in an empty field it gives "5", and a space already typed at the end is not
// doubled.
void PracticeWindow::add_job(std::size_t edd_index) {
    if (!session_ || session_->finished() || !asks_for_jobs(session_->current().kind)) return;
    QString typed = answer_field->text();
    if (!typed.isEmpty() && !typed.endsWith(u' ')) typed += u' ';
    answer_field->setText(typed + QString::number(exercise_->number_of(edd_index)));
    answer_field->setFocus(Qt::MouseFocusReason);
    // Leaves the cursor at the end with nothing selected, so that what is typed next adds to the
    // answer instead of replacing it.
    answer_field->deselect();
    answer_field->end(false);
}

// The tries count as well: after a first question tried but not passed, done() is still 0.
bool PracticeWindow::answers_given() const { return session_ && (session_->done() > 0 || session_->tries() > 0); }

QuestionRequest PracticeWindow::start_over_question(Language language, ExtraKey message) {
    return {text(language, ExtraKey::practice_title), text(language, message),
            text(language, ExtraKey::practice_start_over), text(language, ExtraKey::practice_keep_practising)};
}

void PracticeWindow::set_table_changed(bool changed) {
    // isHidden() tells the label's own state, whether or not the window is open. The isVisible()
    // below asks about the window, so a closed one says nothing.
    const bool was = !table_changed_label->isHidden();
    table_changed_label->setVisible(changed);
    // Said once as it happens, not again at every edit that keeps it so.
    if (changed && !was && isVisible()) say(table_changed_label->text());
}

void PracticeWindow::again() {
    detail::guarded("Practice Again", [this] {
        // A session without answers starts over unasked; if the user declines, the running session
        // is left as it is.
        if (answers_given() &&
            !dialogs_.ask_question(this, start_over_question(language_, ExtraKey::practice_again_question))) {
            return;
        }
        begin_session();
    });
}

void PracticeWindow::new_exercise() {
    detail::guarded("Practice New Exercise", [this] {
        // Without a maker the button does nothing, and without a made exercise the current session
        // goes on.
        if (!make_exercise_) return;
        const std::optional<MadeExercise> made = make_exercise_();
        if (!made) return;
        // The dialog may have asked for more jobs than practice takes.
        practice::Exercise exercise(made->jobs);
        // Checked before session_ is reset, so a refused exercise costs the user neither the
        // session nor the answers given.
        if (exercise.refusal() != practice::Refusal::none) {
            dialogs_.show_warning(this, to_qstring(fixed_text::warning_title(language_)),
                                  to_qstring(exercise.refusal_text(language_)));
            return;
        }
        session_.reset();
        exercise_ = std::make_shared<practice::Exercise>(std::move(exercise));
        code_ = to_utf8(made->code);
        // Makes show_question name the new code in the reply line, and begin_session speak it
        // before the first question.
        made_code_ = code_;
        begin_session();
    });
}

void PracticeWindow::save_record() {
    detail::guarded("Save Practice Record", [this] {
        // A session need not be finished to be saved; the record then carries the time so far.
        if (!session_) return;
        const std::optional<QString> chosen = dialogs_.choose_save_path(
            this,
            {"pdf", text(language_, ExtraKey::chart_pdf_files), "*.pdf", text(language_, ExtraKey::practice_save_record_title)},
            QStringLiteral("hodgson-practice.pdf"));
        if (!chosen) return;
        // "anna" becomes "anna.pdf" and "anna.txt" becomes "anna.txt.pdf", while "anna.PDF" stays
        // as it is.
        const QString path = QFileInfo(*chosen).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0
                                 ? *chosen
                                 : *chosen + QStringLiteral(".pdf");
        const ExportResult result = detail::result_of_save([&] {
            // The braces fill PracticeRecord in the order of its fields. It holds the session by
            // reference, which is enough because it is used only within this call.
            return detail::write_practice_record({*session_, to_utf8(name_field->text().trimmed()),
                                                  to_utf8(QDate::currentDate().toString(Qt::ISODate)), code_,
                                                  time_taken(), language_},
                                                 QFile::encodeName(path).toStdString());
        });
        detail::report_save({dialogs_, this, language_, "Save Practice Record", ExtraKey::practice_record_not_saved,
                             text(language_, ExtraKey::practice_record_saved)},
                            path, result);
    });
}

void PracticeWindow::name_keys() {
    // Shown first, because retranslate fills in this label only when it is shown; the text is then
    // there to be spoken.
    keys_label->show();
    retranslate();
    say(keys_label->text());
}

void PracticeWindow::read_picture() {
    if (!session_) return;
    say(picture_reading());
}

QString PracticeWindow::picture_reading() const {
    if (!session_) return {};
    // After the last question there is no current one to read, so the outcome is read instead.
    if (session_->finished()) return to_qstring(practice::outcome_reading(*exercise_, language_));
    return to_qstring(practice::picture_reading(*exercise_, session_->current(), language_));
}

QString PracticeWindow::question_speech() const {
    // In a finished session this is empty, because show_question has cleared the label.
    if (!session_ || session_->finished()) return question_label->text();
    return to_qstring(practice::question_speech(*exercise_, session_->current(), language_));
}

void PracticeWindow::say(const QString& sentence) { announcer->announce(sentence); }

}  // namespace hodgson::ui
