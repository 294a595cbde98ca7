// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Draws a step's picture (hodgson/steps/step_picture.h) with a QPainter: the
// Step by Step window's canvas, the PNG and SVG of a step and every page of
// the steps' PDF use this one function. The picture has placed everything;
// the painter only draws it, in the chart's colours and fonts.

#include "hodgson/steps/step_picture.h"
#include "hodgson/ui/chart_painter.h"

class QPainter;

namespace hodgson::ui {

// The painter's transformation maps the picture's pixels to the device.
void paint_step(QPainter& painter, const steps::StepPicture& picture, const ChartFonts& fonts);

}  // namespace hodgson::ui
