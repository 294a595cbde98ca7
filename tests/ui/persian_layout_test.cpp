// SPDX-License-Identifier: GPL-3.0-or-later

// In Persian the window's texts read right to left and the toolkit speaks
// Persian, while the window's layout stays as it is in English.

#include "window_fixture.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/dialogs.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using hodgson_test::Window;

namespace {

QImage picture_of(QWidget* widget) {
    widget->repaint();
    return widget->grab().toImage();
}

// Whether the button's text is drawn differently when the button lays it out
// the other way round.
bool direction_shows(QPushButton* button) {
    const Qt::LayoutDirection direction = button->layoutDirection();
    const QImage as_is = picture_of(button);
    button->setLayoutDirection(direction == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    const QImage turned = picture_of(button);
    button->setLayoutDirection(direction);
    return as_is != turned;
}

QString qt_ok() { return QCoreApplication::translate("QPlatformTheme", "OK"); }

}  // namespace

class PersianLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void texts_read_right_to_left_in_persian_only();
    void the_layout_is_not_mirrored();
    void toolkit_words_and_boxes_follow_the_language();
    void real_box_is_right_to_left_and_persian();
    void real_question_box_answers_no_unless_told();
    void headers_show_whole();
};

void PersianLayoutTest::texts_read_right_to_left_in_persian_only() {
    Window w;
    w.root->resize(700, 600);
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    w.pick_language("Persian");
    QPushButton* const buttons[] = {w.app->add_row_button, w.app->calculate_button, w.app->clear_button,
                                    w.app->save_text_button, w.app->save_pdf_button, w.remove_button(0)};
    for (QPushButton* button : buttons) QCOMPARE(button->layoutDirection(), Qt::RightToLeft);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(w.cell(w.app->header_frame, column)->layoutDirection(), Qt::RightToLeft);
    }
    // "ذخیره نتیجه: PDF" mixes Persian and Latin: drawn right to left, "PDF"
    // stands at its left end, which only the button's own direction gives.
    QVERIFY(direction_shows(w.app->save_pdf_button));
    // The texts themselves are the catalogue's.
    QCOMPARE(w.app->save_pdf_button->text(), QString("ذخیره نتیجه: PDF"));

    w.pick_language("English");
    for (QPushButton* button : buttons) QCOMPARE(button->layoutDirection(), Qt::LeftToRight);
    // The label before the menu never changes.
    QCOMPARE(w.app->language_frame->findChild<QLabel*>()->layoutDirection(), Qt::LeftToRight);
}

void PersianLayoutTest::the_layout_is_not_mirrored() {
    Window w;
    w.root->resize(700, 600);
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
    const auto x_of = [](QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).x(); };
    w.pick_language("Persian");
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(w.root->layoutDirection(), Qt::LeftToRight);
    QVERIFY(x_of(w.app->add_row_button) < x_of(w.app->calculate_button));
    QVERIFY(x_of(w.app->calculate_button) < x_of(w.app->clear_button));
    QVERIFY(x_of(w.app->language_menu) > x_of(w.app->language_frame->findChild<QLabel*>()));
    for (int column = 0; column < 4; ++column) {
        QVERIFY(x_of(w.cell(w.app->header_frame, column)) < x_of(w.cell(w.app->header_frame, column + 1)));
    }
    QVERIFY(x_of(w.app->row_widgets(0).j_entry) < x_of(w.app->row_widgets(0).dj_entry));
}

void PersianLayoutTest::toolkit_words_and_boxes_follow_the_language() {
    Window w;
    QCOMPARE(qt_ok(), QString("OK"));
    w.pick_language("Persian");
    // Qt's own Persian words, from Debian's qt6-translations-l10n.
    QVERIFY2(qt_ok() != QString("OK"), qPrintable(qt_ok()));
    w.set_row(0, "1", "", "");
    w.app->calculate_schedule();  // a row only partly filled: a warning
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].direction, Qt::RightToLeft);

    w.pick_language("English");
    QCOMPARE(qt_ok(), QString("OK"));
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[1].direction, Qt::LeftToRight);
}

void PersianLayoutTest::real_box_is_right_to_left_and_persian() {
    Window w;
    w.pick_language("Persian");
    hodgson::ui::QtDialogs dialogs;
    dialogs.set_direction(Qt::RightToLeft);
    Qt::LayoutDirection seen = Qt::LayoutDirectionAuto;
    QString button_text;
    // The box is closed as soon as it is up, so nothing waits on it.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        seen = box->layoutDirection();
        if (const auto* buttons = box->findChild<QDialogButtonBox*>()) {
            if (!buttons->buttons().isEmpty()) button_text = buttons->buttons().front()->text();
        }
        box->close();
    });
    dialogs.show_warning(w.root.get(), QString("هشدار"), QString("لطفاً مقادیر عددی معتبر وارد کنید."));
    QCOMPARE(seen, Qt::RightToLeft);
    QVERIFY(!button_text.isEmpty());
    QCOMPARE(button_text.remove(u'&'), qt_ok());
    w.pick_language("English");
}

// The real question box: right to left in Persian, its buttons named as
// asked, and Enter and Esc answer no, so that nothing is lost by a key
// pressed in passing; only its yes button answers yes.
void PersianLayoutTest::real_question_box_answers_no_unless_told() {
    Window w;
    hodgson::ui::QtDialogs dialogs;
    dialogs.set_direction(Qt::RightToLeft);
    // "شروع دوباره", "ادامه همین تمرین"
    const hodgson::ui::QuestionRequest request{
        QString("Practice"), QString("Start over?"),
        QString::fromUtf8("\u0634\u0631\u0648\u0639 \u062F\u0648\u0628\u0627\u0631\u0647"),
        QString::fromUtf8("\u0627\u062F\u0627\u0645\u0647 \u0647\u0645\u06CC\u0646 \u062A\u0645\u0631\u06CC\u0646")};
    enum class Reply { enter, escape, yes_button };
    for (const Reply reply : {Reply::enter, Reply::escape, Reply::yes_button}) {
        Qt::LayoutDirection seen = Qt::LayoutDirectionAuto;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen = box->layoutDirection();
            QPushButton* yes = nullptr;
            for (QPushButton* button : box->findChildren<QPushButton*>()) {
                buttons << button->text();
                if (button->text() == request.yes) yes = button;
            }
            switch (reply) {
                case Reply::enter: QTest::keyClick(box, Qt::Key_Return); break;
                case Reply::escape: QTest::keyClick(box, Qt::Key_Escape); break;
                case Reply::yes_button:
                    if (yes) yes->click();
                    break;
            }
        });
        const bool answer = dialogs.ask_question(w.root.get(), request);
        QCOMPARE(answer, reply == Reply::yes_button);
        QCOMPARE(seen, Qt::RightToLeft);
        buttons.sort();
        QStringList expected{request.yes, request.no};
        expected.sort();
        QCOMPARE(buttons, expected);
    }
}

void PersianLayoutTest::headers_show_whole() {
    for (const QSize size : {QSize(700, 600), QSize(1000, 800)}) {
        Window w;
        w.root->resize(size);
        w.root->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
        w.pick_language("Persian");
        QCoreApplication::processEvents();
        for (int column = 0; column < 5; ++column) {
            const auto* label = static_cast<QLabel*>(w.cell(w.app->header_frame, column));
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->text() + QString(" at %1x%2").arg(size.width()).arg(size.height())));
        }
        w.pick_language("English");
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    PersianLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "persian_layout_test.moc"
