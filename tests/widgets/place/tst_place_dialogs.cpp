// test-label: gui
// The scene page's two dialogs, against the fake: the model picker within the scene's budget
// (its parameters, tabs and the cards' picking), and the scene's options sheet.
#include "../create/create_fixture.h"

#include "addons/Scenewright/vx_entity_3d.h"
#include "engine/vx_paths.h"
#include "prefab/vx_route.h"
#include "scenes/task_place/task_place.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/place/task_select_models.h"
#include "widgets/settings/setting_item.h"
#include "widgets/task/dialog_generate_options.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

// A finished model of the signed-in user on the fake, with the store's record.
QString model(CreateWorld& w, int face_limit, int texture_size) {
    // The task is made on the fake first, which gives it its id; the store then gets a copy of the
    // same record, so both sides agree on the id, faces and texture size.
    const QString id = w.fake().create_task({{"task_type", "image_to_model"},
                                             {"image", "https://x.example/a.png"},
                                             {"face_limit", face_limit},
                                             {"texture_size", texture_size}});
    // Finished before the copy is taken below, so the store sees the model as complete from the
    // start.
    w.fake().set_task_status(id, "success", 100);
    TaskManager::inst()->load_data(QVariantList{w.fake().task(id).toVariantMap()});
    return id;
}

// Picks the task cards out of the list's children in their order and skips children of other
// types. A null list gives an empty result.
QList<TaskItem*> cards(VxListView* list) {
    QList<TaskItem*> out;
    if (!list) return out;
    for (QQuickItem* item : list->get_list_children())
        if (auto* card = qobject_cast<TaskItem*>(item)) out << card;
    return out;
}

// Finds the card by its task id, passing over cards that have no info yet; null when the list has
// no such card.
TaskItem* card_of(VxListView* list, const QString& task_id) {
    for (TaskItem* c : cards(list))
        if (c->info() && c->info()->task_id == task_id) return c;
    return nullptr;
}

bool shown(const QString& name) { return VxModal::inst()->is_dialog_show(name); }

// Searches depth first, the item itself and then its children, because the sheet may sit inside
// the dialog that the modal layer reports as the top one. Null in gives null out.
DialogGenerateOptions* content_of(QQuickItem* item) {
    if (!item) return nullptr;
    if (auto* sheet = qobject_cast<DialogGenerateOptions*>(item)) return sheet;
    for (QQuickItem* child : item->childItems())
        if (auto* sheet = content_of(child)) return sheet;
    return nullptr;
}

// Null when the top dialog is of another type, so callers check it before use.
TaskSelectModels* top_picker() { return qobject_cast<TaskSelectModels*>(VxModal::inst()->top_dialog()); }

} // namespace

// Each test makes its own CreateWorld, seeds finished models with model() where it needs cards,
// opens a dialog and steps frames until it has settled. Results are read from the dialog's nodes
// and from what it leaves behind: toasts, signals, logged events, the page stack and the saved
// scene. The entities of the budget test are kept here so that cleanup() can delete them even when
// a check ends the test early.
class TestPlaceDialogs : public QObject {
    Q_OBJECT

    QList<QPointer<VXEntity3D>> _entities;

    // Adds a placed model that carries nothing but its task id. Its faces and texture size are
    // found through that id, so model() has to load the record into the store before the scene is
    // scored.
    void add_entity(const QString& task_id) {
        auto asset = QSharedPointer<VXAsset3D>::create();
        asset->task_id = task_id;
        _entities << QPointer<VXEntity3D>(new VXEntity3D(asset, nullptr, this));
    }

    // Waits for the list's first load to end.
    static bool loaded(CreateWorld& w, VxListView* list) {
        // A null list never counts as loaded, so the wait fails instead of reading through the
        // pointer.
        return w.s().until([list] { return list && !list->first_show() && !list->is_busy(); });
    }

private slots:
    void cleanup() {
        // An entity already destroyed elsewhere reads as null here, and deleting null does
        // nothing. std::as_const keeps the loop from detaching the list.
        for (const auto& e : std::as_const(_entities)) delete e.data();
        _entities.clear();
    }

    void budget_refuses_and_picks();
    void tabs();
    void parameters_data();
    void parameters();
    void options_sheet_data();
    void options_sheet();
};

