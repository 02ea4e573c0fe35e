// test-label: gui
// The task cards fed by the fake's task states, and the options sheet's rows.
#include "create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/settings/setting_item.h"
#include "widgets/task/create_task_item.h"
#include "widgets/task/dialog_generate_options.h"
#include "widgets/task/task_item.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

// The tick that the tests' clock reports. It moves when a test adds to it and it is not put back
// between tests, so a test should rely on differences and not on the value itself.
qint64 g_tick = 100000;

// A solid picture encoded in memory. Giving two pictures different sizes lets a test tell which
// one ended up on a card.
QByteArray png(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a card from its layout and returns null when the root of the layout is not a T. The
// record, the type and whatever `fields` sets go in before ready_tree, so the card already has
// them when it is made ready. A card may remove itself when its task ends, so tests that expect
// this hold the result in a QPointer.
template <class T> T* card(CreateWorld& w, const QString& layout, TaskInfo* info, int type, std::function<void(T*)> fields = {}) {
    auto* item = qobject_cast<T*>(VxLayoutLoader::of(w.s().env->engine.get()).instantiate(layout, {}, false));
    if (!item) return nullptr;
    item->set_info(info);
    item->type = type;
    if (fields) fields(item);
    item->setWidth(334);
    w.s().place(item);
    vx::ready_tree(item);
    return item;
}

// A missing label gives an empty string, so a comparison with a real text fails instead of
// crashing on null.
QString label(QQuickItem* item, const char* name) {
    auto* l = vx::find_node<VxLabel>(item, name);
    return l ? l->text() : QString();
}

// A missing bar gives -1, which can't be mistaken for a bar standing at 0.
double bar(QQuickItem* item) {
    auto* b = vx::find_node<QQuickItem>(item, "ProgressBar");
    return b ? b->property("value").toDouble() : -1;
}

} // namespace

// Each test builds its own CreateWorld. Apart from the scene test, they load a record through
// TaskManager and then drive it in one of two ways: the fake's answers to polling, or direct
// changes to the record with polling stopped. The checks look at visible nodes, toast keys and
// signals on the VxUISignals bus. Qt Test runs the private slots in the order declared here and
// pairs a `_data` slot with its test by name.
class TestTaskCards : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and data row. Read as milliseconds since the Unix epoch, the fixed
    // value is 2026-01-01T00:00:00Z, the same moment as the create_time of the local records
    // below. The second function reads g_tick on each call, so adding to g_tick takes effect
    // without setting the clock again.
    void init() {
        UtilTime::set_clock({[] { return qint64(1767225600000); }, [] { return g_tick; }});
    }
    // Runs after a failed test too, so the fixed clock can't leak into the next one.
    void cleanup() { UtilTime::reset_clock(); }

    void create_card_follows_its_task();
    void progress_never_goes_back();
    void failed_image_is_gone_after_restart();
    void ended_without_success_removes_cards_data();
    void ended_without_success_removes_cards();
    void empty_status_is_not_an_end();
    void cover_changed_mid_download();
    void detail_taps_within_500_ms_open_one_page();
    void model_card_pick_score_and_star();
    void model_card_rigging();
    void sheet_rows_data();
    void sheet_rows();
    void sheet_actions();
    void sheet_scene_mode();
};

// The record is loaded by hand as "queued" under the id the fake gave its own task, so polling
// carries it through running to success. The card is expected to redraw from the record at each
// stage.
void TestTaskCards::create_card_follows_its_task() {
    CreateWorld w;
    const QString id = w.fake().create_task({{"task_type", "image_to_model"}, {"image", "https://x.example/a.png"}});
    TaskInfo* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", id}, {"status", "queued"},
        {"input", QVariantMap{{"task_type", "image_to_model"}}}}}).first();
    auto* c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    QVERIFY(c);
    QCOMPARE(label(c, "LabelStatus"), qtTrId("LOC_QUEUED"));
    QVERIFY(!c->cover()->isVisible());
    QVERIFY(!vx::find_node<QQuickItem>(c, "BtnMore")->isVisible());
    QVERIFY(w.s().until([&] { return info->status == "running"; }));
    QCOMPARE(label(c, "LabelStatus"), qtTrId("LOC_RUNNING") + "...");
    QVERIFY(w.s().until([&] { return info->is_success(); }, 1500));
    // The picture arrives after the success status, by a load of its own, so it needs a separate
    // wait.
    QVERIFY(w.s().until([&] { return c->cover()->has_texture(); }));
    QVERIFY(vx::find_node<QQuickItem>(c, "BtnMore")->isVisible());
    QVERIFY(!vx::find_node<QQuickItem>(c, "ProgressWrapper")->isVisible());
    QVERIFY(!c->use_button()->isVisible()); // models have none
    // The look follows the task_type of the record and not the type given to the card: the card is
    // IMAGE_CREATE, yet an image_to_model task gets the model background and no use button.
    QCOMPARE(c->bg_color(), CreateTaskItem::BG_MODEL);
    // The card keeps the proportions 334 to 400. The helper made it 334 wide, so the height comes
    // to 400.
    QCOMPARE(c->height(), 334 * 400.0 / 334.0);
}

