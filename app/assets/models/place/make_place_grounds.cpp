// Makes the scene page's six grounds: a small binary glTF each (app/assets/models/place/
// ground_01.glb .. ground_06.glb) and its square cover picture (app/assets/imgs/task/place/
// cover-01.jpg .. cover-06.jpg): white board, grass, water, street, snow and sand.
//
// A ground is a round floor (street: a square block) whose middle, where models stand, is flat
// at y = 0; its rim may rise or fall a little. The floor is the first node of the file (the
// page restyles the white board's floor per light), the props follow it. Its picture is painted
// here from seeded noise. The cover is drawn by a small software rasteriser of ours from a
// camera that sees the whole ground (pitch -32 degrees, 19 m from the middle, 45 degree field of
// view) over the ground's background colour, the value its "bg_color" material holds.
// Everything is deterministic: a rerun writes the same files.
//
//     cmake --build build --target make_place_grounds && build/bin/make_place_grounds [app_dir]
//
// With --sheet FILE.png it also writes a contact sheet of the six covers.
#include "engine/vx_gltf_writer.h"
#include "engine/vx_mesh_data.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// A 64-bit linear congruential generator that wraps modulo 2^64. Its state depends on the seed and
// on how many draws came before, so adding, removing or reordering a draw changes the values that
// follow.
struct Rng {
    quint64 s;
    explicit Rng(quint64 seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    quint32 next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat with short periods, so the shift drops 33 of
        // them and keeps the upper 31.
        return quint32(s >> 33);
    }
    // next() stays below 2^31, so the result lies in [0, 1) and range(a, b) does not reach b by
    // way of a unit of 1.
    double unit() { return next() / double(1u << 31); }
    double range(double a, double b) { return a + (b - a) * unit(); }
};

// Value noise on a repeating lattice of `period` cells.
struct Noise {
    int period;
    // period * period values stored row by row, filled once in the constructor and read through
    // at().
    QList<float> values;
    Noise(int p, quint64 seed) : period(p) {
        Rng r(seed);
        for (int i = 0; i < p * p; ++i) values.append(float(r.unit()));
    }
    // The remainder is taken twice because % keeps the sign in C++: with a period of 8, x = -1
    // gives -1, then 7, then 7. Neighbours past an edge therefore come from the opposite edge.
    float at(int x, int y) const { return values[((y % period + period) % period) * period + (x % period + period) % period]; }
    float sample(double u, double v) const { // u, v in cells
        const int x = int(std::floor(u)), y = int(std::floor(v));
        double fx = u - x, fy = v - y;
        // Smoothstep easing has zero slope at 0 and 1, so neighbouring cells join without a
        // visible crease. The two x blends are then blended along y.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const double a = at(x, y) + (at(x + 1, y) - at(x, y)) * fx;
        const double b = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fx;
        return float(a + (b - a) * fy);
    }
    // Sum of octaves, 0..1; u, v in 0..1 over the picture.
    float fbm(double u, double v, int octaves) const {
        // Octaves read the same lattice at doubled frequency and half the weight. The frequency
        // stays a whole multiple of the period, so u = 0 and u = 1 give the same value and the
        // picture tiles.
        double sum = 0, amp = 0.5, norm = 0, f = period;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * sample(u * f, v * f);
            norm += amp;
            amp *= 0.5;
            f *= 2;
        }
        // Dividing by the summed weights keeps the range independent of the octave count: three
        // octaves sum to 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or this
        // divides zero by zero.
        return float(sum / norm);
    }
};

QVector3D rgb(const char* hex) {
    const QColor c(QString::fromLatin1(hex));
    return {float(c.redF()), float(c.greenF()), float(c.blueF())};
}
// The clamp is relied upon: callers pass t well outside 0..1 to get a threshold, such as (b -
// 0.55) * 2, which leaves `a` untouched until b passes 0.55.
QVector3D mix(const QVector3D& a, const QVector3D& b, double t) { return a + (b - a) * float(std::clamp(t, 0.0, 1.0)); }
QRgb to_rgb(const QVector3D& c) {
    // Clamping comes before the conversion because lighting and the lightened background can
    // exceed 1, which would otherwise spill out of the byte.
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return qRgb(b(c.x()), b(c.y()), b(c.z()));
}

// A mesh being put together: position, normal, uv (32 bytes a vertex).
struct MeshBuilder {
    struct V {
        QVector3D p, n;
        QVector2D uv;
    };
    QList<V> vertices;
    QList<quint32> indices;
    QList<VxMeshData::Surface> surfaces;

