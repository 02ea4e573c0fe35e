// test-label: gpu
// Pictures of the model viewer for a person to look at (they are not compared): a model at rest,
// mid-reveal, a Z8 model (also turned and zoomed through the window), the untextured and wireframe
// modes, a picture background and a broken model, at each window shape of the design note. They go to QUORB_SCREENSHOT_DIR (by default
// "screenshots" in the build directory); the test only checks each picture is not blank.

#include "viewer_test_env.h"

#include "engine/vx_3d.h"
#include "widgets/task/task_detail_normal_actions.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace quorb::test;

namespace {

QImage sunset(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(40, 60, 140));
    g.setColorAt(0.55, QColor(230, 120, 90));
    g.setColorAt(1, QColor(60, 40, 60));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 220, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(w * 2 / 3, h * 55 / 100), w / 10, w / 10);
    return image;
}

} // namespace

class TstTaskDetailScreens : public QObject {
    Q_OBJECT

    void shot(ViewerEnv& env, const QString& name) {
        env.scene->frames(2);
        // The floor shows what the offscreen view drew for the frame before: draw one frame
        // first, so the picture's reflection matches its model.
        env.scene->window->grabWindow();
        const QImage image = env.scene->window->grabWindow();
        const QSize s = env.scene->window->size();
        const QString path = screenshot_root() + QStringLiteral("/viewer_%1_%2x%3.png").arg(name).arg(s.width()).arg(s.height());
        verify_and_save_screenshot(image, name, path, 16, 5);
    }

private slots:
    void viewer_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    // Mid-reveal, at rest and in the two other display modes, at every window shape.
    void viewer() {
        QFETCH(QSize, window);
        ViewerEnv env(window);
        const QString id = env.finished_task();
        env.store(id);
        TaskDetail* page = env.open(id);
        QVERIFY(page);
        TaskModel* viewer = page->task_model();
        QVERIFY(env.scene->run_until([&] { return viewer->model_wrapper() && !viewer->model_wrapper()->origin_nodes().isEmpty(); }));
        // 0.5 s after the model begins to appear (1.2 s): half shown, the particles landing.
        env.advance(1700, 50);
        shot(env, "mid_reveal");
        QVERIFY(env.until_revealed_fast(viewer));
        env.advance(1600); // the loading effect has gone
        shot(env, "at_rest");
        viewer->actions_wrapper()->on_mesh_status();
        shot(env, "untextured");
        viewer->actions_wrapper()->on_mesh_status();
        shot(env, "wireframe");
    }

    // A picture background (with the axis buttons the background editor asks for).
    void picture_background_data() { viewer_data(); }
    void picture_background() {
        QFETCH(QSize, window);
        ViewerEnv env(window);
        const QString id = env.finished_task();
        env.store(id);
        TaskDetail* page = env.open(QVariantMap{{"task_id", id},
                                                {"task_model_type", int(VxConstants::Background)},
                                                {"edit_background", QVariant::fromValue(sunset(768, 1024))},
                                                {"show_axis_btn", true}});
        QVERIFY(page);
        QVERIFY(env.until_revealed_fast(page->task_model()));
        env.advance(1600);
        shot(env, "picture_background");
    }

    // A Z8 model and a broken file: the layout is the same at every shape, so one shape. The Z8
    // model is then turned by a finger and brought closer by the wheel, through the window.
    void z8() {
        ViewerEnv env;
        const QString id = env.finished_task(true);
        env.store(id);
        TaskDetail* page = env.open(id);
        QVERIFY(page);
        TaskModel* viewer = page->task_model();
        QVERIFY(env.until_revealed_fast(viewer));
        env.advance(1600); // the overlay lines have faded in
        shot(env, "z8");

        QWindow* w = env.scene->window.get();
        const float yaw = vx3d::rotation(viewer->wrapper_node()).toEulerAngles().y();
        QTest::touchEvent(w, touch_device()).press(0, QPoint(120, 330), w);
        for (int x = 130; x <= 220; x += 10) QTest::touchEvent(w, touch_device()).move(0, QPoint(x, 330), w);
        QTest::touchEvent(w, touch_device()).release(0, QPoint(220, 330), w);
        QVERIFY2(vx3d::rotation(viewer->wrapper_node()).toEulerAngles().y() - yaw > 20.0f, "a drag to the right turns the front to the right");
        QVERIFY(!viewer->model_wrapper()->auto_rotate);
        const double length = viewer->gesture_handler()->spring_length();
        for (int notch = 0; notch < 6; ++notch) {
            const QPointF at(187, 300);
            QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w, &e);
        }
        env.advance(300);
        QVERIFY(viewer->gesture_handler()->spring_length() < length);
        shot(env, "z8_turned_zoomed");
    }
    void failure() {
        ViewerEnv env;
        const QString id = env.finished_task();
        env.store(id);
        env.fake.script_reply("GET", QStringLiteral("^/cdn/v1/files/.*\\.glb$"),
                              fake::Reply::raw(QByteArray(4096, 'x'), "model/gltf-binary"));
        TaskDetail* page = env.open(id);
        QVERIFY(page);
        QVERIFY(env.until_revealed_fast(page->task_model()));
        env.advance(200);
        shot(env, "failure");
    }
};

QTEST_MAIN(TstTaskDetailScreens)
#include "tst_task_detail_screens.moc"
