/*
 * Turns glTF files into object trees, derives wireframe lines and their material for meshes, and
 * measures images and memory. Both loads run from a reader result through an error check to
 * VxGltfBuilder; one returns the root, the other passes root, status and message to a callback.
 * The mesh and image functions work from their arguments and keep no state between calls.
 */
#include "scripts/utils/util_io.h"

#include "engine/vx_3d.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_mesh_data.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

namespace {

bool glb_extension(const QString& path) {
    const QString ext = QFileInfo(path).suffix();
    return ext == QLatin1String("glb") || ext == QLatin1String("gltf");
}

} // namespace

// Reads and builds before it returns, so the caller waits for the whole scene. Null means the read
// failed or the builder gave no root.
QObject* UtilIO::load_glb(const QString& path, QQmlEngine* engine) {
    const VxGltfReader::Result result = VxGltfReader::read(path, VxGltfLoader::inst().limits());
    if (!result.ok()) {
        qDebug().noquote() << QStringLiteral("Couldn't load glTF scene (error code: %1).").arg(result.error);
        return nullptr;
    }
    return VxGltfBuilder::build(result.scene, engine ? engine : vx3d::engine_of(nullptr));
}

void UtilIO::load_glb_async(const QString& path, QObject* context, GlbCallback callback) {
    if (!glb_extension(path)) {
        qWarning().noquote() << "this file is not glb:" << path;
        // Queued, so even this early refusal reaches the callback after load_glb_async has
        // returned. Qt drops the queued call if its receiver is destroyed first, so a callback may
        // not run once its context is gone.
        QMetaObject::invokeMethod(
            context ? context : QCoreApplication::instance(),
            [callback = std::move(callback)] { callback(nullptr, GLB_FAILED, QStringLiteral("not a glb or gltf file")); },
            Qt::QueuedConnection);
        return;
    }
    // Becomes null when the context is destroyed, so the engine lookup in the callback cannot be
    // handed a dangling pointer.
    const QPointer<QObject> guard(context);
    VxGltfLoader::inst().load(path, context, [guard, callback = std::move(callback)](const VxGltfReader::Result& result) {
        if (!result.ok()) {
            qDebug().noquote() << QStringLiteral("Couldn't load glTF scene (error code: %1).").arg(result.error);
            callback(nullptr, GLB_FAILED, result.error);
            return;
        }
        QObject* root = VxGltfBuilder::build(result.scene, vx3d::engine_of(guard));
        if (!root) {
            callback(nullptr, GLB_FAILED, QStringLiteral("the scene could not be built"));
            return;
        }
        callback(root, GLB_OK, QString());
    });
}

std::shared_ptr<const VxMeshData> UtilIO::create_wireframe_mesh(const std::shared_ptr<const VxMeshData>& mesh) {
    if (!mesh) return nullptr;
    auto lines = std::make_shared<VxMeshData>();
    lines->primitive = VxMeshData::Lines;
    // The same vertices (shared bytes), so each segment end keeps its vertex's normal.
    lines->vertices = mesh->vertices;
    lines->stride = mesh->stride;
    lines->vertex_count = mesh->vertex_count;
    lines->position_offset = mesh->position_offset;
    lines->normal_offset = mesh->normal_offset;
    lines->uv0_offset = mesh->uv0_offset;
    lines->min = mesh->min;
    lines->max = mesh->max;
    // Points, strips and empty meshes have no triangle list to convert: the result keeps the
    // vertices and bounds but has no surfaces or indices.
    if (mesh->primitive != VxMeshData::Triangles || mesh->vertex_count == 0) return lines;
    // Six ends a triangle, written straight into the index bytes (this runs on the GUI thread).
    qsizetype total = 0;
    // Must round down exactly as the fill loop does, because the buffer is left uninitialized and
    // is written without bounds checks. Surfaces of 6 and 4 indices give 2 and 1 triangles, so 12
    // + 6 = 18 line indices.
    for (const VxMeshData::Surface& s : mesh->surfaces) total += qsizetype(s.index_count / 3) * 6;
    lines->indices = QByteArray(total * qsizetype(sizeof(quint32)), Qt::Uninitialized);
    auto* out = reinterpret_cast<quint32*>(lines->indices.data());
    quint32 written = 0;
    const quint32* indices = mesh->index_data();
    for (const VxMeshData::Surface& s : mesh->surfaces) {
        const quint32 triangles = s.index_count / 3;
        if (triangles == 0) continue;
        VxMeshData::Surface line;
        // Counted in indices, not bytes. With surfaces of 2 and 1 triangles, the second starts at
        // 12.
        line.index_offset = written;
        line.material = s.material;
        line.min = s.min;
        line.max = s.max;
        const quint32* tri = indices + s.index_offset;
        // Triangle (a, b, c) becomes the segments ab, bc, ca. An edge shared by two triangles is
        // written twice.
        for (quint32 t = 0; t < triangles; ++t, tri += 3, out += 6) {
            out[0] = tri[0];
            out[1] = tri[1];
            out[2] = tri[1];
            out[3] = tri[2];
            out[4] = tri[2];
            out[5] = tri[0];
        }
        written += triangles * 6;
        line.index_count = triangles * 6;
        lines->surfaces.append(line);
    }
    return lines;
}

QObject* UtilIO::create_wireframe_material(QQmlEngine* engine) {
    QObject* material = vx3d::create(engine ? engine : vx3d::engine_of(nullptr), QStringLiteral("DefaultMaterial"));
    if (!material) return nullptr;
    material->setProperty("lighting", QStringLiteral("NoLighting"));
    material->setProperty("diffuseColor", QColor(QStringLiteral("#FF8F1E")));
    material->setProperty("cullMode", QStringLiteral("NoCulling"));
    return material;
}

QRect UtilIO::get_content_bounds(const QImage& image) {
    if (image.isNull()) return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The cut lies between alpha 25 (0.098, skipped) and 26 (0.102, counted), so faint
            // fringes do not widen the bounds.
            if (qAlpha(row[x]) / 255.0 <= 0.1) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Still -1 when no pixel passed the alpha test; such an image gives the same empty rectangle
    // as a null one.
    if (right < 0) return {};
    // Both corners are inclusive: columns 2 to 5 give a width of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

qint64 UtilIO::estimate_memory_usage_bytes(qint64 face_count, qint64 texture_size) {
    // Negative inputs count as zero. 1000 faces with a 1024 texture give 60,000 + 4,194,304 =
    // 4,254,304 bytes.
    face_count = std::max<qint64>(face_count, 0);
    texture_size = std::max<qint64>(texture_size, 0);
    return face_count * 60 + texture_size * texture_size * 4;
}
