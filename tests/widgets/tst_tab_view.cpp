// test-label: gui
#include "engine/vx_animation_driver.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/report_handler.h"
#include "scripts/data/page_contants.h"
#include "test_support.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/vx_tab_view/tab_line.h"
#include "widgets/vx_tab_view/vx_tab_item.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A tab's view: a node with a probe button over its whole area and a counter that keeps state.
const char* kView = R"(
import QtQuick
import Quorb
import QuorbTestFixtures
FixtureNode {
    property int counter: 0
    property int clicks: 0
    input: false
    VxAbstractButton { objectName: "Probe"; width: 750; height: 1000; onPressed: parent.clicks++ }
}
)";

const char* kTabView = R"(
import QtQuick
import Quorb
VxTabView {
    width: 750; height: 1334
    list: [
        VxTabInfo { name: "home"; page: "widgets/test_tabs/view"; page_type: VxTabInfo.DEFAULT
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_HOME"; icon: "assets/icons/vx_header_back.svg"; icon_active: "assets/icons/vx_header_back.svg"; anim_type: 1 } },
        VxTabInfo { name: "edit"; page: "widgets/test_tabs/view"; page_type: VxTabInfo.DEFAULT
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_EDIT"; anim_type: 2 } },
        VxTabInfo { name: "create"; page: "widgets/test_tabs/overlay"; page_type: VxTabInfo.DIALOG
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_CREATE" } },
        VxTabInfo { name: "mine"; page: "widgets/test_tabs/view"; page_type: VxTabInfo.DEFAULT
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_MINE"; anim_type: 0 } },
        VxTabInfo { name: "gallery"; page: "scenes/gallery/gallery"; page_type: VxTabInfo.PAGE
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_GALLERY" } },
        VxTabInfo { name: "stray"; page: "widgets/test_tabs/view"; page_type: VxTabInfo.PAGE
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_STRAY" } },
        VxTabInfo { name: "broken"; page: "widgets/test_tabs/missing"; page_type: VxTabInfo.DEFAULT
                    tab_item_info: VxTabItemInfo { content: "LOC_TAB_BROKEN" } }
    ]
}
)";

enum Tab { HOME, EDIT, CREATE, MINE, GALLERY, STRAY, BROKEN };

// Within one millisecond's step of the tween.
bool near(double actual, double expected) {
    if (qAbs(actual - expected) < 0.01) return true;
    qWarning() << "progress" << actual << "expected" << expected;
    return false;
}

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestTabView : public QObject {
    Q_OBJECT
    QTemporaryDir _layouts;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    VxTabView* _tabs = nullptr;
    std::shared_ptr<RecordingAnalyticsService> _firebase;
    QList<int> _pushed;

    VxTabItem* item(int tab) { return _tabs->items().value(tab); }
    QQuickItem* view(const QString& name) { return _tabs->page_of(name); }
    static bool processing(QQuickItem* item) { return VxNode::is_item_processing(item); }
    QPoint centre_of(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void tap(int tab) { QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre_of(item(tab))); }
    QStringList events() {
        QStringList out = _firebase->names();
        _firebase->events.clear();
        return out;
    }

private slots:
    void initTestCase() {
        // The app's layouts, plus the test views, under one base.
        QDirIterator it(":/widgets", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            write(_layouts.filePath(file.mid(2)), in.readAll());
        }
        write(_layouts.filePath("widgets/test_tabs/view.qml"), kView);
        write(_layouts.filePath("widgets/test_tabs/overlay.qml"), kView);
        VxTabView::set_router_push([this](int page) { _pushed << page; });
    }

    void init() {
        _firebase = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::clear();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        _pushed.clear();

        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        VxLayoutLoader::for_engine(_engine.get())->set_base_url(QUrl::fromLocalFile(_layouts.path()));
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 1334);
        QQmlComponent component(_engine.get());
        component.setData(kTabView, QUrl::fromLocalFile(_layouts.filePath("tab_view.qml")));
        _tabs = qobject_cast<VxTabView*>(component.create());
        QVERIFY2(_tabs, qPrintable(component.errorString()));
        vx::ready_tree(_tabs);
        vx::add_child(_window->contentItem(), _tabs);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        QCOMPARE(_tabs->items().size(), 7);
        events();
    }
    void cleanup() {
        delete _tabs;
        _tabs = nullptr;
        _window.reset();
        _engine.reset();
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    // Only the default tab's view exists at start; another is built on its first selection,
    // once, and keeps its state; unselected views are hidden and idle.
    void views_are_built_on_first_selection() {
        QCOMPARE(_tabs->page_dic().keys(), QStringList{"home"});
        QQuickItem* home = view("home");
        QCOMPARE(home->objectName(), QString("page_home"));
        QVERIFY(home->isVisible() && processing(home));
        QVERIFY(item(HOME)->button_pressed());
        home->setProperty("counter", 7);

        tap(EDIT);
        QCOMPARE(_tabs->current_index(), int(EDIT));
        QCOMPARE(_tabs->page_dic().keys(), (QStringList{"edit", "home"}));
        QQuickItem* edit = view("edit");
        QVERIFY(edit->isVisible() && processing(edit));
        QVERIFY(!home->isVisible() && !processing(home));
        QCOMPARE(events(), QStringList{"switch_edit"});
        QCOMPARE(_firebase->events.size(), 0);

        tap(HOME);
        QCOMPARE(view("home"), home);
        QCOMPARE(home->property("counter").toInt(), 7);
        QVERIFY(home->isVisible() && !edit->isVisible());
        QCOMPARE(events(), QStringList{"switch_home"});

        // A tap on the selected tab does nothing and sends nothing.
        QTest::ignoreMessage(QtInfoMsg, "on double tab");
        tap(HOME);
        QCOMPARE(events(), QStringList{});
        QCOMPARE(_tabs->page_dic().size(), 2);
    }

    // While an overlay is open the selected view stays visible but takes no input; the bar is
    // drawn above it. A second tap on its tab closes it and the view takes input again.
    void overlay_blocks_the_view_under_it() {
        QQuickItem* home = view("home");
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(home->property("clicks").toInt(), 1);

        tap(CREATE);
        QQuickItem* overlay = _tabs->overlay_page();
        QVERIFY(overlay);
        QCOMPARE(overlay->parentItem()->objectName(), QString("PageWrapper"));
        QVERIFY(home->isVisible() && !processing(home));
        QVERIFY(item(CREATE)->button_pressed());
        QCOMPARE(events(), QStringList{"switch_create"});
        QQuickItem* bottom = vx::find_node<QQuickItem>(_tabs, "BottomWrapper");
        QVERIFY(bottom->z() > 0);

        // The overlay covers the view; once it is gone, a press on the view's area under it
        // is still eaten while the view is paused.
        overlay->setVisible(false);
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(home->property("clicks").toInt(), 1);
        overlay->setVisible(true);

        QPointer<QQuickItem> gone = overlay;
        tap(CREATE);
        QVERIFY(!_tabs->overlay_page());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QVERIFY(processing(home) && !item(CREATE)->button_pressed());
        QCOMPARE(bottom->z(), 0.0);
        QCOMPARE(_tabs->current_index(), int(HOME));
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(home->property("clicks").toInt(), 2);
    }

    void selecting_a_tab_closes_the_overlay_data() {
        QTest::addColumn<bool>("by_tap");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("overlay_left");
        QTest::newRow("tap another tab") << true << int(EDIT) << false;
        QTest::newRow("tap the selected tab: it only resumes") << true << int(HOME) << false;
        QTest::newRow("from outside, another tab") << false << int(EDIT) << false;
        QTest::newRow("from outside, the selected tab: overlay stays") << false << int(HOME) << true;
    }
    void selecting_a_tab_closes_the_overlay() {
        QFETCH(bool, by_tap);
        QFETCH(int, tab);
        QFETCH(bool, overlay_left);
        _tabs->on_change_index(CREATE); // from code: no switch event
        QVERIFY(_tabs->overlay_page());
        QCOMPARE(events(), QStringList{});
        if (by_tap) tap(tab);
        else _tabs->on_change_index(tab);
        QCOMPARE(bool(_tabs->overlay_page()), overlay_left);
        QCOMPARE(_tabs->current_index(), tab);
        QQuickItem* selected = view(tab == HOME ? "home" : "edit");
        QCOMPARE(processing(selected), !overlay_left);
        QVERIFY(selected->isVisible());
        QCOMPARE(item(tab)->button_pressed(), true);
        QCOMPARE(item(CREATE)->button_pressed(), overlay_left);
    }

    void outside_selection_follows_the_bar() {
        _tabs->on_change_index(MINE);
        QVERIFY(item(MINE)->button_pressed() && !item(HOME)->button_pressed());
        QVERIFY(view("mine")->isVisible());
        QCOMPARE(events(), QStringList{"switch_mine"}); // a switch from code counts as a switch

        QTest::ignoreMessage(QtWarningMsg, "7 is out of tab size");
        _tabs->on_change_index(7);
        QCOMPARE(_tabs->current_index(), int(MINE));
        _tabs->on_change_index(GALLERY); // a page tab: nothing from outside
        QVERIFY(_pushed.isEmpty());
    }

    // A page tab pushes the page of its layout; one whose layout is not in the page table logs
    // and pushes nothing (no fallback to a second main page).
    void page_tabs_push_only_pages_of_the_table() {
        tap(GALLERY);
        QCOMPARE(_pushed, QList<int>{PageContants::GALLERY});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tab \"stray\" names layout .* which is no page"));
        tap(STRAY);
        QCOMPARE(_pushed, QList<int>{PageContants::GALLERY});
        QCOMPARE(_tabs->current_index(), int(HOME));
        QCOMPARE(events(), QStringList{});
    }

    // What the tab view builds goes with it (the main page is freed on a restart).
    void freeing_the_tab_view_frees_what_it_built() {
        _tabs->on_change_index(EDIT);
        _tabs->on_change_index(CREATE);
        const QList<QPointer<QQuickItem>> built = {item(HOME), item(MINE), view("home"), view("edit"),
                                                   _tabs->overlay_page()};
        for (const auto& b : built) QVERIFY(b);
        vx::free_node(_tabs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _tabs = nullptr;
        for (const auto& b : built) QVERIFY2(!b, qPrintable(b ? b->objectName() : QString()));
    }

    void a_view_that_cannot_be_built_is_logged() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VxLayoutLoader: .*missing"));
        QTest::ignoreMessage(QtWarningMsg, "Can't create this page: widgets/test_tabs/missing");
        _tabs->on_change_index(BROKEN);
        QVERIFY(!view("broken"));
        QVERIFY(view("home")->isVisible());
    }

    // FILL runs 0 -> 1.2 over 0.3 s; switched off at 0.6 it takes 0.18 s back to 0. FADE runs
    // 0 -> 1 over 0.2 s. NONE has no material and swaps its icon.
    void icon_changes_run_in_proportion() {
        VxAnimationDriver driver;
        driver.install();
        // Brings the animations already running onto this clock before any new one starts.
        driver.advance_by(0);
        VxTabItem* home = item(HOME);
        VxTabItem* edit = item(EDIT);
        QVERIFY(home->material() && edit->material());
        QVERIFY(!item(MINE)->material());
        QVERIFY(near(home->material()->property("progress").toDouble(), 1.2));

        tap(EDIT); // home FILL off from 1.2: 0.36 s; edit FADE on: 0.2 s
        driver.advance_by(100);
        QVERIFY(near(edit->material()->property("progress").toDouble(), 0.5));
        QVERIFY(near(home->material()->property("progress").toDouble(), 1.2 - 1.2 * 100 / 360));
        driver.advance_by(260);
        QVERIFY(near(home->material()->property("progress").toDouble(), 0.0));
        QVERIFY(near(edit->material()->property("progress").toDouble(), 1.0));

        tap(HOME); // FILL on from 0 over 0.3 s
        driver.advance_by(150);
        QVERIFY(near(home->material()->property("progress").toDouble(), 0.6));
        tap(EDIT); // interrupted at 0.6: back to 0 in 0.18 s
        driver.advance_by(90);
        QVERIFY(near(home->material()->property("progress").toDouble(), 0.3));
        driver.advance_by(90);
        QVERIFY(near(home->material()->property("progress").toDouble(), 0.0));
        QVERIFY(!home->is_tweening());

        // NONE: no material; the icon and label take the look of the state at once.
        tap(MINE);
        auto label_color = [](VxTabItem* i) {
            return vx::find_node<QQuickItem>(i, "LabelContent")->property("color").value<QColor>();
        };
        QCOMPARE(label_color(item(MINE)), QColor("#ffffff"));
        QCOMPARE(label_color(item(EDIT)), QColor("#96959F"));
    }

    // The underline's segment is the bar's size over `total`; change_pos slides it over 0.5 s
    // (cubic in and out: half way at half time) or puts it there at once.
    void tab_line_slides_under_a_tab() {
        QQmlComponent component(_engine.get());
        component.setData("import Quorb\nTabLine { width: 600; height: 12; total: 3 }", QUrl("qrc:/test/line.qml"));
        std::unique_ptr<TabLine> line(qobject_cast<TabLine*>(component.create()));
        QVERIFY2(line, qPrintable(component.errorString()));
        vx::ready_tree(line.get());
        QCOMPARE(line->segment()->size(), QSizeF(200, 4));
        line->set_total(4);
        QCOMPARE(line->segment()->size(), QSizeF(150, 3));
        line->setWidth(800);
        QCOMPARE(line->segment()->width(), 200.0);

        VxAnimationDriver driver;
        driver.install();
        driver.advance_by(0);
        line->change_pos(2);
        QCOMPARE(line->current(), 2);
        driver.advance_by(250);
        QCOMPARE(line->segment()->x(), 200.0);
        driver.advance_by(250);
        QCOMPARE(line->segment()->x(), 400.0);
        line->change_pos(1, false);
        QCOMPARE(line->segment()->x(), 200.0);
    }
};

QTEST_MAIN(TestTabView)
#include "tst_tab_view.moc"
