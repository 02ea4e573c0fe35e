/*
 * Turns the stage into one binary glTF file. copies_of takes names, transforms and shared meshes
 * from the entities, document lays them out as a node tree, and run encodes and writes that tree
 * on a worker thread. export_stage puts the checks, the loading overlay and the toasts around this
 * and hands the finished file to the share handler. Entities are read only before the thread
 * starts, and g_exporting stays set from then until run's callback.
 */
#include "scenes/task_place/task_place_export.h"

#include "addons/Scenewright/vx_entity_3d.h"
#include "engine/vx_atomic_file.h"
#include "engine/vx_paths.h"
#include "addons/modal/vx_modal.h"
#include "prefab/share_handler.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

#include <thread>

QList<TaskPlaceExport::Copy> TaskPlaceExport::copies_of(const QList<VXEntity3D*>& entities) {
    QList<Copy> out;
    for (VXEntity3D* e : entities)
        if (e && !e->is_loading && e->cached_mesh) out.append({e->name(), e->get_render_transform(), e->cached_mesh});
    return out;
}

VxGltfDocument TaskPlaceExport::document(const Ground& ground, const QList<Copy>& copies) {
    VxGltfDocument doc;
    const int root = doc.add_node(QStringLiteral("ExportedScene"), QMatrix4x4());
    if (ground.scene) doc.add_scene_nodes(ground.scene, doc.add_node(QStringLiteral("Ground"), ground.matrix, -1, root));
    QHash<const VXCachedMesh*, int> meshes;
    for (const Copy& copy : copies) {
        if (!copy.mesh) continue;
        auto found = meshes.constFind(copy.mesh.get());
        // The mesh pointer is the key, so three copies of one model become three nodes that share
        // one mesh index. Materials go in before the mesh because add_mesh needs their base index.
        if (found == meshes.constEnd()) {
            const std::shared_ptr<const VxMeshData> data = copy.mesh->mesh();
            if (!data) continue;
            const int base = doc.add_materials_of(copy.mesh->scene());
            found = meshes.insert(copy.mesh.get(), doc.add_mesh(copy.name, data, base));
        }
        doc.add_node(copy.name, copy.matrix, found.value(), root);
    }
    return doc;
}

QString TaskPlaceExport::export_path() { return vx::data_path(QStringLiteral("exports/quorb_model.glb")); }

void TaskPlaceExport::run(const Ground& ground, const QList<Copy>& copies, QObject* context, Callback callback) {
    const QString path = export_path();
    const QPointer<QObject> guard(context);
    // Captured by value: the shared pointers keep the meshes alive even if their entities are
    // deleted while the file is written.
    std::thread([ground, copies, path, guard, callback = std::move(callback)] {
        Result result = OK;
        const QByteArray bytes = VxGltfWriter::to_glb(document(ground, copies));
        if (bytes.isEmpty()) {
            result = ENCODE_FAILED;
        } else {
            // The new file replaces the previous one by a rename, so a failed write keeps it.
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!vx::write_file_atomic(path, bytes, vx::Durability::Replaceable)) result = WRITE_FAILED;
        }
        // Posted to the application object so that the guard is tested and the callback run on its
        // thread, not on the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [guard, callback, result, path] {
                if (guard) callback(result, path);
            },
            Qt::QueuedConnection);
    }).detach();
}

namespace {
// A plain bool is enough because the worker never touches it: export_stage sets it and the queued
// callback clears it.
bool g_exporting = false;
}

bool TaskPlaceExport::is_exporting() { return g_exporting; }

bool TaskPlaceExport::export_stage(const QList<QPointer<VXEntity3D>>& entities, const Ground& ground, QObject* context,
                                   std::function<void(bool)> done) {
    if (g_exporting) return false;
    QList<VXEntity3D*> valid;
    for (const QPointer<VXEntity3D>& e : entities)
        if (e) valid.append(e);
    VxModal* modal = VxModal::inst();
    // One loading entity refuses the whole export; copies_of alone would silently leave it out of
    // the file.
    for (VXEntity3D* e : valid) {
        if (e->is_loading) {
            modal->show_toast(QStringLiteral("LOC_PAGE_LOAD_NORMAL"), VxToast::ERROR);
            return false;
        }
    }
    if (valid.isEmpty()) {
        modal->show_toast(QStringLiteral("LOC_EDIT_EMPTY_ERROR"), VxToast::ERROR);
        return false;
    }
    g_exporting = true;
    modal->show_loading();
    // The overlay and the busy flag end even when the page has gone meanwhile; only `done` is
    // the page's.
    const QPointer<QObject> page(context);
    // With the application as context, run's own guard lets the callback through. With the page
    // there, closing it would leave g_exporting set and refuse later exports.
    run(ground, copies_of(valid), QCoreApplication::instance(), [page, done = std::move(done)](Result result, const QString& path) {
        g_exporting = false;
        VxModal* modal = VxModal::inst();
        modal->hide_loading();
        if (result == ENCODE_FAILED) modal->show_toast(QStringLiteral("导出失败"), VxToast::ERROR);
        else if (result == WRITE_FAILED) modal->show_toast(QStringLiteral("LOC_TOAST_UNKNOWN_ERROR"), VxToast::ERROR);
        else {
            modal->show_toast(QStringLiteral("LOC_EDIT_SAVE_SUCCESS"), VxToast::SUCCESS);
            ShareHandler::inst()->on_download(path);
        }
        if (done && page) done(result == OK);
    });
    return true;
}
