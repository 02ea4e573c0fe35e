// test-label: gui
// A feed from the fake, scrolled by touch: the banner's covers load together and stay, the row
// and the tiles load the covers that come on screen and release those that leave it.
#include "feed_fixture.h"

#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"

using namespace quorb::test;

namespace {

int count_status(const QList<VxCover*>& covers, VxCover::ImageStatus status) {
    return int(std::count_if(covers.begin(), covers.end(), [&](VxCover* c) { return c->status() == status; }));
}

} // namespace

class TestFeed : public QObject {
    Q_OBJECT
private slots:
    void scroll_a_feed() {
        ScopedDataDir data;
        vx::set_data_dir(data.path());
        FakeEnv net;
        ListStage stage(QSize(375, 667), feed_layouts());
        Feed feed = build_feed(stage);
        auto settle = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                stage.frames(1);
                QTest::qWait(2);
            }
        };
        auto on_screen = [](VxCover* c) { return c->notifier()->is_on_screen(); };
        auto all_loaded = [&](const QList<VxCover*>& covers) {
            for (VxCover* c : covers)
                if (on_screen(c) && c->status() != VxCover::LOADED) return false;
            return true;
        };
        const QList<VxCover*> banner_covers = covers_in(feed.banner->pages());
        QCOMPARE(banner_covers.size(), 5);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), count_status(banner_covers, VxCover::LOADED) == 5), 15000);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), !feed.row->get_list_children().isEmpty()), 15000);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), all_loaded(covers_in(feed.row->get_list_children()))), 15000);
        const QList<VxCover*> tiles = covers_in(feed.tiles);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), all_loaded(tiles)), 15000);
        const int shown = count_status(tiles, VxCover::LOADED);
        QVERIFY(shown > 0);
        QVERIFY(count_status(tiles, VxCover::DEFAULT) > 0); // further down, not loaded yet
        VxCover* first_tile = tiles.first();
        QVERIFY(on_screen(first_tile));

        // A long swipe up: the feed flings, new tiles load, the first ones leave and let go of
        // their pictures; the banner keeps its pictures off screen.
        stage.swipe(QPoint(180, 600), QPoint(0, -60), 8, 10);
        QVERIFY(feed.list->is_scrolling());
        for (int i = 0; i < 400 && feed.list->is_scrolling(); ++i) settle(1);
        settle(30);
        QVERIFY(feed.list->scroll_vertical() > 1500);
        QVERIFY(!on_screen(first_tile));
        QCOMPARE(first_tile->status(), VxCover::DEFAULT);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), all_loaded(tiles)), 15000);
        QCOMPARE(count_status(banner_covers, VxCover::LOADED), 5);

        // Back to the top, then a swipe along the row moves the row alone.
        feed.list->scorll_top();
        settle(5);
        BaseList* row = feed.row->list_view();
        const double feed_at = feed.list->scroll_vertical();
        const QPoint on_row = stage.at(row, {375, 200});
        stage.swipe(on_row, QPoint(-30, 0), 6, 16);
        settle(60);
        QVERIFY(row->scroll_horizontal() > 360);
        QCOMPARE(feed.list->scroll_vertical(), feed_at);
        QTRY_VERIFY_WITH_TIMEOUT((settle(1), all_loaded(covers_in(feed.row->get_list_children()))), 15000);
    }
};

QTEST_MAIN(TestFeed)
#include "tst_feed.moc"
