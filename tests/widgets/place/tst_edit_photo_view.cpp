// test-label: gpu
// The scene page's photo view on a small stage of its own (a View3D with a camera controller,
// hosted by a page that has the three members the view looks for), against the fake service:
// the frame and its mask, the choices, gestures through the input router ahead of the page's
// input, the camera put back on close, a capture whose crop matches the mask, the plain photo
// (saved, copied to the photo library, listed among the created images, never over an earlier
// one) and the restyle (the body the service gets, the lock, a refusal, 4017). Screenshots of
// both layouts at every window shape and frame go to build/screenshots/<WxH>/.

#include "../../scenes/scene_test_env.h"
#include "../../scripts/network/network_test_env.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_input_manager.h"
#include "engine/vx_3d.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_paths.h"
#include "engine/vx_translations.h"
#include "platform/device_id/fixed_device_id.h"
#include "platform/image_picker/photo_library.h"
#include "platform/secret_store/memory_secret_store.h"
#include "prefab/img_picker_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_context.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"
#include "widgets/place/aspect_item.h"
#include "widgets/place/dialog_aspect_list.h"
#include "widgets/place/edit_photo_view.h"
#include "widgets/place/img_input_widget.h"
#include "widgets/place/img_style_item.h"

#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

const char* kStage = R"(
import QtQuick
import QtQuick3D
View3D {
    environment: SceneEnvironment { backgroundMode: SceneEnvironment.Color; clearColor: "#2a3550" }
    camera: lens
    Node {
        objectName: "stage"
        Node { objectName: "rig"; PerspectiveCamera { id: lens; objectName: "lens" } }
        DirectionalLight { eulerRotation.x: -40; eulerRotation.y: -30; brightness: 1.4 }
        Model {
            source: "#Rectangle"; eulerRotation.x: -90; scale: Qt.vector3d(0.12, 0.12, 1)
            materials: PrincipledMaterial { baseColor: "#6f8f5a"; lighting: PrincipledMaterial.NoLighting }
        }
        Model { source: "#Cube"; y: 0.5; scale: Qt.vector3d(0.01, 0.01, 0.01)
            materials: PrincipledMaterial { baseColor: "#e0503a" } }
        Model { source: "#Sphere"; x: 1.6; y: 0.35; z: 0.6; scale: Qt.vector3d(0.007, 0.007, 0.007)
            materials: PrincipledMaterial { baseColor: "#f2c14e" } }
    }
}
)";

// What the photo view asks of the scene page.
class PhotoHostPage : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QObject* camera_3d READ camera_3d CONSTANT)
public:
    using QQuickItem::QQuickItem;
    QObject* camera_3d() const { return controller; }
    Q_INVOKABLE bool _has_valid_entities() const { return valid_entities; }
    Q_INVOKABLE void _show_flash_effect() { ++flashes; }

    VXCameraController* controller = nullptr;
    bool valid_entities = true;
    int flashes = 0;
};

// An input node of the page, under the view (as the page's own input is): what it is shown.
class ProbeNode : public QQuickItem, public VxNode {
public:
    explicit ProbeNode(QQuickItem* parent = nullptr) : QQuickItem(parent), VxNode(this) { set_input_enabled(true); }
    bool on_input(const VxInputEvent& e) override {
        if (e.type == VxInputEvent::Move) ++moves;
        return false;
    }
    int moves = 0;
};

class RecordingPhotoLibrary : public PhotoLibrary {
public:
    QStringList saved;
    void save_image(const QString& path) override {
        saved << path;
        QMetaObject::invokeMethod(this, [this] { emit image_saved(true, QString()); }, Qt::QueuedConnection);
    }
};

