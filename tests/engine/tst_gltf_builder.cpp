// test-label: unit
// The glTF scene builder: what the worker reads (hierarchies, materials, skins), how the GUI
// thread turns it into Quick 3D nodes, how bad files fail (under an address-space limit, so a
// read that allocates without bound fails the test), and the worker's order of answers.

#include "engine/vx_3d.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_gltf_reader.h"
#include "engine/vx_mesh_geometry.h"
#include "glb_writer.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQuick3D/qquick3dtexturedata.h>
#include <QtTest>

#include <sys/resource.h>

#include <cstring>
#include <functional>

using quorb::test::GlbWriter;

namespace {

// Neighbouring pixels differ: (0,0) is white, (1,0) and (0,1) are red. Callers choose the size to
// suit the check, for example 8 x 4 so that swapped width and height would show.
QImage checker(int w, int h) {
    QImage image(w, h, QImage::Format_RGBA8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixelColor(x, y, (x + y) % 2 ? Qt::red : Qt::white);
    return image;
}

// Compares element by element with an absolute tolerance, because the builder and the test reach
// the same matrix through different chains of float operations and exact equality would not hold.
bool fuzzy(const QMatrix4x4& a, const QMatrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-4f) return false;
    return true;
}

// The vertex size of the process, from /proc.
qint64 vm_size() {
    // The first field of statm is the total program size counted in pages, so it is multiplied by
    // a page size of 4096 bytes. If the file cannot be opened the result is 0, and the limit set
    // in initTestCase() is then 1.5 GiB in total instead of 1.5 GiB on top of the present size.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(0).toLongLong() * 4096;
}

// Writes a 16-bit little-endian value into a buffer at an accessor's first element.
void poke_u32(GlbWriter& w, int accessor, quint32 value) {
    // The element's place is the view's offset plus the accessor's own offset within that view.
    // The bytes are changed in buffer 0, so the accessor must have a view and that view must lie
    // in buffer 0.
    const tinygltf::Accessor& a = w.model.accessors[size_t(accessor)];
    const tinygltf::BufferView& v = w.model.bufferViews[size_t(a.bufferView)];
    std::memcpy(w.model.buffers[0].data.data() + v.byteOffset + a.byteOffset, &value, 4);
}

} // namespace

// Each test builds a small model in memory with GlbWriter, spoils it if needed, saves it to the
// temporary folder and reads it back through VxGltfReader or VxGltfLoader. Tests that look at
// nodes pass the scene on to VxGltfBuilder. A slot whose name ends in _data fills a table, and Qt
// Test runs the slot of the same name once for each row.
class TstGltfBuilder : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    // One engine serves all the builds. As a member it outlives the node trees that the tests
    // create and delete within their own bodies.
    QQmlEngine _engine;

    // Models go into a subfolder and not into _dir itself, so that uris() can place a file one
    // level above the model and name it with "../".
    QString write(const QString& name, const QByteArray& bytes) { return GlbWriter::save(_dir.path() + "/model", name, bytes); }

    // For files that should read well. The reader's message is logged here because the
    // QVERIFY(scene) in the caller would only report that the pointer is null.
    std::shared_ptr<const VxGltfScene> read_ok(const QByteArray& bytes) {
        const auto result = VxGltfReader::read(write(QStringLiteral("ok.glb"), bytes));
        if (!result.ok()) qWarning() << result.error;
        return result.scene;
    }

