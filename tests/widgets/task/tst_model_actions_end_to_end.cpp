// test-label: gpu
// The model actions end to end, drawn under Xvfb, every step a tap on the window: a rigged
// model's edit sheet leads to animation mode; "preset:biped:walk" on the bus becomes a retarget
// task, polled to its animated GLB, which plays with its skeleton lines; a tap on its tile pauses
// and resumes it; its FBX with the animation downloads and is saved through the folder dialog
// (recorded); back in the normal mode the plain GLB is converted, downloaded and saved the same
// way. Pictures of the playing model with its lines go to the screenshot folder.
#include "../../scenes/viewer_test_env.h"

#include "engine/vx_skeleton_lines.h"
#include "engine/vx_gltf_animation_player.h"
#include "platform/folder_choice/recording_folder_choice.h"
#include "prefab/share_handler.h"
#include "scripts/data/biped_data.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "addons/modal/vx_modal.h"
#include "widgets/edit/dialog_select_anim.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/task/dialog_download.h"
#include "widgets/task/dialog_edit_task.h"
#include "widgets/task/download_item.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/task/task_detail_normal_actions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace quorb::test;

namespace {

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstModelActionsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;
    RecordingFolderChoice* _choice = nullptr;
    QTemporaryDir _folder;

    template <class F> bool until(F done, int max_ms = 20000) {
        for (int t = 0; t < max_ms; t += 50) {
            if (done()) return true;
            _env->advance(50, 50);
        }
        return done();
    }
    // A finger's tap on the middle of a shown item, through the window, once the window has
    // placed its items (positioners place their children when it polishes).
    bool tap(QQuickItem* item) {
        if (!item || !item->isVisible()) return false;
        QQuickWindow* w = _env->scene->window.get();
        if (!QQuickTest::qWaitForPolish(w, 2000)) return false;
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        if (!QRect(QPoint(), w->size()).contains(at)) return false;
        QTest::touchEvent(w, touch_device()).press(0, at, w);
        _env->advance(50, 50);
        QTest::touchEvent(w, touch_device()).release(0, at, w);
        _env->advance(100, 50);
        return true;
    }
    DialogDownload* download_sheet() const {
        auto* sheet = qobject_cast<VxBottomDialog*>(VxModal::inst()->top_dialog());
        return sheet ? qobject_cast<DialogDownload*>(sheet->custom_content()) : nullptr;
    }
    // The sheet's file for the selected tile, converted, then saved into the chosen folder:
    // the path of the copy.
    QString convert_and_save(DialogDownload* d, int type) {
        auto failed = [](const char* step) {
            qWarning("convert_and_save: %s", step);
            return QString();
        };
        if (!until([&] { return !d->is_subs_loading(); })) return failed("sub-tasks");
        if (!tap(d->tile(type)) || !d->tile(type)->button_pressed()) return failed("tile");
        auto* button = vx::find_node<QQuickItem>(d, QStringLiteral("btn_download"));
        if (!tap(button)) return failed("download button");
        if (!until([&] { return d->status() == int(VxConstants::LOADED); })) return failed("conversion");
        QSignalSpy saved(ShareHandler::inst(), &ShareHandler::saved);
        if (!tap(button)) return failed("download button, loaded");
        if (!until([&] { return saved.size() == 1; })) return failed("save");
        return saved.first().first().toString();
    }
    void shot(const QString& name) {
        _env->scene->frames(2);
        _env->scene->window->grabWindow();
        const QImage image = _env->scene->window->grabWindow();
        const QString path = screenshot_dir(_env->scene->window->size()) + QStringLiteral("/actions_") + name + QStringLiteral(".png");
        save_screenshot(image, path);
    }

private slots:
    void init() {
        QVERIFY(_folder.isValid());
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        VxModal::inst()->clear_records();
        VxContext::inst()->task_anim_cache.clear();
        auto choice = std::make_unique<RecordingFolderChoice>();
        choice->answer = {FolderChoice::Outcome::CHOSEN, _folder.path()};
        _choice = choice.get();
        FolderChoice::install(std::move(choice));
        ShareHandler::reset();
    }
    void cleanup() { _env.reset(); }

