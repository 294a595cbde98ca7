// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture read as text by a screen reader: the lines a window puts into
// words for it (the Practice window's picture, from practice_view.h), read
// through the Text interface line by line, and a name, which a screen
// reader says when the picture gets the cursor. The window that draws the
// picture attaches one to it and gives it new words whenever the picture
// changes; the picture's accessible interface (step_accessibility.cpp) reads
// them from there, so that the picture widget itself knows nothing of what
// is read.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace hodgson::ui::detail {

class PictureReading final : public QObject {
    Q_OBJECT
public:
    // Attached to `picture`, which it then reads.
    explicit PictureReading(QWidget* picture);

    // New words: the text, one line each, and the name; a screen reader is
    // told of the change.
    void show(const QString& reading, const QString& name);

    const QString& reading() const { return reading_; }
    const QString& name() const { return name_; }

private:
    QPointer<QWidget> picture_;
    QString reading_;
    QString name_;
};

// The reading attached to a picture, nullptr when it has none.
PictureReading* picture_reading_of(const QObject* picture);

}  // namespace hodgson::ui::detail
