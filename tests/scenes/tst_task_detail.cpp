// test-label: gui
// The task detail page and its viewer against the fake service, on an offscreen window with the
// clocks driven by hand: loading and its failures, the reveal timeline, the stage, the controls
// and animation mode with a recording animation panel, deletion and the rating prompt.

#include "viewer_test_env.h"

#include "engine/vx_3d.h"
#include "engine/vx_layout_loader.h"
#include "fake_files.h"
#include "engine/vx_mesh_geometry.h"
#include "platform/gyroscope/gyroscope.h"
#include "prefab/gesture_handler.h"
#include "prefab/task/task_controller.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/task/create_task_item.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/task/task_detail_normal_actions.h"
#include "widgets/task/task_loading_3d.h"

#include <QFile>
#include <QImage>
#include <QtTest>

using namespace quorb::test;

namespace {

QStringList toast_keys() {
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << t.key;
    return keys;
}

int requests_matching(const fake::FakeService& fake, const QString& part) {
    int n = 0;
    for (const auto& r : fake.requests())
        if (r.path.contains(part)) ++n;
    return n;
}

// The animation panel as the viewer sees it, recording what it is asked.
class RecordingPanel : public TaskAnimActions {
public:
    int count = 0;
    QStringList calls;
    void init_data() override { calls << "init_data"; }
    void toggle_show(bool on) override {
        calls << QStringLiteral("toggle_show %1").arg(on);
        setVisible(on);
    }
    int get_anim_count() const override { return count; }
    void open_select_anim_dialog() override { calls << "open_select_anim_dialog"; }
    QCoro::Task<> handle_anim_from_dialog(QVariantMap anim, QVariantMap sub) override {
        calls << QStringLiteral("handle_anim %1%2").arg(anim.value("type").toString(), sub.isEmpty() ? QString() : QStringLiteral(" with sub-task"));
        co_return;
    }
    void clear_selection() override { calls << "clear_selection"; }
};

} // namespace

class TstTaskDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    TaskModel* open_revealed(const QVariantMap& params) {
        TaskDetail* page = _env->open(params);
        if (!page) return nullptr;
        TaskModel* viewer = page->task_model();
        return _env->until_revealed(viewer) ? viewer : nullptr;
    }
    // Frames until the viewer has imported its model (the reveal's clock starts there).
    bool until_imported(TaskModel* viewer) {
        return _env->scene->run_until([&] { return viewer->model_wrapper() && !viewer->model_wrapper()->origin_nodes().isEmpty(); });
    }
    QObject* material() const { return TaskModel::shared_material(_env->scene->engine.get()); }

