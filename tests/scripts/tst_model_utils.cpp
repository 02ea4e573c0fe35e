// test-label: unit
// The model and picture helpers of the file utilities: the asynchronous glTF load (deferred, in
// call order, refused for other extensions, dropped for a caller that has gone), the wireframe
// mesh, the content bounds of a picture and the memory estimate.

#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_mesh_data.h"
#include "engine/vx_mesh_geometry.h"
#include "engine/vx_qml.h"
#include "glb_writer.h"
#include "scripts/utils/util_io.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

using quorb::test::GlbWriter;

// Writes small glTF files into a temporary directory and runs the file utilities on them, and
// checks the picture and memory helpers on values made in place. Asynchronous loads answer through
// a callback from the event loop, so those tests first check that nothing has happened yet and
// then wait with QTRY_COMPARE. A scene handed out belongs to its receiver, who must delete it. The
// QML engine is prepared once, before the first test, because scenes are built with it.
class TstModelUtils : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    QQmlEngine _engine;

    // Saves a model with a single node named Mesh, holding one quad, and returns its path. The
    // name is used as given, so the extension can be wrong on purpose.
    QString small_model(const QString& name) {
        GlbWriter w;
        w.add_node("Mesh", w.add_quads(1));
        return GlbWriter::save(_dir.path(), name, w.glb());
    }