// A scene at 190 of 200: a card scoring 11 is refused, one scoring 10 is picked, and then the
// scene is full and the add button refuses.
void TestPlaceDialogs::budget_refuses_and_picks() {
    CreateWorld w;
    RecordedEvents events;
    // A score is one point per 10,000 faces plus a texture part, 16 at 2048 and 1 at 512. Here
    // 1,740,000 faces give 174, and 174 + 16 = 190, which leaves 10 of the 200.
    const QString placed = model(w, 1740000, 2048); // 16 + 174
    const QString eleven = model(w, 100000, 512);   // 1 + 10
    const QString ten = model(w, 90000, 512);       // 1 + 9
    add_entity(placed);
    QCOMPARE(TaskPlace::calculate_scene_score(_entities), 190);

    // Set up before the picker opens, so that a signal from the refused card would be counted too.
    QSignalSpy picked(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_place);
    QVERIFY(TaskSelectModels::open_for_scene(_entities));
    TaskSelectModels* dialog = top_picker();
    QVERIFY(dialog && shown(TaskSelectModels::DIALOG_NAME));
    QCOMPARE(dialog->score_label()->text(), QString("190/200"));
    VxListView* list = dialog->models_list();
    QVERIFY(loaded(w, list));
    // The placed model comes first, masked, at the price of one more copy; each model once.
    const QList<TaskItem*> all = cards(list);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.first()->info()->task_id, placed);
    QVERIFY(all.first()->already_selected);
    QVERIFY(vx::find_node<QQuickItem>(all.first(), "SelectedMask")->isVisible());
    // One more copy costs its faces alone: the 16 for the texture is already part of the scene's
    // 190.
    QCOMPARE(all.first()->score(), 174);

    TaskItem* over = card_of(list, eleven);
    QVERIFY(over && !over->already_selected);
    QCOMPARE(vx::find_node<VxLabel>(over, "LabelScore")->text(), QString("11"));
    // 190 + 11 = 201 is one over the budget, so the press gives a toast, sends no signal and
    // leaves the picker open.
    over->click();
    QCOMPARE(w.net.toast_keys(), QStringList{"LOC_FACES_NOT_ENOUGH"});
    QCOMPARE(picked.size(), 0);
    // Gives a wrongly started hide the time to finish; checked at once, the picker could still
    // look open.
    w.s().frames(30);
    QVERIFY(shown(TaskSelectModels::DIALOG_NAME));

    TaskItem* fits = card_of(list, ten);
    QCOMPARE(vx::find_node<VxLabel>(fits, "LabelScore")->text(), QString("10"));
    // 190 + 10 = 200 meets the budget exactly, which is allowed.
    fits->click();
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first().toString(), ten);
    const QString name = ReportHandler::event_name(ReportHandler::CLICK, "place_select_model");
    // A count of 1 after two presses also shows that the refused card logged no selection.
    QCOMPARE(events.names().count(name), 1);
    for (const auto& e : events.service->events)
        if (e.name == name) QCOMPARE(e.params.value("task_id").toString(), ten);
    QVERIFY(w.s().until([] { return !shown(TaskSelectModels::DIALOG_NAME); }, 120));

    // The page places it: the scene is now full.
    add_entity(ten);
    // The pick only sends the signal, so the test adds the entity itself: 190 + 10 = 200, with
    // nothing left for another model.
    QCOMPARE(TaskPlace::calculate_scene_score(_entities), 200);
    QVERIFY(!TaskSelectModels::open_for_scene(_entities));
    // The first of the two toasts came from the refused card, the second from this refused
    // opening.
    QCOMPARE(w.net.toast_keys().count("LOC_FACES_NOT_ENOUGH"), 2);
    w.s().frames(30);
    // shown_dialogs() still counts the picker that has closed, so 1 means that the refused call
    // opened no second one.
    QCOMPARE(VxModal::inst()->shown_dialogs().count(TaskSelectModels::DIALOG_NAME), 1);
    QVERIFY(!shown(TaskSelectModels::DIALOG_NAME));
}

