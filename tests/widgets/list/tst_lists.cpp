// test-label: gui
// The base list and the waterfall in an offscreen window: size rules and states, the load-more
// triggers (the horizontal one included), step and centre snapping, waterfall placement and the
// trigger latch.
#include "list_fixture.h"

#include <QSignalSpy>

using quorb::test::ListStage;

class TestLists : public QObject {
    Q_OBJECT

private slots:
    // An empty list shows its empty view over the container's height less the margins and rests
    // at the leading spacer; the first item shows the grid, the last one leaving the empty view.
    void states_and_empty_view() {
        ListStage stage;
        BaseList* list = stage.list("widgets/list/base_list");
        QVERIFY(list);
        stage.frames(2);
        QCOMPARE(list->status(), BaseList::EMPTY);
        auto* status = vx::find_node<QQuickItem>(list, "StatusWrapper");
        QCOMPARE(status->height(), 1334.0 - 64.0);
        QVERIFY(vx::find_node<QQuickItem>(list, "EmptyWrapper")->isVisible());
        QCOMPARE(list->scroll_vertical(), 360.0);
        QCOMPARE(list->max_offset(), 360);

        list->toggle_loading(true);
        QCOMPARE(list->status(), BaseList::LOADING);
        QVERIFY(vx::find_node<QQuickItem>(list, "CenterLoadingWrapper")->isVisible());
        QQuickItem* first = stage.item(100, 300);
        list->add_list_item(first);
        QCOMPARE(list->status(), BaseList::LIST);
        list->toggle_loading(true);
        QCOMPARE(list->status(), BaseList::LOADING_MORE);
        list->toggle_loading(false);
        QCOMPARE(list->status(), BaseList::LIST);
        vx::free_node(first);
        QCOMPARE(list->status(), BaseList::EMPTY);
        // A page's own empty view replaces the built-in one.
        QQuickItem* mine = stage.item(10, 10);
        mine->setParentItem(stage.env->root);
        list->set_empty_view(mine);
        QVERIFY(mine->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(list, "EmptyWrapper")->isVisible());
    }

    // Vertical: a full list's trigger lies 56 px before max_offset; passing it stops the fling
    // and asks for the next page once the wrapper takes it (is_loading).
    void vertical_load_more() {
        ListStage stage;
        BaseList* list = stage.list("widgets/list/base_list", {{"columns", 2}});
        for (int i = 0; i < 20; ++i) list->add_list_item(stage.item(100, 300));
        stage.frames(3);
        // 10 rows of 300 and 9 gaps of 18.
        QCOMPARE(list->max_offset(), int(32 + 360 + 10 * 300 + 9 * 18 + 32 + 360 - 360 - 1334));
        QCOMPARE(list->load_more_offset(), double(list->max_offset() - 56));
        list->toggle_has_more(true);
        QSignalSpy asked(list, &BaseList::on_load_more);
        stage.swipe(QPoint(180, 600), QPoint(0, -40), 5, 10);
        QVERIFY(list->is_scrolling());
        for (int i = 0; i < 300 && asked.isEmpty(); ++i) stage.frames(1);
        QVERIFY(!asked.isEmpty());
        QVERIFY(!list->is_scrolling());
        QVERIFY(list->scroll_vertical() > list->load_more_offset());
        list->toggle_loading(true); // the wrapper takes the request
        const int n = int(asked.count());
        stage.frames(10);
        QCOMPARE(int(asked.count()), n);
    }

    // Horizontal: one row, as many columns as items, and the trigger 56 px before the end of
    // the real content (before the trailing spacer, not inside the rubber band).
    void horizontal_row() {
        ListStage stage;
        BaseList* row = stage.list("widgets/list/base_list", {{"orientation", int(VXScrollContainer::HORIZONTAL)}});
        row->setHeight(400);
        for (int i = 0; i < 6; ++i) {
            row->add_list_item(stage.item(300, 300));
            QCOMPARE(row->grid()->columns(), i + 1);
        }
        stage.frames(3);
        const int content = 6 * 300 + 5 * 18 + 64;
        QCOMPARE(row->max_horizontal_offset(), content - 750 + 360);
        QCOMPARE(row->load_more_offset(), double(row->max_horizontal_offset() - 56));
        QCOMPARE(row->scroll_horizontal(), 360.0);
        QCOMPARE(row->scroll_vertical(), 0.0);
    }

    // A list pulled into its top spacer stays under the finger while the size rule's 0.1 s
    // reset comes due; it springs back once released.
    void leading_reset_waits_for_the_finger() {
        ListStage stage;
        BaseList* list = stage.list("widgets/list/base_list");
        for (int i = 0; i < 10; ++i) list->add_list_item(stage.item(100, 300));
        stage.frames(3);
        const QPoint end = stage.swipe(QPoint(180, 300), QPoint(0, 20), 4, 16, false);
        const double pulled = list->scroll_vertical();
        QVERIFY(pulled < 300);
        list->add_list_item(stage.item(100, 300)); // a size change runs the rule
        stage.frames(12);
        QCOMPARE(list->scroll_vertical(), pulled);
        stage.release(end);
        stage.frames(30);
        QCOMPARE(list->scroll_vertical(), 360.0);
    }