// The bar keeps the highest progress seen: after 40, a later 35 leaves it at 40.
void TestTaskCards::progress_never_goes_back() {
    CreateWorld w;
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-00000000aaaa"},
        {"status", "running"}, {"input", QVariantMap{{"task_type", "image_to_model"}}}}}).first();
    // The fake was never given this id. With polling stopped, the two update_data calls are the
    // only source of progress.
    info->stop_polling();
    auto* c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    info->update_data(QVariantMap{{"progress", 40}});
    QCOMPARE(bar(c), 40.0);
    info->update_data(QVariantMap{{"progress", 35}});
    QCOMPARE(bar(c), 40.0);
}

// A failed image task must vanish from three places: the card, the list in memory and the stored
// cache. The fake's script for generate_image goes from queued to failed, and polling brings that
// to the record.
void TestTaskCards::failed_image_is_gone_after_restart() {
    CreateWorld w;
    fake::TaskScript fails;
    fails.steps = {{"queued", 1}, {"failed", 0}};
    w.fake().set_type_script("generate_image", fails);
    const QString id = w.fake().create_task({{"task_type", "generate_image"}, {"prompt", "x"}, {"model_version", "gpt_4o"}});
    const QVariantMap local{{"task_id", id}, {"status", "queued"}, {"create_time", "2026-01-01T00:00:00Z"},
                            {"input", QVariantMap{{"task_type", "generate_image"}}}};
    // Loading with `true` is what enters the record in image_dic, as the next check confirms;
    // without that entry the final check on the cache would prove nothing.
    TaskInfo* info = TaskManager::inst()->load_data(QVariantList{local}, true).first();
    QVERIFY(VxContext::inst()->image_dic.contains(id));
    QPointer<CreateTaskItem> c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    // The card goes away by itself on failure. The QPointer turns null at that moment, where a
    // plain pointer would dangle.
    QVERIFY(w.s().until([&] { return c.isNull(); }));
    QVERIFY(w.net.toast_keys().contains("LOC_CREATE_IMG_FAILED"));
    // A restart reads the cache file again: the image is gone there too.
    VxContext::inst()->image_dic.clear();
    VxCache fresh;
    fresh.load();
    QVERIFY(!fresh.get_cache(CacheKeys::CREATE_IMAGE).contains(id));
}

// These are the statuses that count as an end without success. Note that "pending" is among them,
// while "queued" and an empty status are not.
void TestTaskCards::ended_without_success_removes_cards_data() {
    QTest::addColumn<QString>("status");
    for (const char* s : {"failed", "cancelled", "pending", "deleted"}) QTest::newRow(s) << QString(s);
}

// Two cards of different classes share one record, and a single change signal has to remove both.
void TestTaskCards::ended_without_success_removes_cards() {
    QFETCH(QString, status);
    CreateWorld w;
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-00000000bbbb"},
        {"status", "running"}, {"input", QVariantMap{{"task_type", "image_to_model"}}}}}).first();
    info->stop_polling();
    QPointer<CreateTaskItem> create = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    QPointer<TaskItem> model = card<TaskItem>(w, "widgets/task/task_item", info, VxConstants::MINE);
    // Stopped again now that the cards exist, so that no answer from polling can replace the
    // status written by hand below.
    info->stop_polling();
    // The status is set directly, past update_data, so the signal has to be emitted by hand or the
    // cards would not hear of it.
    info->status = status;
    emit info->on_changed();
    w.s().frames(2);
    QVERIFY(create.isNull());
    QVERIFY(model.isNull());
    QVERIFY(!w.net.toast_keys().contains("LOC_CREATE_IMG_FAILED")); // a model just disappears
}