    // Records just where the surface's indices start. Its count and bounds stay open until
    // finish() knows where the next surface begins.
    void begin_surface(int material) {
        VxMeshData::Surface s;
        s.index_offset = quint32(indices.size());
        s.material = material;
        surfaces.append(s);
    }
    quint32 add(const QVector3D& p, const QVector3D& n, const QVector2D& uv) {
        vertices.append({p, n, uv});
        return quint32(vertices.size() - 1);
    }
    void tri(quint32 a, quint32 b, quint32 c) { indices << a << b << c; }
    // A box on the ground (its bottom at `base`), flat-shaded.
    void box(const QVector3D& centre, const QVector3D& half, float yaw = 0) {
        const QVector3D n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        QMatrix4x4 m;
        m.translate(centre);
        m.rotate(yaw, 0, 1, 0);
        for (const QVector3D& f : n) {
            // u must not be parallel to the face normal, or the cross product would vanish. Top
            // and bottom faces therefore take the x axis and the sides take y.
            const QVector3D u = std::abs(f.y()) > 0.5f ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
            const QVector3D v = QVector3D::crossProduct(f, u);
            // The products are component by component, so `c` is the face's middle and du, dv are
            // its half edges, still unrotated and relative to the box's centre.
            const QVector3D c = f * half;
            const QVector3D du = u * half, dv = v * half;
            const QVector3D nn = m.mapVector(f).normalized();
            const quint32 a = add(m.map(c - du - dv), nn, {0, 0});
            const quint32 b = add(m.map(c + du - dv), nn, {1, 0});
            const quint32 d = add(m.map(c + du + dv), nn, {1, 1});
            const quint32 e = add(m.map(c - du + dv), nn, {0, 1});
            // Since v = f x u, the order a, b, d runs counter-clockwise seen from outside.
            // Swapping two corners would turn the face inwards.
            tri(a, b, d);
            tri(a, d, e);
        }
    }
    // A rounded lump: a squashed sphere of `rings` x `segments`.
    void lump(const QVector3D& centre, const QVector3D& radius, int rings = 6, int segments = 10) {
        const quint32 base = quint32(vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const double t = M_PI * r / rings;
            // The segment at 2 pi repeats the one at 0 in position, but its u is 1 instead of 0.
            // Without this extra column the last strip would squeeze the whole picture backwards.
            // The defaults make 7 * 11 = 77 vertices.
            for (int s = 0; s <= segments; ++s) {
                const double a = 2 * M_PI * s / segments;
                const QVector3D d(float(std::sin(t) * std::cos(a)), float(std::cos(t)), float(std::sin(t) * std::sin(a)));
                // On a stretched sphere the normal is the direction divided by the radii, not
                // multiplied: a flat lump has normals that lean more towards its flattened axis.
                add(centre + d * radius, (d / radius).normalized(), {float(s) / segments, float(r) / rings});
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // `b` lies one ring below `a`. With the defaults a row holds 11 vertices, so ring
                // 0, segment 0 pairs base with base + 11. At the poles one triangle of the pair
                // collapses to no area, which the rasteriser skips.
                const quint32 a = base + quint32(r * (segments + 1) + s), b = a + quint32(segments + 1);
                tri(a, a + 1, b);
                tri(a + 1, b + 1, b);
            }
    }
    // Packs the lists into one interleaved block and settles the surfaces. With no vertices the
    // bounds keep their inverted start values, minimum 1e9 and maximum -1e9.
    std::shared_ptr<VxMeshData> finish() {
        auto mesh = std::make_shared<VxMeshData>();
        mesh->stride = 32;
        mesh->vertex_count = int(vertices.size());
        mesh->position_offset = 0;
        mesh->normal_offset = 12;
        mesh->uv0_offset = 24;
        // The block may start uninitialised because the loop below writes eight floats, 32 bytes,
        // for each vertex. Position, normal and uv must keep this order to agree with the offsets
        // set above.
        mesh->vertices = QByteArray(vertices.size() * 32, Qt::Uninitialized);
        float* f = reinterpret_cast<float*>(mesh->vertices.data());
        QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const V& v : vertices) {
            *f++ = v.p.x(), *f++ = v.p.y(), *f++ = v.p.z();
            *f++ = v.n.x(), *f++ = v.n.y(), *f++ = v.n.z();
            *f++ = v.uv.x(), *f++ = v.uv.y();
            lo = QVector3D(std::min(lo.x(), v.p.x()), std::min(lo.y(), v.p.y()), std::min(lo.z(), v.p.z()));
            hi = QVector3D(std::max(hi.x(), v.p.x()), std::max(hi.y(), v.p.y()), std::max(hi.z(), v.p.z()));
        }
        mesh->min = lo;
        mesh->max = hi;
        mesh->indices = QByteArray(reinterpret_cast<const char*>(indices.constData()), indices.size() * 4);
        for (int i = 0; i < surfaces.size(); ++i) {
            VxMeshData::Surface& s = surfaces[i];
            // A surface ends where the next one starts, and the last ends with the list: offsets 0
            // and 36 in a list of 60 indices give counts of 36 and 24.
            const quint32 end = i + 1 < surfaces.size() ? surfaces[i + 1].index_offset : quint32(indices.size());
            s.index_count = end - s.index_offset;
            QVector3D a(1e9f, 1e9f, 1e9f), b(-1e9f, -1e9f, -1e9f);
            // Surface bounds follow the indices rather than a vertex range, so they cover exactly
            // the points its triangles use.
            for (quint32 k = s.index_offset; k < end; ++k) {
                const QVector3D& p = vertices[int(indices[int(k)])].p;
                a = QVector3D(std::min(a.x(), p.x()), std::min(a.y(), p.y()), std::min(a.z(), p.z()));
                b = QVector3D(std::max(b.x(), p.x()), std::max(b.y(), p.y()), std::max(b.z(), p.z()));
            }
            s.min = a;
            s.max = b;
        }
        mesh->surfaces = surfaces;
        return mesh;
    }
};