private slots:
    // Scenes built for callers outside QML use the app's engine: the test's.
    void initTestCase() { vx::prepare_qml_engine(_engine); }

    void load_glb_async_refuses_other_extensions_data() {
        QTest::addColumn<QString>("name");
        // The extension check is case sensitive, so capitals are refused as well.
        QTest::newRow("capitals") << "model.GLB";
        QTest::newRow("obj") << "model.obj";
        QTest::newRow("none") << "model";
    }
    void load_glb_async_refuses_other_extensions() {
        QFETCH(QString, name);
        const QString path = small_model(name); // a real model, whatever its name says
        int calls = 0, error = -1;
        // A marker that is never dereferenced. Starting from null, the check below could not tell
        // whether the callback had delivered a null scene.
        QObject* scene = reinterpret_cast<QObject*>(1);
        UtilIO::load_glb_async(path, this, [&](QObject* s, int e, const QString&) {
            ++calls;
            scene = s;
            error = e;
        });
        QCOMPARE(calls, 0); // deferred, also for a refusal
        QTRY_COMPARE(calls, 1);
        QCOMPARE(scene, nullptr);
        QCOMPARE(error, int(UtilIO::GLB_FAILED));
        QCOMPARE(VxGltfLoader::inst().pending(), 0); // nothing was read
    }

    void load_glb_async_keeps_call_order() {
        // A grid much larger than the other models. If results were delivered as soon as they were
        // ready, the small file could overtake it.
        const QString slow = GlbWriter::save(_dir.path(), "slow.glb", GlbWriter::grid(400));
        const QString fast = small_model("fast.glb");
        QStringList order;
        std::unique_ptr<QObject> kept;
        auto* gone = new QObject;
        UtilIO::load_glb_async(slow, this, [&](QObject* s, int e, const QString&) {
            order << QStringLiteral("slow %1").arg(e);
            // The callback takes over the scene; here it is kept to the end of the test, and the
            // fast one is deleted on the spot.
            kept.reset(s);
        });
        // Queued between two live requests, so that dropping it must not hold up the one behind
        // it.
        UtilIO::load_glb_async(fast, gone, [&](QObject*, int, const QString&) { order << "gone"; });
        UtilIO::load_glb_async(fast, this, [&](QObject* s, int e, const QString&) {
            order << QStringLiteral("fast %1").arg(e);
            QCOMPARE(s->objectName(), QStringLiteral("GLTF"));
            QVERIFY(vx3d::is_model(vx3d::find_child(s, "Mesh")));
            delete s;
        });
        // A missing file keeps its place in the queue too, and reports its error by callback with
        // a null scene.
        UtilIO::load_glb_async(_dir.path() + "/missing.glb", this, [&](QObject* s, int e, const QString&) {
            order << QStringLiteral("missing %1").arg(e);
            QCOMPARE(s, nullptr);
        });
        // Deleted before the event loop gets to run, so its callback may never be called.
        delete gone;
        QVERIFY(order.isEmpty());
        // Three of the four requests answer. An entry from the deleted receiver would break the
        // comparison of the order below.
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, (QStringList{"slow 0", "fast 0", "missing 1"}));
        QVERIFY(kept);
    }

    void load_glb_on_the_calling_thread() {
        std::unique_ptr<QObject> scene(UtilIO::load_glb(small_model("sync.glb"), &_engine));
        QVERIFY(scene);
        QCOMPARE(scene->objectName(), QStringLiteral("GLTF"));
        // The direct load has no error code: a file that cannot be read gives null.
        QCOMPARE(UtilIO::load_glb(_dir.path() + "/none.glb", &_engine), nullptr);
    }

    void wireframe_mesh_data() {
        QTest::addColumn<QByteArray>("glb");
        QTest::addColumn<QList<int>>("ends"); // line indices per line surface
        GlbWriter tri;
        tri.add_node("M", tri.add_triangle());
        // Each triangle gives three lines of two indices, so 6.
        QTest::newRow("one triangle, no indices") << tri.glb() << QList<int>{6};
        GlbWriter quad;
        quad.add_node("M", quad.add_quads(1));
        // Two triangles give 12 indices. Their shared diagonal is drawn twice; with shared edges
        // merged, the five different edges would need only 10.
        QTest::newRow("indexed quad") << quad.glb() << QList<int>{12};
        GlbWriter two;
        two.add_node("M", two.add_quads(3));
        // The copied primitive refers to the same accessors, so both surfaces have the same 3
        // quads: 6 triangles of 6 indices, 36 each.
        tinygltf::Primitive p = two.model.meshes[0].primitives[0];
        two.model.meshes[0].primitives.push_back(p);
        QTest::newRow("two surfaces") << two.glb() << QList<int>{36, 36};
    }
    void wireframe_mesh() {
        QFETCH(QByteArray, glb);
        QFETCH(QList<int>, ends);
        // Only the mesh data is needed, so the reader is used directly and no QML scene is built.
        const auto scene = VxGltfReader::read(GlbWriter::save(_dir.path(), "wire.glb", glb)).scene;
        QVERIFY(scene);
        const auto mesh = scene->meshes[0];
        const auto lines = UtilIO::create_wireframe_mesh(mesh);
        QCOMPARE(lines->primitive, VxMeshData::Lines);
        QCOMPARE(lines->surfaces.size(), ends.size());
        // Each triangle surface keeps a line surface of its own, in the same order.
        for (int i = 0; i < ends.size(); ++i) QCOMPARE(int(lines->surfaces[i].index_count), ends[i]);
        // Over the mesh's own vertices: the same bytes, and each triangle a-b, b-c, c-a.
        QCOMPARE(lines->vertices.constData(), mesh->vertices.constData());
        const quint32* l = lines->index_data();
        // Read for the triangle without indices as well, so the reader has to supply indices when
        // the file has none.
        const quint32* t = mesh->index_data();
        QCOMPARE((QList<quint32>{l[0], l[1], l[2], l[3], l[4], l[5]}), (QList<quint32>{t[0], t[1], t[1], t[2], t[2], t[0]}));
        VxMeshGeometry geometry(lines);
        QCOMPARE(geometry.primitiveType(), QQuick3DGeometry::PrimitiveType::Lines);
        // The surfaces must survive as subsets of the geometry too.
        QCOMPARE(geometry.subsetCount(), ends.size());
    }

    void wireframe_of_nothing() {
        // Null in gives null out, whereas the line mesh without surfaces below gives a mesh that
        // is empty but not null.
        QCOMPARE(UtilIO::create_wireframe_mesh(nullptr), nullptr);
        auto lines = std::make_shared<VxMeshData>();
        lines->primitive = VxMeshData::Lines;
        QVERIFY(UtilIO::create_wireframe_mesh(lines)->surfaces.isEmpty());
        // The caller owns the material.
        std::unique_ptr<QObject> material(UtilIO::create_wireframe_material(&_engine));
        QVERIFY(material);
        QCOMPARE(material->property("diffuseColor").value<QColor>(), QColor("#FF8F1E"));
    }

    void content_bounds_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("transparent") << 0 << QRect();
        // 25 / 255 is 0.098 and 26 / 255 is 0.102, so these two rows lie on either side of the 0.1
        // limit.
        QTest::newRow("alpha 0.1 is not content") << 25 << QRect();
        QTest::newRow("just above 0.1") << 26 << QRect(3, 4, 3, 4);
        QTest::newRow("opaque") << 255 << QRect(3, 4, 3, 4);
    }
    void content_bounds() {
        QFETCH(int, alpha);
        QFETCH(QRect, bounds);
        QImage image(10, 10, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill, leftover alpha could count as
        // content.
        image.fill(Qt::transparent);
        // Columns 3 to 5 and rows 4 to 7, both ends included, make the expected rectangle 3 wide
        // and 4 high.
        for (int y = 4; y <= 7; ++y)
            for (int x = 3; x <= 5; ++x) image.setPixelColor(x, y, QColor(255, 0, 0, alpha));
        QCOMPARE(UtilIO::get_content_bounds(image), bounds);
    }

    void memory_estimate_data() {
        QTest::addColumn<qint64>("faces");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("bytes");
        // 60 bytes for each face and 4 for each texel: 500000 * 60 = 30000000 and 1024 * 1024 * 4
        // = 4194304.
        QTest::newRow("model") << qint64(500000) << qint64(1024) << qint64(30000000 + 4194304);
        QTest::newRow("no texture") << qint64(10) << qint64(0) << qint64(600);
        // Negative values count as 0. The size has to be limited before squaring, or -2048 would
        // add 16777216 bytes.
        QTest::newRow("negatives") << qint64(-5) << qint64(-2048) << qint64(0);
    }
    void memory_estimate() {
        QFETCH(qint64, faces);
        QFETCH(qint64, size);
        QFETCH(qint64, bytes);
        QCOMPARE(UtilIO::estimate_memory_usage_bytes(faces, size), bytes);
    }
};

QTEST_MAIN(TstModelUtils)
#include "tst_model_utils.moc"
