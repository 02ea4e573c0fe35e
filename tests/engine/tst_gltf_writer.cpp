// test-label: unit
// The glTF writer: meshes baked into model space from a read scene, and documents written as
// binary glTF and read back with tinygltf (shared meshes, matrices, bounds, alignment, pictures
// kept as they came or turned into PNG), written atomically.

#include "engine/vx_gltf_reader.h"
#include "engine/vx_gltf_writer.h"
#include "glb_writer.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <tiny_gltf.h>

using quorb::test::GlbWriter;

namespace {

// The seed picks the hue: 1, 2 and 3 give 40, 80 and 120 degrees, so the sample's pictures can be
// told apart. Seeds that differ by 9 give the same colour.
QImage picture(int seed) {
    QImage image(16, 16, QImage::Format_RGBA8888);
    image.fill(QColor::fromHsv(seed * 40 % 360, 200, 220));
    return image;
}

// Logs the reader's message on failure, so that a null scene in a caller can be explained from the
// test output.
std::shared_ptr<const VxGltfScene> read(const QString& path) {
    const VxGltfReader::Result r = VxGltfReader::read(path);
    if (!r.ok()) qWarning().noquote() << r.error;
    return r.scene;
}

// Parses with tinygltf instead of the project's own reader, so a mistake shared by writer and
// reader does not go unnoticed.
bool load(const QByteArray& glb, tinygltf::Model* model) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const bool ok = loader.LoadBinaryFromMemory(model, &err, &warn, reinterpret_cast<const unsigned char*>(glb.constData()),
                                                unsigned(glb.size()));
    if (!ok) qWarning() << err.c_str();
    return ok;
}

// Needs indexed triangle lists: the index count is divided by 3, and a primitive without indices
// would look up accessor -1.
size_t triangles(const tinygltf::Model& m, int mesh) {
    size_t n = 0;
    for (const tinygltf::Primitive& p : m.meshes[size_t(mesh)].primitives) n += m.accessors[size_t(p.indices)].count / 3;
    return n;
}

// Returns a copy that does not depend on the model. The view must lie in buffer 0, the only one
// looked at.
QByteArray view_bytes(const tinygltf::Model& m, int view) {
    const tinygltf::BufferView& v = m.bufferViews[size_t(view)];
    return QByteArray(reinterpret_cast<const char*>(m.buffers[0].data.data() + v.byteOffset), qsizetype(v.byteLength));
}

// Gives the bytes that an untouched picture should have in the written file, to be compared with
// the contents of its view.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, format);
    return bytes;
}

} // namespace

// Every test starts from the file that sample() writes. The baking test looks at the merged mesh
// itself, and the others put it or the node tree into a VxGltfDocument and examine the bytes or
// the file that come out.
class TestGltfWriter : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

    // Two textured quads (PNG and JPEG) under a parent scaled by 2 and moved up by 1, a third
    // mesh (WebP) beside it, and a skinned mesh whose node transform the skin replaces.
    QString sample() {
        // The four meshes have 1, 2, 3 and 1 quads, which makes 14 triangles. The materials are
        // added in the order PNG, JPEG, WebP, and the tests rely on the numbers 0, 1 and 2 that
        // follow from it.
        GlbWriter w;
        const int png = w.add_material(w.add_texture(picture(1), "PNG"));
        const int jpg = w.add_material(w.add_texture(picture(2), "JPG"));
        const int webp = w.add_material(w.add_texture(picture(3), "WEBP"));
        const int parent = w.add_node("parent", -1, -1, {0, 1, 0}, {}, {2, 2, 2});
        w.add_node("a", w.add_quads(1, png), parent);
        w.add_node("b", w.add_quads(2, jpg), parent, {0, 0, 1});
        w.add_node("c", w.add_quads(3, webp), -1, {5, 0, 0});
        // The move to x = 100 is there to be noticed: if it were applied to the skinned mesh, the
        // bounds would reach far beyond the other parts.
        const int skinned = w.add_node("skinned", w.add_quads(1), -1, {100, 0, 0});
        w.add_skin(skinned);
        return GlbWriter::save(_dir.path(), "sample.glb", w.glb());
    }

