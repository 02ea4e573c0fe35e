// test-label: gpu
// Pictures of the model actions for a person to look at (they are not compared): the edit sheet,
// the download sheet at opening and converting, the AR dialog as on iOS, the generation details
// page, and animation mode with an animated model playing, its skeleton lines shown, and the
// download sheet of the animation, at each window shape of the design note. They go to
// QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory), one folder per window
// shape; the test checks each picture is not blank and that every dialog lies on the canvas.
#include "../../scenes/viewer_test_env.h"

#include "platform/ar_viewer/recording_ar_viewer.h"
#include "platform/share_sheet/recording_share_sheet.h"
#include "prefab/share_handler.h"
#include "scripts/data/biped_data.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/task/dialog_ar.h"
#include "widgets/task/dialog_download.h"
#include "widgets/task/download_item.h"
#include "widgets/task/generation_details.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/task/task_detail_normal_actions.h"
#include "widgets/task/task_loading_3d.h"

#include <QImage>
#include <QJsonArray>
#include <QtTest>

using namespace quorb::test;

namespace {

// Every item of the dialog that draws lies within the window (nothing runs past an edge).
// Backgrounds, which cover their parent and may reach past the edge on purpose (a sheet's
// panel hides its lower corners below it), are left out.
QString outside_window(QQuickItem* root, QQuickWindow* window) {
    const QRectF bounds(QPointF(-1, -1), QSizeF(window->size()) + QSizeF(2, 2));
    auto scene_rect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeLast();
        if (!item->isVisible() || item->opacity() <= 0.0 || item->clip()) continue;
        todo.append(item->childItems());
        if (item->width() <= 0 || item->height() <= 0 || !item->flags().testFlag(QQuickItem::ItemHasContents)) continue;
        const QRectF r = scene_rect(item);
        if (item->parentItem() && r.contains(scene_rect(item->parentItem()))) continue;
        if (!bounds.contains(r))
                return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
                    .arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()))
                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return {};
}

} // namespace

class TstModelActionsScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    void shot(const QString& name) {
        _env->scene->frames(2);
        _env->scene->window->grabWindow();
        const QImage image = _env->scene->window->grabWindow();
        const QString path = screenshot_dir(_env->scene->window->size()) + QStringLiteral("/actions_") + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path, 16, 5);
    }
    // The top dialog has slid in and lies wholly in the window.
    void dialog_shot(const QString& name) {
        _env->advance(800);
        QQuickItem* dialog = VxModal::inst()->top_dialog();
        QVERIFY2(dialog, qPrintable(name));
        shot(name);
        const QString outside = outside_window(dialog, _env->scene->window.get());
        QVERIFY2(outside.isEmpty(), qPrintable(name + QStringLiteral(": ") + outside));
    }
    void close_dialogs() {
        VxModal::inst()->close_dialog();
        _env->advance(800);
        QVERIFY(VxModal::inst()->is_empty());
    }
    template <class F> bool until(F done, int max_ms = 20000) {
        for (int t = 0; t < max_ms; t += 50) {
            if (done()) return true;
            _env->advance(50, 50);
        }
        return done();
    }

