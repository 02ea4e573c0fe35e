#pragma once

#include "engine/vx_gltf_scene.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// Reads a glTF file (binary .glb or JSON .gltf) into a VxGltfScene. It runs on any thread and
// touches nothing but its own objects, so the loader runs it on its worker. Everything the file
// says is checked before it is used: accessors, buffer views and indices must lie inside their
// buffers, counts must fit what they describe, images must stay under the decode limits, URIs
// must be data URIs or files inside the model's own folder, and the file must hold at least one
// triangle mesh. A file that fails any check gives an error and no scene; the memory a file can
// make the reader allocate is bounded by the limits.
class VxGltfReader {
public:
    struct Limits {
        qint64 max_file_bytes = qint64(512) << 20;
        int max_image_side = 8192;
        qint64 max_image_pixels = qint64(4096) * 4096;
        qint64 max_image_bytes = qint64(256) << 20;  // all decoded images together
        qint64 max_mesh_bytes = qint64(1) << 30;     // all vertex and index arrays together
        // Besides the absolute cap, meshes may take at most this many times the file's size
        // (plus 16 MiB): accessors that alias the same bytes cannot multiply memory without bound.
        int mesh_bytes_per_file_byte = 16;
    };

    struct Result {
        std::shared_ptr<const VxGltfScene> scene;
        QString error; // empty on success
        bool ok() const { return scene != nullptr; }
    };

    static Result read(const QString& path, const Limits& limits);
    static Result read(const QString& path) { return read(path, Limits()); }
};