private slots:
    // Qt Test runs this slot once before the first test, so the limit covers all of them. It holds
    // for the whole process, worker threads included.
    void initTestCase() {
#if !defined(__SANITIZE_ADDRESS__)
        // Room for the tests' own needs, not for a read that trusts a count in the file. (The
        // address sanitizer reserves its shadow memory up front and reports huge allocations
        // itself, so its tree runs without the limit.)
        const qint64 limit = vm_size() + (qint64(1536) << 20);
        // Soft and hard limit are the same, so an unprivileged process cannot raise the limit
        // again later in the run. 1536 << 20 is 1,610,612,736 bytes, counted from the size the
        // process has at this moment.
        rlimit rl{rlim_t(limit), rlim_t(limit)};
        QCOMPARE(setrlimit(RLIMIT_AS, &rl), 0);
#endif
    }

    // Each of the three levels has a transform of its own, with a turn and an uneven scale among
    // them, so a node that is dropped, merged wrongly or applied in the wrong order changes the
    // leaf's final matrix.
    void hierarchy_keeps_transforms() {
        GlbWriter w;
        const int mesh = w.add_quads(2);
        const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 1, 0, 90);
        const int root = w.add_node("Root", -1, -1, {1, 2, 3}, turn, {2, 2, 2});
        const int mid = w.add_node("Mid", -1, root, {0, 0, 1}, QQuaternion::fromAxisAndAngle(1, 0, 0, 30), {1, 0.5f, 1});
        w.add_node("Leaf", mesh, mid, {0, 1, 0});
        const auto scene = read_ok(w.glb());
        QVERIFY(scene);
        // Two quads give 2 x 2 = 4 triangles and 2 x 4 = 8 vertices, and lie side by side from
        // (0,0,0) to (2,1,0).
        QCOMPARE(scene->triangle_count(), 4);
        const VxMeshData& data = *scene->meshes[0];
        QCOMPARE(data.vertex_count, 8);
        QCOMPARE(data.surfaces.size(), 1);
        QCOMPARE(data.max, QVector3D(2, 1, 0));

        // The caller owns the tree that build() returns, so the unique_ptr frees it even when a
        // check below leaves the test early.
        std::unique_ptr<QObject> built(VxGltfBuilder::build(scene, &_engine));
        QVERIFY(built);
        QCOMPARE(built->objectName(), QStringLiteral("GLTF"));
        QObject* leaf = vx3d::find_child(built.get(), "Leaf");
        QVERIFY(vx3d::is_model(leaf));
        // Built from the root down, with translation, rotation and scale in that order for each
        // node. Followed by hand, the leaf's origin (0,1,0) becomes about (0, 0.433, 1.25) in
        // Root's space, then (0, 0.866, 2.5) after the scale by 2, (2.5, 0.866, 0) after the
        // quarter turn, and ends at (3.5, 2.866, 3).
        QMatrix4x4 expected;
        expected.translate(1, 2, 3);
        expected.rotate(turn);
        expected.scale(2);
        expected.translate(0, 0, 1);
        expected.rotate(QQuaternion::fromAxisAndAngle(1, 0, 0, 30));
        expected.scale(1, 0.5f, 1);
        expected.translate(0, 1, 0);
        QVERIFY(fuzzy(vx3d::scene_transform(leaf), expected));
        // The geometry shares the worker's arrays instead of copying them.
        const auto geometry_data = VxMeshGeometry::data_of(leaf);
        QVERIFY(geometry_data);
        // Compares addresses, not contents. constData() does not detach an implicitly shared
        // container, so equal pointers prove that both sides still use one block of memory.
        QCOMPARE(geometry_data->vertices.constData(), data.vertices.constData());
    }

    void materials_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("base_map");
        QTest::addColumn<bool>("normal_map");
        QTest::newRow("textured") << 0 << true << false;
        QTest::newRow("untextured") << 1 << false << false;
        QTest::newRow("no material") << 2 << false << false;
        QTest::newRow("normal map") << 3 << true << true;
    }
    void materials() {
        QFETCH(int, kind);
        QFETCH(bool, base_map);
        QFETCH(bool, normal_map);
        GlbWriter w;
        // Stays -1 for kind 2, which leaves the primitive without a material.
        int material = -1;
        if (kind == 0) material = w.add_material(w.add_texture(checker(8, 4)));
        if (kind == 1) material = w.add_material();
        if (kind == 3) material = w.add_material(w.add_texture(checker(4, 4)), w.add_texture(checker(2, 2)));
        w.add_node("Mesh", w.add_quads(1, material));
        const auto scene = read_ok(w.glb());
        QVERIFY(scene);
        std::unique_ptr<QObject> built(VxGltfBuilder::build(scene, &_engine));
        QObject* model = vx3d::find_child(built.get(), "Mesh");
        const QList<QObject*> mats = vx3d::materials(model);
        QCOMPARE(mats.size(), 1);
        QVERIFY(mats[0]); // a surface without a material gets a plain one, never none
        QVERIFY(mats[0]->inherits("QQuick3DPrincipledMaterial"));
        // The property holds an object pointer that is null when no map was set, so the same
        // lookup serves the rows with a texture and those without.
        auto* map = mats[0]->property("baseColorMap").value<QObject*>();
        QCOMPARE(map != nullptr, base_map);
        QCOMPARE(mats[0]->property("normalMap").value<QObject*>() != nullptr, normal_map);
        if (kind == 0) {
            auto* data = map->property("textureData").value<QQuick3DTextureData*>();
            QVERIFY(data);
            QCOMPARE(data->size(), QSize(8, 4));
            // 8 x 4 pixels at 4 bytes each are 128 bytes: the picture arrives decoded, in full
            // size and without extra mip levels.
            QCOMPARE(data->textureData().size(), 8 * 4 * 4);
        }
    }

    // The triangle lies in the XY plane, and the reader has to give each of its three corners the
    // unit normal of that plane on the +Z side.
    void normals_made_when_missing() {
        GlbWriter w;
        w.add_node("Tri", w.add_triangle());
        const auto scene = read_ok(w.glb());
        QVERIFY(scene);
        const VxMeshData& data = *scene->meshes[0];
        QCOMPARE(data.index_count(), 3);
        for (int v = 0; v < 3; ++v) QCOMPARE(data.normal(v), QVector3D(0, 0, 1));
    }

    void skinned() {
        GlbWriter w;
        // The node number is kept because add_skin() needs to know which node the skin belongs to.
        const int node = w.add_node("Body", w.add_quads(1, w.add_material()));
        w.add_skin(node);
        const auto scene = read_ok(w.glb());
        QVERIFY(scene);
        QCOMPARE(scene->skins.size(), 1);
        // The arguments are row and column, so (1, 3) is the Y part of the translation. The second
        // joint stands one unit up in the bind pose and its inverse moves by -1. A matrix read
        // with rows and columns swapped would have the value at (3, 1).
        QCOMPARE(scene->skins[0].inverse_bind[1](1, 3), -1.0f);
        QCOMPARE(scene->animations.size(), 1);
        QCOMPARE(scene->animations[0].name, QStringLiteral("idle"));
        QCOMPARE(scene->animations[0].duration, 1.0f);
        // An offset of -1 marks mesh data without joints, so zero or more means that the joint
        // numbers were read into the vertex layout.
        QVERIFY(scene->meshes[0]->joints_offset >= 0);
        std::unique_ptr<QObject> built(VxGltfBuilder::build(scene, &_engine));
        QObject* body = vx3d::find_child(built.get(), "Body");
        auto* skin = body->property("skin").value<QObject*>();
        QVERIFY(skin);
        QQmlListReference joints(skin, "joints");
        // The joint list and the inverse bind poses are matched by position, so both must have two
        // entries and Spine must come second, as its matrix does in the scene.
        QCOMPARE(joints.count(), 2);
        QCOMPARE(joints.at(1)->objectName(), QStringLiteral("Spine"));
        QCOMPARE(skin->property("inverseBindPoses").value<QList<QMatrix4x4>>().size(), 2);
    }

    // Moves one model out of the built tree, deletes the rest, and checks that its material and
    // texture stay alive for exactly as long as the model does.
    void assets_outlive_the_root() {
        GlbWriter w;
        w.add_node("Mesh", w.add_quads(1, w.add_material(w.add_texture(checker(2, 2)))));
        const auto scene = read_ok(w.glb());
        // A raw pointer, since the test itself has to delete the tree halfway through.
        QObject* built = VxGltfBuilder::build(scene, &_engine);
        QObject* mesh = vx3d::find_child(built, "Mesh");
        QObject keeper;
        // Two links must be cut. This call takes the model out of the tree's visual parent, and
        // setParent() below changes its QObject owner. If the old tree still owned it, deleting
        // that tree would delete the model too.
        vx3d::reparent_keep_global(mesh, nullptr);
        mesh->setParent(&keeper);
        delete built;
        // No event loop runs here, so objects released with deleteLater() would linger and make
        // the checks below pass too early. Sending the deferred deletes now removes whatever is
        // due to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QObject* material = vx3d::materials(mesh).value(0);
        QVERIFY(material);
        QVERIFY(material->property("baseColorMap").value<QObject*>());
        QVERIFY(VxGltfAssets::of(mesh));
        // The model itself must lead to the shared assets, as the root it came from no longer
        // exists.
        QPointer<QObject> guard(material);
        delete mesh;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard); // freed with the last model of the file
    }

    void bad_input_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // Starts from a valid file with one node, one mesh of two quads, one material and one
        // texture, then lets f change the model before it is turned into bytes. The rows can
        // therefore rely on number 0 for the node, mesh, primitive and image.
        auto spoil = [](const std::function<void(GlbWriter&)>& f) {
            GlbWriter w;
            w.add_node("Mesh", w.add_quads(2, w.add_material(w.add_texture(checker(4, 4)))));
            f(w);
            return w.glb();
        };
        const QByteArray good = spoil([](GlbWriter&) {});
        QTest::newRow("empty") << QByteArray() << "m.glb";
        QTest::newRow("not glTF") << QByteArray("hello, this is not a model at all") << "m.glb";
        QTest::newRow("broken JSON") << QByteArray("{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [") << "m.gltf";
        // A binary glTF file opens with a 12-byte header and an 8-byte chunk header. The cuts thus
        // leave the header alone, both headers with no JSON, a few bytes of JSON, and then ever
        // more of the file until a single byte is lacking.
        for (const int cut : {12, 20, 28, 100, int(good.size() / 2), int(good.size() - 8), int(good.size() - 1)})
            QTest::addRow("cut at %d", cut) << good.left(cut) << "m.glb";
        // A cut file whose header was made to agree with its new length.
        QByteArray relabelled = good.left(good.size() - 40);
        const quint32 len = quint32(relabelled.size());
        // The total length is stored at byte 8 of the header. With it corrected, the header agrees
        // with the file, and the shortage shows only when the chunk lengths inside are compared
        // with what is left.
        std::memcpy(relabelled.data() + 8, &len, 4);
        QTest::newRow("cut, header relabelled") << relabelled << "m.glb";
        // Two quads have 8 vertices, so 7 is the highest index that may occur.
        QTest::newRow("index out of range") << spoil([](GlbWriter& w) {
            poke_u32(w, w.model.meshes[0].primitives[0].indices, 9999);
        }) << "m.glb";
        // The view holds 8 positions. At three floats each, 100,000,000 positions would need 1.2
        // GB, so the count has to be checked against the view before memory is set aside for it.
        QTest::newRow("accessor count beyond its view") << spoil([](GlbWriter& w) {
            w.model.accessors[size_t(w.model.meshes[0].primitives[0].attributes["POSITION"])].count = 100000000;
        }) << "m.glb";
        QTest::newRow("accessor offset beyond its view") << spoil([](GlbWriter& w) {
            w.model.accessors[size_t(w.model.meshes[0].primitives[0].attributes["NORMAL"])].byteOffset = 1u << 30;
        }) << "m.glb";
        // This is the largest signed 32-bit number. Multiplied by an index size of 2 or 4 bytes it
        // no longer fits 32 bits, so a bounds check needs wider arithmetic to notice it.
        QTest::newRow("index count beyond its view") << spoil([](GlbWriter& w) {
            w.model.accessors[size_t(w.model.meshes[0].primitives[0].indices)].count = 0x7fffffff;
        }) << "m.glb";
        QTest::newRow("view beyond its buffer") << spoil([](GlbWriter& w) {
            w.model.bufferViews[0].byteLength = 1u << 30;
        }) << "m.glb";
        QTest::newRow("image view beyond its buffer") << spoil([](GlbWriter& w) {
            w.model.bufferViews[size_t(w.model.images[0].bufferView)].byteOffset = 1u << 30;
        }) << "m.glb";
        QTest::newRow("missing buffer") << spoil([](GlbWriter& w) { w.model.bufferViews[1].buffer = 5; }) << "m.glb";
        QTest::newRow("missing accessor") << spoil([](GlbWriter& w) {
            w.model.meshes[0].primitives[0].attributes["POSITION"] = 77;
        }) << "m.glb";
        // The glTF format allows an accessor without a view, but the reader is expected to refuse
        // one for positions.
        QTest::newRow("accessor without view") << spoil([](GlbWriter& w) {
            w.model.accessors[size_t(w.model.meshes[0].primitives[0].attributes["POSITION"])].bufferView = -1;
        }) << "m.glb";
        QTest::newRow("missing material") << spoil([](GlbWriter& w) { w.model.meshes[0].primitives[0].material = 7; }) << "m.glb";
        QTest::newRow("missing mesh") << spoil([](GlbWriter& w) { w.model.nodes[0].mesh = 3; }) << "m.glb";
        // B is a child of A and here names A as its own child, so a walk that follows children
        // without remembering where it has been would never end.
        QTest::newRow("node cycle") << spoil([](GlbWriter& w) {
            const int a = w.add_node("A");
            const int b = w.add_node("B", -1, a);
            w.model.nodes[size_t(b)].children.push_back(a);
        }) << "m.glb";
        // The picture has only 16,400 pixels, 65,600 bytes in RGBA, so it is the long side that
        // has to be refused and not the memory needed. No material uses this texture, yet the file
        // must still fail.
        QTest::newRow("image over the decode limit") << spoil([](GlbWriter& w) { w.add_texture(checker(8200, 2)); }) << "m.glb";
        QTest::newRow("image that is no picture") << spoil([](GlbWriter& w) {
            const std::vector<unsigned char> junk(64, 0x5a);
            w.model.bufferViews[size_t(w.model.images[0].bufferView)].byteLength = 0;
            // Appending at the end keeps the offsets of the existing views valid.
            w.model.buffers[0].data.insert(w.model.buffers[0].data.end(), junk.begin(), junk.end());
            tinygltf::BufferView v;
            v.buffer = 0;
            // Computed after the insert, so the view covers exactly the 64 new bytes and lies
            // within the buffer.
            v.byteOffset = w.model.buffers[0].data.size() - 64;
            v.byteLength = 64;
            w.model.bufferViews.push_back(v);
            w.model.images[0].bufferView = int(w.model.bufferViews.size() - 1);
        }) << "m.glb";
        QTest::newRow("no triangle mesh") << spoil([](GlbWriter& w) { w.model.meshes[0].primitives[0].mode = TINYGLTF_MODE_POINTS; }) << "m.glb";
        QTest::newRow("no mesh at all") << spoil([](GlbWriter& w) {
            w.model.meshes.clear();
            // The node must let go of the mesh as well, or the file would fail for naming a
            // missing mesh, which an earlier row covers.
            w.model.nodes[0].mesh = -1;
        }) << "m.glb";
        // One small accessor drawn by many primitives: each copy is legal, all together would
        // take far more memory than the file justifies.
        QTest::newRow("aliased accessors") << []() {
            GlbWriter w;
            w.add_quads(20000);
            tinygltf::Mesh& mesh = w.model.meshes[0];
            // A copy and not a reference, because push_back() below may move the vector's storage
            // while the primitive is being added again.
            const tinygltf::Primitive p = mesh.primitives[0];
            // With the first one there are 3001 primitives of 80,000 vertices each, about 240
            // million in all. Their positions alone would take 2.88 GB, more than the
            // address-space limit leaves room for.
            for (int i = 0; i < 3000; ++i) mesh.primitives.push_back(p);
            w.add_node("Mesh", 0);
            return w.glb();
        }() << "m.glb";
    }
    // The read has to return normally, with a failed result and a message, whatever the bytes are.
    void bad_input() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const auto result = VxGltfReader::read(write(name, bytes));
        QVERIFY(!result.ok());
        QVERIFY(!result.error.isEmpty());
    }

    // URIs: data URIs and files beside the model are read; anything else is refused, also when
    // the file it names exists.
    void uris_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("ok");
        // An empty uri tells the test to keep the data that the writer embeds.
        QTest::newRow("data URI") << QString() << true;
        QTest::newRow("file beside the model") << "mesh.bin" << true;
        QTest::newRow("parent folder") << "../secret.bin" << false;
        QTest::newRow("absolute path") << "ABS" << false;
        QTest::newRow("remote") << "http://127.0.0.1:1/mesh.bin" << false;
        QTest::newRow("missing file") << "nothing.bin" << false;
    }
    void uris() {
        QFETCH(QString, uri);
        QFETCH(bool, ok);
        GlbWriter w;
        w.add_node("Mesh", w.add_quads(1));
        const QByteArray bin(reinterpret_cast<const char*>(w.model.buffers[0].data.data()), qsizetype(w.model.buffers[0].data.size()));
        // Both files exist and hold the right bytes, so a row that is refused fails because of
        // where its uri points and not because of what is there.
        GlbWriter::save(_dir.path() + "/model", "mesh.bin", bin);
        GlbWriter::save(_dir.path(), "secret.bin", bin);
        if (uri == "ABS") uri = _dir.path() + "/secret.bin";
        if (!uri.isEmpty()) {
            w.model.buffers[0].uri = uri.toStdString();
        }
        QByteArray json = w.gltf_json();
        if (!uri.isEmpty()) {
            // The writer embeds the data whatever the uri says: put the uri back in the JSON.
            QJsonDocument doc = QJsonDocument::fromJson(json);
            QJsonObject root = doc.object();
            QJsonArray buffers = root.value("buffers").toArray();
            QJsonObject b = buffers[0].toObject();
            // Only the uri changes. The byte length in the same object stays and matches the files
            // written above.
            b.insert("uri", uri);
            buffers[0] = b;
            root.insert("buffers", buffers);
            json = QJsonDocument(root).toJson();
        }
        const auto result = VxGltfReader::read(write("m.gltf", json));
        QCOMPARE(result.ok(), ok);
    }

    // The worker answers later, never inside load(), in the order of the calls, and drops the
    // answer for a caller that has gone.
    void loader_order() {
        // The large grid goes first, so that small files read out of turn would overtake it and
        // show in the order.
        const QString slow = write("slow.glb", GlbWriter::grid(400));
        GlbWriter w;
        w.add_node("Mesh", w.add_quads(1));
        const QString fast = write("fast.glb", w.glb());
        QStringList order;
        // Declared after order and so destroyed before it: if a check ends the test early, the
        // caller is gone before the list that its callbacks write to.
        QObject context;
        auto* gone = new QObject;
        VxGltfLoader& loader = VxGltfLoader::inst();
        loader.load(slow, &context, [&](const VxGltfReader::Result& r) { order << (r.ok() ? "slow" : "slow failed"); });
        loader.load(fast, gone, [&](const VxGltfReader::Result&) { order << "gone"; });
        loader.load(fast, &context, [&](const VxGltfReader::Result& r) { order << (r.ok() ? "fast" : "fast failed"); });
        // A file that does not exist still gets its answer in turn, as a failed result.
        loader.load(_dir.path() + "/none.glb", &context, [&](const VxGltfReader::Result& r) { order << (r.ok() ? "?" : "missing"); });
        // Deleted before any event is handled, so the answer for this caller cannot have been
        // delivered yet and has to be dropped.
        delete gone;
        // Would already hold an entry if load() had called back directly.
        QVERIFY(order.isEmpty());
        // Runs the event loop until nothing is pending or the macro's time is up. The extra
        // processEvents() then delivers answers that may still be queued.
        QTRY_COMPARE(loader.pending(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(order, (QStringList{"slow", "fast", "missing"}));
    }
};

// Supplies main() with an application object, which the event handling in these tests needs. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstGltfBuilder)
#include "tst_gltf_builder.moc"
