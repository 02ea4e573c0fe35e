// test-label: gpu
// Pictures drawn through the materials, read back from the window: the plain picture fills its
// rectangle, the rounded one leaves its corners empty, the frosted one is paler and grained; the
// task cards round their covers at every window shape, unless told to show them plain.
#include "../scenes/scene_test_env.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_material.h"
#include "widgets/common/vx_texture.h"

#include <QQmlComponent>

class TestTextureMaterials : public QObject {
    Q_OBJECT
private slots:
    void draws_through_materials() {
        quorb::test::SceneEnv env({}, QSize(400, 400));
        QQmlComponent c(env.engine.get());
        c.setData("import QtQuick\nimport Quorb\nItem { width: 750; height: 750;"
                  " Rectangle { anchors.fill: parent; color: 'black' }"
                  " VxTexture { objectName: 'plain'; x: 0; y: 0; width: 300; height: 300 }"
                  " VxTexture { objectName: 'rounded'; x: 350; y: 0; width: 300; height: 300;"
                  "   material: VxMaterial { corner_radius: 60 } }"
                  " VxTexture { objectName: 'frosted'; x: 0; y: 350; width: 300; height: 300;"
                  "   material: VxMaterial { shader: VxMaterial.FROSTED_GLASS; corner_radius: 60 } }"
                  " VxTexture { objectName: 'cropped'; x: 350; y: 350; width: 300; height: 150; fill_mode: VxTexture.CROP }"
                  "}",
                  QUrl());
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(c.create()));
        QVERIFY2(root, qPrintable(c.errorString()));
        root->setParentItem(env.root);
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        for (const char* n : {"plain", "rounded", "frosted"}) root->findChild<VxTexture*>(n)->set_image(red);
        // Cropped: the middle band of a picture red on top, blue below.
        QImage halves(100, 100, QImage::Format_RGB32);
        halves.fill(Qt::red);
        for (int y = 50; y < 100; ++y)
            for (int x = 0; x < 100; ++x) halves.setPixelColor(x, y, Qt::blue);
        root->findChild<VxTexture*>("cropped")->set_image(halves);
        env.frames(3);
        const QImage shot = env.window->grabWindow();
        // A point of the canvas in the picture of the window.
        const qreal dpr = env.window->devicePixelRatio();
        auto at = [&](int x, int y) { return shot.pixelColor((env.root->mapToScene(QPointF(x, y)) * dpr).toPoint()); };
        QCOMPARE(at(4, 4), QColor(Qt::red));       // the plain picture reaches its corner
        QCOMPARE(at(150, 150), QColor(Qt::red));
        QCOMPARE(at(354, 4), QColor(Qt::black));   // the rounded one does not
        QCOMPARE(at(500, 150), QColor(Qt::red));
        const QColor frost = at(150, 500);
        QVERIFY2(frost.red() > 200 && frost.green() > 60 && frost.green() < 200, qPrintable(frost.name()));
        QCOMPARE(at(296, 354), QColor(Qt::black)); // nor the frosted one
        // Cropped to the middle band of its picture: red above its centre line, blue below.
        QCOMPARE(at(500, 390), QColor(Qt::red));
        QCOMPARE(at(500, 460), QColor(Qt::blue));
    }

    void cards_round_their_covers_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("plain");
        for (const QSize size : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)}) {
            const QString shape = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("model card" + shape)) << "widgets/task/task_item" << size << false;
            QTest::newRow(qPrintable("create card" + shape)) << "widgets/task/create_task_item" << size << false;
        }
        QTest::newRow("model card, no material") << "widgets/task/task_item" << QSize(1280, 800) << true;
        QTest::newRow("create card, no material") << "widgets/task/create_task_item" << QSize(375, 667) << true;
    }
    void cards_round_their_covers() {
        QFETCH(QString, layout);
        QFETCH(QSize, window);
        QFETCH(bool, plain);
        quorb::test::SceneEnv env({}, window);
        auto* card = qobject_cast<QQuickItem*>(VxLayoutLoader::of(env.engine.get()).instantiate(layout, {}, false));
        QVERIFY(card);
        std::unique_ptr<QQuickItem> owner(card);
        card->setWidth(334);
        vx::add_child(env.root, card);
        vx::ready_tree(card);
        auto* cover = vx::find_node<VxImage>(card, "TextureCover");
        QVERIFY(cover);
        cover->setVisible(true);
        cover->no_material = plain;
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        cover->change_img(red);
        env.frames(3);
        const QImage shot = env.window->grabWindow();
        const qreal dpr = env.window->devicePixelRatio();
        auto at = [&](qreal x, qreal y) { return shot.pixelColor((cover->mapToScene(QPointF(x, y)) * dpr).toPoint()); };
        // The top edge's middle (clear of the cards' labels and buttons) and its corner.
        QCOMPARE(at(cover->width() / 2, 3), QColor(Qt::red));
        QCOMPARE(at(2, 2) == QColor(Qt::red), plain);
    }
};

QTEST_MAIN(TestTextureMaterials)
#include "tst_texture_materials.moc"
