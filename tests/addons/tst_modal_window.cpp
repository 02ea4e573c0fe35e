// test-label: gui
#include "addons/modal/vx_loading.h"
#include "addons/modal/vx_loading_mask.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "test_support.h"

#include <QFontMetricsF>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

namespace {

// A control under the layer that counts the presses reaching it.
class PressProbe : public QQuickItem {
public:
    int presses = 0;
    explicit PressProbe(QQuickItem* parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
};

// A dialog node that notes its lifecycle callbacks (a dialog starts its show when ready).
class ReadyProbe : public QQuickItem, public VxNode {
public:
    ReadyProbe() : VxNode(this) {}
    int attached = 0;
    int ready = 0;
    void on_attach() override { ++attached; }
    void on_ready() override { ++ready; }
};

} // namespace

class TestModalWindow : public QObject {
    Q_OBJECT

    QQmlEngine* _engine = nullptr;
    QQuickWindow* _window = nullptr;
    PressProbe* _page = nullptr;

    VxModal* modal() { return VxModal::inst(); }
    QQuickItem* root() { return _window->contentItem(); }

private slots:
    void init() {
        VxModal::reset();
        _engine = new QQmlEngine();
        vx::prepare_qml_engine(*_engine);
        _window = new QQuickWindow();
        _window->resize(375, 667);
        _page = new PressProbe(root());
        _page->setSize(QSizeF(375, 667));
        modal()->attach_to(root(), _engine);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    void cleanup() {
        VxModal::reset();
        delete _window;
        delete _engine;
    }

    void layer_sits_under_the_root() {
        QQuickItem* found = nullptr;
        for (QQuickItem* child : root()->childItems())
            if (child->objectName() == "VxModalLayer") found = child;
        QCOMPARE(found, modal());
        QCOMPARE(modal()->size(), QSizeF(375, 667));
        _window->resize(400, 800);
        QTRY_COMPARE(modal()->size(), QSizeF(400, 800));
        QVERIFY(modal()->z() > _page->z());
    }

    void toast_is_built_from_its_layout() {
        modal()->show_toast("Copied", VxToast::SUCCESS);
        VxToast* toast = modal()->current_toast();
        auto* label = toast->findChild<QQuickItem*>("ToastLabel");
        QVERIFY2(label, "the toast layout was not used");
        QCOMPARE(label->property("text").toString(), "Copied");
        QVERIFY(toast->findChild<QQuickItem*>("ToastMark")->isVisible());
        QVERIFY(toast->width() > label->width());
        // Centred, near the top.
        QVERIFY(qAbs(toast->x() + toast->width() / 2 - modal()->width() / 2) < 1);
        QVERIFY(toast->y() < modal()->height() / 4);
    }

    // A toast shows its text as it is: server messages reach toasts, and markup in them must
    // neither style the text nor load a picture.
    void toast_text_is_never_markup() {
        const QString text = "<b>5</b> & <i>x</i><img src=\"file:///etc/hosts\">";
        modal()->show_toast(text);
        auto* label = modal()->current_toast()->findChild<QQuickItem*>("ToastLabel");
        QVERIFY(label);
        QCOMPARE(label->property("textFormat").toInt(), 0); // Text.PlainText
        QCOMPARE(label->property("text").toString(), text);
        // Laid out as the literal characters, tags included (its natural width, unwrapped).
        const QFontMetricsF metrics(label->property("font").value<QFont>());
        QVERIFY(qAbs(label->implicitWidth() - metrics.horizontalAdvance(text)) < 2);
    }

    void loading_blocks_the_page() {
        const QPoint centre(187, 333);
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
        QCOMPARE(_page->presses, 1);

        modal()->show_loading();
        auto* mask = modal()->findChild<VxLoadingMask*>();
        QVERIFY(mask->spinner()->is_spinning());
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
        QCOMPARE(_page->presses, 1);

        modal()->hide_loading();
        QVERIFY(!mask->spinner()->is_spinning());
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
        QCOMPARE(_page->presses, 2);
    }

    void dialog_in_a_live_layer_becomes_ready() {
        auto* dialog = new ReadyProbe();
        modal()->show_dialog(dialog, "probe");
        QCOMPARE(dialog->attached, 1);
        QCOMPARE(dialog->ready, 1);
        QCOMPARE(dialog->size(), modal()->size());
        // The layer itself lets presses through to the page when it holds only a plain item.
        modal()->close_dialog("probe");
        QVERIFY(modal()->is_empty());
    }
};

QTEST_MAIN(TestModalWindow)
#include "tst_modal_window.moc"