// A record without a status is one whose state is not known yet. Were it taken for an ended task,
// the card would be removed along with its entries in image_dic and TaskManager.
void TestTaskCards::empty_status_is_not_an_end() {
    CreateWorld w;
    const QString id = w.fake().create_task({{"task_type", "image_to_model"}, {"image", "https://x.example/e.png"}});
    const QVariantMap local{{"task_id", id}, {"create_time", "2026-01-01T00:00:00Z"},
                            {"input", QVariantMap{{"task_type", "image_to_model"}}}};
    TaskInfo* info = TaskManager::inst()->load_data(QVariantList{local}, true).first();
    QVERIFY(info->status.isEmpty());
    QPointer<CreateTaskItem> c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    // Shown as queued and followed; its traces stay.
    QCOMPARE(label(c, "LabelStatus"), qtTrId("LOC_QUEUED"));
    QVERIFY(info->is_polling());
    // Waiting for a request on this id shows that the record is really polled, and it means the
    // checks after it run once the polling has begun.
    QVERIFY(w.s().until([&] { return !w.fake().requests_to("/api/task/" + id).isEmpty(); }));
    QVERIFY(c);
    QVERIFY(VxContext::inst()->image_dic.contains(id));
    QVERIFY(TaskManager::inst()->get_info(id));
}

// The first cover is held back by 400 ms and the second is answered without delay, so the answers
// come in the opposite order to the requests. The late one must not replace the newer picture.
void TestTaskCards::cover_changed_mid_download() {
    CreateWorld w;
    const QString a = w.fake().cdn_base() + "/img/cover_a.png";
    const QString b = w.fake().cdn_base() + "/img/cover_b.png";
    w.fake().script_reply("GET", "/cdn/v1/img/cover_a.png", fake::Reply::raw(png(60, 60, Qt::red), "image/png").with_delay(400));
    w.fake().script_reply("GET", "/cdn/v1/img/cover_b.png", fake::Reply::raw(png(90, 90, Qt::green), "image/png"));
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-00000000cccc"},
        {"status", "success"}, {"output", QVariantMap{{"rendered_image", a}}},
        {"input", QVariantMap{{"task_type", "image_to_model"}}}}}).first();
    auto* c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    // The record may change only after the first request has gone out; otherwise there would be no
    // download under way to drop.
    QVERIFY(w.s().until([&] { return !w.fake().requests_to("/cdn/v1/img/cover_a.png").isEmpty(); }));
    // Mid-download the record names another picture: the first one is dropped when it comes,
    // and the change loads the new one.
    info->update_data(QVariantMap{{"output", QVariantMap{{"rendered_image", b}}}});
    QVERIFY(w.s().until([&] { return c->cover()->has_texture(); }));
    // Longer than the 400 ms delay, so the first picture has had time to arrive. Checking right
    // after the texture appears could pass before a late overwrite happens.
    QTest::qWait(600);
    w.s().frames(10);
    // The size names the winner: 90 by 90 is the second cover, 60 by 60 would be the first.
    QCOMPARE(c->cover()->texture_layer()->image().size(), QSize(90, 90));
}

// The repeat guard runs on the tests' clock, so the gap between taps is exactly what is added to
// g_tick. With 300 between them the second tap falls inside the 500 ms window and is dropped, and
// the route holds the page once.
void TestTaskCards::detail_taps_within_500_ms_open_one_page() {
    CreateWorld w;
    const QString url = w.fake().cdn_base() + "/img/gen_80x80.png";
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-00000000dddd"},
        {"status", "success"}, {"output", QVariantMap{{"rendered_image", url}, {"generated_image", url}}},
        {"input", QVariantMap{{"task_type", "generate_image"}}}}}).first();
    auto* c = card<CreateTaskItem>(w, "widgets/task/create_task_item", info, VxConstants::IMAGE_CREATE);
    auto* detail = vx::find_node<VxAbstractButton>(c, "BtnDetail");
    detail->click();
    g_tick += 300;
    detail->click();
    w.s().frames(5);
    QCOMPARE(w.s().env->route()->scene_stack().count("scenes/recommend/recommend_create"), 1);
    // Opening the detail page also puts the picture among the collected ones.
    QVERIFY(VxContext::inst()->collect_imgs.contains(url));
    // The use button hands the generated picture on.
    QSignalSpy used(VxUISignals::inst(), &VxUISignals::vx_use_created_image);
    c->use_button()->click();
    QCOMPARE(used.size(), 1);
    QCOMPARE(used.first().first().toString(), url);
    // Without "generated_image" it says so instead of handing on nothing.
    info->output.remove("generated_image");
    c->use_button()->click();
    QCOMPARE(used.size(), 1);
    QVERIFY(w.net.toast_keys().contains("LOC_FAIL_TO_LOAD_DATA"));
}

