// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turns the interrupt signal (Ctrl+C in a console) into a Qt signal. The
// handler only writes one byte to a pipe, which is all a signal handler may
// safely do; the event loop reads it and emits interrupted().

#include <QObject>

class QSocketNotifier;

namespace hodgson::ui {

class InterruptWatcher final : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject* parent = nullptr);
    ~InterruptWatcher() override;

signals:
    void interrupted();

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace hodgson::ui
