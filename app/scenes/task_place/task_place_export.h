#pragma once

#include "addons/Scenewright/vx_asset_3d.h"
#include "engine/vx_gltf_writer.h"

#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class VXEntity3D;

// The scene export: one binary glTF file of the stage, its root "ExportedScene" holding the
// ground's node tree and one node per loaded copy (named after the entity, placed by its render
// transform). Copies of one model share its mesh, materials and pictures. The document is put
// together and written on a worker thread from data the GUI thread hands over by value.
class TaskPlaceExport {
public:
    struct Copy {
        QString name;
        QMatrix4x4 matrix;
        std::shared_ptr<const VXCachedMesh> mesh;
    };
    struct Ground {
        std::shared_ptr<const VxGltfScene> scene; // nullptr: no ground
        QMatrix4x4 matrix;
    };
    enum Result { OK, ENCODE_FAILED, WRITE_FAILED };
    using Callback = std::function<void(Result result, const QString& path)>;

    // The loaded entities with a cached mesh, in order.
    static QList<Copy> copies_of(const QList<VXEntity3D*>& entities);
    static VxGltfDocument document(const Ground& ground, const QList<Copy>& copies);
    // "exports/quorb_model.glb" in the data folder.
    static QString export_path();

    // Builds and writes the file on a worker thread (the folder made, the previous file
    // replaced); `callback` runs on the GUI thread unless `context` is gone by then.
    static void run(const Ground& ground, const QList<Copy>& copies, QObject* context, Callback callback);

    // The export button: refused with a toast while a model loads ("LOC_PAGE_LOAD_NORMAL") or
    // with an empty stage ("LOC_EDIT_EMPTY_ERROR"), and while an export runs; else the loading
    // overlay shows, the file is written, and it goes to the share or save dialog with
    // "LOC_EDIT_SAVE_SUCCESS" ("导出失败" when it cannot be encoded, "LOC_TOAST_UNKNOWN_ERROR" when
    // it cannot be written). `done` gets whether the file was handed on. False when refused.
    static bool export_stage(const QList<QPointer<VXEntity3D>>& entities, const Ground& ground, QObject* context,
                             std::function<void(bool)> done = {});
    static bool is_exporting();
};
