// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A step's picture (step_picture.h) as an SVG document, written without any
// toolkit, in the colours and shapes the Step by Step window paints: the
// web edition shows it, and it needs no font of its own beyond the chart's
// SVG (hodgson/chart/svg.h). Lay the picture out with chart::SvgTextMeasure
// for texts sized as this writer sets them.

#include "hodgson/steps/step_picture.h"

#include <string>
#include <string_view>

namespace hodgson::steps {

// `title` and `description` become the document's <title> and <desc>;
// `hatch_id` names the late bars' pattern, which must differ from any other
// picture's in the same page. No XML declaration, so that the document can
// also stand inside an HTML page.
std::string step_svg(const StepPicture& picture, std::string_view title, std::string_view description,
                     std::string_view hatch_id = "step-late-hatch");

}  // namespace hodgson::steps
