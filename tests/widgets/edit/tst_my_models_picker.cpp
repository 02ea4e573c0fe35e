// test-label: gui
// The my-models picker page against the fake: in pick mode a locked model is drawn at half
// opacity and a tap on it does nothing while a tap on another picks it for the form and pops the
// page; the entry slot is told on leaving, picked or not; the bookmarks load on their tab's
// first opening and the models are not loaded again; an unfinished bookmark does not pick; a
// model created while the page is open heads the models list with the lists' parameters.
#include "../../scenes/viewer_test_env.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/edit/dialog_task_my_model.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"

#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>
#include <QTest>

using namespace quorb::test;

class TestMyModelsPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    DialogTaskMyModel* open_page(const QVariantMap& params = {}) {
        _env->scene->route()->push(PageContants::EDIT_TASK_MY_MODELS, params);
        DialogTaskMyModel* page = nullptr;
        _env->scene->run_until([&] {
            page = qobject_cast<DialogTaskMyModel*>(_env->scene->route()->get_scene(PageContants::EDIT_TASK_MY_MODELS));
            return page && page->is_ready() && !page->is_playing();
        });
        return page;
    }
    static TaskItem* card_of(VxListView* list, const QString& task_id) {
        for (QQuickItem* item : list->get_list_children())
            if (auto* c = qobject_cast<TaskItem*>(item); c && c->info() && c->info()->task_id == task_id) return c;
        return nullptr;
    }
    TaskItem* wait_card(VxListView* list, const QString& task_id) {
        TaskItem* card = nullptr;
        _env->scene->run_until([&] { return (card = card_of(list, task_id)) != nullptr; });
        _env->scene->frames(2);
        return card;
    }
    // A press and release at the card's centre, through the window.
    void tap(QQuickItem* item) {
        // Grids place a card added a moment ago in the window's next polish, not in our frames.
        QQuickTest::qWaitForPolish(_env->scene->window.get(), 2000);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(_env->scene->window.get(), Qt::LeftButton, {}, at);
        _env->scene->frames(1);
        QTest::mouseRelease(_env->scene->window.get(), Qt::LeftButton, {}, at);
        _env->scene->frames(2);
    }
    int gallery_loads() {
        int n = 0;
        for (const fake::Request& r : _env->fake.requests()) n += r.path == QLatin1String("/api/gallery") ? 1 : 0;
        return n;
    }
    bool page_gone() {
        return _env->scene->run_until([&] { return !_env->scene->route()->get_scene(PageContants::EDIT_TASK_MY_MODELS); });
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        _env->scene->route()->restart(PageContants::MAIN);
        _env->scene->frames(2);
        VxContext::inst()->marks_dic.clear();
    }
    void cleanup() {
        VxContext::inst()->marks_dic.clear();
        _env.reset();
    }

    void pick_mode_locks_and_picks() {
        const QString locked = _env->finished_task(), free = _env->finished_task();
        // An entry form's model slot that holds one model already.
        std::unique_ptr<ApplyComponentItem> owner(qobject_cast<ApplyComponentItem*>(
            VxLayoutLoader::of(_env->scene->engine.get()).instantiate(ApplyComponentItem::LAYOUT)));
        QVERIFY(owner);
        owner->set_component({{"type", "model"}, {"max_count", 3}});
        owner->set_selected_task_ids({locked});
        QSignalSpy for_event(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_event_apply);
        QSignalSpy for_edit(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_edit);
        auto open_from_slot = [&] {
            owner->on_add();
            DialogTaskMyModel* page = nullptr;
            _env->scene->run_until([&] {
                page = qobject_cast<DialogTaskMyModel*>(_env->scene->route()->get_scene(PageContants::EDIT_TASK_MY_MODELS));
                return page && page->is_ready() && !page->is_playing();
            });
            return page;
        };
        // Back without a pick: the slot stops waiting, nothing is added.
        QVERIFY(open_from_slot());
        QVERIFY(owner->is_listening_for_model());
        _env->scene->route()->pop();
        QVERIFY(page_gone());
        QVERIFY(_env->scene->run_until([&] { return !owner->is_listening_for_model(); }));
        QCOMPARE(owner->get_selected_task_ids(), QStringList{locked});

        DialogTaskMyModel* page = open_from_slot();
        QVERIFY(page);
        TaskItem* locked_card = wait_card(page->models_list(), locked);
        TaskItem* free_card = wait_card(page->models_list(), free);
        QVERIFY(locked_card && free_card);
        QCOMPARE(locked_card->opacity(), 0.5);
        QVERIFY(!locked_card->isEnabled());
        QVERIFY(locked_card->event_apply_pick_mode && free_card->event_apply_pick_mode);
        QCOMPARE(free_card->opacity(), 1.0);
        tap(locked_card);
        QCOMPARE(for_event.size(), 0);
        QVERIFY(_env->scene->route()->is_current(PageContants::EDIT_TASK_MY_MODELS));
        tap(free_card);
        QCOMPARE(for_event.size(), 1);
        QCOMPARE(for_event.first().first().toString(), free);
        QCOMPARE(for_edit.size(), 0);
        QVERIFY(page_gone());
        QCOMPARE(owner->get_selected_task_ids(), (QStringList{locked, free}));
        QVERIFY(_env->scene->run_until([&] { return !owner->is_listening_for_model(); }));
    }

    // Opened by the edit header: a tap picks for the header.
    void normal_mode_picks_for_edit() {
        const QString model = _env->finished_task();
        QSignalSpy for_edit(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_edit);
        DialogTaskMyModel* page = open_page();
        TaskItem* card = wait_card(page->models_list(), model);
        QVERIFY(card && !card->event_apply_pick_mode);
        tap(card);
        QCOMPARE(for_edit.size(), 1);
        QCOMPARE(for_edit.first().first().toString(), model);
        QVERIFY(page_gone());
    }

    // The bookmarks: loaded when their tab first opens; the models are not loaded again; an
    // unfinished bookmarked task does not react.
    void tabs_and_bookmarks() {
        const QString model = _env->finished_task();
        const QString running = _env->fake.create_task(QJsonObject{{"task_type", "text_to_model"}, {"prompt", "a fox"}});
        VxContext::inst()->marks_dic.insert(running, QVariantMap{{"task_id", running}, {"status", "running"},
                                                                 {"create_time", "2026-12-31T10:00:00Z"},
                                                                 {"input", QVariantMap{{"task_type", "text_to_model"}}}});
        DialogTaskMyModel* page = open_page();
        QVERIFY(wait_card(page->models_list(), model));
        QCOMPARE(gallery_loads(), 1);
        QVERIFY(page->marks_list()->first_show());
        tap(vx::find_node<HeaderTabItem>(page, QStringLiteral("TabMarks")));
        QCOMPARE(page->current_tab(), 1);
        QVERIFY(page->marks_list()->isVisible() && !page->models_list()->isVisible());
        TaskItem* marked = wait_card(page->marks_list(), running);
        QVERIFY(marked);
        QSignalSpy for_edit(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_edit);
        tap(marked);
        QCOMPARE(for_edit.size(), 0);
        QVERIFY(_env->scene->route()->is_current(PageContants::EDIT_TASK_MY_MODELS));
        tap(vx::find_node<HeaderTabItem>(page, QStringLiteral("TabModels")));
        QCOMPARE(page->current_tab(), 0);
        _env->scene->frames(20);
        QCOMPARE(gallery_loads(), 1);
    }

    // A model created while the page is open heads the models list, also with the bookmarks
    // shown; in pick mode its card picks for the form, not for the edit header.
    void created_card_carries_the_lists_params() {
        const QString model = _env->finished_task();
        DialogTaskMyModel* page = open_page({{"event_apply_pick_mode", true}, {"locked_task_ids", QVariantList()}});
        QVERIFY(wait_card(page->models_list(), model));
        tap(vx::find_node<HeaderTabItem>(page, QStringLiteral("TabMarks")));
        const QString created = _env->finished_task();
        emit VxUISignals::inst()->vx_task_created(QVariantMap{{"task_id", created}, {"status", "success"},
                                                               {"input", QVariantMap{{"task_type", "image_to_model"}}}});
        auto* first = qobject_cast<TaskItem*>(page->models_list()->get_list_children().value(0));
        QVERIFY(first && first->info());
        QCOMPARE(first->info()->task_id, created);
        QCOMPARE(first->type, int(VxConstants::EDIT_MINE));
        QVERIFY(first->event_apply_pick_mode);
        tap(vx::find_node<HeaderTabItem>(page, QStringLiteral("TabModels")));
        _env->scene->frames(5);
        QSignalSpy for_event(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_event_apply);
        QSignalSpy for_edit(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_edit);
        tap(first);
        QCOMPARE(for_event.size(), 1);
        QCOMPARE(for_edit.size(), 0);
    }
};

QTEST_MAIN(TestMyModelsPicker)
#include "tst_my_models_picker.moc"
