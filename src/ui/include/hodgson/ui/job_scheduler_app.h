// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window's content and its commands.
//
// JobSchedulerApp fills the main window it is given: a language strip, five
// command buttons, the job table (a ScrollableFrame holding a header and one
// frame per row) and the results area. Each button calls one member function
// directly; each command runs to completion on the GUI thread, catches its own
// failures, reports them on standard error and leaves the window usable.
//
// The scheduling core (hodgson/scheduler.h) does the work of a calculation and
// returns warning keys; only this class turns them into boxes, through the
// Dialogs seam. The results area is the only store of a result: the save
// commands read it back and hand it to the exporters (hodgson/export).
//
// Beyond the buttons, every command has a keyboard shortcut (actions on the
// main window, listed in the README), the table has a context menu, job
// tables can be opened, dropped, pasted, copied and saved as text, and
// Ctrl+Z undoes the last change to the table as a whole. Their words come
// from the second text table (hodgson/extra_texts.h).
//
// Generated exercises (exercise_commands.cpp) add no widget to the window:
// New Exercise asks the exercise dialog for parameters and fills the table as
// Open does; Save Exercise Sheets writes the table's worksheet and answer key
// (hodgson/export/exercise_sheets.h); Check an Answer opens the check window.
// Practice (practice_commands.cpp) opens the practice window on the table,
// refused as Calculate refuses it; the window's New Exercise comes back here
// for its table. Opened again on the table practised it only comes forward;
// on another it asks before a session with answers is given up, and every
// change to the table tells it whether the table is still the one practised.

#include "hodgson/exercises/exercise.h"
#include "hodgson/extra_texts.h"
#include "hodgson/job_table.h"
#include "hodgson/scheduler.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/help_window.h"
#include "hodgson/ui/results_area.h"
#include "hodgson/ui/scrollable_frame.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMainWindow;
class QPushButton;
class QVBoxLayout;

namespace hodgson::ui {

class ToolkitTranslation;
class Announcer;

class JobEntry;
class ChartWindow;
class StepWindow;
class CheckWindow;
class PracticeWindow;

struct JobRow {
    QFrame* row_frame = nullptr;
    QLineEdit* j_entry = nullptr;
    QLineEdit* tj_entry = nullptr;
    QLineEdit* dj_entry = nullptr;
    QLineEdit* entry(JobColumn column) const {
        QLineEdit* const entries[] = {j_entry, tj_entry, dj_entry};
        return entries[static_cast<int>(column)];
    }
    friend bool operator==(const JobRow&, const JobRow&) = default;
};

class JobSchedulerApp final : public QObject {
    Q_OBJECT
public:
    explicit JobSchedulerApp(QMainWindow* root, std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>());
    ~JobSchedulerApp() override;

    // The family for text in the window: font_name in Persian, else "Arial".
    QString ui_font() const;
    // How the window's own texts (buttons, headers, row labels) are laid out:
    // right to left in Persian. The window's layout itself never mirrors.
    Qt::LayoutDirection text_direction() const;

    // Commands.
    void add_row();
    void remove_row(QFrame* row_frame, QLineEdit* j_entry, QLineEdit* tj_entry, QLineEdit* dj_entry);
    void clear_all();
    void update_row_numbers();
    void calculate_schedule();
    void change_language(const QString& choice);
    void save_text();
    void save_pdf();
    void show_chart();
    void show_steps();
    void show_practice();
    void show_help();
    void new_exercise();
    void save_exercise_sheets();
    void check_an_answer();

    // Job tables as a whole.
    // The table's rows become rows holding these texts, as if typed; row
    // widgets already there are reused. Not a step of its own for undo.
    void replace_table(const std::vector<JobFields>& rows);
    // The same as a step that Undo takes back (open, paste, a new exercise).
    void replace_table_undoably(std::vector<JobFields> rows);
    std::vector<JobFields> table_fields() const;
    // The widgets of a row, scrolled into view: the rows off screen have none
    // until they are shown.
    JobRow row_widgets(std::size_t row);
    // Whether the whole row is on screen, as the table is scrolled now.
    bool row_in_view(std::size_t row) const;
    void open_table();                          // asks for a file
    void open_table_file(const QString& path);  // a dropped file, the command line
    void save_table();
    void copy_table();
    // Rows from the clipboard, after the last row that holds any text.
    void paste_rows();
    // The clipboard into a field: one value as usual, else rows and columns
    // from that field on.
    void paste_into(JobEntry* entry);
    // Takes back the last Remove, Clear All, paste or open; one step a time.
    void undo_table();
    bool can_undo_table() const { return job_rows.can_undo(); }

