// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Says a sentence through assistive technology without moving the focus or
// changing what the window shows. Qt 6.4 has no announcement event, so the
// sentence is the name of an object that only assistive technology knows, in
// the role of a notification, shown anew each time (and raised as an alert
// for the tests' watcher). Qt's AT-SPI bridge hands no alert on, while a
// notification that shows is what Orca 43 speaks: "notification" and its
// name (tried under Xvfb with Orca's debug log).

#include <QObject>
#include <QString>

class QAccessibleEvent;
class QWidget;

namespace hodgson::ui {

class Announcer final : public QObject {
    Q_OBJECT
public:
    // The window whose child the alert is for assistive technology.
    explicit Announcer(QWidget* window);

    // Qt hands the alert on only to assistive technology that listens.
    void announce(const QString& sentence);
    QString sentence() const { return sentence_; }
    QWidget* window() const { return window_; }

private:
    QWidget* window_;
    QString sentence_;
};

// The accessible interfaces of the main window's own kinds of objects: the
// results area's text (install_results_accessibility) and the announcer;
// and hand_on as the handler of every event Qt sends. Also those of the
// other windows (accessibility/step_accessibility.h). Called before the
// window's first object is made; later calls do nothing.
void install_main_window_accessibility();

// Hands an event on to assistive technology, by the handler installed
// before, or else by Qt's own way (the platform's bridge): a results area's
// caret and selection as places in the text read (in_read_places). Qt calls
// it for the events it sends while a bridge listens; the window's own
// events come here straight.
void hand_on(QAccessibleEvent* event);

// Also shows every event handed on to `watcher`, nullptr for none: Qt hands
// events to its handlers only while a platform bridge listens, which the
// offscreen platform of the tests never has.
void watch_handed_on(void (*watcher)(QAccessibleEvent* event));

}  // namespace hodgson::ui