private slots:
    void bake_moves_every_part_into_model_space() {
        const auto scene = read(sample());
        QVERIFY(scene);
        const auto baked = VxGltfWriter::bake_model_space(*scene);
        QVERIFY(baked);
        QCOMPARE(baked->index_count() / 3, scene->triangle_count());
        QCOMPARE(baked->surfaces.size(), 4);
        // The baked mesh carries no joint data, which the offset -1 stands for.
        QCOMPARE(baked->joints_offset, -1);
        // Quads run from (0,0,0) to (n,1,0): under the parent they are twice as large and one up;
        // the skinned quad ignores its node's move to x = 100.
        QCOMPARE(baked->min, QVector3D(0, 0, 0));
        // X comes from c, 3 quads wide and moved by 5. Y and Z come from b under the parent: 1 x 2
        // + 1 = 3 and 1 x 2 = 2.
        QCOMPARE(baked->max, QVector3D(8, 3, 2));
        // The parent's scale of 2 would leave normals of length 2 if they were not brought back to
        // unit length.
        for (int v = 0; v < baked->vertex_count; ++v) QVERIFY(qFuzzyCompare(baked->normal(v).length(), 1.0f));
        QCOMPARE(baked->surfaces[0].material, 0);
        QCOMPARE(baked->surfaces[1].material, 1);
    }

    void two_copies_share_one_mesh_data() {
        QTest::addColumn<bool>("bake");
        QTest::newRow("baked") << true;
        QTest::newRow("node tree as read") << false;
    }
    void two_copies_share_one_mesh() {
        QFETCH(bool, bake);
        const auto scene = read(sample());
        VxGltfDocument doc;
        const int root = doc.add_node("ExportedScene", QMatrix4x4());
        QMatrix4x4 first, second;
        first.translate(1, 0, -2);
        // The two copies differ in place, turn and size, so the matrix check on copy_2 cannot pass
        // with the matrix of copy_1.
        second.rotate(90, 0, 1, 0);
        second.scale(0.5f);
        if (bake) {
            // All parts become one mesh, which both nodes then refer to by the same number.
            const int mesh = doc.add_mesh("model", VxGltfWriter::bake_model_space(*scene), doc.add_materials_of(scene));
            doc.add_node("copy_1", first, mesh, root);
            doc.add_node("copy_2", second, mesh, root);
        } else {
            // Here the scene's own nodes are added below each copy. The same scene is passed
            // twice, and the document has to recognise it to write its meshes only once.
            doc.add_scene_nodes(scene, doc.add_node("copy_1", first, -1, root));
            doc.add_scene_nodes(scene, doc.add_node("copy_2", second, -1, root));
        }
        QString error;
        const QByteArray glb = VxGltfWriter::to_glb(doc, &error);
        QVERIFY2(!glb.isEmpty(), qPrintable(error));
        tinygltf::Model m;
        QVERIFY(load(glb, &m));
        QCOMPARE(m.scenes[0].nodes, std::vector<int>{0});
        QCOMPARE(m.nodes[0].name, std::string("ExportedScene"));
        // Materials, pictures and meshes are written once for both copies.
        QCOMPARE(m.materials.size(), size_t(3));
        QCOMPARE(m.images.size(), size_t(3));
        QCOMPARE(m.meshes.size(), bake ? size_t(1) : size_t(4));
        size_t total = 0;
        // Goes by nodes and not by meshes, so a shared mesh counts once for each use: 2 x 14 = 28
        // triangles either way.
        for (const tinygltf::Node& n : m.nodes)
            if (n.mesh >= 0) total += triangles(m, n.mesh);
        QCOMPARE(total, size_t(2 * scene->triangle_count()));
        const tinygltf::Node& copy = m.nodes[size_t(m.nodes[0].children[1])];
        QCOMPARE(copy.name, std::string("copy_2"));
        QCOMPARE(copy.matrix.size(), size_t(16));
        // Both sides store the matrix column by column, so the elements compare in order without
        // transposing.
        for (int i = 0; i < 16; ++i) QVERIFY(std::abs(copy.matrix[size_t(i)] - second.constData()[i]) < 1e-6);
        // glTF wants accessor data aligned to its component size, and 4 bytes suits floats as well
        // as 32-bit indices.
        for (const tinygltf::BufferView& v : m.bufferViews) QCOMPARE(v.byteOffset % 4, size_t(0));
        for (const tinygltf::Accessor& a : m.accessors) QCOMPARE(a.byteOffset % 4, size_t(0));
        const tinygltf::Accessor& pos = m.accessors[size_t(m.meshes[0].primitives[0].attributes.at("POSITION"))];
        QCOMPARE(pos.minValues.size(), size_t(3));
        if (bake) QCOMPARE(pos.maxValues, (std::vector<double>{8, 3, 2}));
        // PNG and JPEG keep their bytes; WebP goes out as PNG.
        QCOMPARE(m.images[0].mimeType, std::string("image/png"));
        QCOMPARE(m.images[1].mimeType, std::string("image/jpeg"));
        QCOMPARE(m.images[2].mimeType, std::string("image/png"));
        // JPEG loses detail each time it is encoded, so equal bytes show that the picture was
        // passed through and not encoded again.
        QCOMPARE(view_bytes(m, m.images[1].bufferView), scene->images[1].encoded);
        QCOMPARE(view_bytes(m, m.images[0].bufferView), encoded(picture(1), "PNG"));
        // Core glTF knows only PNG and JPEG, hence the conversion. The format is given explicitly
        // so that only PNG data will load.
        QVERIFY(!QImage::fromData(view_bytes(m, m.images[2].bufferView), "PNG").isNull());
        // Our own reader takes the file too.
        const QString out = GlbWriter::save(_dir.path(), bake ? "baked.glb" : "tree.glb", glb);
        const auto again = read(out);
        QVERIFY(again);
        QCOMPARE(again->triangle_count(), scene->triangle_count());
    }

    void write_is_atomic() {
        const auto scene = read(sample());
        VxGltfDocument doc;
        doc.add_node("n", QMatrix4x4(), doc.add_mesh("m", VxGltfWriter::bake_model_space(*scene), doc.add_materials_of(scene)));
        const QString path = _dir.filePath("out.glb");
        QVERIFY(VxGltfWriter::write_glb(doc, path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // Closed so that the later open() looks up the path afresh. A handle kept open could go on
        // showing the old file after another one had taken its place.
        f.close();
        // A document that cannot be encoded leaves the file as it was.
        VxGltfDocument broken;
        // The mesh data has no vertices and no surfaces, which makes to-file encoding fail before
        // there is anything to store.
        broken.add_node("n", QMatrix4x4(), broken.add_mesh("m", std::make_shared<VxMeshData>(), 0));
        QString error;
        QVERIFY(!VxGltfWriter::write_glb(broken, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole contents are compared, so a file that was emptied or partly overwritten fails
        // as well as one that was replaced.
        QCOMPARE(f.readAll(), before);
    }
};

QTEST_MAIN(TestGltfWriter)
#include "tst_gltf_writer.moc"