    // Keyboard commands.
    void add_row_and_edit();
    void remove_focused_row();
    void move_to_next_field(JobEntry* entry);
    // Page Up and Page Down in a field: the same field a screen of rows up
    // or down.
    void move_by_page(JobEntry* entry, int pages);
    // The entries of the table's context menu, in order.
    std::vector<QAction*> table_menu_actions() const;
    // The commands that open the other windows, in the context menus below
    // the table's commands.
    std::vector<QAction*> window_menu_actions() const;
    // The exercise commands, in the context menus between those two groups.
    std::vector<QAction*> exercise_menu_actions() const;

    // The code of the exercise the table holds: the last New Exercise's while
    // the table holds exactly the rows it made (no edit, open, paste or undo
    // since; blank rows at the end aside), else empty. The sheets carry it.
    QString current_exercise_code() const;

    QMainWindow* root = nullptr;
    std::vector<Job> jobs;
    Language language = Language::english;
    Texts texts;
    QString font_name;

    QFrame* frame = nullptr;
    QFrame* language_frame = nullptr;
    QComboBox* language_menu = nullptr;
    QFrame* button_frame = nullptr;
    QPushButton* add_row_button = nullptr;
    QPushButton* calculate_button = nullptr;
    QPushButton* clear_button = nullptr;
    QPushButton* save_text_button = nullptr;
    QPushButton* save_pdf_button = nullptr;
    ScrollableFrame* scrollable_frame = nullptr;
    QFrame* calculation_frame = nullptr;
    ResultsArea* results = nullptr;
    // What a screen reader is told that the window does not show: the
    // outcome of Calculate and the new language (hodgson/assistive_text.h).
    Announcer* announcer = nullptr;

    // Ctrl+G and the results area's context menu open the chart window, which
    // is made the first time it is asked for.
    QAction* chart_action = nullptr;
    ChartWindow* chart_window = nullptr;
    // Ctrl+T and the context menus open the Step by Step window, made the
    // first time it is asked for.
    QAction* steps_action = nullptr;
    StepWindow* steps_window = nullptr;
    // Ctrl+Shift+T and the context menus open the Practice window on the
    // table, made the first time it is asked for.
    QAction* practice_action = nullptr;
    PracticeWindow* practice_window = nullptr;
    // F1 opens the help window, made the first time it is asked for.
    QAction* help_action = nullptr;
    HelpWindow* help_window = nullptr;
    // Ctrl+Shift+N, Ctrl+Shift+P and Ctrl+Shift+K; the check window is made
    // the first time it is asked for.
    QAction* new_exercise_action = nullptr;
    QAction* save_sheets_action = nullptr;
    QAction* check_answer_action = nullptr;
    CheckWindow* check_window = nullptr;

    // The rows' texts; only the rows on screen have widgets (row_widgets).
    JobTable job_rows;
    int row_count = 0;
    QFrame* header_frame = nullptr;

    // The window's actions, with their shortcuts.
    QAction* calculate_action = nullptr;
    QAction* add_row_action = nullptr;
    QAction* remove_row_action = nullptr;
    QAction* clear_action = nullptr;
    QAction* save_text_action = nullptr;
    QAction* save_pdf_action = nullptr;
    QAction* open_table_action = nullptr;
    QAction* save_table_action = nullptr;
    QAction* paste_rows_action = nullptr;
    QAction* copy_table_action = nullptr;
    QAction* undo_action = nullptr;

