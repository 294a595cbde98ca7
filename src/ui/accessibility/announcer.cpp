// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/announcer.h"

#include "accessibility/step_accessibility.h"
#include "hodgson/ui/results_area.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#include <memory>

namespace hodgson::ui {
namespace {

// Gives the announcer an accessible object whose name is its latest sentence, and passes
// accessibility events along a chain of handlers. announce() stores the sentence and sends its
// events straight to hand_on, which is also the handler Qt calls for its own. The handler and
// watcher pointers are shared by the whole process, and install_main_window_accessibility sets up
// the chain.
class AnnouncerAccessible final : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(announcer()->window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? announcer()->sentence() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    // The cast holds because the constructor takes nothing but an Announcer.
    Announcer* announcer() const { return static_cast<Announcer*>(object()); }
};

// Qt asks its factories by class name; nullptr leaves the object to the others.
QAccessibleInterface* announcer_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    if (auto* announcer = qobject_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
    return nullptr;
}

QAccessible::UpdateHandler next_handler = nullptr;
void (*watching)(QAccessibleEvent*) = nullptr;

}  // namespace

void hand_on(QAccessibleEvent* event) {
    // Null means that the event goes on as it came. A retold event is owned here, so it lives
    // until the handlers have returned.
    const std::unique_ptr<QAccessibleEvent> retold = in_read_places(event);
    QAccessibleEvent* told = retold ? retold.get() : event;
    if (watching != nullptr) watching(told);
    if (next_handler != nullptr) {
        next_handler(told);
        return;
    }
    // No handler came before: Qt's own way is taken for this one event.
    QAccessible::installUpdateHandler(nullptr);
    // With hand_on still installed, this call would come back here without end; so it is taken out
    // before and put back after.
    QAccessible::updateAccessibility(told);
    QAccessible::installUpdateHandler(hand_on);
}

void watch_handed_on(void (*watcher)(QAccessibleEvent* event)) { watching = watcher; }

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) { setObjectName("announcer"); }

void Announcer::announce(const QString& sentence) {
    // Stored before the events go out, since a listener reads the name while handling them.
    sentence_ = sentence;
    QAccessibleEvent alert(this, QAccessible::Alert);
    hand_on(&alert);
    // What the platform's bridge passes on: the notification shows.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    hand_on(&shown);
}

void install_main_window_accessibility() {
    // A second run would get hand_on back as the earlier handler, and hand_on would then call
    // itself without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(announcer_accessible);
    install_results_accessibility();
    next_handler = QAccessible::installUpdateHandler(hand_on);
    // The Step by Step and Check an Answer windows' own kinds of objects.
    detail::install_step_accessibility();
}

}  // namespace hodgson::ui