// Covers the score limit when picking a model for a scene, then the star on a card of the
// bookmarks list. The same record serves all three cards; the card type and the scene fields make
// the difference.
void TestTaskCards::model_card_pick_score_and_star() {
    CreateWorld w;
    const QVariantMap task{{"task_id", "00000000-0000-0000-0000-00000000eeee"}, {"status", "success"},
                           {"input", QVariantMap{{"task_type", "image_to_model"}, {"face_limit", 50000}, {"texture_size", 2048}}}};
    auto* info = TaskManager::inst()->load_data(QVariantList{task}).first();
    QSignalSpy picked(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_place);
    auto* fresh = card<TaskItem>(w, "widgets/task/task_item", info, VxConstants::EDIT_SELECT_MODELS, [](TaskItem* t) {
        t->scene_current_score = 190;
        t->scene_total_score = 200;
    });
    // With 190 of 200 used, 10 are left. This model costs 21, so the click below gives a toast and
    // no pick signal.
    QCOMPARE(label(fresh, "LabelScore"), QString("21"));
    fresh->click();
    QVERIFY(w.net.toast_keys().contains("LOC_FACES_NOT_ENOUGH"));
    QCOMPARE(picked.size(), 0);
    // The clock doesn't move by itself; without this step both cards' clicks would carry the same
    // tick.
    g_tick += 1000;
    auto* placed = card<TaskItem>(w, "widgets/task/task_item", info, VxConstants::EDIT_SELECT_MODELS, [](TaskItem* t) {
        t->scene_current_score = 190;
        t->already_selected = true;
    });
    // A model already in the scene costs less to add again: 5 instead of 21 for the same record.
    // The mask marks it as placed but does not block the pick.
    QCOMPARE(label(placed, "LabelScore"), QString("5"));
    QVERIFY(vx::find_node<QQuickItem>(placed, "SelectedMask")->isVisible());
    placed->click();
    QCOMPARE(picked.size(), 1);

    // The bookmark star of the bookmarks list.
    TaskManager::inst()->set_task_marked(info->task_id, true);
    // Created after set_task_marked, so that only changes made through the star are counted.
    QSignalSpy marks(VxUISignals::inst(), &VxUISignals::vx_marks_changed);
    auto* marked = card<TaskItem>(w, "widgets/task/task_item", info, VxConstants::MARKS);
    QVERIFY(marked->star()->isVisible() && marked->star()->button_pressed());
    QCOMPARE(marked->star()->property("tint").value<QColor>(), TaskItem::STAR_ON);
    marked->star()->click();
    QCOMPARE(marks.size(), 1);
    // The second argument of the signal is the new state: the star was on, so the click reports
    // false.
    QCOMPARE(marks.first().at(1).toBool(), false);
    QVERIFY(!info->is_marked);
    QCOMPARE(marked->star()->property("tint").value<QColor>(), TaskItem::STAR_OFF);
    // The record was bookmarked elsewhere, without a redraw: toggling the star to the state the
    // record already has does nothing.
    info->is_marked = true;
    marked->star()->set_button_pressed(true);
    QCOMPARE(marks.size(), 1);
    // Only the signal is held back when the record already agrees; the tint still follows the
    // button.
    QCOMPARE(marked->star()->property("tint").value<QColor>(), TaskItem::STAR_ON);
}