// The models tab is current at first; a tab shows its own list; the current tab's press does
// nothing; the models list waits for the show to finish and hides as the hide starts.
void TestPlaceDialogs::tabs() {
    CreateWorld w;
    const QString id = model(w, 50000, 2048);
    // Bookmarked, so the same model fills both the models tab and the bookmarks tab.
    TaskManager::inst()->set_task_marked(id, true);
    TaskSelectModels* dialog = TaskSelectModels::open(0, 200, {});
    QVERIFY(dialog);
    // Two frames are enough for the dialog to be up but not for its slide to end, which the hidden
    // models list below depends on.
    w.s().frames(2);
    QVERIFY(dialog->tab(0)->button_pressed() && !dialog->tab(1)->button_pressed());
    QCOMPARE(dialog->current_tab(), 0);
    QVERIFY(!dialog->models_list()->isVisible()); // still sliding in
    QVERIFY(w.s().until([&] { return dialog->models_list()->isVisible(); }, 60));
    QVERIFY(!dialog->marks_list()->isVisible());

    dialog->tab(1)->click();
    QCOMPARE(dialog->current_tab(), 1);
    QVERIFY(dialog->marks_list()->isVisible() && !dialog->models_list()->isVisible());
    QVERIFY(dialog->tab(1)->button_pressed() && !dialog->tab(0)->button_pressed());
    // The bookmarks list is waited for separately, as it has its own first load.
    QVERIFY(loaded(w, dialog->marks_list()));
    QCOMPARE(cards(dialog->marks_list()).size(), 1);
    // A second press on the current tab must not toggle it off, as a plain toggle button would do.
    dialog->tab(1)->click();
    QCOMPARE(dialog->current_tab(), 1);
    QVERIFY(dialog->marks_list()->isVisible() && dialog->tab(1)->button_pressed());

    dialog->tab(0)->click();
    // No wait this time: the slide in is over, so the models list shows as soon as its tab is
    // pressed.
    QVERIFY(dialog->models_list()->isVisible() && !dialog->marks_list()->isVisible());
    // The dialog is destroyed when its hide ends, so from here it is followed through a guarded
    // pointer.
    QPointer<TaskSelectModels> alive(dialog);
    vx::find_node<VxAbstractButton>(dialog, "BtnClose")->click();
    // One frame after the press the dialog is still there and closing, but its list must already
    // be hidden.
    w.s().frames(1);
    QVERIFY(alive && alive->is_closing());
    QVERIFY(!alive->models_list()->isVisible());
    QVERIFY(w.s().until([&] { return !alive; }, 120));
}

// The "given" row goes through open() with its own values; "defaults" shows the bare layout, which
// has to arrive at score 0, budget 200 and no placed models by itself.
void TestPlaceDialogs::parameters_data() {
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariantMap>("list_params");
    QTest::newRow("given") << true << "120/200"
                           << QVariantMap{{"placed_task_ids", QStringList{"a", "b"}}, {"current_score", 120}, {"total_score", 200}};
    QTest::newRow("defaults") << false << "0/200"
                              << QVariantMap{{"placed_task_ids", QVariantList()}, {"current_score", 0}, {"total_score", 200}};
}

// The score label and what both lists get.
void TestPlaceDialogs::parameters() {
    QFETCH(bool, given);
    QFETCH(QString, label);
    QFETCH(QVariantMap, list_params);
    CreateWorld w;
    TaskSelectModels* dialog = nullptr;
    if (given) {
        dialog = TaskSelectModels::open(120, 200, {"a", "b"});
    } else {
        dialog = qobject_cast<TaskSelectModels*>(VxLayoutLoader::inst().instantiate(TaskSelectModels::LAYOUT, {}, false));
        VxModal::inst()->show_dialog(dialog, TaskSelectModels::DIALOG_NAME);
    }
    QVERIFY(dialog);
    w.s().frames(2);
    QCOMPARE(dialog->score_label()->text(), label);
    for (VxListView* list : {dialog->models_list(), dialog->marks_list()}) {
        // The keys are compared as a whole, so an extra parameter fails as well as a missing one.
        // QVariantMap sorts them, so the order they were set in doesn't matter.
        QCOMPARE(list->params.keys(), list_params.keys());
        QCOMPARE(list->params.value("current_score").toInt(), list_params.value("current_score").toInt());
        QCOMPARE(list->params.value("total_score").toInt(), list_params.value("total_score").toInt());
        // Both sides are turned into string lists because the expected value is a QStringList in
        // one row and an empty QVariantList in the other.
        QCOMPARE(list->params.value("placed_task_ids").toStringList(), list_params.value("placed_task_ids").toStringList());
    }
    QCOMPARE(int(dialog->models_list()->list_type), int(VxConstants::EDIT_SELECT_MODELS));
    QCOMPARE(int(dialog->marks_list()->list_type), int(VxConstants::EDIT_SELECT_MARKS));
}

// "saved" decides whether there is a scene at all or a null one, "confirm" how the delete question
// is answered.
void TestPlaceDialogs::options_sheet_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("saved, deleted") << true << true;
    QTest::newRow("saved, cancelled") << true << false;
    QTest::newRow("never saved, deleted") << false << true;
}

