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

#include "hodgson/scheduler.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/results_area.h"
#include "hodgson/ui/scrollable_frame.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QVBoxLayout;

namespace hodgson::ui {

class ChartWindow;

struct JobRow {
    QFrame* row_frame = nullptr;
    QLineEdit* j_entry = nullptr;
    QLineEdit* tj_entry = nullptr;
    QLineEdit* dj_entry = nullptr;
    friend bool operator==(const JobRow&, const JobRow&) = default;
};

class JobSchedulerApp final : public QObject {
    Q_OBJECT
public:
    explicit JobSchedulerApp(QMainWindow* root, std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>());
    ~JobSchedulerApp() override;

    // The family for text in the window: font_name in Persian, else "Arial".
    QString ui_font() const;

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

    // Ctrl+G and the results area's context menu open the chart window, which
    // is made the first time it is asked for.
    QAction* chart_action = nullptr;
    ChartWindow* chart_window = nullptr;

    std::vector<JobRow> job_rows;
    int row_count = 0;
    QFrame* header_frame = nullptr;

    // Font sizes, in pixels so that the layout does not depend on the screen.
    static constexpr int label_font_size = 12;
    static constexpr int button_font_size = 15;
    static constexpr int results_font_size = 16;
    static constexpr int cell_width = 80;

private:
    void create_frame();
    void create_language_strip();
    void create_buttons();
    void create_job_table();
    void create_results_area();
    void add_row_now();
    void take_out(QFrame* row_frame);
    void create_header();
    void fill_header();
    void relabel_rows();
    void update_column_width();
    QFrame* create_table_frame();
    QLabel* create_table_label(QFrame* parent, const QString& text);
    void style_remove_button(QPushButton* button);
    QString message(MessageKey key) const;
    enum class SaveFormat { text, pdf };
    void save_results(const char* command, const SaveFileRequest& request, SaveFormat format);
    void create_chart_action();
    void retranslate_chart();
    void update_chart(std::vector<Job> table);

    std::unique_ptr<Dialogs> dialogs_;
    QVBoxLayout* table_layout_ = nullptr;
    int column_width_ = cell_width;
    // The jobs of the last successful calculation in table order (`jobs` is
    // in due-date order), for the chart to tell rows apart.
    std::vector<Job> charted_table_;
};

}  // namespace hodgson::ui