// Rigging has its own status, progress and signal, apart from those of the task. The task is
// already a success here, and the loading view still comes back while the rig is loading.
void TestTaskCards::model_card_rigging() {
    CreateWorld w;
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-00000000ffff"},
        {"status", "success"}, {"input", QVariantMap{{"task_type", "image_to_model"}}}}}).first();
    auto* c = card<TaskItem>(w, "widgets/task/task_item", info, VxConstants::MINE);
    info->rig_status = "loading";
    info->rig_progress = 30;
    emit info->on_anim_changed();
    QVERIFY(vx::find_node<QQuickItem>(c, "LoadingWrapper")->isVisible());
    QCOMPARE(bar(c), 30.0);
    QCOMPARE(label(c, "LabelStatus"), QString("LOC_BONE_BINDING"));
    QVERIFY(!vx::find_node<QQuickItem>(c, "TextureRig")->isVisible());
    info->rig_status = "success";
    emit info->on_anim_changed();
    QVERIFY(!vx::find_node<QQuickItem>(c, "LoadingWrapper")->isVisible());
    QVERIFY(vx::find_node<QQuickItem>(c, "TextureRig")->isVisible());
}

// Each character of `shown` stands for one node, in the order used by sheet_rows, and '-' leaves
// that node unchecked. For example "0111" hides the details row and shows reuse, edit and the
// prompt label, while "110-" says nothing about the label.
void TestTaskCards::sheet_rows_data() {
    QTest::addColumn<QVariantMap>("input");
    QTest::addColumn<QString>("shown"); // details, reuse, edit, prompt label: 1 shown, 0 hidden
    QTest::newRow("text to model") << QVariantMap{{"task_type", "text_to_model"}, {"prompt", "a cup"}} << "110-";
    QTest::newRow("generated image with prompt") << QVariantMap{{"task_type", "generate_image"}, {"prompt", "a cup"}} << "0111";
    QTest::newRow("generated image without prompt") << QVariantMap{{"task_type", "generate_image"}} << "0010";
    QTest::newRow("place photo") << QVariantMap{{"task_type", "place_photo"}} << "0000";
    QTest::newRow("image to model: as laid out") << QVariantMap{{"task_type", "image_to_model"}} << "1000";
}

void TestTaskCards::sheet_rows() {
    QFETCH(QVariantMap, input);
    QFETCH(QString, shown);
    CreateWorld w;
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-000000001111"},
        {"status", "success"}, {"input", input}}}).first();
    auto* sheet = qobject_cast<DialogGenerateOptions*>(
        VxLayoutLoader::of(w.s().env->engine.get()).instantiate("widgets/task/dialog_generate_options", {}, false));
    // The parameters go in before ready_tree, so the sheet knows its record when it is made ready.
    // The record is wrapped as a QObject pointer, the form in which sheet_scene_mode passes its
    // different class of record too.
    sheet->set_params({{"info", QVariant::fromValue<QObject*>(info)}, {"type", int(VxConstants::IMAGE_CREATE)}});
    w.s().place(sheet);
    vx::ready_tree(sheet);
    // The order must match the positions in `shown`; a new node needs a new character in every
    // data row.
    const QStringList nodes{"BtnDetail", "BtnReusePrompt", "BtnEditImage", "LabelPrompt"};
    for (int i = 0; i < nodes.size(); ++i) {
        if (shown[i] == '-') continue;
        QCOMPARE(vx::find_node<QQuickItem>(sheet, nodes[i].toLatin1())->isVisible(), shown[i] == '1');
    }
    // The rows that expect the label all use the prompt "a cup", so the text can be fixed here.
    if (shown[3] == '1') QCOMPARE(label(sheet, "LabelPrompt"), qtTrId("LOC_PROMPT") + ": a cup");
}

