#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace fake {

// Files the fake hands out as task outputs and content-network pictures.

// A binary glTF: a textured cube (position, normal, uv, an embedded PNG base colour texture).
// skinned: a two-bone box with joints, weights, a skin and a looping animation "idle".
QByteArray build_glb(bool skinned);
// The display model of a generation task: a lathed vase about one unit tall (a few thousand
// triangles, normals and uvs). Textured: a 256x256 painted base colour; untextured (the Z8
// model's output): a plain grey material and no texture.
QByteArray build_display_glb(bool textured);
// The same lathe with more rings and segments (2 x rings x segments triangles), its picture in
// "png" or "jpg".
QByteArray build_lathe_glb(int rings, int segments, bool textured, const QByteArray& texture_format);
// Three textured boxes (a PNG, a JPEG and a plain material) under a parent node scaled by 0.5:
// 36 triangles.
QByteArray build_group_glb();
// A small gradient picture in "png", "webp", "jpg"/"jpeg"; seed varies its colours.
QByteArray build_image(const QByteArray& format, int width, int height, uint seed = 0);
// The same picture, not encoded.
QImage build_picture(int width, int height, uint seed = 0);
// Re-encodes picture bytes in another format; empty when the bytes are not a picture.
QByteArray convert_image(const QByteArray& bytes, const QByteArray& format);
// The file a conversion task produces for a format ("GLTF", "USDZ", "FBX", "OBJ", "STL", "3MF"),
// and its file extension.
QByteArray build_converted(const QString& format, bool skinned);
QString converted_extension(const QString& format);
// MIME type by file extension.
QByteArray content_type_for(const QString& extension);

// The animated model a retarget task makes: a skinned figure (hips, spine, head, two legs) with
// one looping clip per name, in that order, each a different motion.
QByteArray build_retarget_glb(const QStringList& clip_names);
// A zip archive (stored, not compressed) holding one file.
QByteArray build_zip(const QString& file_name, const QByteArray& contents);
// The names of the preset biped animations whose cover and preview the static host serves.
const QStringList& biped_animation_names();

} // namespace fake