// The entries in grounds() fill this by position, so moving or inserting a field shifts the values
// of all six.
struct Ground {
    QString name;
    QVector3D background;       // the "bg_color" of its material
    // In metres; for a square floor it is half the side, so 11 means a block 22 m wide.
    double radius;              // of the floor
    bool square = false;
    std::function<QVector3D(double u, double v)> paint; // the floor's picture, u, v in 0..1
    // Null means flat everywhere. The normals sample it 0.05 m to either side, so it must also
    // accept points slightly beyond the floor's edge.
    std::function<double(double x, double z)> rim;      // height off the flat middle
    QVector3D prop_colour;
    // When null, the file gets no props material and no props node.
    std::function<void(MeshBuilder&, Rng&)> props;      // may add nothing
    // Above 1 the picture wraps, so its opposite edges should match. Paint functions that draw a
    // layout in metres or by distance from the middle need 1.
    double tiles = 1;           // picture repeats over the floor
};

// The floor: a disc (or square) of rings, flat within 70 % of its radius.
void floor_mesh(MeshBuilder& m, const Ground& g) {
    // The disc has one centre vertex plus 24 * 72 ring vertices, 1729 in all; the square uses a 49
    // * 49 grid instead, 2401 vertices.
    const int rings = 24, segments = 72;
    auto height = [&](double x, double z) { return g.rim ? g.rim(x, z) : 0.0; };
    auto uv = [&](double x, double z) {
        // Planar mapping from above: x = -radius gives 0 and x = +radius gives `tiles`. With a
        // radius of 10 and 3 tiles, one repeat covers about 6.7 m.
        return QVector2D(float((x / g.radius * 0.5 + 0.5) * g.tiles), float((z / g.radius * 0.5 + 0.5) * g.tiles));
    };
    QList<QVector3D> points;
    const int n = g.square ? 48 : 0;
    if (g.square) {
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const double x = (double(i) / n * 2 - 1) * g.radius, z = (double(j) / n * 2 - 1) * g.radius;
                points.append(QVector3D(float(x), float(height(x, z)), float(z)));
            }
    } else {
        points.append(QVector3D(0, float(height(0, 0)), 0));
        for (int r = 1; r <= rings; ++r)
            for (int s = 0; s < segments; ++s) {
                const double a = 2 * M_PI * s / segments, d = g.radius * r / rings;
                const double x = d * std::cos(a), z = d * std::sin(a);
                points.append(QVector3D(float(x), float(height(x, z)), float(z)));
            }
    }
    auto normal_at = [&](double x, double z) {
        const double e = 0.05;
        const QVector3D dx(float(2 * e), float(height(x + e, z) - height(x - e, z)), 0);
        const QVector3D dz(0, float(height(x, z + e) - height(x, z - e)), float(2 * e));
        // The slope comes from central differences of the height function, not from the triangles.
        // The order dz x dx makes the normal point up; the reverse would light the floor from
        // below.
        return QVector3D::crossProduct(dz, dx).normalized();
    };
    const quint32 base = quint32(m.vertices.size());
    for (const QVector3D& p : points) m.add(p, normal_at(p.x(), p.z()), uv(p.x(), p.z()));
    if (g.square) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const quint32 a = base + quint32(j * (n + 1) + i), b = a + 1, c = a + quint32(n + 1), d = c + 1;
                m.tri(a, c, b);
                m.tri(b, c, d);
            }
    } else {
        // A fan around the centre vertex. The next segment is named before the current one so that
        // the triangles face up, and the modulo closes the circle.
        for (int s = 0; s < segments; ++s) m.tri(base, base + 1 + quint32((s + 1) % segments), base + 1 + quint32(s));
        for (int r = 1; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                const quint32 a = base + 1 + quint32((r - 1) * segments + s);
                // The last segment wraps to the first vertex of the same ring. No doubled seam is
                // needed here, unlike in lump(), because the planar uv is the same on both sides.
                const quint32 b = base + 1 + quint32((r - 1) * segments + (s + 1) % segments);
                const quint32 c = a + quint32(segments), d = b + quint32(segments);
                m.tri(a, b, c);
                m.tri(b, d, c);
            }
    }
}

