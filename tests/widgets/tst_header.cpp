// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/login_retry_view.h"
#include "prefab/report_handler.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_device_info.h"
#include "test_support.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/common/vx_safe_area.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {

QVariantMap offset(int l, int t, int r, int b) { return {{"l", l}, {"t", t}, {"r", r}, {"b", b}}; }

// What the device reports from now on.
void device_reports(const QVariantMap& safe_offset) {
    // The value is stored before the signal goes out, so a listener that reads the singleton and
    // one that uses the argument see the same margins. Items built later find them there too.
    VxDeviceInfo::inst()->safe_offset = safe_offset;
    emit VxDeviceInfo::inst()->safe_offset_changed(safe_offset);
}

} // namespace

// Each test drives real widgets in a real window: init builds a fresh engine, window and analytics
// recorder, and cleanup takes them down and puts the singletons back. The tests share only the pop
// callback installed in initTestCase and the log it writes to.
class TestHeader : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    // Declared after the engine so that it is destroyed before it; cleanup resets the two in the
    // same order.
    std::unique_ptr<VxWindow> _window;
    // Shared with the registry, which is given the same object in init. The tests read the
    // recorded events through this pointer.
    std::shared_ptr<RecordingAnalyticsService> _firebase;
    // Pops and presses go into one list, so a comparison checks their order as well as their
    // number.
    QStringList _log;
    QVariantMap _initial_offset;

    // The loader is looked up by engine, so this works only between init and cleanup.
    VxLayoutLoader* loader() { return VxLayoutLoader::for_engine(_engine.get()); }

    // A header of the app's layout in the window, with its settings set in the layout.
    VxHeader* header(const QVariantMap& settings) {
        // The settings go in with the instantiation, so they are set before the header joins the
        // window. The cast gives null when the layout is not a VxHeader, and then nothing is
        // added.
        auto* h = qobject_cast<VxHeader*>(loader()->instantiate("widgets/common/vx_header", settings));
        if (!h) return nullptr;
        vx::add_child(_window->contentItem(), h);
        return h;
    }
    // The node must exist under the root, as the result of the search is used unchecked. Scene
    // coordinates are what a click on the window takes, so the point can go straight to
    // mouseClick.
    QPoint centre_of(const QString& node, QQuickItem* root) {
        auto* item = vx::find_node<QQuickItem>(root, node);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private slots:
    void initTestCase() {
        // Runs once, before any test changes the margins, so this is the value cleanup can return
        // to.
        _initial_offset = VxDeviceInfo::inst()->safe_offset;
        // The callback is set on the class, not on one header, so a single installation serves all
        // tests. It captures the test object, whose log init empties.
        VxHeader::set_router_pop([this] { _log << "pop"; });
    }
    void init() {
        _firebase = std::make_shared<RecordingAnalyticsService>();
        // Clearing first leaves the new recorder as the only registered service.
        AnalyticsRegistry::clear();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        VxModal::reset();
        _log.clear();
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 400);
        _window->show();
        // The tests send mouse clicks through the window and check visibility, so it has to be on
        // screen before they start.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }
    void cleanup() {
        // childItems() returns a list of its own, so freeing a child does not disturb the loop.
        const auto children = _window->contentItem()->childItems();
        for (QQuickItem* child : children) vx::free_node(child);
        // Deletions put off with deleteLater run here, while the window and the engine still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VxModal::reset();
        _window.reset();
        _engine.reset();
        // The device info outlives each test. Without this a margin such as 88 would leak into the
        // next one.
        device_reports(_initial_offset);
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    // The back press pops first, then the back button's press runs (its signal and, when the
    // header reports, "click_<page>_btn_back" with the event parameters).
    void back_press_pops_then_reports_data() {
        QTest::addColumn<bool>("report");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("reporting") << true << QStringList{"click_task_detail_btn_back"};
        QTest::newRow("silent") << false << QStringList{};
    }
    void back_press_pops_then_reports() {
        QFETCH(bool, report);
        QFETCH(QStringList, events);
        VxHeader* h = header({{"page", int(PageContants::TASK_DETAIL)}, {"report_event", report}, {"title", "Details"}});
        QVERIFY(h);
        // The arguments are set after the header is built and must still reach the event of a
        // later press.
        h->set_event_args({{"task_id", "t1"}});
        // The click lands on BtnBackFront while the signal is watched on btn_back(), so the path
        // between the two is covered as well.
        connect(h->btn_back(), &VxAbstractButton::pressed, this, [this] { _log << "back pressed"; });
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre_of("BtnBackFront", h));
        QCOMPARE(_log, (QStringList{"pop", "back pressed"}));
        QCOMPARE(_firebase->names(), events);
        // Only the reporting row has an event to index; the silent row leaves the list empty.
        if (report) QCOMPARE(_firebase->events[0].params.value("task_id").toString(), QString("t1"));
        QCOMPARE(vx::find_node<QQuickItem>(h, "LabelTitle")->property("text").toString(), QString("Details"));
    }

    void hidden_back_cannot_pop() {
        VxHeader* h = header({{"hide_back", true}});
        QVERIFY(!h->btn_back()->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(h, "BtnBackFront")->isVisible());
        // The same fixed point is clicked before and after the button is shown. The second click
        // pops, which proves that the first one was at the right place and failed only because the
        // button was hidden. The 48 is half the bar's height of 96.
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, QPoint(40, 48));
        QVERIFY(_log.isEmpty());
        h->set_hide_back(false);
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, QPoint(40, 48));
        QCOMPARE(_log, QStringList{"pop"});
    }

    void icons_show_only_when_given() {
        VxHeader* bare = header({});
        QVERIFY(!vx::find_node<QQuickItem>(bare, "RightWrapper")->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(bare, "TextureLeftIcon")->isVisible());

        const QUrl icon("qrc:/assets/icons/vx_header_back.svg");
        // Added after the bare header, so it lies above it as the later sibling and gets the
        // clicks where they overlap.
        VxHeader* full = header({{"icon_left", icon}, {"icon_right", icon}, {"show_line", false}});
        QVERIFY(vx::find_node<QQuickItem>(full, "RightWrapper")->isVisible());
        QVERIFY(vx::find_node<QQuickItem>(full, "TextureLeftIcon")->isVisible());
        QCOMPARE(full->btn_right()->texture(), icon);
        // The one icon setting feeds both the normal and the pressed texture.
        QCOMPARE(full->btn_right()->pressed_texture(), icon);
        QVERIFY(!vx::find_node<QQuickItem>(full, "ColorLine")->isVisible());
        // An empty URL takes the icon away again at run time, and its wrapper hides with it.
        full->set_icon_right(QUrl());
        QVERIFY(!vx::find_node<QQuickItem>(full, "RightWrapper")->isVisible());

        // The title area runs the page's callable.
        int header_presses = 0;
        full->on_click_header = [&] { ++header_presses; };
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre_of("BtnHeader", full));
        QCOMPARE(header_presses, 1);
        // A press on the title area must not count as a back press.
        QVERIFY(_log.isEmpty());
    }

    // The right view goes with its header (headers go with their pages on every pop).
    void right_view_is_freed_with_the_header() {
        VxHeader* h = header({{"right_view", "widgets/common/small_loading_view"}});
        // A QPointer turns null when its object is destroyed. It is checked once before the header
        // is freed, so that null afterwards means deleted and not never built.
        QPointer<QQuickItem> view = h->right_view_item();
        QVERIFY(view);
        vx::free_node(h);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view);
    }

    // With margin_top the bar keeps below the top safe-area margin and follows its changes while
    // the header is in the tree.
    void header_follows_the_safe_area() {
        // Reported before the headers exist: the first checks need them to read the current
        // margin, not to wait for a change.
        device_reports(offset(0, 30, 0, 20));
        VxHeader* h = header({{"margin_top", true}});
        VxHeader* plain = header({});
        QCOMPARE(h->safe_top(), 30.0);
        // The bar's 96 comes on top of the margin: 96 + 30 = 126 here, and 96 + 88 = 184 after the
        // next report.
        QCOMPARE(h->height(), 96.0 + 30.0);
        QCOMPARE(plain->safe_top(), 0.0);

        device_reports(offset(0, 88, 0, 34));
        QCOMPARE(h->safe_top(), 88.0);
        QCOMPARE(h->height(), 96.0 + 88.0);
        QCOMPARE(vx::find_node<QQuickItem>(h, "BtnBackFront")->mapToScene(QPointF(0, 0)).y(), 88.0);
        QCOMPARE(plain->safe_top(), 0.0);

        // Out of the tree it no longer listens.
        vx::remove_child(h);
        // The header keeps the last margin it heard, 88, and not the 10 reported now.
        device_reports(offset(0, 10, 0, 20));
        QCOMPARE(h->safe_top(), 88.0);
        // Once removed it is no longer a child of the window, so cleanup would not free it.
        delete h;
    }

    // The safe area follows the device's margins; ingore_b keeps the bottom margin of its layout.
    void safe_area_follows_the_device() {
        device_reports(offset(4, 30, 6, 20));
        QQmlComponent component(_engine.get());
        component.setData("import QtQuick\nimport Quorb\nItem { width: 750; height: 400\n"
                          "  VxSafeArea { objectName: 'all'; anchors.fill: parent; Item { objectName: 'content_all' } }\n"
                          "  VxSafeArea { objectName: 'keep_b'; anchors.fill: parent; ingore_b: true; margin_bottom: 12\n"
                          "               Item { objectName: 'content_b' } } }",
                          QUrl("qrc:/test/safe_area.qml"));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        vx::ready_tree(root);
        vx::add_child(_window->contentItem(), root);
        auto* all = root->findChild<VxSafeArea*>("all");
        auto* keep_b = root->findChild<VxSafeArea*>("keep_b");
        QCOMPARE(root->findChild<QQuickItem*>("content_all")->position(), QPointF(4, 30));
        // The left and right margins take 4 + 6 from 750, the top and bottom 30 + 20 from 400,
        // which leaves 740 by 350.
        QCOMPARE(root->findChild<QQuickItem*>("content_all")->size(), QSizeF(740, 350));

        device_reports(offset(0, 44, 0, 34));
        QCOMPARE(all->margin_top(), 44.0);
        QCOMPARE(all->margin_bottom(), 34.0);
        QCOMPARE(keep_b->margin_top(), 44.0);
        // The device reports 34, but this area keeps the 12 of its layout; its top still follows
        // the device. Its content is therefore 400 - 44 - 12 = 344 high.
        QCOMPARE(keep_b->margin_bottom(), 12.0);
        QCOMPARE(root->findChild<QQuickItem*>("content_b")->size(), QSizeF(750, 400 - 44 - 12));
    }

    // A global offline view frees itself on the first retry and starts the retry once; a new
    // view appears only when that retry fails again.
    void global_offline_view_retries_once() {
        int retries = 0;
        bool fail_again = false;
        std::function<void()> retry;
        // The function is declared before it is assigned so that the lambda can pass itself on to
        // the next view.
        retry = [&] {
            ++retries;
            if (fail_again) VxNetErr::show_global(retry, _engine.get());
        };
        VxNetErr* view = VxNetErr::show_global(retry, _engine.get());
        QVERIFY(view);
        QVERIFY(!VxModal::inst()->is_empty());
        QCOMPARE(VxModal::inst()->dialog_names(), QStringList{""});
        QCOMPARE(vx::find_node<QQuickItem>(view, "RectBg")->property("color").value<QColor>(), QColor("#101010"));
        QCOMPARE(vx::find_node<QQuickItem>(view, "LabelErr")->property("text").toString(),
                 QString("LOC_DEVICE_OFFLINE_DESCRIPTION"));

        QSignalSpy requested(view, &VxNetErr::retry_requested);
        QPointer<VxNetErr> first = view;
        // The button is found as a plain QObject, so its click is called by name; the call returns
        // false when there is no such method.
        QVERIFY(QMetaObject::invokeMethod(vx::find_node<QObject>(view, "BtnRetry"), "click"));
        view->retry(); // a second tap before it is gone
        QCOMPARE(retries, 1);
        QCOMPARE(requested.count(), 1);
        // The dialog leaves the modal at once, but the object lives until the deferred delete
        // below. That gap is where the second retry falls.
        QVERIFY(VxModal::inst()->is_empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        fail_again = true;
        VxNetErr* second = VxNetErr::show_global(retry, _engine.get());
        second->retry();
        QCOMPARE(retries, 2);
        QCOMPARE(VxModal::inst()->dialog_names().size(), 1); // the retry failed: a new view
        // The retry opened its view while the old one was closing: one dialog remains, and it is
        // not the old one.
        QVERIFY(VxModal::inst()->top_dialog() != second);
    }

    // The offline view is the view a failed sign-in gets from its retry-view interface: a
    // global view, not shown yet, whose retry runs the callable given.
    void offline_view_fills_the_sign_in_retry_view() {
        VxNetErr::install_as_login_retry_view(_engine.get());
        int retries = 0;
        QQuickItem* built = LoginRetryView::inst()->build([&] { ++retries; });
        auto* view = qobject_cast<VxNetErr*>(built);
        QVERIFY(view);
        QVERIFY(view->is_global());
        QVERIFY(VxModal::inst()->is_empty());
        // Building does not show the view, so the test shows it, and the retry then has a dialog
        // to close.
        VxModal::inst()->show_dialog(view);
        view->retry();
        QCOMPARE(retries, 1);
        QVERIFY(VxModal::inst()->is_empty());
        // cleanup does not undo the installation, which was made with this test's engine.
        LoginRetryView::install(nullptr);
    }

    void embedded_offline_view_stays() {
        auto* view = qobject_cast<VxNetErr*>(loader()->instantiate("widgets/common/vx_net_err",
                                                                   {{"is_global", false}, {"bg_color", QColor("#202020")}}));
        QVERIFY(view);
        vx::add_child(_window->contentItem(), view);
        int retries = 0;
        view->on_retry = [&] { ++retries; };
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre_of("BtnRetry", view));
        view->retry();
        // One click and one direct call both count: an embedded view has no limit of one retry,
        // and it keeps its parent.
        QCOMPARE(retries, 2);
        QCOMPARE(view->parentItem(), _window->contentItem());
        QCOMPARE(vx::find_node<QQuickItem>(view, "RectBg")->property("color").value<QColor>(), QColor("#202020"));
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included below
// it.
QTEST_MAIN(TestHeader)
#include "tst_header.moc"