    void rigged_model_animated_then_downloaded() {
        // A finished model with a finished biped rig.
        const QString model = _env->finished_task();
        _env->store_rigged(model);
        TaskDetail* page = _env->open(model);
        QVERIFY(page);
        TaskModel* viewer = page->task_model();
        QVERIFY(_env->until_revealed_fast(viewer));
        _env->advance(1600);

        // The edit sheet's animation row: the rigged model goes to animation mode.
        QVERIFY(tap(vx::find_node<QQuickItem>(viewer->actions_wrapper(), QStringLiteral("btn_edit"))));
        QVERIFY(until([&] { return VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME); }));
        _env->advance(800);
        auto* sheet = qobject_cast<VxBottomDialog*>(VxModal::inst()->top_dialog());
        auto* edit = sheet ? qobject_cast<DialogEditTask*>(sheet->custom_content()) : nullptr;
        QVERIFY(edit);
        QVERIFY(tap(vx::find_node<QQuickItem>(edit, QStringLiteral("row_animation"))));
        // Animation mode offers the picker to a model with room for more animations; closed, it
        // gives the panel back.
        QVERIFY(until([&] {
            return !VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME) &&
                   VxModal::inst()->is_dialog_show(DialogSelectAnim::DIALOG_NAME);
        }));
        _env->advance(800);
        VxModal::inst()->close_dialog(DialogSelectAnim::DIALOG_NAME);
        TaskAnimActions* panel = nullptr;
        QVERIFY(until([&] {
            panel = viewer->task_anim_actions();
            return !VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME) && panel && panel->isVisible();
        }));
        // The panel has slid in under the buttons it lifts.
        QVERIFY(until([&] { return panel->parentItem() && qFuzzyCompare(panel->y() + panel->height(), panel->parentItem()->height()); }));

        // The walk on the bus: one retarget request, polled, its animated GLB playing.
        QSignalSpy shown(panel, &TaskAnimActions::anim_model_shown);
        _env->fake.clear_requests();
        emit VxUISignals::inst()->vx_task_detail_add_anim(model, BipedData::find(QStringLiteral("preset:biped:walk")));
        QVERIFY(until([&] { return shown.size() == 1; }));
        QCOMPARE(shown.first().first().toBool(), true);
        int posts = 0;
        for (const auto& r : _env->fake.requests_to("/api/task")) posts += r.method == "POST" ? 1 : 0;
        QCOMPARE(posts, 1);
        const QVariantList cached = panel->cache_items(model);
        QCOMPARE(cached.size(), 1);
        const QString anim_task = cached.first().toMap().value("sub_task").toMap().value("task_id").toString();
        QVERIFY(!anim_task.isEmpty());
        QVERIFY(!_env->fake.requests_to("/api/task/" + anim_task).isEmpty()); // polled
        GltfAnimationPlayer* player = panel->anim_player();
        QVERIFY(player && player->is_playing());
        QVERIFY(player->current_animation().contains("walk"));

        // The skeleton button shows the lines over the model; they follow the bones.
        auto* lines_button = vx::find_node<VxAbstractButton>(viewer, QStringLiteral("btn_rig"));
        QVERIFY(tap(lines_button));
        QVERIFY(lines_button->button_pressed());
        // It sits above the panel, not under it.
        QVERIFY(lines_button->mapToScene(QPointF(0, lines_button->height())).y() <= panel->mapToScene(QPointF()).y());
        _env->advance(300);
        VxSkeletonLines* lines = panel->skeleton_lines();
        QVERIFY(lines && lines->overlay()->isVisible());
        const auto before = lines->segments();
        QCOMPARE(before.size(), 4);
        _env->advance(400);
        QVERIFY(lines->segments() != before);
        shot("e2e_playing_lines");

        // A tap on the playing tile pauses the model and a second resumes it, with no request.
        QVERIFY(until([&] { return panel->anim_items().size() == 1 && panel->anim_items().first()->button_pressed(); }));
        TaskAnimItem* tile = panel->anim_items().first();
        _env->fake.clear_requests();
        QVERIFY(tap(tile));
        QVERIFY(!player->is_playing());
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PAUSE));
        const double at = player->position();
        const auto paused = lines->segments();
        _env->advance(500);
        QCOMPARE(player->position(), at);
        QVERIFY(lines->segments() == paused);
        QVERIFY(tap(tile)); // at once: a quick second tap is a tap, not a lost double click
        QVERIFY(player->is_playing());
        _env->advance(300);
        QVERIFY(player->position() != at);
        QCOMPARE(_env->fake.requests().size(), 0);

        // The panel's download: the FBX carrying the walk, saved in the folder chosen.
        QVERIFY(tap(vx::find_node<QQuickItem>(panel, QStringLiteral("btn_download"))));
        QVERIFY(until([&] { return VxModal::inst()->is_dialog_show(DialogDownload::DIALOG_NAME); }));
        _env->advance(800);
        DialogDownload* d = download_sheet();
        QVERIFY(d);
        QCOMPARE(d->tiles().size(), 2);
        const QString fbx = convert_and_save(d, VxConstants::FBX);
        QVERIFY2(!fbx.isEmpty(), "the FBX was not saved");
        QVERIFY(d->current_file().endsWith("_fbx_walk.fbx"));
        QCOMPARE(QFileInfo(fbx).absolutePath(), QDir(_folder.path()).absolutePath());
        QCOMPARE(QFileInfo(fbx).fileName(), QFileInfo(d->current_file()).fileName());
        QCOMPARE(read(fbx), read(ShareHandler::absolute_path(d->current_file())));
        QVERIFY(read(fbx).size() >= 1000);
        QCOMPARE(_choice->titles.size(), 1);
        VxModal::inst()->close_dialog();
        _env->advance(800);

        // Back in the normal mode, the plain GLB: converted, downloaded, saved the same way.
        auto* mode_button = vx::find_node<VxAbstractButton>(viewer, QStringLiteral("btn_change"));
        QVERIFY(mode_button && mode_button->isVisible());
        QVERIFY(mode_button->button_pressed());
        QVERIFY(tap(mode_button));
        QVERIFY(until([&] { return viewer->actions_wrapper() && viewer->actions_wrapper()->isVisible() && !panel->isVisible(); }));
        _env->advance(600);
        QVERIFY(tap(vx::find_node<QQuickItem>(viewer->actions_wrapper(), QStringLiteral("btn_download"))));
        QVERIFY(until([&] { return VxModal::inst()->is_dialog_show(DialogDownload::DIALOG_NAME); }));
        _env->advance(800);
        d = download_sheet();
        QVERIFY(d);
        QCOMPARE(d->tiles().size(), 6);
        const QString glb = convert_and_save(d, VxConstants::GLB);
        QVERIFY2(!glb.isEmpty(), "the GLB was not saved");
        QVERIFY(!d->current_file().contains("walk"));
        QCOMPARE(read(glb).left(4), QByteArray("glTF"));
        QCOMPARE(read(glb), read(ShareHandler::absolute_path(d->current_file())));
        QCOMPARE(_choice->titles.size(), 2);
        QVERIFY(ConvertedModelFiles::has_download(model, VxConstants::GLB));
    }
};

QTEST_MAIN(TstModelActionsEndToEnd)
#include "tst_model_actions_end_to_end.moc"