    // Font sizes, in pixels so that the layout does not depend on the screen.
    static constexpr int label_font_size = 12;
    static constexpr int button_font_size = 15;
    static constexpr int results_font_size = 16;
    static constexpr int cell_width = 80;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void create_frame();
    void create_language_strip();
    void create_buttons();
    void create_job_table();
    void create_results_area();
    // The widgets given to one row of the table.
    struct BoundRow {
        std::size_t row = 0;
        JobRow widgets;
        QLabel* label = nullptr;
        QPushButton* remove_button = nullptr;
    };
    void add_row_now();
    BoundRow create_row_widgets();
    void measure_row_pitch(QFrame* row_frame);
    void bind_row(BoundRow& bound, std::size_t row);
    void label_row(BoundRow& bound);
    void take_typed_text(JobEntry* entry);
    // A change to the table's rows and widgets. Hiding, showing and moving
    // row widgets makes Qt move the focus, scroll and resize at once, and
    // those events come back to the table: while a change runs they only
    // note what they ask for, which is done when the outermost change ends,
    // so no change ever runs inside another.
    class TableChange;
    void place_rows();
    // What the focus, scroll and resize events ask for: done at once, or
    // after the change that caused them.
    void request_placement();
    void request_row_shown(QWidget* focused);
    void run_requested_placement();
    void order_tab_chain();
    void fit_rows_to_area();
    void show_row(std::size_t row);
    void show_replaced_table();
    void take_out(QFrame* row_frame);
    static std::optional<int> column_of(const BoundRow& bound, const QWidget* widget);
    QWidget* cell_of(std::size_t row, int column);
    void take_out_all_rows();
    void create_actions();
    // A command of the window on its own shortcut, with an object name.
    QAction* add_window_action(const char* name, QKeyCombination keys, void (JobSchedulerApp::*command)());
    void label_actions();
    void fit_minimum_size();
    void show_table_menu(const QPoint& position);
    // The table's commands, then the other windows': the table's menu and
    // every entry field's, below its editing entries.
    void add_command_menu(QMenu& menu) const;
    void mark_fault(std::size_t row, JobColumn column);
    void clear_fault_marks();
    void show_in_table(QWidget* widget);
    int row_of(const QWidget* widget) const;
    QString extra(ExtraKey key) const;
    void warn(const QString& text);
    void create_header();
    void fill_header();
    void relabel_rows();
    void update_column_width();
    QFrame* create_table_frame(QWidget* parent);
    QLabel* create_table_label(QFrame* parent, const QString& text);
    void style_remove_button(QPushButton* button);
    QString message(MessageKey key) const;
    // "Ctrl+Return, Ctrl+Enter": the action's shortcuts, or other key names,
    // kept left to right inside Persian text.
    QString key_names(const QAction* action) const;
    QString key_names(const QString& names) const;
    QString shortcut_hint(const QAction* action) const;
    enum class SaveFormat { text, pdf };
    void save_results(const char* command, const SaveFileRequest& request, SaveFormat format);
    void create_chart_action();
    void retranslate_chart();
    void create_help_action();
    void retranslate_help();
    QList<HelpCommand> help_commands() const;
    void update_chart(std::vector<Job> table);
    void create_steps_action();
    void retranslate_steps();
    void update_steps();
    void create_practice_action();
    void retranslate_practice();
    // Practice's New Exercise: a table from the parameters of the exercise
    // the table holds (the next of its series), else from the New Exercise
    // dialog; put into the table as New Exercise puts it, but only a table
    // that practice takes. Its jobs and code.
    struct MadeTable {
        std::vector<Job> jobs;
        std::string code;
    };
    std::optional<MadeTable> make_practice_exercise(QWidget* parent);
    // Whether Ctrl+Shift+T puts a session on `table` in place of the one
    // the Practice window holds.
    bool starts_practice_over_on(const std::vector<Job>& table);
    void bring_practice_forward();
    // Tells the Practice window whether the table is still the one it
    // practises; every change to the table's rows ends here.
    void note_table_edited();
    bool table_is_practised() const;
    void create_exercise_actions();
    void retranslate_exercises();
    // The New Exercise dialog over `parent`: the parameters the user chose
    // and the table they make, not yet in the window; nothing when it was
    // cancelled. For Practice the dialog offers and takes only tables that
    // practice takes.
    struct ChosenExercise {
        exercises::ExerciseParameters parameters;
        std::vector<Job> jobs;
    };
    std::optional<ChosenExercise> ask_for_exercise(QWidget* parent, bool for_practice);
    void take_exercise(const exercises::ExerciseParameters& parameters, const std::vector<Job>& table);
    // The table's jobs; for a table with a fault nothing, after the warning
    // with the field at fault marked, as Calculate shows it.
    std::optional<std::vector<Job>> checked_jobs();

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<ToolkitTranslation> toolkit_translation_;
    QVBoxLayout* table_layout_ = nullptr;
    int column_width_ = cell_width;
    // The rows' widgets: those placed (in row order) and those waiting.
    QWidget* rows_area_ = nullptr;
    std::vector<BoundRow> bound_rows_;
    std::vector<BoundRow> spare_rows_;
    int row_pitch_ = 0;
    bool binding_ = false;
    // How deep in table changes the window is, and what their events asked for.
    int table_changes_ = 0;
    bool placement_requested_ = false;
    QPointer<QWidget> focus_to_show_;
    // The row last scrolled to for its widgets, which keeps them.
    std::optional<std::size_t> shown_row_;
    // The jobs of the last successful calculation in table order (`jobs` is
    // in due-date order), for the chart and the steps to tell rows apart.
    std::vector<Job> charted_table_;
    // The job table file last opened or saved, which Save Job Table proposes.
    QString table_file_;
    // What the New Exercise dialog proposes next: the last exercise's
    // parameters (with a new seed).
    exercises::ExerciseParameters exercise_parameters_;
    // The last New Exercise's code and the rows it put into the table.
    std::string exercise_code_;
    std::vector<JobFields> exercise_rows_;
    // The jobs of the table the Practice window's session was started on, in
    // table order.
    std::vector<Job> practised_table_;
};

}  // namespace hodgson::ui
