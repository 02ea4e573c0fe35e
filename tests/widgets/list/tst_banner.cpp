// test-label: gui
// The banner carousel in an offscreen window at one canvas unit per pixel: its gestures as a
// table, the endless loop of the auto-scroll, a banner that gets its width late, and a banner
// inside a vertical list keeping a horizontal gesture from it.
#include "list_fixture.h"

#include "widgets/common/banner_widget.h"

using quorb::test::ListStage;

namespace {

const QHash<QString, QString> kLayouts{{"widgets/test/banner_page", "widgets/list/layouts/banner_page.qml"}};

QVariantList entries(int n) {
    QVariantList out;
    for (int i = 0; i < n; ++i) out << QVariantMap{{"id", QStringLiteral("e%1").arg(i + 1)}};
    return out;
}

} // namespace

class TestBanner : public QObject {
    Q_OBJECT

    BannerWidget* make(ListStage& stage, int n, qreal width = 375, QQuickItem* parent = nullptr) {
        auto* banner = stage.build<BannerWidget>("widgets/common/banner_widget", {{"item", "widgets/test/banner_page"}},
                                                 parent);
        if (!banner) return nullptr;
        banner->setSize(QSizeF(width, 300));
        banner->setPosition(QPointF(100, 200));
        stage.frames(2);
        banner->set_data(entries(n));
        stage.frames(3);
        return banner;
    }
    static int clicks_of(QQuickItem* page) { return page->property("clicks").toInt(); }

private slots:
    void strip_and_dots() {
        ListStage stage(QSize(750, 1334), kLayouts);
        BannerWidget* banner = make(stage, 3);
        QVERIFY(banner);
        QCOMPARE(banner->pages().size(), 5);
        QCOMPARE(banner->pages()[0]->property("entry").toMap().value("id").toString(), QString("e3"));
        QCOMPARE(banner->pages()[4]->property("entry").toMap().value("id").toString(), QString("e1"));
        QCOMPARE(banner->current_index(), 1);
        QCOMPARE(banner->scroll_offset(), 375.0);
        QCOMPARE(banner->dots().size(), 3);
        QCOMPARE(banner->lit_dot(), 0);
        QCOMPARE(banner->dots()[0]->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(banner->dots()[1]->property("color").value<QColor>(), QColor(255, 255, 255, 128));
        QVERIFY(banner->is_auto_scrolling());
    }

    void single_entry() {
        ListStage stage(QSize(750, 1334), kLayouts);
        BannerWidget* single = make(stage, 1);
        QCOMPARE(single->pages().size(), 1);
        QCOMPARE(single->current_index(), 0);
        QCOMPARE(single->lit_dot(), 0);
        QVERIFY(!single->is_auto_scrolling()); // no auto-scroll and no loop with one entry
        single->auto_scroll_tick();
        stage.frames(30);
        QCOMPARE(single->current_index(), 0);
        // Taps still work.
        const QPoint at(300, 350);
        stage.press(at);
        stage.release(at);
        QCOMPARE(clicks_of(single->pages()[0]), 1);
    }

    // The gestures on a 375 px banner (its swipe threshold 75 px), from page 1.
    void gestures_data() {
        QTest::addColumn<QList<QPoint>>("path"); // moves from the press, in canvas px
        QTest::addColumn<int>("page");           // the page it ends on
        QTest::addColumn<int>("clicks");
        QTest::newRow("100 px to the left: the next page") << QList<QPoint>{{-20, 0}, {-50, 0}, {-100, 0}} << 2 << 0;
        QTest::newRow("100 px to the right: the previous page") << QList<QPoint>{{20, 0}, {50, 0}, {100, 0}} << 0 << 0;
        QTest::newRow("60 px: back to the nearest") << QList<QPoint>{{-20, 0}, {-40, 0}, {-60, 0}} << 1 << 0;
        QTest::newRow("turned back by 2 px: the nearest")
            << QList<QPoint>{{-20, 0}, {-100, 0}, {-160, 0}, {-158, 0}} << 1 << 0;
        QTest::newRow("turned back far: the nearest") << QList<QPoint>{{-30, 0}, {-250, 0}, {-248, 0}} << 2 << 0;
        QTest::newRow("9 px down: vertical") << QList<QPoint>{{0, 9}, {0, 30}} << 1 << 0;
        QTest::newRow("a tap") << QList<QPoint>{{3, 2}} << 1 << 1;
    }
    void gestures() {
        QFETCH(QList<QPoint>, path);
        QFETCH(int, page);
        QFETCH(int, clicks);
        ListStage stage(QSize(750, 1334), kLayouts);
        BannerWidget* banner = make(stage, 3);
        const QPoint from(300, 350);
        stage.press(from);
        for (const QPoint& p : path) stage.move(from + p);
        if (path.first().y() == 9) {
            QVERIFY(!banner->is_dragging()); // the list around takes it
            QCOMPARE(banner->scroll_offset(), 375.0);
        }
        stage.release(from + path.last());
        stage.frames(30);
        QCOMPARE(banner->current_index(), page == 0 ? 3 : page); // page 0 is the copy of the last
        QCOMPARE(clicks_of(banner->pages()[1]), clicks);
        QVERIFY(banner->is_auto_scrolling());
    }

    // The auto-scroll always moves forward: from the last entry it jumps to the copy before
    // the first and animates onto the first.
    void endless_loop() {
        ListStage stage(QSize(750, 1334), kLayouts);
        BannerWidget* banner = make(stage, 3);
        QList<int> lit;
        for (int i = 0; i < 4; ++i) {
            banner->auto_scroll_tick();
            stage.frames(30);
            lit << banner->lit_dot();
        }
        QCOMPARE(lit, (QList<int>{1, 2, 0, 1}));
        QCOMPARE(banner->current_index(), 2);
        // Leaving the screen during a snap stops it where it is, and the auto-scroll; back on
        // screen the next tick brings it onto a page.
        banner->auto_scroll_tick();
        stage.frames(5);
        QVERIFY(banner->is_snapping());
        banner->setVisible(false);
        stage.frames(2);
        QVERIFY(!banner->is_auto_scrolling());
        QVERIFY(!banner->is_snapping());
        const double stopped = banner->scroll_offset();
        QVERIFY(std::fmod(stopped, 375.0) != 0.0);
        banner->setVisible(true);
        stage.frames(2);
        QVERIFY(banner->is_auto_scrolling());
        banner->auto_scroll_tick();
        stage.frames(30);
        QCOMPARE(std::fmod(banner->scroll_offset(), 375.0), 0.0);
    }

    // A banner built before it has a width waits, then aligns and auto-scrolls at its first
    // resize with one.
    void late_width() {
        ListStage stage(QSize(750, 1334), kLayouts);
        BannerWidget* banner = make(stage, 3, 0);
        QVERIFY(banner->is_waiting_for_layout());
        QVERIFY(!banner->is_auto_scrolling());
        banner->setWidth(500);
        stage.frames(2);
        QVERIFY(!banner->is_waiting_for_layout());
        QCOMPARE(banner->scroll_offset(), 500.0);
        QVERIFY(banner->is_auto_scrolling());
        QCOMPARE(banner->pages()[2]->width(), 500.0);
    }

    // Inside a vertical list: once the swipe is 16 px long and horizontal the banner keeps it;
    // the list moves no more, and stays where it was.
    void inside_a_list() {
        ListStage stage(QSize(750, 1334), kLayouts);
        BaseList* feed = stage.list("widgets/list/base_list", {{"columns", 1}});
        auto* banner = stage.build<BannerWidget>("widgets/common/banner_widget", {{"item", "widgets/test/banner_page"}},
                                                 feed->grid());
        feed->add_list_item(banner);
        for (int i = 0; i < 6; ++i) feed->add_list_item(stage.item(100, 400));
        stage.frames(3);
        banner->set_data(entries(3));
        stage.frames(3);
        const QPoint from = stage.at(banner, {300, 150});
        stage.press(from);
        for (int dx = -6; dx >= -180; dx -= 6) stage.move(from + QPoint(dx, dx / 12));
        QVERIFY(banner->is_claimed());
        QVERIFY(!feed->is_dragging() || feed->should_ignore_input());
        stage.release(from + QPoint(-180, -15));
        stage.frames(30);
        QCOMPARE(banner->current_index(), 2);
        QCOMPARE(feed->scroll_vertical(), 360.0);
    }
};

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
