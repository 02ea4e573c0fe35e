// test-label: gui
#include "../scenes/scene_test_env.h"
#include "engine/vx_layout_loader.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/pre_shader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorb::test;

// Runs PreShader inside a small scene and checks which picture files it collects and how a warm-up
// run moves from idle to finished. Before each test a data folder, an in-memory secret store and a
// scene are set up in that order, with two layout paths redirected to QML files for preloading.
// The warm-up test then steps the scene frame by frame and judges PreShader from outside, by its
// running flag, its viewport's child items and its finishing signal.
class TestPreShader : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<SceneEnv> _env;

    static void write_image(const QString& file) {
        // QImage::save creates no folders, so a name such as sub/deep/d.jpeg needs its folders
        // made first.
        QDir().mkpath(QFileInfo(file).path());
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Saved as PNG whatever the name says: only the name decides what is collected.
        QVERIFY(image.save(file, "PNG"));
    }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        _env = std::make_unique<SceneEnv>(QHash<QString, QString>{
            {"test/pre_shader", "prefab/preload_layouts/pre_shader.qml"},
            {"test/item", "prefab/preload_layouts/warm_item.qml"}});
    }
    void cleanup() {
        // Reverse of init: the scene goes while its data folder is still there.
        _env.reset();
        _dir.reset();
    }

    // Pictures are found by extension, in every sub-folder, in a stable order.
    void collects_pictures_by_extension() {
        QTemporaryDir folder;
        const QStringList names = {"a.png", "b.JPG", "sub/c.webp", "sub/deep/d.jpeg", "e.bmp", "f.tga",
                                   "g.gif", "h.txt", "i.svg"};
        for (const QString& name : names) write_image(folder.filePath(name));
        QStringList found;
        for (const QString& file : PreShader::collect_images({folder.path()}))
            found << QDir(folder.path()).relativeFilePath(file);
        // The match ignores case, as b.JPG shows, and e.bmp and f.tga come before the sub folder
        // although they were written after it.
        QCOMPARE(found, (QStringList{"a.png", "b.JPG", "e.bmp", "f.tga", "sub/c.webp", "sub/deep/d.jpeg"}));
    }

    // Idle until asked; asked, it shows one quad a frame in its viewport, stops two frames after
    // the last, frees them and reports.
    void warms_one_quad_a_frame() {
        QQuickItem* item = VxLayoutLoader::for_engine(_env->engine.get())->instantiate("test/pre_shader", {}, false);
        auto* pre = qobject_cast<PreShader*>(item);
        QVERIFY(pre);
        vx::add_child(_env->root, pre);
        QQuickItem* viewport = pre->findChild<QQuickItem*>("ShaderPre");
        QVERIFY(viewport);
        _env->frames(5);
        QVERIFY(!pre->is_running());
        QVERIFY(!viewport->isVisible());

        QTemporaryDir folder;
        write_image(folder.filePath("one.png"));
        write_image(folder.filePath("two.jpg"));
        QSignalSpy done(pre, &PreShader::all_shaders_compiled);
        pre->load_shader({folder.path()}, {"test/item"}, {});
        QVERIFY(pre->is_running());
        QVERIFY(viewport->isVisible());
        // Two pictures and one layout give three quads, all made by load_shader before any frame
        // has run.
        QCOMPARE(viewport->childItems().size(), 3);
        QList<int> shown;
        for (int frame = 0; frame < 5; ++frame) {
            int visible = 0;
            for (QQuickItem* quad : viewport->childItems()) visible += quad->isVisible() ? 1 : 0;
            shown << visible;
            // Checked before the frame is stepped, so the signal may come only during the fifth
            // one: three frames to show the quads, two more to finish.
            QCOMPARE(done.count(), 0);
            _env->frame();
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 3, 3}));
        QCOMPARE(done.count(), 1);
        QVERIFY(!pre->is_running());
        QVERIFY(!viewport->isVisible());
        QVERIFY(viewport->childItems().isEmpty());
    }
};

QTEST_MAIN(TestPreShader)
#include "tst_pre_shader.moc"
