// test-label: gui
// The typed list view and the flow view against the fake service and the real data owners
// (task manager, bookmark and created-image dictionaries, cache, content-network files), with
// small test items: timing, paging, offsets, filters, cache refreshes, display limits, the
// mended failed reload and superseded loads, the item protocol, batches and even distribution,
// and the long hide.
#include "list_fixture.h"

#include "../../scripts/network/network_test_env.h"

#include "engine/vx_on_screen_notifier.h"
#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/utils/util_comm.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "widgets/list/list_item_protocol.h"
#include "widgets/list/vx_flow_view.h"
#include "widgets/list/vx_list_view.h"

#include <QJsonArray>
#include <QSignalSpy>

using quorb::test::FakeEnv;
using quorb::test::ListStage;
using quorb::test::ScopedDataDir;

namespace {

// Layout names the views ask for, mapped to small test pieces. The last key has no "test" in it
// because no test passes it: the background list asks for its add tile by that name itself. A name
// that is not in the map can still be instantiated, as add_and_unshift does with the app's own
// cards.
const QHash<QString, QString> kLayouts{
    {"widgets/test/task_item", "widgets/list/layouts/task_item.qml"},
    {"widgets/test/create_task_item", "widgets/list/layouts/create_task_item.qml"},
    {"widgets/test/recommend_item", "widgets/list/layouts/recommend_item.qml"},
    {"widgets/test/gallery_item", "widgets/list/layouts/gallery_item.qml"},
    {"widgets/test/recommend_img_item", "widgets/list/layouts/recommend_img_item.qml"},
    {"widgets/test/featured_item", "widgets/list/layouts/featured_item.qml"},
    {"widgets/test/event_item", "widgets/list/layouts/event_item.qml"},
    {"widgets/test/anim_item", "widgets/list/layouts/anim_item.qml"},
    {"widgets/test/background_item", "widgets/list/layouts/background_item.qml"},
    {"widgets/test/plain_item", "widgets/list/layouts/plain_item.qml"},
    {"widgets/test/header", "widgets/list/layouts/header.qml"},
    {"widgets/edit/edit_add_item", "widgets/list/layouts/add_item.qml"},
};

// A record for the rows that build one: it keeps its entry.
class TestRecord : public QObject {
public:
    // The parent handed over by the factory owns the record, so a record goes when its parent
    // goes. The class has no Q_OBJECT macro, so qobject_cast cannot be used on it; display_limits
    // reads it back with a static_cast.
    TestRecord(const QVariantMap& e, QObject* parent) : QObject(parent), entry(e) {}
    // The raw entry as the list passed it in, which lets a test see which entry an item was built
    // from.
    QVariantMap entry;
};

// The wall clock in milliseconds, read through the function installed in initTestCase. It moves
// only when a test adds to it and is not set back between tests, so tests may rely on differences,
// not on its absolute value.
qint64 g_unix = 1'800'000'000'000;

// The number fills the last group of the id, padded to 12 digits, so different numbers give
// different ids. The day is 1 + i % 28, which is valid for any i from 0 up but repeats: 0 and 28
// both fall on day 1. Among 30 records the newest is number 27, on day 28, and it is the only one
// on that day.
QVariantMap task_record(int i, const QString& status = "success") {
    return {{"task_id", QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'))},
            {"status", status},
            {"create_time", QStringLiteral("2026-01-%1T10:00:00Z").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
            {"type", "text_to_model"}};
}

} // namespace

// Each test function, and each data row of one, runs between init() and cleanup() with its own
// data directory, fake service and stage. The singletons behind the lists outlive a test, so
// init() empties those that would carry records over. The usual course of a test is: fill the fake
// or a dictionary, build a hidden view, attach a signal spy, show the view, then wait for the
// signal.
class TestListViews : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedDataDir> _data;
    // The fake service; it holds tasks, scripted replies and the log of requests that the tests
    // compare.
    std::unique_ptr<FakeEnv> _net;
    // The window and QML engine. Views are children of its root item, so they go when it is reset
    // and no test deletes them.
    std::unique_ptr<ListStage> _stage;

    // Builds a view from QML text, with the C++ class name used as the QML type name, so the type
    // must be registered under that name. `extra` is pasted in as further property assignments,
    // separated by semicolons. The view starts hidden because showing it starts the first load:
    // params, filters and spies have to be in place before setVisible(true). The result is null,
    // with a warning, if the QML does not compile.
    template <class T> T* view(const QString& type, const QString& item, const QString& extra = {}) {
        QQmlComponent c(_stage->env->engine.get());
        c.setData(QStringLiteral("import QtQuick\nimport Quorb\n%1 { visible: false; width: 750; height: 1334;"
                                 " list_type: VxConstants.%2; item_res: \"%3\"; %4 }")
                      .arg(QString::fromLatin1(T::staticMetaObject.className()), type, item, extra)
                      .toUtf8(),
                  QUrl());
        auto* v = qobject_cast<T*>(c.create());
        if (!v) {
            qWarning() << c.errorString();
            return nullptr;
        }
        vx::ready_tree(v);
        v->setParent(_stage->env->root);
        vx::add_child(_stage->env->root, v);
        // One frame passes while the view is still hidden, so frames counted by a test start from
        // the moment it shows the view.
        _stage->frames(1);
        return v;
    }
    // Frames until `done`, while the network answers in real time: at most ten seconds.
    bool until(std::function<bool()> done, int max_ms = 10000) {
        // Two clocks run here: frames() moves the lists' own timing and qWait() lets the event
        // loop deliver network answers. With one of them missing, a load that needs both would
        // wait until the limit. The condition is called many times and once more at the end, so it
        // should not change anything.
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < max_ms) {
            _stage->frames(1);
            QTest::qWait(1);
        }
        return done();
    }
    // The queries in the order of the request log, as whole strings. Comparing them checks the
    // number of requests, their order and the order of the parameters at once.
    QStringList request_queries(const QString& path) {
        QStringList out;
        for (const auto& r : _net->fake.requests_to(path)) out << r.query.toString();
        return out;
    }
    // Ids in display order, read through the item protocol and not from a particular card class,
    // so the same helper serves differing layouts.
    static QStringList ids_of(const QList<QQuickItem*>& items) {
        QStringList out;
        for (QQuickItem* i : items) out << ListItemProtocol::task_id_of(i);
        return out;
    }
    // Adds a task to the fake service and gives it the wanted status. A task made later counts as
    // newer, so the last one made heads the first page; repeated_entries_and_offsets depends on
    // this.
    QString make_task(const QString& status, const QString& user = "user-1") {
        const QString id = _net->fake.create_task({{"task_type", "text_to_model"}, {"prompt", "a cat"}}, user);
        _net->fake.set_task_status(id, status, 50);
        return id;
    }

private slots:
    void initTestCase() {
        // These record names are built by factories. Registering TestRecord for them lets the rows
        // that need a record work with the test layouts, and is what makes the static_cast in
        // display_limits valid.
        for (const char* name : {"RecommendInfo", "FeaturedInfo", "TaskPlaceInfo"}) {
            ListItemProtocol::register_record_factory(
                name, [](const QVariantMap& e, QObject* parent) -> QObject* { return new TestRecord(e, parent); });
        }
        // The first function gives wall time, which long_hide moves; the second stays at zero.
        UtilTime::set_clock({[] { return g_unix; }, [] { return qint64(0); }});
    }
    void cleanupTestCase() { UtilTime::reset_clock(); }
    void init() {
        // The order counts: the data directory has to be set before the cache loads, or the cache
        // would be read from the directory in use before.
        _data = std::make_unique<ScopedDataDir>();
        vx::set_data_dir(_data->path());
        VxCache::inst()->load();
        _net = std::make_unique<FakeEnv>();
        _stage = std::make_unique<ListStage>(QSize(375, 667), kLayouts);
        // The task manager, the two dictionaries and the feed provider are shared by the whole
        // process. Left filled, they would add records or a built-in feed to the next test's
        // lists.
        TaskManager::inst()->reset();
        VxContext::inst()->marks_dic.clear();
        VxContext::inst()->image_dic.clear();
        VxFlowView::set_builtin_feed_provider(nullptr);
    }
    void cleanup() {
        // Torn down in the reverse order of init(): the views go while the fake service is still
        // there, and the cache is emptied before its directory is given up.
        _stage.reset();
        _net.reset();
        VxCache::inst()->clear_all();
        _data.reset();
    }

