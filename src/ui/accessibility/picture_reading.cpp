// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/picture_reading.h"

#include "accessibility/announcer.h"
#include "accessibility/step_accessibility.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace hodgson::ui::detail {
namespace {

// Keeps the text that assistive technology reads for a picture widget, and reports its changes.
// The constructor stores the object in a property of the widget, where picture_reading_of finds it
// again, so the widget needs no class of its own for this.
constexpr const char* reading_property = "hodgson_picture_reading";

}  // namespace

PictureReading::PictureReading(QWidget* picture) : QObject(picture), picture_(picture) {
    install_step_accessibility();
    setObjectName("picture_reading");
    picture->setProperty(reading_property, QVariant::fromValue(static_cast<QObject*>(this)));
}

void PictureReading::show(const QString& reading, const QString& name) {
    const QString before = reading_;
    const bool renamed = name != name_;
    reading_ = reading;
    name_ = name;
    if (!picture_) return;
    // Both texts are already stored, so a listener that asks back gets the new ones. An unchanged
    // text sends nothing.
    if (before != reading_) {
        QAccessibleTextUpdateEvent changed(picture_, 0, before, reading_);
        hand_on(&changed);
    }
    if (renamed) {
        QAccessibleEvent event(picture_, QAccessible::NameChanged);
        hand_on(&event);
    }
}

PictureReading* picture_reading_of(const QObject* picture) {
    if (picture == nullptr) return nullptr;
    // A widget without the property yields nullptr.
    return qobject_cast<PictureReading*>(picture->property(reading_property).value<QObject*>());
}

}  // namespace hodgson::ui::detail