QImage paint_picture(const Ground& g, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Sampling at pixel centres keeps u and v strictly between 0 and 1. Row 0 is v = 0, which
        // floor_mesh() lays at z = -radius, the far side as the cover's camera sees it.
        for (int x = 0; x < size; ++x) line[x] = to_rgb(g.paint((x + 0.5) / size, (y + 0.5) / size));
    }
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// --- the cover's rasteriser --------------------------------------------------------------------

struct Drawn {
    std::shared_ptr<const VxMeshData> mesh;
    QList<QImage> pictures;  // per surface, null for a plain colour
    QList<QVector3D> colours; // per surface
};

// Draws at size * ss pixels a side with a depth buffer, then shrinks the result, which smooths the
// edges. `ss` = 2 and size 512 means 1024 x 1024 pixels are drawn.
QImage render_cover(const QList<Drawn>& meshes, const QVector3D& background, int size, int ss) {
    const int w = size * ss;
    QImage image(w, w, QImage::Format_RGB32);
    QList<float> depth(w * w, 1e30f);
    // A soft vertical gradient of the background, lighter at the top, as the page shows it.
    for (int y = 0; y < w; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb c = to_rgb(mix(background * 1.06f, background * 0.9f, double(y) / w));
        for (int x = 0; x < w; ++x) line[x] = c;
    }
    QMatrix4x4 view;
    const double pitch = -32, distance = 19;
    // With 32 degrees and 19 m the eye sits about 10.1 m up and 16.1 m back along +z, looking at
    // the origin.
    const QVector3D eye(0, float(distance * std::sin(-pitch * M_PI / 180)), float(distance * std::cos(-pitch * M_PI / 180)));
    view.lookAt(eye, QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    QMatrix4x4 proj;
    proj.perspective(45, 1, 0.1f, 100);
    const QMatrix4x4 vp = proj * view;
    const QVector3D light = QVector3D(-0.4f, 1.0f, 0.5f).normalized();
    for (const Drawn& d : meshes) {
        const VxMeshData& mesh = *d.mesh;
        QList<QVector4D> clip(mesh.vertex_count);
        for (int i = 0; i < mesh.vertex_count; ++i) clip[i] = vp * QVector4D(mesh.position(i), 1);
        const quint32* idx = mesh.index_data();
        const float* verts = reinterpret_cast<const float*>(mesh.vertices.constData());
        for (int si = 0; si < mesh.surfaces.size(); ++si) {
            const VxMeshData::Surface& s = mesh.surfaces[si];
            const QImage& pic = d.pictures[si];
            for (quint32 t = s.index_offset; t + 2 < s.index_offset + s.index_count; t += 3) {
                const int k[3] = {int(idx[t]), int(idx[t + 1]), int(idx[t + 2])};
                // Clip w is the distance in front of the eye. Triangles reaching behind it are
                // dropped whole instead of being cut, which suits this camera: the nearest point
                // of a 10 m disc is still about 10.5 m ahead.
                if (clip[k[0]].w() < 0.1f || clip[k[1]].w() < 0.1f || clip[k[2]].w() < 0.1f) continue;
                QVector3D sp[3];
                for (int j = 0; j < 3; ++j) {
                    const QVector4D c = clip[k[j]];
                    // Image rows run downwards, so y is flipped. The third component keeps w, the
                    // undivided distance that the depth test and the perspective weights need.
                    sp[j] = QVector3D((c.x() / c.w() * 0.5f + 0.5f) * w, (0.5f - c.y() / c.w() * 0.5f) * w, c.w());
                }
                // Twice the signed area. The sign is kept so that dividing by it makes the inside
                // weights positive for either winding, which means both sides of a triangle are
                // drawn.
                const float area = (sp[1].x() - sp[0].x()) * (sp[2].y() - sp[0].y()) - (sp[2].x() - sp[0].x()) * (sp[1].y() - sp[0].y());
                if (std::abs(area) < 1e-6f) continue;
                // The bounding box is cut to the image. For a triangle wholly outside, the start
                // passes the end and the loops do nothing.
                const int x0 = std::max(0, int(std::floor(std::min({sp[0].x(), sp[1].x(), sp[2].x()}))));
                const int x1 = std::min(w - 1, int(std::ceil(std::max({sp[0].x(), sp[1].x(), sp[2].x()}))));
                const int y0 = std::max(0, int(std::floor(std::min({sp[0].y(), sp[1].y(), sp[2].y()}))));
                const int y1 = std::min(w - 1, int(std::ceil(std::max({sp[0].y(), sp[1].y(), sp[2].y()}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const float px = x + 0.5f, py = y + 0.5f;
                        float b[3];
                        // Each weight is the area of the part opposite its corner, as a share of
                        // the whole. The third is the remainder, so the three add up to 1.
                        b[0] = ((sp[1].x() - px) * (sp[2].y() - py) - (sp[2].x() - px) * (sp[1].y() - py)) / area;
                        b[1] = ((sp[2].x() - px) * (sp[0].y() - py) - (sp[0].x() - px) * (sp[2].y() - py)) / area;
                        b[2] = 1 - b[0] - b[1];
                        if (b[0] < 0 || b[1] < 0 || b[2] < 0) continue;
                        // Perspective-correct weights.
                        float iw = 0, pw[3];
                        // Screen weights are not even along a receding surface, so they are
                        // divided by distance first. Halfway between corners at 10 and 20 this
                        // gives 0.05 + 0.025 = 0.075, hence z = 13.3 and weights of 2/3 and 1/3.
                        for (int j = 0; j < 3; ++j) iw += (pw[j] = b[j] / sp[j].z());
                        float z = 1 / iw;
                        // Equal depth keeps the earlier pixel, so a pixel centre on an edge shared
                        // by two triangles is not painted twice at the same depth.
                        if (z >= depth[y * w + x]) continue;
                        depth[y * w + x] = z;
                        QVector3D n;
                        QVector2D uv;
                        for (int j = 0; j < 3; ++j) {
                            // Eight floats a vertex: this reads the layout MeshBuilder::finish()
                            // writes and does not consult the mesh's stride or offsets.
                            const float* v = verts + qsizetype(k[j]) * 8;
                            n += QVector3D(v[3], v[4], v[5]) * (pw[j] * z);
                            uv += QVector2D(v[6], v[7]) * (pw[j] * z);
                        }
                        QVector3D albedo = d.colours[si];
                        if (!pic.isNull()) {
                            // Repeats the picture by keeping the fraction of the uv. A tiny
                            // negative uv can round to a fraction of exactly 1, so the pixel index
                            // below is capped at the last column and row.
                            const double fu = uv.x() - std::floor(uv.x()), fv = uv.y() - std::floor(uv.y());
                            const QRgb p = pic.pixel(std::min(pic.width() - 1, int(fu * pic.width())),
                                                     std::min(pic.height() - 1, int(fv * pic.height())));
                            albedo = QVector3D(qRed(p), qGreen(p), qBlue(p)) / 255.0f * albedo;
                        }
                        const float lambert = std::max(0.0f, QVector3D::dotProduct(n.normalized(), light));
                        // The 0.45 keeps faces turned away from the light visible. Level ground
                        // gets about 0.97, and a face straight towards the light 1.07, which
                        // to_rgb() cuts off.
                        const QVector3D lit = albedo * (0.45f + 0.62f * lambert);
                        // Far away the floor melts into the background.
                        const double fog = std::clamp((z - 20.0) / 12.0, 0.0, 0.5);
                        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = to_rgb(mix(lit, background, fog));
                    }
            }
        }
    }
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QList<Ground> grounds() {
    // Static because the paint and rim functions below use them without capturing, and main()
    // calls those after this function has returned.
    static const Noise n1(8, 11), n2(16, 12), n3(4, 13);
    QList<Ground> list;
    // 1 white board: a white disc with a faint grid.
    list.append({QStringLiteral("WhiteBoard"), rgb("#e9ebee"), 10, false,
                 [](double u, double v) {
                     const double gu = std::abs(std::fmod(u * 20, 1.0) - 0.5), gv = std::abs(std::fmod(v * 20, 1.0) - 0.5);
                     const bool line = gu > 0.47 || gv > 0.47;
                     return line ? rgb("#dcdfe3") : rgb("#f4f5f6");
                 },
                 nullptr, {}, nullptr, 1});
    // 2 grass: mottled greens, a few rocks and bushes on the rim.
    list.append({QStringLiteral("Grass"), rgb("#bfe3f2"), 10, false,
                 [](double u, double v) {
                     // Multiplying u and v by a whole number keeps the noise seamless at the
                     // picture's edges, which this ground needs because it repeats three times.
                     const double a = n2.fbm(u, v, 4), b = n1.fbm(u * 3, v * 3, 2);
                     return mix(mix(rgb("#5f9a3c"), rgb("#86bb4f"), a), rgb("#4c7f30"), (b - 0.55) * 2);
                 },
                 [](double x, double z) {
                     const double d = std::hypot(x, z) / 10;
                     // The fall starts with zero slope at 7 m, so no crease shows. Halfway out, at
                     // 8.5 m, it is 0.15 m, and at the edge 0.6 m.
                     return d < 0.7 ? 0.0 : -std::pow((d - 0.7) / 0.3, 2) * 0.6;
                 },
                 rgb("#8a8f86"),
                 [](MeshBuilder& m, Rng& r) {
                     for (int i = 0; i < 9; ++i) {
                         // Beyond the 7 m flat area, so the centres of the lumps stay off the
                         // place where models stand. The slightly negative height below sinks them
                         // into the falling rim.
                         const double a = r.range(0, 2 * M_PI), d = r.range(7.5, 9.2);
                         const float s = float(r.range(0.25, 0.6));
                         m.lump(QVector3D(float(d * std::cos(a)), -0.15f, float(d * std::sin(a))), QVector3D(s * 1.3f, s, s));
                     }
                 },
                 3});
    // 3 water: a pool of blue ripples inside a sandy rim.
    list.append({QStringLiteral("Water"), rgb("#cde9f3"), 11, false,
                 [](double u, double v) {
                     const double d = std::hypot(u - 0.5, v - 0.5) * 2;
                     // The rings come from d * 30, nearly five waves from middle to edge, and the
                     // noise shifts them by up to 6 radians so that they wobble.
                     const double ripple = 0.5 + 0.5 * std::sin((n1.fbm(u, v, 3) * 6 + d * 30));
                     const QVector3D water = mix(rgb("#2f8fc2"), rgb("#5cbfe3"), ripple * 0.6 + n2.fbm(u, v, 3) * 0.4);
                     // Sand begins at d = 0.86, where the rim function starts to rise, and is
                     // complete at about 0.94. The two must be changed together or the shore
                     // leaves the bank.
                     return mix(water, rgb("#e3d2a4"), (d - 0.86) * 12);
                 },
                 [](double x, double z) {
                     const double d = std::hypot(x, z) / 11;
                     // Rises to 0.12 m between 0.86 and 0.94 of the radius, then drops four units
                     // per unit of d: at the edge 0.12 - 0.24 = -0.12.
                     return d < 0.86 ? 0.0 : std::min(1.0, (d - 0.86) / 0.08) * 0.12 - std::max(0.0, d - 0.94) * 4;
                 },
                 {}, nullptr, 1});
    // 4 street: an asphalt block with lanes, kerbs and pavements.
    list.append({QStringLiteral("Street"), rgb("#d9dde3"), 11, true,
                 [](double u, double v) {
                     // Turns the picture back into metres on the 22 m block, so the sizes below
                     // are real ones. The later tests overwrite the earlier colours where markings
                     // meet.
                     const double x = (u - 0.5) * 22, z = (v - 0.5) * 22, a = n2.fbm(u, v, 4);
                     if (std::abs(x) > 8.5 || std::abs(z) > 8.5) // pavement slabs
                         return mix(rgb("#b9b7b2"), rgb("#a9a7a2"), (std::fmod(std::abs(x) + 40, 1.2) < 0.05 ||
                                                                      std::fmod(std::abs(z) + 40, 1.2) < 0.05) ? 1.0 : a * 0.5);
                     QVector3D c = mix(rgb("#4a4d52"), rgb("#5b5e63"), a);
                     if (std::abs(x) < 0.08 && std::fmod(std::abs(z) + 40, 2.0) < 1.1) c = rgb("#e8c547"); // centre line
                     if (std::abs(std::abs(x) - 7.8) < 0.08) c = rgb("#e6e6e6");                       // edge lines
                     if (std::abs(z) < 2.6 && std::abs(z) > 0.6 && std::abs(x) > 3 && std::abs(x) < 6 &&
                         std::fmod(z + 40, 0.8) < 0.4)
                         c = rgb("#e6e6e6"); // crossing
                     return c;
                 },
                 [](double x, double z) { return (std::abs(x) > 8.5 || std::abs(z) > 8.5) ? 0.12 : 0.0; },
                 rgb("#9a9892"),
                 [](MeshBuilder& m, Rng& r) {
                     for (int i = 0; i < 6; ++i) { // bollards on the pavement
                         // Odd and even i take opposite sides, and the whole-number i / 2 gives
                         // three places along each: z = -6, 0 and 6.
                         const float x = (i % 2 ? 1 : -1) * 9.6f, z = -6.0f + 6.0f * (i / 2);
                         // A centre at 0.42 with a half height of 0.3 puts the foot at 0.12, the
                         // height of the pavement.
                         m.box(QVector3D(x, 0.42f, z), QVector3D(0.12f, 0.3f, 0.12f), float(r.range(0, 90)));
                     }
                 },
                 1});
    // 5 snow: soft white drifts.
    list.append({QStringLiteral("Snow"), rgb("#dde7f1"), 10, false,
                 [](double u, double v) {
                     const double a = n2.fbm(u, v, 5);
                     return mix(rgb("#e6edf5"), rgb("#ffffff"), a);
                 },
                 [](double x, double z) {
                     const double d = std::hypot(x, z) / 10;
                     // Maps -10..10 m to 0..1 across the noise. The edge then stands between 0.3
                     // and 1.2 m high, and the squared factor brings it down to zero at 7 m
                     // whatever the drift.
                     const double drift = n3.fbm(x / 20 + 0.5, z / 20 + 0.5, 3);
                     return d < 0.7 ? 0.0 : std::pow((d - 0.7) / 0.3, 2) * (0.3 + drift * 0.9);
                 },
                 rgb("#f4f8fc"),
                 [](MeshBuilder& m, Rng& r) {
                     for (int i = 0; i < 7; ++i) {
                         const double a = r.range(0, 2 * M_PI), d = r.range(7.6, 9.0);
                         const float s = float(r.range(0.3, 0.7));
                         m.lump(QVector3D(float(d * std::cos(a)), 0.05f, float(d * std::sin(a))), QVector3D(s * 1.6f, s * 0.7f, s));
                     }
                 },
                 2});
    // 6 sand: warm dunes with wind ripples.
    list.append({QStringLiteral("Sand"), rgb("#f3e2c4"), 10, false,
                 [](double u, double v) {
                     const double ripple = 0.5 + 0.5 * std::sin(v * 140 + n1.fbm(u, v, 3) * 12);
                     // The weights 0.45 and 0.55 add up to 1, so the blend stays between the two
                     // colours without being clamped.
                     return mix(rgb("#d8b77e"), rgb("#e9cf9c"), ripple * 0.45 + n2.fbm(u, v, 4) * 0.55);
                 },
                 [](double x, double z) {
                     const double d = std::hypot(x, z) / 10;
                     // Five dunes around the edge, from 0.1 to 0.9 m high. The factor on the angle
                     // must be a whole number, or the height would jump where atan2 goes from pi
                     // to -pi.
                     return d < 0.7 ? 0.0 : std::pow((d - 0.7) / 0.3, 2) * (0.5 + 0.4 * std::sin(std::atan2(z, x) * 5));
                 },
                 {}, nullptr, 2});
    return list;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sheet_path;
    if (const int i = args.indexOf(QStringLiteral("--sheet")); i >= 0 && i + 1 < args.size()) {
        sheet_path = args[i + 1];
        // The option goes out together with its value, so the first argument left is the app
        // directory wherever --sheet stood.
        args.remove(i, 2);
    }
    // Three columns and two rows of 256 pixels. It is not cleared first: the six covers fill it
    // completely.
    QImage sheet(3 * 256, 2 * 256, QImage::Format_RGB32);
    const QString app_dir = !args.isEmpty() ? args.first() : QStringLiteral(QUORB_SOURCE_DIR "/app");
    const QString model_dir = app_dir + QStringLiteral("/assets/models/place");
    const QString cover_dir = app_dir + QStringLiteral("/assets/imgs/task/place");
    QDir().mkpath(model_dir);
    QDir().mkpath(cover_dir);
    const QList<Ground> list = grounds();
    for (int i = 0; i < list.size(); ++i) {
        const Ground& g = list[i];
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // A seed for each ground, so changing the props of one does not move those of another.
        Rng rng(quint64(1000 + i));

        const QImage picture = paint_picture(g, 512);
        VxGltfDocument doc;
        VxGltfScene::Image image;
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        // Four bytes a pixel leave no padding at the ends of the rows, so the block can be copied
        // whole: 512 * 512 * 4 = 1048576 bytes.
        image.rgba = QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
        image.width = rgba.width();
        image.height = rgba.height();
        image.encoded = encode(picture, "JPEG", 88);
        image.mime_type = QStringLiteral("image/jpeg");
        doc.images.append(image);
        doc.textures.append({0, true, true, false});
        VxGltfScene::Material floor_material;
        floor_material.name = g.name + QStringLiteral("Floor");
        floor_material.metallic = 0;
        floor_material.roughness = 0.9f;
        floor_material.base_color_texture = 0;
        doc.materials.append(floor_material);

        MeshBuilder floor;
        floor.begin_surface(0);
        floor_mesh(floor, g);
        const auto floor_data = floor.finish();
        const int root = doc.add_node(g.name, QMatrix4x4());
        doc.add_node(QStringLiteral("Floor"), QMatrix4x4(), doc.add_mesh(QStringLiteral("Floor"), floor_data, 0), root);
        // The cover is drawn from the very mesh that goes into the file, but with the painted
        // picture before JPEG compression. White leaves its colours unchanged.
        QList<Drawn> drawn = {{floor_data, {picture}, {QVector3D(1, 1, 1)}}};

        if (g.props) {
            VxGltfScene::Material prop_material;
            prop_material.name = g.name + QStringLiteral("Props");
            prop_material.base_color = QVector4D(g.prop_colour, 1);
            prop_material.metallic = 0;
            prop_material.roughness = 0.8f;
            // Appended after the floor's material, so it has index 1, the number passed with the
            // props mesh below.
            doc.materials.append(prop_material);
            MeshBuilder props;
            props.begin_surface(0);
            g.props(props, rng);
            const auto props_data = props.finish();
            doc.add_node(QStringLiteral("Props"), QMatrix4x4(), doc.add_mesh(QStringLiteral("Props"), props_data, 1), root);
            // The null picture tells render_cover() to use the plain colour.
            drawn.append({props_data, {QImage()}, {g.prop_colour}});
        }

        QString error;
        const QString glb = model_dir + QStringLiteral("/ground_%1.glb").arg(number);
        if (!VxGltfWriter::write_glb(doc, glb, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(glb), qPrintable(error));
            // Stops at the first failure; grounds finished earlier in the loop stay on disk.
            return 1;
        }
        const QImage cover = render_cover(drawn, g.background, 512, 2);
        const QString cover_path = cover_dir + QStringLiteral("/cover-%1.jpg").arg(number);
        if (!cover.save(cover_path, "JPEG", 86)) {
            std::fprintf(stderr, "%s: not written\n", qPrintable(cover_path));
            return 1;
        }
        // The painter is a temporary that ends with this statement, so the sheet is free again for
        // the next round and for saving. Ground 5 (i = 4) lands in column 1, row 1.
        QPainter(&sheet).drawImage(QRect((i % 3) * 256, (i / 3) * 256, 256, 256), cover);
        std::printf("%s (%lld bytes), %s\n", qPrintable(glb), qlonglong(QFileInfo(glb).size()), qPrintable(cover_path));
    }
    if (!sheet_path.isEmpty()) sheet.save(sheet_path);
    return 0;
}