// The sheet itself does little: its rows announce what was chosen on the bus and leave the work to
// listeners. Delete, for one, emits the card type and the task id but sends no request.
void TestTaskCards::sheet_actions() {
    CreateWorld w;
    const QString url = "https://x.example/rendered.png";
    auto* info = TaskManager::inst()->load_data(QVariantList{QVariantMap{{"task_id", "00000000-0000-0000-0000-000000002222"},
        {"status", "running"}, {"output", QVariantMap{{"rendered_image", url}}},
        {"input", QVariantMap{{"task_type", "text_to_model"}, {"prompt", "a cup"}}}}}).first();
    // A request from polling would spoil the count of zero at the end.
    info->stop_polling();
    auto* sheet = qobject_cast<DialogGenerateOptions*>(
        VxLayoutLoader::of(w.s().env->engine.get()).instantiate("widgets/task/dialog_generate_options", {}, false));
    sheet->set_params({{"info", QVariant::fromValue<QObject*>(info)}, {"type", int(VxConstants::IMAGE_CREATE)}});
    w.s().place(sheet);
    vx::ready_tree(sheet);
    VxUISignals* bus = VxUISignals::inst();
    QSignalSpy reuse(bus, &VxUISignals::vx_reuse_prompt);
    QSignalSpy deleted(bus, &VxUISignals::vx_delete_task);
    QSignalSpy edit(bus, &VxUISignals::vx_create_change_img);
    // Drops what was requested while setting up, so the final count covers the clicks alone.
    w.fake().clear_requests();
    vx::find_node<SettingItem>(sheet, "BtnDetail")->click();
    // The task is still running, so the details row answers with a toast. Comparing the whole list
    // also shows that no other toast came before it.
    QCOMPARE(w.net.toast_keys(), QStringList{"LOC_THE_TASK_IS_CREATING"});
    vx::find_node<SettingItem>(sheet, "BtnReusePrompt")->click();
    QCOMPARE(reuse.first().first().toString(), QString("a cup"));
    vx::find_node<SettingItem>(sheet, "BtnEditImage")->click();
    QCOMPARE(edit.first().first().toString(), url);
    vx::find_node<SettingItem>(sheet, "BtnDelete")->click();
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().at(0).toInt(), int(VxConstants::IMAGE_CREATE));
    QCOMPARE(deleted.first().at(1).toString(), info->task_id);
    // Gives a request started by one of the clicks time to reach the fake before the count is
    // taken.
    w.s().frames(5);
    QCOMPARE(w.fake().requests().size(), 0);
}

// With is_place the sheet works on a scene record instead of a task. Deleting is then done from
// the sheet, after a confirmation, and includes the cover file on disk.
void TestTaskCards::sheet_scene_mode() {
    CreateWorld w;
    auto* scene = new TaskPlaceInfo(w.s().env->root);
    const QString cover = vx::data_path("my_task_cover/scene.jpg");
    // QFile does not create missing folders, so the folder has to exist before the file is opened.
    // The cover is a real file so that its removal can be checked.
    QDir().mkpath(QFileInfo(cover).absolutePath());
    QFile f(cover);
    f.open(QIODevice::WriteOnly);
    f.write(png(40, 40, Qt::blue));
    f.close();
    scene->update_data({{"id", "1700000000"}, {"cover", cover}});
    // Created after update_data, so the single update counted below is the one caused by the
    // deletion.
    QSignalSpy updated(scene, &TaskPlaceInfo::on_update);
    auto* sheet = qobject_cast<DialogGenerateOptions*>(
        VxLayoutLoader::of(w.s().env->engine.get()).instantiate("widgets/task/dialog_generate_options", {}, false));
    sheet->set_params({{"info", QVariant::fromValue<QObject*>(scene)}, {"is_place", true}, {"faces", 1500000}});
    w.s().place(sheet);
    vx::ready_tree(sheet);
    // In scene mode the details row shows the face count passed in `faces`, grouped by thousands:
    // 1500000 becomes 1,500,000.
    QCOMPARE(vx::find_node<SettingItem>(sheet, "BtnDetail")->content(), qtTrId("LOC_CURRENT_FACES") + ": 1,500,000");
    vx::find_node<SettingItem>(sheet, "BtnDelete")->click();
    w.s().frames(30);
    // The click only opens the dialog; the scene is deleted after the answer. The frames before
    // this check give the dialog time to appear.
    QVERIFY(VxModal::inst()->is_dialog_show("delete_model"));
    // Answers the dialog by calling its close handler by name, without having to find and press a
    // button.
    QMetaObject::invokeMethod(VxModal::inst()->top_dialog(), "_on_close", Q_ARG(int, 2)); // submit
    w.s().frames(30);
    QCOMPARE(scene->status, QString("delete"));
    QCOMPARE(updated.size(), 1);
    QVERIFY(!QFileInfo::exists(cover));
    QVERIFY(!VxModal::inst()->is_dialog_show("delete_model"));
}

QTEST_MAIN(TestTaskCards)
#include "tst_task_cards.moc"
