// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The end of the Step by Step window: why no order has fewer late jobs, for
// the table at hand (hodgson/steps/optimality.h). At 2,000 jobs the argument
// runs to some 33 MB of text, so its lines are made and added a piece at a
// time, as the reader scrolls towards the end of what is there.

#include "hodgson/steps/optimality.h"
#include "hodgson/steps/step_model.h"
#include "hodgson/texts.h"

#include <QPlainTextEdit>

#include <cstddef>
#include <memory>

namespace hodgson::ui::detail {

class ArgumentView final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ArgumentView(QWidget* parent = nullptr);

    // No model: empty. A model without its argument: a note that the
    // argument's check is under way.
    void show_argument(std::shared_ptr<const steps::StepModel> model,
                       std::shared_ptr<const steps::OptimalityArgument> argument, Language language);
    void set_language(Language language);

    std::size_t line_count() const { return line_count_; }
    std::size_t lines_shown() const { return next_line_; }
    // Adds the next lines, about `piece_bytes` of text, if any are left.
    void show_more();

    static constexpr std::size_t piece_bytes = 64 * 1024;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restart();
    void show_more_while_short();

    std::shared_ptr<const steps::StepModel> model_;
    std::shared_ptr<const steps::OptimalityArgument> argument_;
    Language language_ = Language::english;
    std::size_t line_count_ = 0;
    std::size_t next_line_ = 0;
    bool adding_ = false;
};

}  // namespace hodgson::ui::detail