    // Step snapping: any drag beyond 10 px moves exactly one item on and its animation ends
    // the fling; a smaller one returns to the current item.
    void step_snapping() {
        ListStage stage;
        BaseList* row = stage.list("widgets/list/base_list", {{"orientation", int(VXScrollContainer::HORIZONTAL)}});
        row->setHeight(400);
        row->set_snap_mode(BaseList::SnapMode::STEP);
        for (int i = 0; i < 8; ++i) row->add_list_item(stage.item(300, 300));
        stage.frames(3);
        const QPoint mid = stage.at(row, {375, 200});
        stage.swipe(mid, QPoint(-30, 0), 6, 8); // a quick fling of 180 px (360 canvas)
        QVERIFY(row->is_snapping());
        QVERIFY(!row->is_scrolling());
        stage.frames(60);
        const int first = row->current_snapped_index();
        const double one = row->get_list_children()[first]->x() + 360;
        QCOMPARE(row->scroll_horizontal(), one);
        stage.swipe(mid, QPoint(-2, 0), 2, 30); // 8 canvas px: back to the same item
        stage.frames(60);
        QCOMPARE(row->current_snapped_index(), first);
        QCOMPARE(row->scroll_horizontal(), one);
        stage.swipe(mid, QPoint(-20, 0), 6, 30); // long and slow: still one item on
        stage.frames(60);
        QCOMPARE(row->current_snapped_index(), first + 1);
    }

    // Centre snapping: half a second after a fling's release the row animates (0.8 s) to the
    // item nearest its centre; an item already within 5 px does not move. (Cards as wide as the
    // row less its margins, as the snapping rows use them.)
    void centre_snapping() {
        ListStage stage;
        BaseList* row = stage.list("widgets/list/base_list", {{"orientation", int(VXScrollContainer::HORIZONTAL)}});
        row->setHeight(400);
        row->set_snap_mode(BaseList::SnapMode::CENTER);
        for (int i = 0; i < 8; ++i) row->add_list_item(stage.item(686, 300));
        stage.frames(40); // settles at rest
        const QPoint mid = stage.at(row, {375, 200});
        stage.swipe(mid, QPoint(-10, 0), 4, 10); // 2000 px/s
        QVERIFY(row->is_scrolling());
        stage.frames(29);
        QVERIFY(!row->is_snapping());
        stage.frames(3);
        QVERIFY(row->is_snapping());
        QVERIFY(!row->is_scrolling());
        stage.frames(60);
        QVERIFY(!row->is_snapping());
        // The item now nearest the centre, left edge at the list's margin.
        const QQuickItem* target = row->get_list_children()[row->current_snapped_index()];
        QCOMPARE(row->scroll_horizontal(), target->x() + 360);
        const double rest = row->scroll_horizontal();
        stage.frames(60);
        QCOMPARE(row->scroll_horizontal(), rest);
        QVERIFY(!row->is_snapping());
    }

    // The waterfall: the leftmost of the shortest columns (by count) takes the next item; an
    // item put first goes to the top of the first column; clearing keeps the columns.
    void waterfall_placement() {
        ListStage stage;
        auto* flow = stage.list<WaterFlow>("widgets/list/water_flow");
        QVERIFY(flow);
        QCOMPARE(flow->column_boxes().size(), 2);
        QList<QQuickItem*> items;
        for (int i = 0; i < 5; ++i) {
            items << stage.item(100, 100 + 50 * i);
            flow->add_list_item(items.last());
        }
        const QList<VxBox*> boxes = flow->column_boxes();
        QCOMPARE(boxes[0]->childItems(), (QList<QQuickItem*>{items[0], items[2], items[4]}));
        QCOMPARE(boxes[1]->childItems(), (QList<QQuickItem*>{items[1], items[3]}));
        QCOMPARE(flow->status(), BaseList::LIST);
        QQuickItem* top = stage.item(100, 100);
        flow->unshift_child(top);
        QCOMPARE(boxes[0]->childItems().first(), top);
        QCOMPARE(flow->get_item_count(), 6);
        flow->clear_list();
        QCOMPARE(flow->column_boxes().size(), 2);
        QCOMPARE(flow->get_item_count(), 0);
        QCOMPARE(flow->status(), BaseList::EMPTY);
    }

    // One request per crossing of the trigger, even held past it; checked every fifth frame and
    // 0.05 s after the switch to LOADING_MORE; a grown content releases the latch.
    void waterfall_latch() {
        ListStage stage;
        auto* flow = stage.list<WaterFlow>("widgets/list/water_flow");
        for (int i = 0; i < 20; ++i) flow->add_list_item(stage.item(100, 300));
        stage.frames(3);
        flow->toggle_has_more(true); // shows the loading-more row: the content grows
        stage.frames(1);
        QSignalSpy asked(flow, &BaseList::on_load_more);
        flow->scroll_to_offset(int(flow->load_more_offset()) + 50);
        stage.frames(1);
        // The switch comes on a frame whose number is a multiple of 5; the request 3 frames on.
        int switched_at = -1;
        for (int i = 0; i < 6 && switched_at < 0; ++i) {
            if (flow->status() == BaseList::LOADING_MORE) switched_at = int(VxFrameClock::inst().frame_number());
            else stage.frames(1);
        }
        QVERIFY(switched_at > 0);
        QCOMPARE(switched_at % 5, 0);
        QVERIFY(asked.isEmpty());
        stage.frames(3);
        QCOMPARE(asked.count(), 1);
        stage.frames(40);
        QCOMPARE(asked.count(), 1); // held past the trigger: asked once
        // The page arrives and the content grows beyond the old trigger.
        flow->toggle_loading(false);
        for (int i = 0; i < 10; ++i) flow->add_list_item(stage.item(100, 300));
        stage.frames(3);
        QVERIFY(!flow->is_ended());
        flow->scroll_to_offset(int(flow->load_more_offset()) + 50);
        stage.frames(12);
        QCOMPARE(asked.count(), 2);
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
