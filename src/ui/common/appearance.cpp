// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace hodgson::ui {
namespace {

// Frame fills use X11 colour names: gray14 #242424, gray17 #2B2B2B,
// gray20 #333333, gray25 #404040. The accent is the dark blue #1F6AA5.
// Keyboard focus is drawn as a light frame on every control that takes it
// (on the white results area, a blue frame around it); a field a warning
// points at is framed in red until it is edited.
constexpr const char* style_sheet = R"(
QMainWindow, QWidget#central { background-color: #242424; }
QFrame#frame { background-color: #2B2B2B; border-radius: 10px; }
QFrame#language_frame, QFrame#button_frame { background-color: #333333; border-radius: 10px; }
QFrame#table { background-color: #333333; border-radius: 10px; }
QFrame#canvas_frame { background-color: #404040; border-radius: 10px; }
QScrollArea#canvas, QWidget#canvas_viewport { background-color: #333333; border: none; }
QFrame#scrollable_frame { background-color: #404040; border-radius: 10px; }
/* The inner frame's top-left corner sits on the square corner of the canvas:
   rounded, it would leave a dark wedge of the canvas showing. */
QFrame#scrollable_frame { border-top-left-radius: 0px; }
QFrame#header_frame, QFrame#row_frame { background-color: #404040; border-radius: 10px; }
QFrame#calculation_frame { background-color: white; border-radius: 10px; }
QPlainTextEdit#results { background-color: white; color: black; border: none;
                    selection-background-color: #1F6AA5; selection-color: white; }
QLabel#language_label { color: #F0F0F0; }
QPushButton { background-color: #1F6AA5; color: #DCE4EE; border: none; border-radius: 6px;
              padding: 6px 10px; }
QPushButton:hover { background-color: #144870; }
QPushButton:pressed { background-color: #10395A; }
QPushButton:focus { outline: none; border: 2px solid #F0F0F0; padding: 4px 8px; }
QLineEdit { background-color: #343638; color: #DCE4EE; border: 2px solid #565B5E; border-radius: 6px;
            padding: 3px 6px; selection-background-color: #1F6AA5; }
QLineEdit:focus { border-color: #7DC4FF; background-color: #2E3B47; }
QLineEdit[error="true"] { border-color: #FF5F56; background-color: #4A2C2C; }
QLineEdit[error="true"]:focus { border-color: #FF8A84; }
QAbstractSpinBox { background-color: #343638; color: #DCE4EE; border: 2px solid #565B5E; border-radius: 6px;
                   padding: 3px 6px; selection-background-color: #1F6AA5; }
QAbstractSpinBox:focus { border-color: #7DC4FF; background-color: #2E3B47; }
QAbstractSpinBox:disabled { color: #808080; border-color: #45494C; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 18px; border: none; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background-color: #44484B; }
QAbstractSpinBox::up-arrow { image: url(:/icons/spin-up.svg); width: 10px; height: 6px; }
QAbstractSpinBox::down-arrow { image: url(:/icons/spin-down.svg); width: 10px; height: 6px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::down-arrow:disabled { image: none; }
QCheckBox { color: #DCE4EE; spacing: 8px; }
QCheckBox::indicator { width: 12px; height: 12px; border: 2px solid #8A9095; border-radius: 3px;
                       background-color: #343638; }
QCheckBox::indicator:checked { image: url(:/icons/check.svg); background-color: #1F6AA5; border-color: #1F6AA5; }
QCheckBox::indicator:focus { border-color: #F0F0F0; }
QCheckBox:focus { outline: none; }
QFrame#rule { color: #4A4F52; }
QComboBox { background-color: #343638; color: #DCE4EE; border: 2px solid #565B5E; border-radius: 6px;
            padding: 3px 8px; min-width: 90px; }
QComboBox:focus { border-color: #7DC4FF; }
QComboBox QAbstractItemView { background-color: #2B2B2B; color: #DCE4EE;
                              selection-background-color: #1F6AA5; }
QFrame#calculation_frame[focused="true"] { border: 3px solid #1F6AA5; }
QToolTip { background-color: #2B2B2B; color: #DCE4EE; border: 1px solid #565B5E; }
QScrollBar:vertical { background: #333333; width: 14px; margin: 0; border-radius: 7px; }
QScrollBar::handle:vertical { background: #696969; min-height: 24px; border-radius: 6px; margin: 2px; }
QScrollBar::handle:vertical:hover { background: #878787; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QScrollBar#results_scrollbar:vertical { background: #EBEBEB; }
QScrollBar#results_scrollbar::handle:vertical { background: #B4B4B4; }
QScrollBar#results_scrollbar::handle:vertical:hover { background: #9A9A9A; }
)";

// Gives the whole program one dark look, made of the Fusion style, a palette and a style sheet,
// which apply_appearance sets on the application. The sheet colours the control types and object
// names it lists, and the palette serves what the sheet leaves to the style. Several rules match
// by object name, so renaming such a widget silently loses its colours. Others match dynamic
// properties, such as error on a QLineEdit or focused on the calculation frame; after changing one
// of these, restyle has to be called for the widget.
QPalette dark_palette() {
    QPalette palette;
    // These four repeat colours of the style sheet: #242424 of the main window, #343638 and
    // #DCE4EE of the input fields, and the accent #1F6AA5. A change to one belongs in the other
    // place too, or widgets styled by the sheet and those drawn from the palette drift apart.
    const QColor window(0x24, 0x24, 0x24);
    const QColor base(0x34, 0x36, 0x38);
    const QColor text(0xDC, 0xE4, 0xEE);
    const QColor accent(0x1F, 0x6A, 0xA5);
    // Without a colour group, setColor sets the role for active, inactive and disabled widgets
    // alike.
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    // Where an item view alternates its rows, every second one gets the darker window colour.
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    // Push buttons get their blue from the sheet; this grey is for button-like parts that the
    // style draws from the palette.
    palette.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    // lighter(140) multiplies the brightness by 1.4 and keeps the hue: 31, 106, 165 becomes about
    // 43, 148, 231. The plain accent would be hard to read as text on the dark window.
    palette.setColor(QPalette::Link, accent.lighter(140));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Dimmer than typed text but a little brighter than disabled text, so that the three can be
    // told apart.
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    // The disabled greys must come after the plain calls above, which set the disabled group as
    // well and would overwrite them. The grey is the one the sheet gives to disabled spin boxes.
    // Three roles are needed because fields, buttons and labels each take their text colour from a
    // different one.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return palette;
}

}  // namespace

// Qt matches a widget against the style sheet when it is polished, and setting a dynamic property
// does not by itself repeat that. Set the property first, then call this: a QLineEdit whose error
// has become "true" turns red only now, and needs a second call once the property is cleared.
void restyle(QWidget* widget) {
    // Unpolishing first takes back what the old match had set, so that polish starts afresh.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Needs the QApplication to exist. run_application calls it before it creates the main window, so
// no widget appears in the platform's own look first.
void apply_appearance(QApplication& application) {
    // Fusion looks the same on every platform and draws from the palette, which native styles may
    // partly ignore. The application takes ownership of the style object.
    application.setStyle(QStyleFactory::create("Fusion"));
    application.setPalette(dark_palette());
    // Where a rule sets a colour, it wins over the palette for the widgets it matches.
    application.setStyleSheet(style_sheet);
}

}  // namespace hodgson::ui