private slots:
    void init() {
        VxModal::reset();
        _env = std::make_unique<ViewerEnv>();
    }
    void cleanup() {
        _env.reset();
        Gyroscope::install(nullptr);
    }

    // A pushed page loads its task once it has slid in and reveals the model; the task's
    // "corv_model" output is the file it loads.
    void pushed_page_reveals() {
        const QString id = _env->finished_task();
        _env->store(id);
        TaskDetail* page = _env->open(id);
        QVERIFY(page);
        QCOMPARE(page->_info->task_id, id);
        TaskModel* viewer = page->task_model();
        QVERIFY(_env->until_revealed(viewer));
        QCOMPARE(requests_matching(_env->fake, "/corv_model.glb"), 1);
        QCOMPARE(requests_matching(_env->fake, "/model.glb"), 0);
        QVERIFY(vx3d::visible(viewer->wrapper_node()));
        QCOMPARE(material()->property("progress").toDouble(), 1.0);
        QVERIFY(!viewer->is_downloading());
        QVERIFY(viewer->get_model_path().endsWith("/model/" + id + ".glb"));
        QVERIFY(QFile::exists(viewer->get_model_path()));
        QVERIFY(toast_keys().isEmpty());
        QVERIFY(!viewer->model_wrapper()->_origin_model.isNull());
        QCOMPARE(vx3d::materials(viewer->model_wrapper()->_origin_model).value(0), material());
        QVERIFY(material()->property("has_albedo").toBool());
        QVERIFY(!viewer->gesture_handler()->disable);
    }

    // The card of a finished model task opens the page, which reveals that task.
    void card_opens_the_page() {
        const QString id = _env->finished_task();
        TaskInfo* info = _env->store(id);
        QVERIFY(info);
        auto* card = qobject_cast<CreateTaskItem*>(
            VxLayoutLoader::of(_env->scene->engine.get()).instantiate("widgets/task/create_task_item", {}, false));
        QVERIFY(card);
        card->set_info(info);
        card->setWidth(334);
        card->setParent(_env->scene->root);
        vx::add_child(_env->scene->root, card);
        vx::ready_tree(card);
        auto* detail = vx::find_node<VxAbstractButton>(card, "BtnDetail");
        QVERIFY(detail);
        detail->click();
        TaskDetail* page = nullptr;
        QVERIFY(_env->scene->run_until([&] {
            page = qobject_cast<TaskDetail*>(_env->scene->route()->get_scene(PageContants::TASK_DETAIL));
            return page && page->task_model() && page->task_model()->isVisible();
        }));
        QCOMPARE(page->_info->task_id, id);
        QVERIFY(_env->until_revealed(page->task_model()));
        QVERIFY(vx3d::visible(page->task_model()->wrapper_node()));
        QVERIFY(toast_keys().isEmpty());
    }

    // A task the store does not hold is fetched once, and merged, before the viewer loads.
    void unknown_task_is_fetched_first() {
        const QString id = _env->finished_task();
        QVERIFY(!TaskManager::inst()->get_info(id));
        TaskDetail* page = _env->open(id);
        QVERIFY(page);
        QVERIFY(_env->until_revealed(page->task_model()));
        QStringList lines;
        for (const auto& r : _env->fake.requests())
            if (r.path.contains(id)) lines << r.path.section('/', 1, 1);
        QCOMPARE(lines, (QStringList{"api", "cdn"}));
        QVERIFY(TaskManager::inst()->get_info(id));
    }

    // The built page shown again for another task: the old model leaves the screen at once and
    // the new one replaces it, never beside it.
    void another_task_on_the_built_page() {
        const QString first = _env->finished_task();
        const QString second = _env->finished_task(true);
        _env->store(first);
        _env->store(second);
        TaskModel* viewer = open_revealed({{"task_id", first}});
        QVERIFY(viewer);
        TaskDetail* page = qobject_cast<TaskDetail*>(_env->scene->route()->get_scene(PageContants::TASK_DETAIL));
        QVERIFY(page);
        page->set_params({{"task_id", second}});
        QVERIFY(!vx3d::visible(viewer->wrapper_node()));
        QCOMPARE(viewer->task_id(), second);
        QVERIFY(_env->until_revealed(viewer));
        QVERIFY(vx3d::visible(viewer->wrapper_node()));
        int meshes = 0;
        for (QObject* n : vx3d::walk(viewer->wrapper_node()))
            if (vx3d::is_model(n) && !n->objectName().contains("_Wireframe")) ++meshes;
        QCOMPARE(meshes, 1);
        QCOMPARE(viewer->model_wrapper()->origin_nodes().size(), 1);
        // The second task is a Z8 one: grey, without the first model's textures.
        QVERIFY(!material()->property("has_albedo").toBool());
    }

    // A model already in the cache reveals with no download, no progress and no toast, also
    // after 30 s.
    void cached_model_reveals_quietly() {
        const QString id = _env->finished_task();
        _env->store(id);
        const AssetInfo where = AssetManager::inst()->get_info("model.glb", id, AssetManager::MODEL);
        QFile cached(where.save_to);
        QVERIFY(cached.open(QIODevice::WriteOnly));
        cached.write(fake::build_display_glb(true));
        cached.close();
        _env->fake.clear_requests();
        TaskDetail* page = _env->open(id);
        TaskModel* viewer = page->task_model();
        double max_progress = 0;
        QVERIFY(_env->scene->run_until([&] {
            if (viewer->task_loading()) max_progress = std::max(max_progress, viewer->task_loading()->loading_progress());
            return !viewer->model_wrapper()->origin_nodes().isEmpty();
        }));
        QCOMPARE(max_progress, 0.0);
        QVERIFY(_env->until_revealed(viewer));
        _env->scene->driver->advance_by(31000);
        _env->scene->frames(2);
        QCOMPARE(requests_matching(_env->fake, "/cdn/"), 0);
        QVERIFY(toast_keys().isEmpty());
    }

    // A file that is not a model ends in the failure state: the toast, the loader gone, the
    // downloading state off, the file dropped from the cache, so the next opening downloads it
    // again (and reveals it).
    void bad_file_fails_and_is_fetched_again() {
        const QString id = _env->finished_task();
        _env->store(id);
        _env->fake.script_reply("GET", QStringLiteral("^/cdn/v1/files/.*\\.glb$"),
                                fake::Reply::raw(QByteArray(4096, 'x'), "model/gltf-binary"), 1);
        TaskDetail* page = _env->open(id);
        TaskModel* viewer = page->task_model();
        QVERIFY(_env->until_revealed(viewer));
        QCOMPARE(toast_keys(), (QStringList{"LOC_FAIL_TO_LOAD_DATA"}));
        QVERIFY(!viewer->is_downloading());
        QVERIFY(!viewer->task_loading() || !viewer->task_loading()->visible());
        QVERIFY(!vx3d::visible(viewer->wrapper_node()));
        QVERIFY(viewer->get_model_path().isEmpty());
        QVERIFY(!QFile::exists(AssetManager::inst()->get_info("model.glb", id, AssetManager::MODEL).save_to));
        // The no-byte timer of that load stays quiet.
        _env->scene->driver->advance_by(31000);
        _env->scene->frames(2);
        QCOMPARE(toast_keys().size(), 1);

        _env->scene->route()->pop();
        _env->scene->frames(40);
        TaskDetail* again = _env->open(id);
        QVERIFY(_env->until_revealed(again->task_model()));
        QCOMPARE(requests_matching(_env->fake, "/corv_model.glb"), 2);
        QVERIFY(vx3d::visible(again->task_model()->wrapper_node()));
    }

    // Leaving the page during the reveal leaves the shared material without textures.
    void leaving_mid_reveal_clears_the_shared_material() {
        const QString id = _env->finished_task();
        _env->store(id);
        TaskDetail* page = _env->open(id);
        QVERIFY(until_imported(page->task_model()));
        _env->scene->frames(80); // the shader reveal runs
        QVERIFY(material()->property("has_albedo").toBool());
        QPointer<TaskDetail> guard(page);
        _env->scene->route()->pop();
        QVERIFY(_env->scene->run_until([&] { return guard.isNull(); }));
        for (const char* name : {"texture_albedo", "texture_metallic", "texture_roughness", "texture_normal"}) {
            QObject* input = material()->property(name).value<QObject*>();
            QVERIFY(input);
            QCOMPARE(input->property("texture").value<QObject*>(), nullptr);
        }
        QVERIFY(!material()->property("has_albedo").toBool());
    }

    // A task without a model URL, also after its refresh, ends in the same failure state.
    void no_model_url_fails() {
        const QString id = QStringLiteral("0b1e0000-0000-4000-8000-00000000abcd");
        const QJsonObject record{{"task_id", id}, {"status", "success"}, {"type", "image_to_model"}, {"output", QJsonObject()}};
        _env->fake.script_reply("GET", "task/" + id,
                                fake::Reply::ok(QJsonObject{{"tasks", QJsonArray{record}}, {"sub_tasks", QJsonArray()}}));
        TaskManager::inst()->load_data(QJsonArray{record}, false, QJsonArray());
        TaskDetail* page = _env->open(id);
        QVERIFY(_env->until_revealed(page->task_model()));
        QCOMPARE(toast_keys(), (QStringList{"LOC_FAIL_TO_LOAD_DATA"}));
        QVERIFY(!page->task_model()->is_downloading());
        _env->scene->driver->advance_by(31000);
        _env->scene->frames(2);
        QCOMPARE(toast_keys().size(), 1);
    }

    // Each load's no-byte timer is its own: a first load's timer never toasts during a second.
    void no_byte_timer_belongs_to_its_load() {
        const QString a = _env->finished_task(), b = _env->finished_task();
        _env->store(a);
        _env->store(b);
        _env->fake.script_reply("GET", QStringLiteral("^/cdn/v1/files/.*\\.glb$"),
                                fake::Reply::held(fake::Reply::raw(fake::build_display_glb(true), "model/gltf-binary")));
        TaskDetail* page = _env->open(a);
        QVERIFY(_env->scene->run_until([&] { return _env->fake.held_count() == 1; }));
        _env->scene->driver->advance_by(20000);
        page->set_params({{"task_id", b}});
        QVERIFY(_env->scene->run_until([&] { return _env->fake.held_count() == 2; }));
        _env->scene->driver->advance_by(11000); // a's timer: 31 s after a began
        _env->scene->frames(2);
        QVERIFY(toast_keys().isEmpty());
        _env->scene->driver->advance_by(20000); // b's timer
        _env->scene->frames(2);
        QCOMPARE(toast_keys(), (QStringList{"LOC_FAIL_TO_LOAD_DATA"}));
        _env->fake.release_held();
    }

    // The reveal, counted from the material's replacement (D = 1.5 s): 0.75 s the particles
    // gather, 1.0 s the controls, 1.2 s the model appears and its shader runs, 1.5 s the picture
    // background, 2.0 s a Z8 model's lines, 2.6 s the end, 4.05 s the loader is gone.
    void reveal_timeline() {
        const QString id = _env->finished_task(true);
        _env->store(id);
        TaskDetail* page = _env->open(QVariantMap{{"task_id", id}, {"edit_background", QVariant::fromValue(QImage(8, 8, QImage::Format_RGB32))}});
        TaskModel* viewer = page->task_model();
        QVERIFY(until_imported(viewer));
        QPointer<TaskLoading3D> effect = viewer->task_loading();
        QVERIFY(effect);
        QObject* bg = vx3d::materials(viewer->image_bg()).value(0);
        QObject* wire = viewer->model_wrapper()->m_wireframe;
        double t = 0;
        auto to = [&](double seconds) {
            while (t < seconds) {
                _env->scene->frame();
                t += 0.016;
            }
        };
        to(0.70);
        QVERIFY(!effect->is_done());
        to(0.80);
        QVERIFY(effect->is_done());
        QVERIFY(!viewer->actions_right_wrapper()->isVisible());
        to(1.05);
        QVERIFY(viewer->actions_right_wrapper()->isVisible());
        QVERIFY(!vx3d::visible(viewer->wrapper_node()));
        to(1.25);
        QVERIFY(vx3d::visible(viewer->wrapper_node()));
        QVERIFY(material()->property("progress").toDouble() < 0.1);
        QCOMPARE(bg->property("progress").toDouble(), 0.0);
        to(1.6);
        QVERIFY(bg->property("progress").toDouble() > 0.0);
        QCOMPARE(wire->property("albedo_color").value<QColor>().alphaF(), 0.0f);
        to(2.2);
        QVERIFY(wire->property("albedo_color").value<QColor>().alphaF() > 0.0f);
        QVERIFY(viewer->is_downloading());
        to(2.7);
        QVERIFY(!viewer->is_downloading());
        QCOMPARE(material()->property("progress").toDouble(), 1.0);
        QVERIFY(effect);
        to(4.15);
        _env->scene->frames(2);
        QVERIFY(!effect);
        // Z8: grey and flat, without textures.
        QCOMPARE(material()->property("albedo").value<QColor>(), QColor("#bfbfbf"));
        QVERIFY(material()->property("flat_shading").toBool());
        QVERIFY(!material()->property("has_albedo").toBool());
        QCOMPARE(material()->property("shadow_fac").toDouble(), 3.0);
    }

    // The stage around a revealed model: the light rigs, the picture's colour, the mirrored
    // camera, the tilt limit, the auto-rotation and the low-frame-rate hint.
    void stage() {
        Env::PLATFORM = DevicePlatform::ANDROID;
        auto* gyro = new ScriptedGyroscope;
        Gyroscope::install(std::unique_ptr<Gyroscope>(gyro));
        const QString id = _env->finished_task();
        _env->store(id);
        TaskModel* viewer = open_revealed({{"task_id", id}});
        QVERIFY(viewer);

        // Five presses of the light button go round to the first rig.
        const auto rigs = vx3d::children(viewer->light_setup());
        QCOMPARE(rigs.size(), 5);
        for (int press = 1; press <= 5; ++press) {
            viewer->btn_light()->click();
            const int shown = press % 5;
            QCOMPARE(viewer->light_setup_index(), shown);
            for (int i = 0; i < 5; ++i) QCOMPARE(vx3d::visible(rigs[i]), i == shown);
            QCOMPARE(material()->property("bg_color").value<QColor>(), TaskModel::rigs()[shown].ambient);
        }
        viewer->set_light_setup_index(7);
        QCOMPARE(material()->property("bg_color").value<QColor>(), QColor(Qt::black));
        viewer->set_light_setup_index(0);

        // The mirrored camera.
        QObject* cam = viewer->camera_3d();
        QObject* ref = viewer->camera_ref();
        const double length = viewer->spring_arm_3d()->property("spring_length").toDouble();
        QVERIFY(qFuzzyCompare(ref->property("fieldOfView").toDouble(),
                              std::clamp(cam->property("fieldOfView").toDouble() * (1 + 0.45 * (2 - length)), 1.0, 179.0)));
        const float plane_y = vx3d::position(viewer->ref_plane()).y();
        QVERIFY(std::abs(vx3d::position(ref).y() - (2 * plane_y - vx3d::scene_transform(cam).column(3).y())) < 1e-4f);
        const QVector2D offset = vx3d::materials(viewer->ref_plane()).value(0)->property("uv_offset").value<QVector2D>();
        QVERIFY(offset.y() < 0);

        // Auto-rotation turns the wrapper; a drag stops it until the reset.
        const QQuaternion before = vx3d::rotation(viewer->wrapper_node());
        _env->scene->frames(10);
        QVERIFY(!qFuzzyCompare(before, vx3d::rotation(viewer->wrapper_node())));
        QWindow* w = _env->scene->window.get();
        QTest::touchEvent(w, touch_device()).press(0, QPoint(180, 330), w);
        for (int x = 184; x <= 220; x += 4) QTest::touchEvent(w, touch_device()).move(0, QPoint(x, 330), w);
        QTest::touchEvent(w, touch_device()).release(0, QPoint(220, 330), w);
        QVERIFY(!viewer->model_wrapper()->auto_rotate);
        const QQuaternion held = vx3d::rotation(viewer->wrapper_node());
        _env->scene->frames(10);
        QVERIFY(qFuzzyCompare(held, vx3d::rotation(viewer->wrapper_node())));
        viewer->btn_revert()->click();
        QVERIFY(viewer->model_wrapper()->auto_rotate);

        // The tilt never passes its limits; the reset levels it.
        gyro->rate = QVector3D(-50, 50, -50);
        _env->scene->frames(20);
        QVector3D e = vx3d::rotation(viewer->spring_arm_3d()).toEulerAngles() * float(M_PI / 180.0);
        for (int i = 0; i < 3; ++i) QVERIFY2(std::abs(std::abs(e[i]) - viewer->angle_max[i]) < 1e-3f, qPrintable(QString::number(e[i])));
        gyro->rate = QVector3D();
        viewer->btn_revert()->click();
        QVERIFY(vx3d::rotation(viewer->spring_arm_3d()).isIdentity());

        // Android: three slow frames show nothing, the fourth shows the hint.
        for (int i = 0; i < 3; ++i) VxFrameClock::inst().advance(0.1);
        QVERIFY(!viewer->fps_hint()->isVisible());
        QCOMPARE(viewer->fps_low_counts, 3);
        VxFrameClock::inst().advance(0.1);
        QVERIFY(viewer->fps_hint()->isVisible());
    }

    // The loading effect: 128 target points sampled from the vertices; a new progress stops the
    // running tween and goes on from the value reached, the same value starts none; after
    // loading_done(1.5) the effect is gone 3.3 s later.
    void loading_effect() {
        QObject* root = VxLayoutLoader::of(_env->scene->engine.get()).instantiate_object(TaskLoading3D::LAYOUT);
        QVERIFY(root);
        QPointer<TaskLoading3D> effect = root->findChild<TaskLoading3D*>();
        QVERIFY(effect);
        effect->on_ready();
        effect->set_visible(true);
        QCOMPARE(effect->particle_material()->property("total_num").toDouble(), 2048.0);
        auto mesh_of = [&](int vertices) {
            auto data = std::make_shared<VxMeshData>();
            data->stride = 12;
            data->vertex_count = vertices;
            data->vertices.resize(vertices * 12);
            auto* f = reinterpret_cast<float*>(data->vertices.data());
            for (int i = 0; i < vertices; ++i) f[i * 3] = float(i), f[i * 3 + 1] = 0, f[i * 3 + 2] = 0;
            QObject* model = vx3d::create(_env->scene->engine.get(), "Model");
            auto* geometry = new VxMeshGeometry(data);
            geometry->setParent(model);
            model->setProperty("geometry", QVariant::fromValue(static_cast<QQuick3DGeometry*>(geometry)));
            return model;
        };
        std::unique_ptr<QObject> three(mesh_of(3)), many(mesh_of(1280));
        QMatrix4x4 lift;
        lift.translate(0, 2, 0);
        effect->extract_vertices_to_material(three.get(), lift);
        QCOMPARE(effect->target_points().size(), 128);
        QCOMPARE(effect->target_points()[4], QVector3D(1, 2, 0)); // 4 mod 3
        effect->extract_vertices_to_material(many.get(), QMatrix4x4());
        QCOMPARE(effect->target_points()[1], QVector3D(10, 0, 0));
        QCOMPARE(effect->target_points()[127], QVector3D(1270, 0, 0));

        effect->set_loading_progress(1.0);
        _env->scene->frames(9); // 0.15 s of 0.3
        const double reached = effect->loading_progress();
        QVERIFY(reached > 0.2 && reached < 0.9);
        effect->set_loading_progress(0.5);
        _env->scene->frames(1);
        QVERIFY(std::abs(effect->loading_progress() - reached) < 0.1); // from where it was, not from 0 or 1
        _env->scene->frames(30);
        QCOMPARE(effect->loading_progress(), 0.5);
        effect->set_loading_progress(0.5);
        _env->scene->frames(5);
        QCOMPARE(effect->loading_progress(), 0.5);

        effect->loading_done(1.5);
        _env->scene->frames(200); // the hand-driven clock moves 16 ms a frame: 3.2 s
        QVERIFY(effect);
        _env->scene->frames(10);
        QVERIFY(!effect);
    }

    void average_colour_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QColor>("colour");
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage half(8, 8, QImage::Format_RGB32); // left half black, right half white
        half.fill(Qt::black);
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) half.setPixelColor(x, y, Qt::white);
        QTest::newRow("red") << red << QColor::fromRgbF(1, 0, 0, 1);
        QTest::newRow("halves") << half << QColor::fromRgbF(0.5, 0.5, 0.5, 1);
        QTest::newRow("missing") << QImage() << QColor(Qt::white);
    }
    void average_colour() {
        QFETCH(QImage, picture);
        QFETCH(QColor, colour);
        QCOMPARE(TaskModel::average_color(picture), colour);
    }

    // The mode button: untextured, wireframe, textured; a hide returns to textured.
    void display_modes() {
        const QString id = _env->finished_task();
        _env->store(id);
        TaskModel* viewer = open_revealed({{"task_id", id}});
        QVERIFY(viewer);
        TaskDetailNormalActions* bar = viewer->actions_wrapper();
        QVERIFY(bar->isVisible());
        QVERIFY(!bar->btn_ar()->isVisible());
        TaskController* wrapper = viewer->model_wrapper();
        QObject* model = wrapper->_origin_model;
        const QStringList texts = {"LOC_FRAME", "LOC_TEXTURE", "LOC_PLAIN"};
        const QList<int> states = {TaskDetailNormalActions::UNTEXTURED, TaskDetailNormalActions::WIREFRAME, TaskDetailNormalActions::TEXTURED};
        for (int i = 0; i < 3; ++i) {
            bar->btn_mesh_status()->click();
            QCOMPARE(bar->mesh_status(), states[i]);
            QCOMPARE(bar->btn_mesh_status()->data()->content, texts[i]);
        }
        QVERIFY(vx3d::visible(model));
        bar->btn_mesh_status()->click();
        bar->btn_mesh_status()->click();
        QCOMPARE(bar->mesh_status(), int(TaskDetailNormalActions::WIREFRAME));
        QVERIFY(!vx3d::visible(model));
        bar->toggle_show(false);
        bar->toggle_show(true);
        QCOMPARE(bar->mesh_status(), int(TaskDetailNormalActions::TEXTURED));
        QVERIFY(vx3d::visible(model));
        QCOMPARE(bar->btn_mesh_status()->data()->content, QStringLiteral("LOC_PLAIN"));
        // Dialogs the bar opens, by name.
        bar->btn_edit()->click();
        QVERIFY(VxModal::inst()->shown_dialogs().contains("dialog_edit_task"));
    }

    // Animation mode: with 5 animations the panel shows, with 4 the picker opens; the toggle
    // brings back the still model and releases the skeleton button.
    void animation_mode_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("call");
        QTest::newRow("5: the panel") << 5 << "toggle_show 1";
        QTest::newRow("4: the picker") << 4 << "open_select_anim_dialog";
    }
    void animation_mode() {
        QFETCH(int, count);
        QFETCH(QString, call);
        const QString id = _env->finished_task();
        TaskInfo* info = _env->store(id);
        info->rig_status = QStringLiteral("success");
        TaskDetail* page = nullptr;
        _env->scene->route()->push(PageContants::TASK_DETAIL, {{"task_id", id}, {"is_anim", true}, {"anim_data", QVariantMap{{"type", "walk"}}}});
        QVERIFY(_env->scene->run_until([&] {
            page = qobject_cast<TaskDetail*>(_env->scene->route()->get_scene(PageContants::TASK_DETAIL));
            return page && page->task_model();
        }));
        TaskModel* viewer = page->task_model();
        auto* panel = new RecordingPanel;
        panel->count = count;
        viewer->set_anim_panel(panel);
        QVERIFY(_env->until_revealed(viewer));
        QVERIFY(panel->calls.contains(call));
        QVERIFY(panel->calls.contains("handle_anim walk"));
        QVERIFY(!viewer->actions_wrapper()->isVisible());

        // An animated model shows in its container; the skeleton button shows its lines.
        QObject* container = vx3d::create(_env->scene->engine.get(), "Node");
        QObject* anim = vx3d::create(_env->scene->engine.get(), "Node");
        anim->setObjectName("task_anim");
        QObject* bones = vx3d::create(_env->scene->engine.get(), "Node");
        bones->setObjectName("skeleton_visualization");
        vx3d::set_parent(anim, container);
        vx3d::set_parent(bones, container);
        vx3d::set_parent(container, viewer->wrapper_node());
        viewer->set_anim_model_active(true);
        viewer->hide_default_model_view();
        QVERIFY(viewer->btn_rig()->isVisible());
        viewer->btn_rig()->click();
        QVERIFY(vx3d::visible(bones));
        viewer->btn_change()->set_button_pressed(true);
        viewer->btn_change()->set_button_pressed(false);
        QVERIFY(!vx3d::visible(container));
        QVERIFY(vx3d::visible(viewer->wrapper_node()));
        QVERIFY(vx3d::visible(viewer->model_wrapper()->_origin_model));
        QVERIFY(!viewer->_has_anim_model);
        QVERIFY(!viewer->btn_rig()->button_pressed());
        QVERIFY(!viewer->btn_rig()->isVisible());
        QVERIFY(panel->calls.contains("clear_selection"));
        QVERIFY(viewer->actions_wrapper()->isVisible());
    }

    // A task that is not rigged shows no toggle: its controls are the bottom bar.
    void unrigged_has_no_toggle() {
        const QString id = _env->finished_task();
        _env->store(id);
        TaskModel* viewer = open_revealed({{"task_id", id}});
        QVERIFY(viewer);
        QVERIFY(!viewer->btn_change()->isVisible());
        QVERIFY(viewer->actions_wrapper()->isVisible());
    }

    // Deleting the shown task pops the page when it is on top, and takes it out of the stack
    // silently when another page covers it; popping back to the page reloads nothing.
    void deletion_and_popping_back() {
        const QString id = _env->finished_task();
        _env->store(id);
        TaskModel* viewer = open_revealed({{"task_id", id}});
        QVERIFY(viewer);
        const int requests = int(_env->fake.requests().size());
        const quint64 load = viewer->load_generation();
        _env->scene->route()->push(PageContants::PRIVACY);
        _env->scene->frames(40);
        _env->scene->route()->pop();
        _env->scene->frames(40);
        QCOMPARE(int(_env->fake.requests().size()), requests);
        QCOMPARE(viewer->load_generation(), load);
        QVERIFY(vx3d::visible(viewer->wrapper_node()));

        _env->scene->route()->push(PageContants::PRIVACY);
        _env->scene->frames(40);
        emit VxUISignals::inst()->vx_delete_task_server("some-other-task");
        QVERIFY(_env->scene->route()->get_scene(PageContants::TASK_DETAIL));
        emit VxUISignals::inst()->vx_delete_task_server(id);
        _env->scene->frames(2);
        QVERIFY(!_env->scene->route()->get_scene(PageContants::TASK_DETAIL));
        QVERIFY(_env->scene->route()->is_current(PageContants::PRIVACY));

        _env->scene->route()->pop();
        _env->scene->frames(40);
        _env->store(id);
        QVERIFY(_env->open(id));
        emit VxUISignals::inst()->vx_delete_task_server(id);
        _env->scene->frames(40);
        QVERIFY(_env->scene->route()->is_current(PageContants::MAIN));
    }

    // Leaving a detail page on a phone shows the rating prompt, once per installation; on a
    // desktop never.
    void rating_prompt_once_on_phones_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("prompts");
        QTest::newRow("android") << int(DevicePlatform::ANDROID) << 1;
        QTest::newRow("ios") << int(DevicePlatform::IOS) << 1;
        QTest::newRow("desktop") << int(DevicePlatform::OTHERS) << 0;
    }
    void rating_prompt_once_on_phones() {
        QFETCH(int, platform);
        QFETCH(int, prompts);
        Env::PLATFORM = DevicePlatform(platform);
        const QString id = _env->finished_task();
        _env->store(id);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(_env->open(id));
            _env->scene->route()->pop();
            _env->scene->frames(40);
        }
        const int shown = int(VxModal::inst()->shown_dialogs().size());
        QCOMPARE(shown, prompts);
        QCOMPARE(VxContext::inst()->loaded_dialog.contains("dialog_like"), prompts > 0);
    }
};

QTEST_MAIN(TstTaskDetail)
#include "tst_task_detail.moc"