// The sheet of the scene: its face count, and the delete row's confirmation and its steps.
void TestPlaceDialogs::options_sheet() {
    QFETCH(bool, saved);
    QFETCH(bool, confirm);
    CreateWorld w;
    RecordedEvents events;
    TaskPlacePaginationManager* store = TaskPlacePaginationManager::inst();
    // The store is shared by all rows, so scenes cached by an earlier one are dropped first.
    store->clear_cache();
    // Two pages: the sheet's page (a stand-in for the scene page) over another.
    for (int page : {int(PageContants::PRIVACY), int(PageContants::TASK_SETTING)}) {
        w.s().env->route()->push(page);
        // Waits until the page is current and its transition has ended before the next one is
        // pushed or the depth is read.
        QVERIFY(w.s().until([&] { return w.s().env->route()->is_current(page)
                                      && !w.s().env->route()->get_current_scene()->property("is_playing").toBool(); }));
    }
    // Counted with both pages up, so a delete that leaves one page must end at depth - 1.
    const int depth = w.s().env->route()->scene_stack().size();

    TaskPlaceInfo* scene = nullptr;
    QString cover;
    if (saved) {
        // A real file on disk, so that the test can see whether the delete removes the cover along
        // with the record.
        cover = vx::data_path("my_task_cover/scene_1.jpg");
        QDir().mkpath(QFileInfo(cover).absolutePath());
        QFile f(cover);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpg");
        f.close();
        QVERIFY(store->save_scene({{"id", "1700000000001"}, {"cover", cover}, {"ground_index", 2}}));
        scene = new TaskPlaceInfo(w.s().env->root);
        scene->update_data({{"id", "1700000000001"}, {"cover", cover}});
    }
    std::unique_ptr<QSignalSpy> updated;
    // There is no object to watch in the never saved row, so the spy stays null and is read only
    // when "saved" is true.
    if (scene) updated = std::make_unique<QSignalSpy>(scene, &TaskPlaceInfo::on_update);

    QVERIFY(DialogGenerateOptions::open_for_place(scene, 1234567));
    w.s().frames(30);
    QVERIFY(shown("place_options"));
    DialogGenerateOptions* sheet = content_of(VxModal::inst()->top_dialog());
    QVERIFY(sheet);
    QCOMPARE(vx::find_node<SettingItem>(sheet, "BtnDetail")->content(), qtTrId("LOC_CURRENT_FACES") + ": 1,234,567");

    vx::find_node<SettingItem>(sheet, "BtnDelete")->click();
    w.s().frames(30);
    QVERIFY(shown("delete_model"));
    // The answer goes straight to the dialog's _on_close by name, 2 to delete and 1 to cancel,
    // without pressing its buttons.
    QMetaObject::invokeMethod(VxModal::inst()->top_dialog(), "_on_close", Q_ARG(int, confirm ? 2 : 1));
    w.s().frames(60);

    const QString deleted = ReportHandler::event_name(ReportHandler::DELETE, "place_edit_rotate_mode");
    // A cancel closes the question alone: the options sheet, the record, the cover and the page
    // all stay, and no delete is logged.
    if (!confirm) {
        QVERIFY(!shown("delete_model"));
        QVERIFY(shown("place_options"));
        QCOMPARE(store->get_scene("1700000000001").isEmpty(), false);
        QVERIFY(QFileInfo::exists(cover));
        QCOMPARE(w.s().env->route()->scene_stack().size(), depth);
        QVERIFY(!events.names().contains(deleted));
        return;
    }
    QVERIFY(!shown("delete_model") && !shown("place_options"));
    // The page is left in both delete rows, even when there was no saved scene to remove.
    QVERIFY(w.s().until([&] { return w.s().env->route()->scene_stack().size() == depth - 1; }));
    QCOMPARE(events.names().count(deleted), saved ? 1 : 0);
    if (saved) {
        QCOMPARE(scene->status, QString("delete"));
        QCOMPARE(updated->size(), 1);
        QVERIFY(!QFileInfo::exists(cover));
        // With the cache emptied, the empty result shows that the record has gone from storage and
        // not just from memory.
        store->clear_cache();
        QVERIFY(store->get_scene("1700000000001").isEmpty());
    }
}

QTEST_MAIN(TestPlaceDialogs)
#include "tst_place_dialogs.moc"