private slots:
    void init() { VxModal::inst()->clear_records(); }
    void cleanup() {
        _env.reset();
        ShareHandler::reset();
        Env::PLATFORM = DevicePlatform::OTHERS;
    }

    void normal_mode_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    // The sheets and pages a finished model's detail page opens.
    void normal_mode() {
        QFETCH(QSize, window);
        _env = std::make_unique<ViewerEnv>(window);
        const QString id = _env->finished_task();
        _env->store(id);
        TaskDetail* page = _env->open(id);
        QVERIFY(page);
        TaskModel* viewer = page->task_model();
        QVERIFY(_env->until_revealed_fast(viewer));
        _env->advance(1600);
        TaskDetailNormalActions* actions = viewer->actions_wrapper();
        QVERIFY(actions);

        actions->on_edit();
        dialog_shot("edit_sheet");
        close_dialogs();

        actions->on_download();
        auto* sheet = qobject_cast<VxBottomDialog*>(VxModal::inst()->top_dialog());
        auto* download = sheet ? qobject_cast<DialogDownload*>(sheet->custom_content()) : nullptr;
        QVERIFY(download);
        QVERIFY(until([&] { return !download->is_subs_loading(); }));
        dialog_shot("download_sheet");
        // Converting: the fake's conversion stays running, so the progress shows.
        fake::TaskScript running;
        running.steps = {{"running", 30}};
        _env->fake.set_type_script("convert_model", running);
        download->tile(VxConstants::FBX)->click();
        download->on_submit();
        auto* bar = vx::find_node<QQuickItem>(download, QStringLiteral("progress_bar"));
        QVERIFY(bar);
        QVERIFY(until([&] { return bar->property("value").toDouble() >= 8; }));
        dialog_shot("download_converting");
        close_dialogs();
        _env->fake.set_type_script("convert_model", fake::TaskScript{{{"success", 0}}, {}, {}});

        // As on iOS: at opening, then with the converted file ready (the measuring button and
        // the hints shown).
        Env::PLATFORM = DevicePlatform::IOS;
        ArViewer::install(std::make_unique<RecordingArViewer>());
        ShareSheet::install(std::make_unique<RecordingShareSheet>());
        ShareHandler::reset();
        actions->on_ar();
        dialog_shot("ar_dialog");
        auto* ar = qobject_cast<DialogAr*>(VxModal::inst()->top_dialog());
        QVERIFY(ar);
        ar->on_submit();
        QVERIFY(until([&] { return ar->status() == int(VxConstants::LOADED); }));
        dialog_shot("ar_dialog_ready");
        close_dialogs();
        Env::PLATFORM = DevicePlatform::OTHERS;

        actions->on_info();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::GENERATIONS); }));
        auto* details = qobject_cast<GenerationDetails*>(_env->scene->route()->get_current_scene());
        QVERIFY(details);
        QVERIFY(_env->scene->run_until([&] { return details->is_ready() && !details->is_playing(); }));
        _env->advance(400);
        shot("generation_details");
    }

    void animation_mode_data() { normal_mode_data(); }
    // A rigged model in animation mode: the panel while empty, then an animation playing with
    // its skeleton lines, and the download sheet of the animation.
    void animation_mode() {
        QFETCH(QSize, window);
        _env = std::make_unique<ViewerEnv>(window);
        VxContext::inst()->task_anim_cache.clear();
        const QString model = _env->finished_task();
        _env->store_rigged(model);
        TaskDetail* page = _env->open(QVariantMap{{"task_id", model}, {"is_anim", true}, {"task_model_type", 1}});
        QVERIFY(page);
        TaskModel* viewer = page->task_model();
        TaskAnimActions* panel = viewer ? viewer->task_anim_actions() : nullptr;
        QVERIFY(panel);
        QVERIFY(_env->until_revealed_fast(viewer));
        _env->advance(1600);
        shot("anim_empty");

        // Two animations, one after the other: the second plays.
        QSignalSpy shown(panel, &TaskAnimActions::anim_model_shown);
        int added = 0;
        for (const char* key : {"preset:biped:idle", "preset:biped:walk"}) {
            emit VxUISignals::inst()->vx_task_detail_add_anim(model, BipedData::find(QString::fromLatin1(key)));
            ++added;
            QVERIFY(until([&] {
                TaskLoading3D* effect = viewer->task_loading();
                return shown.size() == added && panel->anim_items().size() == added && (!effect || !effect->visible());
            }));
        }
        auto* lines = vx::find_node<VxAbstractButton>(viewer, QStringLiteral("btn_rig"));
        QVERIFY(lines && lines->isVisible());
        lines->click();
        QVERIFY(lines->button_pressed());
        _env->advance(1200);
        shot("anim_playing_lines");

        panel->_on_download();
        auto* sheet = qobject_cast<VxBottomDialog*>(VxModal::inst()->top_dialog());
        auto* download = sheet ? qobject_cast<DialogDownload*>(sheet->custom_content()) : nullptr;
        QVERIFY(download);
        QVERIFY(until([&] { return !download->is_subs_loading(); }));
        dialog_shot("anim_download_sheet");
    }
};

QTEST_MAIN(TstModelActionsScreens)
#include "tst_model_actions_screens.moc"