QString shot_dir(QSize s) {
    const QString dir = QCoreApplication::applicationDirPath() +
                        QStringLiteral("/../screenshots/%1x%2").arg(s.width()).arg(s.height());
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// The mean difference of two pictures of one size, per channel, 0 to 255.
double mean_difference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// The stage, the page and the view in a window of one shape.
struct PhotoStage {
    std::unique_ptr<SceneEnv> env;
    PhotoHostPage* page = nullptr;
    QQuickItem* view3d = nullptr;
    ProbeNode* probe = nullptr;
    std::unique_ptr<VXCameraController> controller;
    EditPhotoView* view = nullptr;

    bool open(QSize window, bool pad = false) {
        env = std::make_unique<SceneEnv>(QHash<QString, QString>{}, window, false);
        page = new PhotoHostPage();
        page->setObjectName("PhotoHostPage");
        QQuickItem* layer = env->root->pages();
        page->setSize(layer->size());
        vx::add_child(layer, page);
        QQmlComponent component(env->engine.get());
        component.setData(kStage, QUrl());
        view3d = qobject_cast<QQuickItem*>(component.create());
        if (!view3d) {
            qWarning() << component.errorString();
            return false;
        }
        view3d->setParent(page);
        view3d->setParentItem(page);
        view3d->setSize(page->size());
        QObject* stage = view3d->findChild<QObject*>("stage");
        QObject* rig = view3d->findChild<QObject*>("rig");
        QObject* lens = view3d->findChild<QObject*>("lens");
        controller = std::make_unique<VXCameraController>();
        controller->set_node(rig);
        controller->set_main_camera(lens);
        controller->target_look_at_target_position = QVector3D(0, 0.4f, 0);
        controller->target_distance = 7;
        controller->apply_limits();
        controller->calculate_look_at_target_rotation(true);
        page->controller = controller.get();
        VXGameManager* game = VXGameManager::get_instance();
        game->set_current_scene_root(stage);
        game->current_camera = lens;
        game->current_camera_controller = controller.get();
        game->view = view3d;
        VXInputManager* input = VXInputManager::get_instance();
        vx::add_child(page, input);
        input->setSize(page->size());
        probe = new ProbeNode();
        probe->setSize(page->size());
        vx::add_child(page, probe);
        // As the page does: built on first use, its child, placement input paused while open.
        view = qobject_cast<EditPhotoView*>(
            VxLayoutLoader::of(env->engine.get()).instantiate(EditPhotoView::layout_path(pad)));
        if (!view) return false;
        vx::add_child(page, view);
        QObject::connect(view, &EditPhotoView::closed, input, [input] { input->set_active(true); });
        return true;
    }
    void show_view() {
        VXInputManager::get_instance()->set_active(false);
        view->_internal_open();
        settle();
    }
    void settle(int ms = 120) {
        QTest::qWait(ms);
        QCoreApplication::processEvents();
    }
    ~PhotoStage() {
        VXInputManager* input = VXInputManager::get_instance();
        input->reset_state();
        input->set_active(true);
        input->setParentItem(nullptr);
        VXGameManager* game = VXGameManager::get_instance();
        game->set_current_scene_root(nullptr);
        game->current_camera_controller = nullptr;
        game->current_camera = nullptr;
        game->view = nullptr;
        if (page) vx::free_node(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        controller.reset();
        env.reset();
    }
};

class TestEditPhotoView : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<FakeEnv> _fake;
    RecordingPhotoLibrary* _library = nullptr;

    QImage take(EditPhotoView* view) {
        return QCoro::waitFor(view->capture());
    }

private slots:
    void initTestCase() {
        SecretStore::install(std::make_unique<MemorySecretStore>());
        DeviceId::install(std::make_unique<FixedDeviceId>("device-photo"));
        VxTranslations::load("en");
    }
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        _fake = std::make_unique<FakeEnv>();
        _fake->sign_in();
        auto library = std::make_unique<RecordingPhotoLibrary>();
        _library = library.get();
        PhotoLibrary::install(std::move(library));
        ImgPickerHandler::reset();
        TaskManager::inst()->reset();
        VxContext* c = VxContext::inst();
        c->task_dic.clear();
        c->image_dic.clear();
        c->account_info->set_credits(1000);
        TaskManager::inst()->deal_price(QVariantMap{
            {"generate_image", QVariantList{QVariantMap{{"category", EditPhotoView::IMAGE_MODEL}, {"amount", 12}}}}});
    }
    void cleanup() {
        PhotoLibrary::install(nullptr);
        ImgPickerHandler::reset();
        TaskManager::inst()->reset();
        VxContext::inst()->account_info->set_credits(0);
        _fake.reset();
        _dir.reset();
    }

    // The mask gets the frame of each preset in fractions of itself, the size label follows,
    // and the current preset outlives a close; the 1:1 frame is the content area, a square.
    void frame_and_mask_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("pad");
        for (const QSize s : {QSize(375, 667), QSize(1280, 800)})
            for (bool pad : {false, true})
                QTest::addRow("%dx%d %s", s.width(), s.height(), pad ? "pad" : "phone") << s << pad;
    }
    void frame_and_mask() {
        QFETCH(QSize, window);
        QFETCH(bool, pad);
        PhotoStage s;
        QVERIFY(s.open(window, pad));
        QVERIFY(!s.view->isVisible());
        s.show_view();
        auto* mask = vx::find_node<QQuickItem>(s.view, "Mask");
        auto* content = vx::find_node<QQuickItem>(s.view, "ContentArea");
        auto* label = vx::find_node<VxLabel>(s.view, "SizeLabel");
        const QRectF area = content->mapRectToScene(QRectF(QPointF(), content->size()));
        QVERIFY(area.width() > 100);
        QCOMPARE(area.width(), area.height());
        using P = photo_frame::AspectPreset;
        const struct { P preset; QString label; } rows[] = {{P::ASPECT_16_9, "Size 16:9"}, {P::ASPECT_9_16, "Size 9:16"}, {P::ASPECT_1_1, "Size 1:1"}};
        for (const auto& row : rows) {
            s.view->_draw_frame(row.preset);
            QCOMPARE(label->text(), row.label);
            const QRectF frame = mask->mapRectFromScene(photo_frame::frame_rect(row.preset, area, 100));
            const QPointF pos = mask->property("cutout_position").toPointF();
            const QSizeF size = mask->property("cutout_size").toSizeF();
            QVERIFY(qAbs(pos.x() - frame.center().x() / mask->width()) < 1e-6);
            QVERIFY(qAbs(pos.y() - frame.center().y() / mask->height()) < 1e-6);
            QVERIFY(qAbs(size.width() - frame.width() / mask->width()) < 1e-6);
            QVERIFY(qAbs(size.height() - frame.height() / mask->height()) < 1e-6);
        }
        s.view->_draw_frame(P::ASPECT_9_16);
        s.view->_internal_close();
        s.show_view();
        QCOMPARE(s.view->current_aspect(), P::ASPECT_9_16);
    }

    // The size button turns the arrow up and opens the aspect list at the content area with the
    // current preset; a choice redraws the frame and turns the arrow down again.
    void size_button_and_arrow() {
        PhotoStage s;
        QVERIFY(s.open(QSize(390, 844)));
        s.show_view();
        auto* arrow = vx::find_node<QQuickItem>(s.view, "SizeArrow");
        QCOMPARE(arrow->rotation(), 90.0);
        vx::find_node<VxAbstractButton>(s.view, "BtnSize")->click();
        QTRY_COMPARE_WITH_TIMEOUT(arrow->rotation(), -90.0, 3000);
        auto* dialog = qobject_cast<DialogAspectList*>(VxModal::inst()->top_dialog());
        QVERIFY(dialog);
        auto* chosen = vx::find_node<AspectItem>(dialog, "Aspect11");
        QVERIFY(chosen->button_pressed());
        vx::find_node<AspectItem>(dialog, "Aspect916")->click();
        QCOMPARE(s.view->current_aspect(), photo_frame::AspectPreset::ASPECT_9_16);
        QCOMPARE(vx::find_node<VxLabel>(s.view, "SizeLabel")->text(), "Size 9:16");
        QTRY_COMPARE_WITH_TIMEOUT(arrow->rotation(), 90.0, 3000);
        QTRY_VERIFY(VxModal::inst()->is_empty());
    }

    // The row: the two styles then the plain photo, style 0 selected; the plain photo switches
    // the background text off and locks it and hides the price; a style unlocks it, leaves it off
    // and shows the "generate_image" price.
    void style_row_and_background_switch() {
        PhotoStage s;
        QVERIFY(s.open(QSize(375, 667)));
        s.show_view();
        auto* row = vx::find_node<QQuickItem>(s.view, "StyleRow");
        QList<ImgStyleItem*> items;
        for (QQuickItem* c : row->childItems()) items << qobject_cast<ImgStyleItem*>(c);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[2]->objectName(), "BtnPhoto");
        QCOMPARE(items[0]->style_data().value("title").toString(), "LOC_IMG_STYLE_3D");
        QCOMPARE(items[1]->style_data().value("title").toString(), "LOC_IMG_STYLE_CONCEPTUAL");
        QCOMPARE(items[0]->status(), ImgStyleItem::SELECTED);
        QCOMPARE(s.view->selected_style(), VxConstants::PlaceStyleList[0].toMap());
        auto* input = vx::find_node<ImgInputWidget>(s.view, "InputWidget");
        auto* credit = vx::find_node<CreditView>(s.view, "CreditView");
        QCOMPARE(credit->price(), 12);
        QVERIFY(credit->isVisible());
        input->set_active(true);
        items[2]->click();
        QVERIFY(s.view->is_photo_selected());
        QVERIFY(!input->active() && !input->editable());
        QVERIFY(!credit->isVisible());
        items[1]->click();
        QVERIFY(input->editable() && !input->active());
        QVERIFY(credit->isVisible());
        QCOMPARE(s.view->selected_style(), VxConstants::PlaceStyleList[1].toMap());
    }

    // A drag inside the panel turns the camera and the page's own input under the view sees
    // none of it; a drag outside the panel moves nothing; a pan moves target and orbit point
    // alike; closing puts the camera back where it was.
    void gestures_and_camera_restored() {
        PhotoStage s;
        QVERIFY(s.open(QSize(375, 667)));
        s.show_view();
        VXCameraController* c = s.controller.get();
        const QVector3D position = c->target_position, look_at = c->target_look_at_target_position;
        auto* panel = vx::find_node<QQuickItem>(s.view, "GesturePanel");
        const QRectF p = panel->mapRectToScene(QRectF(QPointF(), panel->size()));
        QWindow* w = s.env->window.get();
        auto drag = [&](QPointF from, QPointF by, int fingers) {
            auto seq = QTest::touchEvent(w, touch_device());
            for (int f = 0; f < fingers; ++f) seq.press(f, (from + QPointF(40 * f, 0)).toPoint(), w);
            seq.commit();
            for (int i = 1; i <= 6; ++i) {
                auto m = QTest::touchEvent(w, touch_device());
                for (int f = 0; f < fingers; ++f) m.move(f, (from + QPointF(40 * f, 0) + by * i / 6).toPoint(), w);
            }
            auto r = QTest::touchEvent(w, touch_device());
            for (int f = 0; f < fingers; ++f) r.release(f, (from + QPointF(40 * f, 0) + by).toPoint(), w);
        };
        // Outside: above the panel, on the top bar.
        drag(QPointF(p.center().x(), p.top() - 20), QPointF(60, 0), 1);
        QCOMPARE(c->target_position, position);
        QCOMPARE(s.probe->moves, 6);  // not ours: the page below still hears it
        s.probe->moves = 0;
        // Inside: the camera turns, the page hears nothing.
        const float yaw = c->target_rotation.y();
        drag(p.center(), QPointF(60, 0), 1);
        QVERIFY(std::abs(c->target_rotation.y() - yaw) > 5);
        QCOMPARE(s.probe->moves, 0);
        // Two fingers pan: target and orbit point move by one vector.
        const QVector3D before_pos = c->target_position, before_look = c->target_look_at_target_position;
        drag(p.center() - QPointF(20, 0), QPointF(0, 60), 2);
        const QVector3D moved = c->target_look_at_target_position - before_look;
        QVERIFY(moved.length() > 1e-3f);
        QVERIFY(((c->target_position - before_pos) - moved).length() < 1e-3f);
        QVERIFY(!c->is_user_panning);
        // A finger that leaves the panel before it lifts is forgotten: the next one-finger drag
        // turns the camera and pans nothing.
        drag(p.center(), QPointF(0, -(p.center().y() - p.top() + 30)), 1);
        const QVector3D look_before = c->target_look_at_target_position;
        const float yaw_before = c->target_rotation.y();
        drag(p.center(), QPointF(-60, 0), 1);
        QVERIFY(std::abs(c->target_rotation.y() - yaw_before) > 5);
        QVERIFY((c->target_look_at_target_position - look_before).length() < 1e-5f);
        s.view->_internal_close();
        QVERIFY((c->target_position - position).length() < 1e-4f);
        QVERIFY((c->target_look_at_target_position - look_at).length() < 1e-4f);
        QVERIFY((vx3d::position(c->node()) - position).length() < 1e-4f);
        QVERIFY(VXInputManager::get_instance()->is_active());
        // Hidden, the view takes nothing either.
        const QVector3D closed_at = c->target_position;
        drag(p.center(), QPointF(60, 0), 1);
        QCOMPARE(c->target_position, closed_at);
    }

    // Under Xvfb: the capture shows what the window shows inside the mask's frame, at each
    // preset, scaled to a long edge of 1080.
    void capture_matches_mask_data() {
        QTest::addColumn<int>("preset");
        QTest::newRow("1:1") << 0;
        QTest::newRow("16:9") << 1;
        QTest::newRow("9:16") << 2;
    }
    void capture_matches_mask() {
        QFETCH(int, preset);
        PhotoStage s;
        QVERIFY(s.open(QSize(390, 844)));
        s.show_view();
        s.view->_draw_frame(photo_frame::AspectPreset(preset));
        s.settle(200);
        const QImage photo = take(s.view);
        QVERIFY(!photo.isNull());
        QCOMPARE(std::max(photo.width(), photo.height()), 1080);
        const QRectF frame = s.view->frame_rect();
        const double ratio = frame.width() / frame.height();
        QVERIFY(std::abs(double(photo.width()) / photo.height() - ratio) < 0.01);
        // The window inside the frame, less its edge line, against the photo at that size.
        const QImage screen = s.env->window->grabWindow();
        const qreal dpr = s.env->window->effectiveDevicePixelRatio();
        const QRect inner = QRectF(frame.topLeft() * dpr, frame.size() * dpr).toRect().adjusted(6, 6, -6, -6);
        const QImage seen = screen.copy(inner);
        const double fx = photo.width() / (frame.width() * dpr), fy = photo.height() / (frame.height() * dpr);
        const QImage shot = photo.copy(QRectF(6 * fx, 6 * fy, inner.width() * fx, inner.height() * fy).toRect())
                                .scaled(seen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double inside = mean_difference(seen, shot);
        QVERIFY2(inside < 6.0, qPrintable(QString::number(inside)));
        // The same photo against the window shifted by a tenth of the frame: clearly different,
        // so the comparison can tell a wrong crop.
        const QImage shifted = screen.copy(inner.translated(inner.width() / 10, 0));
        QVERIFY(mean_difference(shifted, shot) > inside + 3.0);
    }

    // A plain photo: the flash, a JPEG in the photo folder, a copy to the photo library, the
    // record in the store, the context and the created-image cache file (read back from disk);
    // a second photo in the same second takes the next free one; without a loaded model a toast
    // and no flash.
    void plain_photo() {
        PhotoStage s;
        QVERIFY(s.open(QSize(375, 667)));
        s.show_view();
        vx::find_node<ImgStyleItem>(s.view, "BtnPhoto")->click();
        s.page->valid_entities = false;
        s.view->_on_confirm();
        QCOMPARE(_fake->toast_keys(), QStringList{"LOC_PLEASE_PLACE_ITEMS_FIRST"});
        QCOMPARE(s.page->flashes, 0);
        s.page->valid_entities = true;

        QSignalSpy done(s.view, &EditPhotoView::photo_done);
        s.view->_on_confirm();
        s.view->_on_confirm();   // one at a time: ignored while the first is taken
        QVERIFY(done.wait(10000));
        s.view->_on_confirm();   // at once after: the same second, never over the first
        QVERIFY(done.wait(10000));
        QTest::qWait(50);
        QCOMPARE(done.size(), 2);
        QCOMPARE(s.page->flashes, 2);
        const QString first = done[0][0].toString(), second = done[1][0].toString();
        QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
        QTRY_COMPARE(_library->saved, (QStringList{QFileInfo(first).absoluteFilePath(), QFileInfo(second).absoluteFilePath()}));
        for (const QString& path : {first, second}) {
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(std::max(reader.size().width(), reader.size().height()), 1080);
            const QString t = QFileInfo(path).baseName().mid(6);
            const QString id = "place_photo_" + t;
            QCOMPARE(QFileInfo(path).fileName(), "photo_" + t + ".jpg");
            TaskInfo* info = TaskManager::inst()->get_info(id);
            QVERIFY(info);
            QCOMPARE(info->status, "success");
            QCOMPARE(VxContext::inst()->task_dic.value(id).toMap().value("output").toMap().value("local_image").toString(), path);
        }
        // From disk, as the next run reads it.
        const QVariantMap images = VxCache::inst()->get_cache(VxCache::CREATE_IMAGE);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.value("place_photo_" + QFileInfo(second).baseName().mid(6)).toMap().value("type").toString(), "place_photo");
        QVERIFY(s.view->isVisible());
    }

    // The restyle: style 1 with a typed background that holds "%s" and "%1" goes to the service
    // with the style's "extra" and the text as typed, as a JPEG upload; while it runs the lock
    // darkens the button, shows the spinner, hides the price, and a second confirm sends
    // nothing; accepted, the view hands over the queued task, says so in words and closes.
    void restyle_accepted() {
        PhotoStage s;
        QVERIFY(s.open(QSize(375, 667)));
        s.show_view();
        auto* items = vx::find_node<QQuickItem>(s.view, "StyleRow");
        qobject_cast<ImgStyleItem*>(items->childItems()[1])->click();
        auto* input = vx::find_node<ImgInputWidget>(s.view, "InputWidget");
        input->set_active(true);
        input->set_input_txt("a beach at 100%s %1 dusk");
        QSignalSpy started(s.view, &EditPhotoView::reimg_started);
        QSignalSpy closed(s.view, &EditPhotoView::closed);
        QSignalSpy done(s.view, &EditPhotoView::restyle_done);
        _fake->fake.clear_requests();
        s.view->_on_confirm();
        QVERIFY(s.view->is_restyle_locked());
        QCOMPARE(vx::find_node<QQuickItem>(s.view, "TextureImg")->property("tint").value<QColor>(), QColor("#000"));
        QVERIFY(vx::find_node<QQuickItem>(s.view, "Loading")->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(s.view, "CreditView")->isVisible());
        s.view->_on_confirm();
        QVERIFY(done.wait(15000));
        QTest::qWait(50);
        QCOMPARE(done.size(), 1);
        QCOMPARE(started.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!s.view->isVisible() && !s.view->is_restyle_locked());
        const QVariantMap task = started[0][0].toMap();
        QCOMPARE(task.value("status").toString(), "queued");
        const auto posts = _fake->fake.requests_to("/api/task");
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts[0].json();
        QCOMPARE(body.value("model_version").toString(), EditPhotoView::IMAGE_MODEL);
        QCOMPARE(body.value("task_type").toString(), "generate_image");
        QCOMPARE(body.value("t_pose").toBool(true), false);
        const QString extra = VxConstants::PlaceStyleList[1].toMap().value("extra").toString();
        QCOMPARE(body.value("prompt").toString(), QString(extra).replace("%s", "a beach at 100%s %1 dusk"));
        const auto uploads = _fake->fake.requests_to("/oss");
        QCOMPARE(uploads.size(), 1);
        QVERIFY(uploads[0].file.startsWith("\xFF\xD8"));
        const auto toasts = VxModal::inst()->shown_toasts();
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last().text, qtTrId("LOG_IMG_CREATE_START"));
        QVERIFY(toasts.last().text != "LOG_IMG_CREATE_START");
    }

    // Refusals keep the view open and unlocked: the service's 4017 (its own toast), a failed
    // upload.
    void restyle_refused_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("4017") << "4017";
        QTest::newRow("upload refused") << "upload";
    }
    void restyle_refused() {
        QFETCH(QString, failure);
        PhotoStage s;
        QVERIFY(s.open(QSize(375, 667)));
        s.show_view();
        if (failure == "4017") {
            // The device thinks it can pay; the service says otherwise.
            _fake->fake.set_balance("user-1", 2);
        } else {
            _fake->fake.script_reply("POST", "/oss", fake::Reply::http_error(403));
        }
        QSignalSpy started(s.view, &EditPhotoView::reimg_started);
        QSignalSpy done(s.view, &EditPhotoView::restyle_done);
        s.view->_on_confirm();
        QVERIFY(done.wait(15000));
        QVERIFY(done[0][0].toMap().isEmpty());
        QCOMPARE(started.size(), 0);
        QVERIFY(s.view->isVisible());
        QVERIFY(!s.view->is_restyle_locked());
        QVERIFY(vx::find_node<QQuickItem>(s.view, "CreditView")->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(s.view, "Loading")->isVisible());
        if (failure == "4017") QVERIFY(_fake->toast_keys().contains("LOC_TOAST_INSUFFICIENT_USER_BALANCE"));
    }

    // Pictures of both layouts at each window shape and frame.
    void screenshots_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void screenshots() {
        QFETCH(QSize, window);
        for (bool pad : {false, true}) {
            PhotoStage s;
            QVERIFY(s.open(window, pad));
            s.show_view();
            const char* names[] = {"1x1", "16x9", "9x16"};
            for (int preset = 0; preset < 3; ++preset) {
                s.view->_draw_frame(photo_frame::AspectPreset(preset));
                if (preset == 1) vx::find_node<ImgInputWidget>(s.view, "InputWidget")->set_active(true);
                s.settle(700);
                const QImage image = s.env->window->grabWindow();
                QVERIFY(!image.isNull());
                const QString path = shot_dir(window) + QStringLiteral("/photo_view_%1_%2.png").arg(pad ? "pad" : "phone", names[preset]);
                QVERIFY(image.save(path));
            }
        }
    }
};

QTEST_MAIN(TestEditPhotoView)
#include "tst_edit_photo_view.moc"