    // A list loads once, 0.1 s after it first shows; a created-image list at once; a list of
    // recommended collections 0.3 s after.
    void first_load_timing_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("frames"); // frames after showing before the data is there
        // At 60 frames a second, 0.1 s is 6 frames and 0.3 s is 18.
        QTest::newRow("bookmarks") << "MARKS" << 6;
        QTest::newRow("created images") << "IMAGE_CREATE" << 0;
        QTest::newRow("recommended collections") << "RECOMMEND" << 18;
    }
    void first_load_timing() {
        QFETCH(QString, type);
        QFETCH(int, frames);
        // Both dictionaries get the same records, so one setup serves the bookmarks and the
        // created images. The recommended collections take their entries from origin_data instead.
        for (int i = 0; i < 3; ++i) {
            VxContext::inst()->marks_dic.insert(task_record(i)["task_id"].toString(), task_record(i));
            VxContext::inst()->image_dic.insert(task_record(i)["task_id"].toString(), task_record(i));
        }
        const QString item = type == "RECOMMEND" ? "widgets/test/recommend_item"
                             : type == "IMAGE_CREATE" ? "widgets/test/create_task_item"
                                                      : "widgets/test/task_item";
        auto* v = view<VxListView>(type, item);
        v->origin_data = {{"recommends", QVariantList{QVariantMap{{"rid", "r1"}}, QVariantMap{{"rid", "r2"}}}}};
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        // The boundary is checked from both sides: for 6 frames, nothing may have come after 5 and
        // the signal must be there after the sixth. A list that loads at once has no earlier side
        // to check and gets just the one frame below.
        if (frames > 0) {
            _stage->frames(frames - 1);
            QVERIFY(loaded.isEmpty());
        }
        _stage->frames(1);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!v->first_show());
        // Hidden and shown again: no second load.
        v->setVisible(false);
        v->setVisible(true);
        // 30 frames are longer than the longest delay of 18, so a second load started by showing
        // the view again would have signalled by now.
        _stage->frames(30);
        QCOMPARE(loaded.count(), 1);
    }

    // 30 bookmarks page as 15 and 15; 25 created images as 12, 12 and 1. A second load while one
    // runs, and a load-more with no more pages, do nothing.
    void local_paging_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("30 bookmarks") << "MARKS" << 30 << QList<int>{15, 15};
        QTest::newRow("25 created images") << "IMAGE_CREATE" << 25 << QList<int>{12, 12, 1};
    }
    void local_paging() {
        QFETCH(QString, type);
        QFETCH(int, records);
        QFETCH(QList<int>, pages);
        // A reference, so the records go into the context's own dictionary, which the list reads;
        // a copy would leave the list empty.
        QVariantMap& dic = type == "MARKS" ? VxContext::inst()->marks_dic : VxContext::inst()->image_dic;
        for (int i = 0; i < records; ++i) dic.insert(task_record(i)["task_id"].toString(), task_record(i));
        auto* v = view<VxListView>(type, type == "MARKS" ? "widgets/test/task_item" : "widgets/test/create_task_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        // The signal carries the page as a map in argument 0 and whether it was a load-more in
        // argument 1. Sizes are taken from each signal, since the list itself holds the pages
        // added up.
        QList<int> sizes{int(loaded.last()[0].toMap().value("data").toList().size())};
        // The loop ends on the list's own flag. With 30 bookmarks the second page is full at 15,
        // yet the flag must already be false; a list that guessed from a full page would add an
        // empty third page and fail the comparison of sizes.
        while (v->has_more()) {
            const int before = int(loaded.count());
            v->_load_data(true);
            QVERIFY(until([&] { return loaded.count() == before + 1; }));
            sizes << int(loaded.last()[0].toMap().value("data").toList().size());
            QCOMPARE(loaded.last()[1].toBool(), true);
        }
        QCOMPARE(sizes, pages);
        QCOMPARE(v->get_list_children().size(), records);
        const int n = int(loaded.count());
        // All records are shown, so this call must neither signal nor add anything; ten frames
        // give a wrong signal time to appear.
        v->_load_data(true);
        _stage->frames(10);
        QCOMPARE(int(loaded.count()), n);
        // Newest first.
        const QStringList shown = ids_of(v->get_list_children());
        // The expected head comes from sorting the same records by create_time, descending. For 30
        // bookmarks that is record 27, on day 28, not the one inserted last.
        QCOMPARE(shown.first(), UtilComm::sort_by_key(dic.values(), "create_time", false).first().toMap()["task_id"].toString());
    }

    // A repeated task shows once; the next request's offset counts the repeat in the model
    // picker (its placed models came first) and not in the user's own list.
    void repeated_entries_and_offsets_data() {
        QTest::addColumn<QString>("type");
        // Pages hold 12 entries. In the user's own list one of the 12 is filtered out, so the next
        // request starts at 11. In the model picker the repeated entry is counted as well, so it
        // starts at 12.
        QTest::addColumn<int>("next_offset");
        QTest::newRow("MINE") << "MINE" << 11;
        QTest::newRow("EDIT_SELECT_MODELS") << "EDIT_SELECT_MODELS" << 12;
    }
    void repeated_entries_and_offsets() {
        QFETCH(QString, type);
        QFETCH(int, next_offset);
        _net->sign_in();
        QStringList ids;
        for (int i = 0; i < 15; ++i) ids << make_task("success");
        const QString repeated = ids.last(); // the newest: the first of the first page
        // The picker is given the placed model just as an id, so the record behind that id is put
        // into the task manager beforehand.
        TaskManager::inst()->load_data(QJsonArray{_net->fake.task(repeated)});
        auto* v = view<VxListView>(type, "widgets/test/task_item");
        // For MINE the id is marked as already shown, without a card for it, so its count below is
        // 0. The picker places the model itself, so the card appears once, at the head, and the
        // same task in the service's page is dropped.
        if (type == "MINE") v->filter_dic = {{repeated, true}};
        else v->params = {{"placed_task_ids", QVariantList{repeated}}, {"current_score", 12}};
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        const QStringList shown = ids_of(v->get_list_children());
        QCOMPARE(shown.count(repeated), type == "MINE" ? 0 : 1);
        if (type != "MINE") {
            QCOMPARE(shown.first(), repeated);
            QCOMPARE(v->get_list_children().first()->property("already_selected").toBool(), true);
            QCOMPARE(v->get_list_children().first()->property("scene_current_score").toInt(), 12);
            QCOMPARE(v->get_list_children().first()->property("scene_total_score").toInt(), 200);
        }
        v->_load_data(true);
        QVERIFY(until([&] { return loaded.count() == 2; }));
        // Comparing the whole log also shows that the placed model caused no gallery request of
        // its own.
        QCOMPARE(request_queries("/api/gallery"),
                 (QStringList{"offset=0&size=12", QStringLiteral("offset=%1&size=12").arg(next_offset)}));
    }

    // Failed and cancelled tasks never get a card; the editing lists show only finished ones;
    // created images show every status.
    void status_filters_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("MINE") << "MINE" << QStringList{"running", "success"};
        QTest::newRow("EDIT_MINE") << "EDIT_MINE" << QStringList{"success"};
        QTest::newRow("IMAGE_CREATE") << "IMAGE_CREATE" << QStringList{"cancelled", "failed", "running", "success"};
    }
    void status_filters() {
        QFETCH(QString, type);
        QFETCH(QStringList, shown);
        // The two service lists ask for the user's own tasks, so a sign-in comes first; the
        // created images come from the dictionary filled below.
        _net->sign_in();
        for (const char* s : {"success", "failed", "running", "cancelled"}) {
            const QString id = make_task(s);
            // The same four tasks stand in the service and in the created-image dictionary, so the
            // rows differ by the list type's filter and not by their data.
            QVariantMap record = _net->fake.task(id).toVariantMap();
            VxContext::inst()->image_dic.insert(id, record);
        }
        auto* v = view<VxListView>(type, type == "IMAGE_CREATE" ? "widgets/test/create_task_item" : "widgets/test/task_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        QStringList statuses;
        for (QQuickItem* i : v->get_list_children())
            statuses << qobject_cast<TaskInfo*>(i->property("info").value<QObject*>())->status;
        // Sorted because the order of the cards is not the point here; the expected lists in the
        // data rows are therefore written alphabetically.
        statuses.sort();
        QCOMPARE(statuses, shown);
        // Each card is also told which type of list it stands in.
        for (QQuickItem* i : v->get_list_children()) QCOMPARE(i->property("type").toInt(), int(v->list_type));
    }

    // The recommendations file: shown from the cache at once and refreshed behind. Equal
    // files: one build, one signal. A changed file: rebuilt, a second signal, the cache updated.
    void cache_refresh_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("same file") << false;
        QTest::newRow("changed file") << true;
    }
    void cache_refresh() {
        QFETCH(bool, changed);
        const QJsonObject cached{{"recommends", QJsonArray{QJsonObject{{"rid", "a"}}, QJsonObject{{"rid", "b"}}}}};
        const QJsonObject served = changed ? QJsonObject{{"recommends", QJsonArray{QJsonObject{{"rid", "c"}}}}} : cached;
        // Saved before the view exists, so the first build can come from the cache while the
        // scripted reply serves the refresh.
        VxCache::inst()->save(CacheKeys::HOME_RECOMMEND, cached.toVariantMap());
        _net->fake.script_reply("GET", "/cdn/v1/recommends.json", fake::Reply::json(served));
        auto* v = view<VxListView>("HOME_RECOMMEND", "widgets/test/recommend_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        // Shown from the cache first; then the refresh answers.
        QVERIFY(until([&] { return loaded.count() >= 1; }));
        // Both conditions are needed: is_updating() may still be false before the refresh starts,
        // and a logged request alone does not mean that its answer has been handled.
        QVERIFY(until([&] { return !_net->fake.requests().isEmpty() && !v->is_updating(); }));
        _stage->frames(3);
        // In the changed case the items are replaced, not joined: "a" and "b" go and "c" stands
        // alone, hence 1 item and not 3. Neither signal counts as a load-more, as the second
        // argument shows.
        QCOMPARE(loaded.count(), changed ? 2 : 1);
        for (const auto& args : loaded) QCOMPARE(args[1].toBool(), false);
        QCOMPARE(v->get_list_children().size(), changed ? 1 : 2);
        // The cache must hold the whole file as served, so the next start shows the new entries at
        // once.
        QCOMPARE(QJsonObject::fromVariantMap(VxCache::inst()->get_cache(CacheKeys::HOME_RECOMMEND)), served);
    }

    // A reload of the new-gallery row after its first load replays the cache with a new random
    // pick and sends no request.
    void gallery_row_reload_uses_the_cache() {
        auto* v = view<VxListView>("HOME_GALLERY", "widgets/test/gallery_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        QCOMPARE(request_queries("/cdn/v1/gallery_new.json").size(), 1);
        QCOMPARE(v->get_list_children().size(), 8); // random, limit 8 of 8
        auto* first = v->get_list_children().first();
        QVERIFY(!first->property("url").toString().isEmpty());
        // The thumb hash is set on the item next to the picture's address; a gallery item without
        // it would have nothing to show before the picture arrives.
        QVERIFY(!first->property("thumb_hash").toMap().value("hash").toList().isEmpty());
        v->_load_data(false);
        QVERIFY(until([&] { return loaded.count() == 2; }));
        _stage->frames(10);
        // Still the one request of the first load. The ten frames before this give a late request
        // time to reach the log.
        QCOMPARE(request_queries("/cdn/v1/gallery_new.json").size(), 1);
        QCOMPARE(v->get_list_children().size(), 8);
    }

    // The limits travel in the file as "home_setting". A random pick without a size takes 3; a
    // size above the number of entries takes them all, so 5 of 4 gives 4. Without random, a size
    // takes the first entries in file order, and a size that is 0 or absent means no limit.
    void display_limits_data() {
        QTest::addColumn<QVariantMap>("limits");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("in_order");
        QTest::newRow("random, default 3") << QVariantMap{{"random", true}} << 10 << 3 << false;
        QTest::newRow("random 5 of 4") << QVariantMap{{"random", true}, {"limit_size", 5}} << 4 << 4 << false;
        QTest::newRow("first 2") << QVariantMap{{"limit_size", 2}} << 10 << 2 << true;
        QTest::newRow("empty: all") << QVariantMap() << 6 << 6 << true;
        QTest::newRow("random false, 0: all") << QVariantMap{{"random", false}, {"limit_size", 0}} << 5 << 5 << true;
    }
    void display_limits() {
        QFETCH(QVariantMap, limits);
        QFETCH(int, entries);
        QFETCH(int, shown);
        QFETCH(bool, in_order);
        QJsonArray list;
        for (int i = 0; i < entries; ++i) list.append(QJsonObject{{"rid", QString::number(i)}});
        QJsonObject file{{"recommends", list}};
        // For the row without limits the key is left out altogether, which is the case of a file
        // that has no settings.
        if (!limits.isEmpty()) file["home_setting"] = QJsonObject::fromVariantMap(limits);
        _net->fake.script_reply("GET", "/cdn/v1/recommends.json", fake::Reply::json(file));
        auto* v = view<VxListView>("HOME_RECOMMEND", "widgets/test/recommend_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() >= 1; }));
        QStringList rids;
        for (QQuickItem* i : v->get_list_children())
            rids << static_cast<TestRecord*>(i->property("info").value<QObject*>())->entry.value("rid").toString();
        QCOMPARE(rids.size(), shown);
        // The set has as many ids as the list, so a random pick takes no entry twice.
        QCOMPARE(QSet<QString>(rids.begin(), rids.end()).size(), shown);
        // A random pick may come in any order, so the order is checked just for the rows that keep
        // the file's: the ids are the entries' positions, 0, 1, 2 and so on.
        if (in_order)
            for (int i = 0; i < rids.size(); ++i) QCOMPARE(rids[i], QString::number(i));
    }

    // An events answer without "has_more": a full page of 12 means more, 11 means none.
    void events_without_has_more_data() {
        QTest::addColumn<int>("events");
        QTest::addColumn<bool>("more");
        QTest::newRow("12") << 12 << true;
        QTest::newRow("11") << 11 << false;
    }
    void events_without_has_more() {
        QFETCH(int, events);
        QFETCH(bool, more);
        // The second argument makes the fake leave "has_more" out of its answer.
        _net->fake.set_event_count(events, false);
        auto* v = view<VxListView>("EVENTS", "widgets/test/event_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        // The list writes its own conclusion into the map it signals, so a listener finds
        // "has_more" there even though the service did not send it.
        QCOMPARE(loaded.last()[0].toMap().value("has_more").toBool(), more);
        QCOMPARE(v->has_more(), more);
        QCOMPARE(request_queries("/api/event"), QStringList{"offset=0&size=12&sort=time_desc"});
        QQuickItem* first = v->get_list_children().first();
        QCOMPARE(first->property("entry").toMap().value("id").toString(), QString("ev-1"));
        QCOMPARE(first->property("not_banner").toBool(), true);
        // With exactly 12 events the conclusion "more" leads to one further request from offset
        // 12, which has nothing left to bring; the signal must come all the same.
        if (more) {
            v->_load_data(true);
            QVERIFY(until([&] { return loaded.count() == 2; }));
            QCOMPARE(request_queries("/api/event").last(), QString("offset=12&size=12&sort=time_desc"));
        }
    }

    // A reload that fails puts the earlier items back (a network failure is not "no models");
    // after reset_list() (a new owner) nothing is put back.
    void failed_reload() {
        _net->sign_in();
        for (int i = 0; i < 3; ++i) make_task("success");
        auto* v = view<VxListView>("MINE", "widgets/test/task_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        const QStringList before = ids_of(v->get_list_children());
        QCOMPARE(before.size(), 3);
        // This reply stays in force for both reloads below, so they differ only by the
        // reset_list() between them.
        _net->fake.script_reply("GET", "gallery", fake::Reply::http_error(503));
        v->_load_data(false);
        QVERIFY(until([&] { return loaded.count() == 2; }));
        // A failed load still signals, with an empty map, so a listener waiting for the end of the
        // load is not left hanging.
        QVERIFY(loaded.last()[0].toMap().isEmpty());
        QCOMPARE(ids_of(v->get_list_children()), before);
        // The status must return to LIST along with the items; EMPTY would tell the user that
        // there are no models.
        QCOMPARE(v->list_view()->status(), BaseList::LIST);
        // reset_list() also forgets what a failed load would put back. Otherwise a new owner whose
        // first load fails would see the previous owner's models.
        v->reset_list();
        v->_load_data(false);
        QVERIFY(until([&] { return loaded.count() == 3; }));
        QVERIFY(v->get_list_children().isEmpty());
        QCOMPARE(v->list_view()->status(), BaseList::EMPTY);
    }

    // reset_list() while a load waits for its answer: that answer adds nothing, and the busy
    // flag is given up so the next fresh load runs.
    void superseded_load() {
        _net->sign_in();
        for (int i = 0; i < 3; ++i) make_task("success");
        auto* v = view<VxListView>("MINE", "widgets/test/task_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        // The script serves one request: the first load gets an empty answer 200 ms late, and the
        // load after the reset gets the real page with three tasks.
        _net->fake.script("GET", "gallery", [](const fake::Request&) {
            return fake::Reply::ok(QJsonObject{{"tasks", QJsonArray()}, {"has_more", false}}).with_delay(200);
        }, 1);
        v->setVisible(true);
        // The reset must come while an answer is on its way, so the test waits until the request
        // has reached the fake.
        QVERIFY(until([&] { return !_net->fake.requests_to("/api/gallery").isEmpty(); }));
        QVERIFY(v->is_busy());
        v->_load_data(false); // a second load while one runs does nothing
        _stage->frames(2);
        QCOMPARE(_net->fake.requests_to("/api/gallery").size(), 1);
        // Giving up the busy flag is what lets the next call run; the call above, made while it
        // was set, sent no request.
        v->reset_list();
        QVERIFY(!v->is_busy());
        v->_load_data(false);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        // The superseded answer, held back 200 ms, arrives and adds nothing.
        QVERIFY(until([&] { return _net->fake.requests_to("/api/gallery").size() == 2; }));
        // Twice the delay of the held answer, so it has certainly arrived. It has no tasks in it,
        // so what would give it away is a second signal or the loss of the three cards; both are
        // checked.
        QTest::qWait(400);
        _stage->frames(5);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(v->get_list_children().size(), 3);
    }

    // The item protocol of the constant and local lists, the add tile, lists without a source
    // and lists without an item layout.
    void protocol_rows() {
        // A list whose entries are constants in the app: one load brings all 97 and nothing
        // remains to page.
        auto* anims = view<VxListView>("ANIM_BIPED_1", "widgets/test/anim_item");
        QSignalSpy anims_loaded(anims, &VxListView::on_data_loaded);
        anims->setVisible(true);
        QVERIFY(until([&] { return anims_loaded.count() == 1; }));
        QCOMPARE(anims->get_list_children().size(), 97);
        QCOMPARE(anims->get_list_children().first()->property("entry").toMap().value("type").toString(),
                 QString("preset:biped:afraid"));
        QCOMPARE(anims->get_list_children().first()->property("from_dialog").toBool(), true);
        QVERIFY(!anims->has_more());

        auto* places = view<VxListView>("TASK_PLACE_LIST", "widgets/test/background_item");
        QSignalSpy places_loaded(places, &VxListView::on_data_loaded);
        places->setVisible(true);
        QVERIFY(until([&] { return places_loaded.count() == 1; }));
        QCOMPARE(places->get_list_children().size(), 6);
        // The places number their entries from 1, not from 0.
        QCOMPARE(places->get_list_children().first()->property("entry").toMap().value("index").toInt(), 1);

        auto* backgrounds = view<VxListView>("BACKGROUND_IMAGE", "widgets/test/background_item");
        // Set before the list is shown, because the add tile gets its task id from params while
        // the items are built.
        backgrounds->params = {{"from_task_detail", true}, {"task_id", "t-9"}};
        QSignalSpy bg_loaded(backgrounds, &VxListView::on_data_loaded);
        backgrounds->setVisible(true);
        QVERIFY(until([&] { return bg_loaded.count() == 1; }));
        // The add tile comes before the backgrounds. Its class name and task id show that the list
        // made it from its own layout name and not from the item layout given here.
        QQuickItem* tile = backgrounds->get_list_children().first();
        QCOMPARE(tile->property("list_item_class").toString(), QString("EditAddItem"));
        QCOMPARE(tile->property("detail_task_id").toString(), QString("t-9"));

        // A list type without a source still finishes its load: an empty map in the signal and the
        // EMPTY status, so the page does not stay in a loading state.
        auto* nothing = view<VxListView>("TEXT_CREATE", "widgets/test/task_item");
        QSignalSpy none(nothing, &VxListView::on_data_loaded);
        nothing->setVisible(true);
        QVERIFY(until([&] { return none.count() == 1; }));
        QVERIFY(none.last()[0].toMap().isEmpty());
        QCOMPARE(nothing->list_view()->status(), BaseList::EMPTY);

        // Items of no list class are dropped; a list with no item layout says so.
        auto* plain = view<VxListView>("TASK_PLACE_LIST", "widgets/test/plain_item");
        QSignalSpy plain_loaded(plain, &VxListView::on_data_loaded);
        plain->setVisible(true);
        QVERIFY(until([&] { return plain_loaded.count() == 1; }));
        QVERIFY(plain->get_list_children().isEmpty());
        auto* unset = view<VxListView>("TASK_PLACE_LIST", "");
        QSignalSpy unset_loaded(unset, &VxListView::on_data_loaded);
        // Announced before the list is shown, since the warning comes during the load. Qt Test
        // also fails the function if the announced message never appears, so this checks that the
        // warning is given. The load signals even so.
        QTest::ignoreMessage(QtWarningMsg, "No item type selected, cannot display list");
        unset->setVisible(true);
        QVERIFY(until([&] { return unset_loaded.count() == 1; }));
    }

    // add_item de-duplicates task cards; unshift_item does not check.
    void add_and_unshift() {
        VxContext::inst()->marks_dic.insert(task_record(1)["task_id"].toString(), task_record(1));
        auto* v = view<VxListView>("MARKS", "widgets/test/task_item");
        QSignalSpy loaded(v, &VxListView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        TaskInfo* shown = TaskManager::inst()->get_info(task_record(1)["task_id"].toString());
        // Makes a further card for the same record. Cards are told apart by the task id of their
        // record, not by the item, so to the list this is a duplicate.
        auto make = [&](TaskInfo* info) {
            QQuickItem* i = VxLayoutLoader::of(_stage->env->engine.get()).instantiate("widgets/test/task_item");
            i->setProperty("info", QVariant::fromValue<QObject*>(info));
            return i;
        };
        // The task is already on show, so add_item drops the new card and the size stays 1. The
        // same kind of card given to unshift_item is taken, which makes it 2.
        v->add_item(make(shown));
        QCOMPARE(v->get_list_children().size(), 1);
        v->unshift_item(make(shown));
        QCOMPARE(v->get_list_children().size(), 2);

        // The app's own cards give their record's id to the filter too.
        for (const QString& layout : {QStringLiteral("widgets/task/task_item"), QStringLiteral("widgets/task/create_task_item")}) {
            QQuickItem* card = VxLayoutLoader::of(_stage->env->engine.get()).instantiate(layout);
            QVERIFY2(card, qPrintable(layout));
            QVERIFY(ListItemProtocol::set_field(card, "info", QVariant::fromValue<QObject*>(shown)));
            QCOMPARE(ListItemProtocol::task_id_of(card), shown->task_id);
            v->add_item(card);
            // Still 2: the id was read from the app's card and found to be shown already. If a
            // card did not give its id through the protocol, the filter would miss it and the size
            // would grow to 3.
            QCOMPARE(v->get_list_children().size(), 2);
        }
    }

    // --- the flow view ---------------------------------------------------------------------

    // A gallery index of 3 pages: the first load reads the index and one page, each load-more
    // another, and after the third the has-more flag follows that page (none: false).
    void gallery_of_three_pages() {
        auto* v = view<VxFlowView>("GALLERY", "widgets/test/gallery_item", "data_url: \"gallery/index.json\"");
        QSignalSpy loaded(v, &VxFlowView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        QCOMPARE(_net->fake.requests_to("/cdn/v1/gallery/index.json").size(), 1);
        QVERIFY(v->has_more());
        // i is both the page being fetched and the number of signals expected by then, as each
        // load signals once.
        for (int i = 2; i <= 3; ++i) {
            v->load_data(true);
            QVERIFY(until([&] { return loaded.count() == i; }));
        }
        QVERIFY(!v->has_more());
        // A set of paths, because the order of the pages is left open: three loads must have read
        // three different pages, with none fetched twice in place of another.
        QSet<QString> pages;
        for (const auto& r : _net->fake.requests())
            if (r.path.startsWith("/cdn/v1/gallery/page_")) pages.insert(r.path);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(v->list_view()->get_item_count(), 19); // six a page, and the first page's signed picture
        // All pages are used up, so this must start nothing: no fourth signal, and the index is
        // not read again.
        v->load_data(true);
        _stage->frames(10);
        QCOMPARE(loaded.count(), 3);
        QCOMPARE(_net->fake.requests_to("/cdn/v1/gallery/index.json").size(), 1);
    }

    // 45 entries are built 10, 10, 10 in one frame and 10, 5 in the next; the signal comes at
    // the first pause. A reset between drops the rest of the earlier answer.
    void batches_data() {
        QTest::addColumn<bool>("reset_between");
        QTest::newRow("all") << false;
        QTest::newRow("stale batches dropped") << true;
    }
    void batches() {
        QFETCH(bool, reset_between);
        QJsonArray images;
        for (int i = 0; i < 45; ++i) images.append(QJsonObject{{"image", QStringLiteral("https://x/%1.png").arg(i)}});
        _net->fake.script_reply("GET", "/cdn/v1/recommend/big.json", fake::Reply::json(QJsonObject{{"images", images}}));
        auto* v = view<VxFlowView>("RECOMMEND", "widgets/test/recommend_img_item", "data_url: \"recommend/big.json\"");
        // What the waterfall holds when the signal comes (the first pause), and a reset right then.
        int at_signal = -1;
        // A direct handler and not a spy: it reads the count inside the signal. A test that polled
        // could look a frame later, when the last 15 are already built, and miss the pause.
        connect(v, &VxFlowView::on_data_loaded, this, [&] {
            at_signal = v->list_view()->get_item_count();
            // The reset comes from inside the signal, with 30 items built and 15 still waiting,
            // the moment at which the rest of an answer could slip into a cleared list.
            if (reset_between) v->reset_list();
        });
        v->setVisible(true);
        QVERIFY(until([&] { return at_signal >= 0; }));
        QCOMPARE(at_signal, 30);
        _stage->frames(3);
        // With the reset, 0 shows two things: the 30 built items were removed and the 15 waiting
        // ones were dropped. A list that kept its queue would show 15.
        QCOMPARE(v->list_view()->get_item_count(), reset_between ? 0 : 45);
    }

    // Even distribution: 2 columns 300 wide; thumbs of 100x200, 100x100, 100x100 estimate 600,
    // 300 and 300: the first goes left, the next two right.
    void even_distribution() {
        QJsonArray images;
        for (QSize s : {QSize(100, 200), QSize(100, 100), QSize(100, 100)})
            images.append(QJsonObject{{"image", "https://x/a.png"},
                                      {"thumb_hash", QJsonObject{{"width", s.width()}, {"height", s.height()}}}});
        _net->fake.script_reply("GET", "/cdn/v1/recommend/even.json", fake::Reply::json(QJsonObject{{"images", images}}));
        auto* v = view<VxFlowView>("RECOMMEND", "widgets/test/recommend_img_item",
                                   "data_url: \"recommend/even.json\"; enable_even_distribution: true");
        // 600 for the two columns, and 18 and 64 for the space that is not theirs: 682 in all. A
        // frame has to pass before the new width shows in column_width().
        v->setWidth(300 * 2 + 18 + 64);
        _stage->frames(1);
        QCOMPARE(v->column_width(), 300.0);
        QSignalSpy loaded(v, &VxFlowView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        const QList<VxBox*> cols = v->list_view()->column_boxes();
        QCOMPARE(cols[0]->childItems().size(), 1);
        QCOMPARE(cols[1]->childItems().size(), 2);
        // An item adds its estimated height plus 18. The first, 300 * 200 / 100 = 600, brings the
        // left column to 618. The second goes to the empty right column, 318; that is still the
        // shorter one, so the third follows it: 636.
        QCOMPARE(v->column_heights(), (QList<double>{618.0, 636.0}));
    }

    // The home feed: without a cache the built-in feed (no more pages); its refresh stores the
    // service's first page, which the next start shows and pages on from, 10 at a time. A cached
    // entry without a thumb hash takes the built-in one of its first task.
    void home_feed() {
        // b1 has a thumb hash and a task whose id also occurs in the service's first entry; the
        // second half of the test uses it to fill a gap in the cache. b2 has no hash.
        const QVariantMap builtin{
            {"featured", QVariantList{QVariantMap{{"fid", "b1"},
                                                  {"tasks", QVariantList{"00000000-0000-4000-8000-000000000001"}},
                                                  {"thumb_hash", QVariantMap{{"width", 85}, {"height", 100}}}},
                                      QVariantMap{{"fid", "b2"}, {"tasks", QVariantList{"t-b2"}}}}},
            {"has_more", false}};
        VxFlowView::set_builtin_feed_provider([builtin] { return builtin; });
        auto* first = view<VxFlowView>("HOME", "widgets/test/featured_item");
        QSignalSpy loaded(first, &VxFlowView::on_data_loaded);
        first->setVisible(true);
        // One signal, for the built-in feed. The refresh behind it just writes the cache: the view
        // keeps its 2 built-in items even though 10 entries have arrived.
        QVERIFY(until([&] { return loaded.count() == 1 && !first->is_updating(); }));
        QCOMPARE(first->list_view()->get_item_count(), 2);
        QVERIFY(!first->has_more());
        QCOMPARE(request_queries("/api/featured"), QStringList{"offset=0&size=10"});
        const QVariantMap stored = VxCache::inst()->get_cache(CacheKeys::HOME);
        QCOMPARE(stored.value("featured").toList().size(), 10);

        // The next start: the stored page, then the service from offset 10.
        QVariantMap cached = stored;
        // Maps and lists are copied out of a QVariant, so the changed entry has to be put back
        // into the list, and the list into the map, before saving.
        QVariantList entries = cached["featured"].toList();
        QVariantMap e0 = entries[0].toMap();
        e0.remove("thumb_hash");
        entries[0] = e0; // its first task is the built-in b1's
        cached["featured"] = entries;
        VxCache::inst()->save(CacheKeys::HOME, cached);
        // From here the log belongs to the second view alone.
        _net->fake.clear_requests();
        auto* next = view<VxFlowView>("HOME", "widgets/test/featured_item");
        QSignalSpy next_loaded(next, &VxFlowView::on_data_loaded);
        next->setVisible(true);
        QVERIFY(until([&] { return next_loaded.count() == 1 && !next->is_updating(); }));
        QCOMPARE(next->list_view()->get_item_count(), 10);
        QVERIFY(next->has_more());
        // The cached entry lost its hash above, so the height of 100 can come only from b1, found
        // through the shared first task.
        const QVariantMap filled = next_loaded.last()[0].toMap()["featured"].toList()[0].toMap();
        QCOMPARE(filled.value("thumb_hash").toMap().value("height").toInt(), 100);
        next->load_data(true);
        QVERIFY(until([&] { return next_loaded.count() == 2; }));
        // The first request is the refresh behind the cached page, the second the load-more. It
        // starts at 10, the number of cached entries, so the cached page and the service's pages
        // join without a gap or a repeat.
        QCOMPARE(request_queries("/api/featured"), (QStringList{"offset=0&size=10", "offset=10&size=10"}));
        QCOMPARE(next->list_view()->get_item_count(), 20);
    }

    // Collected images without a sign-in: an empty list and no request.
    void collections_without_token() {
        // No sign_in() here, so there is no token. The list answers for itself with an empty page
        // and no further ones.
        auto* v = view<VxFlowView>("MY_COLLECTIONS", "widgets/test/gallery_item");
        QSignalSpy loaded(v, &VxFlowView::on_data_loaded);
        v->setVisible(true);
        QVERIFY(until([&] { return loaded.count() == 1; }));
        QCOMPARE(loaded.last()[0].toMap().value("image_collections").toList().size(), 0);
        QCOMPARE(loaded.last()[0].toMap().value("has_more").toBool(), false);
        QVERIFY(_net->fake.requests().isEmpty());
    }

    // With diff_signal_show 300: back after 301 s is a long hide, after 300 s it is not.
    void long_hide_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("reports");
        QTest::newRow("301 s") << 301 << 1;
        QTest::newRow("300 s") << 300 << 0;
    }
    void long_hide() {
        QFETCH(int, seconds);
        QFETCH(int, reports);
        QQuickItem* header = VxLayoutLoader::of(_stage->env->engine.get()).instantiate("widgets/test/header");
        header->setParent(_stage->env->root);
        auto* v = view<VxFlowView>("RECOMMEND", "widgets/test/recommend_img_item", "diff_signal_show: 300");
        // The header counts the reports of a long hide in a property of its own; it has to be set
        // before the view goes off screen and returns.
        v->header_view = header;
        v->setVisible(true);
        _stage->frames(3);
        QVERIFY(v->list_view()->isVisible());
        v->setY(5000); // off screen
        // Moving the view does not by itself tell the notifier; the mark makes the next frames
        // work out anew what is on screen. The inner list is then hidden, while the view itself
        // stays visible.
        VxOnScreenNotifier::mark_moved();
        _stage->frames(2);
        QVERIFY(!v->list_view()->isVisible());
        // Time moves while the view is away, in milliseconds: 301 s adds 301000. The limit itself
        // does not count as long, so 300 s with a limit of 300 gives no report and 301 s gives
        // one.
        g_unix += qint64(seconds) * 1000;
        v->setY(0);
        VxOnScreenNotifier::mark_moved();
        _stage->frames(2);
        QVERIFY(v->list_view()->isVisible());
        QCOMPARE(header->property("long_hides").toInt(), reports);
    }
};

// Supplies main() and runs the private slots. The class is declared in a .cpp file, so its moc
// output has to be included after it, or its meta-object would be undefined at link time.
QTEST_MAIN(TestListViews)
#include "tst_list_views.moc"
