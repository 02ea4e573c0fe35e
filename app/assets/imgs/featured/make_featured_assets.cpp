// Makes the home feed's built-in works: 36 small covers of little figurines, each with its normal
// map (app/assets/imgs/featured/cover/<task id>.jpg and <task id>-normal.jpg), and the built-in
// featured answer that names them (app/assets/data/home_featured.json), whose thumb hashes are
// encoded from the covers at 85 x 100 or 65 x 100.
//
// Every figurine is a union of a few ellipsoids drawn from one seeded generator, lit by one key
// light with a rim light, over a soft backdrop; the normal map is the union's surface normal
// (background flat). Everything is deterministic: a rerun writes the same files.
//
//     cmake --build build --target make_featured_assets && build/bin/make_featured_assets [app_dir]
//
// With --sheet FILE.png it also writes a contact sheet of every cover beside its normal map.
#include "thumb_hash_encoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector3D>
#include <cmath>
#include <cstdio>

namespace {

// FNV-1a: a seed from a text that is the same in every run (qHash is seeded per process).
quint64 text_seed(const QString& text) {
    quint64 h = 14695981039346656037ULL;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return h;
}

struct Rng {
    quint64 s;
    explicit Rng(quint64 seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    quint32 next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(s >> 33);
    }
    double unit() { return next() / double(1u << 31); }
    double range(double a, double b) { return a + (b - a) * unit(); }
};

QString uuid(Rng& r) {
    QString hex;
    for (int i = 0; i < 32; ++i) hex += QString::number(r.next() % 16, 16);
    hex[12] = QLatin1Char('4');
    hex[16] = QString::number(8 + r.next() % 4, 16)[0];
    return hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' + hex.mid(20);
}

QString fid(Rng& r) {
    static const char* chars = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 4; ++i) out += QLatin1Char(chars[r.next() % 36]);
    return out;
}

struct Blob {
    QVector3D c;   // centre in unit coordinates (x right, y down, z towards the viewer)
    QVector3D r;   // radii
    QVector3D colour;
};

QVector3D hsv(double h, double s, double v) {
    const QColor c = QColor::fromHsvF(std::fmod(h + 1.0, 1.0), s, v);
    return {float(c.redF()), float(c.greenF()), float(c.blueF())};
}

// One figurine: a body, a head and a few parts, coloured from one hue.
QList<Blob> figurine(Rng& r, double aspect) {
    const double hue = r.unit();
    const QVector3D main = hsv(hue, r.range(0.45, 0.75), r.range(0.75, 0.95));
    const QVector3D second = hsv(hue + r.range(0.08, 0.5), r.range(0.3, 0.7), r.range(0.7, 0.95));
    QList<Blob> blobs;
    const double cx = 0.5 * aspect;
    const double body_r = r.range(0.2, 0.28) * std::min(1.0, aspect / 0.65);
    const double body_y = r.range(0.58, 0.66);
    blobs.append({{float(cx), float(body_y), 0}, {float(body_r), float(body_r * r.range(0.85, 1.25)), float(body_r)}, main});
    const double head_r = body_r * r.range(0.5, 0.75);
    blobs.append({{float(cx + r.range(-0.05, 0.05)), float(body_y - body_r - head_r * 0.6), float(body_r * 0.3)},
                  {float(head_r), float(head_r), float(head_r)}, r.unit() < 0.5 ? main : second});
    const int parts = 2 + int(r.next() % 4);
    for (int i = 0; i < parts; ++i) {
        const double side = (i % 2 ? 1 : -1);
        const double pr = body_r * r.range(0.22, 0.45);
        const double px = cx + side * body_r * r.range(0.7, 1.05);
        const double py = body_y + r.range(-0.6, 0.6) * body_r;
        blobs.append({{float(px), float(py), float(body_r * r.range(-0.2, 0.4))},
                      {float(pr * r.range(0.7, 1.2)), float(pr * r.range(0.8, 1.8)), float(pr)}, second});
    }
    // Feet or a base.
    blobs.append({{float(cx), float(body_y + body_r * 0.95), float(-body_r * 0.2)},
                  {float(body_r * 1.1), float(body_r * 0.28), float(body_r * 0.6)}, second * 0.8f});
    return blobs;
}

struct Render {
    QImage cover;
    QImage normal;
};

Render render(const QList<Blob>& blobs, int width, int height, double hue_bg, int ss) {
    const int w = width * ss, h = height * ss;
    QImage cover(w, h, QImage::Format_RGB32), normal(w, h, QImage::Format_RGB32);
    const double aspect = double(width) / height;
    const QVector3D light = QVector3D(-0.55f, -0.65f, 0.75f).normalized();
    const QVector3D bg_top = hsv(hue_bg, 0.18, 0.30), bg_bottom = hsv(hue_bg, 0.25, 0.16);
    for (int y = 0; y < h; ++y) {
        QRgb* cl = reinterpret_cast<QRgb*>(cover.scanLine(y));
        QRgb* nl = reinterpret_cast<QRgb*>(normal.scanLine(y));
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w * aspect;
            double best_z = -1e9;
            QVector3D n(0, 0, 1), colour;
            for (const Blob& b : blobs) {
                const double du = (u - b.c.x()) / b.r.x(), dv = (v - b.c.y()) / b.r.y();
                const double q = 1.0 - du * du - dv * dv;
                if (q <= 0) continue;
                const double dz = std::sqrt(q);
                const double z = b.c.z() + b.r.z() * dz;
                if (z <= best_z) continue;
                best_z = z;
                n = QVector3D(float(du / b.r.x()), float(dv / b.r.y()), float(dz / b.r.z())).normalized();
                colour = b.colour;
            }
            QVector3D c;
            if (best_z > -1e8) {
                // Screen y runs down: the light's y is taken against the normal's.
                const float diffuse = std::max(0.0f, QVector3D::dotProduct(n, QVector3D(light.x(), light.y(), light.z())));
                const QVector3D half = (light + QVector3D(0, 0, 1)).normalized();
                const float spec = std::pow(std::max(0.0f, QVector3D::dotProduct(n, half)), 24.0f);
                const float rim = std::pow(1.0f - std::max(0.0f, n.z()), 3.0f);
                c = colour * (0.28f + 0.8f * diffuse) + QVector3D(1, 1, 1) * (0.35f * spec) +
                    QVector3D(0.55f, 0.6f, 1.0f) * (0.35f * rim);
            } else {
                c = bg_top * float(1 - v) + bg_bottom * float(v);
                // A soft shadow under the figurine.
                const double sx = (u - 0.5 * aspect) / 0.33, sy = (v - 0.86) / 0.05;
                const double d = sx * sx + sy * sy;
                if (d < 1) c *= float(0.55 + 0.45 * d);
                n = QVector3D(0, 0, 1);
            }
            auto to8 = [](float f) { return int(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
            cl[x] = qRgb(to8(c.x()), to8(c.y()), to8(c.z()));
            // Normal maps keep y up, as shaders read them.
            nl[x] = qRgb(to8(n.x() * 0.5f + 0.5f), to8(-n.y() * 0.5f + 0.5f), to8(n.z() * 0.5f + 0.5f));
        }
    }
    return {cover.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            normal.scaled(width / 2, height / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
}

struct Work {
    QString fid, title, task;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sheet_path;
    if (const int i = args.indexOf(QStringLiteral("--sheet")); i >= 0 && i + 1 < args.size()) {
        sheet_path = args[i + 1];
        args.remove(i, 2);
    }
    const QString app_dir = !args.isEmpty() ? args.first() : QStringLiteral(QUORB_SOURCE_DIR "/app");
    QImage sheet(6 * 2 * 260, 6 * 300, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    const QString cover_dir = app_dir + QStringLiteral("/assets/imgs/featured/cover");
    QDir().mkpath(cover_dir);
    QDir().mkpath(app_dir + QStringLiteral("/assets/data"));

    // Four rows are fixed; the others are our own names with ids from the generator.
    const QStringList names = {
        "Robot owl", "Lantern house", "Desert cactus", "Space helmet", "Viking ship", "Teapot dragon",
        "Crystal golem", "Paper crane", "Steam locomotive", "Mushroom hut", "Knight helmet", "Treasure chest",
        "Pirate parrot", "Snow fox", "Windmill", "Jelly cube", "Arcade cabinet", "Moon rover", "Garden gnome",
        "Clockwork beetle", "Bonsai tree", "Ice cream truck", "Stone totem", "Retro radio", "Hot air balloon",
        "Samurai mask", "Coral castle", "Frog prince", "Submarine", "Tiki mug", "Cyber cat", "Astronaut bear"};
    Rng ids(20260601);
    QList<Work> works;
    int next_name = 0;
    QStringList used_fids = {"nazw", "hccm", "2lmq", "87j2"};
    const QList<int> groups = {1664, 1684, 1644, 1674, 1654, 1694};
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < 6; ++i) {
            const int priority = groups[g] + i;
            Work w;
            if (priority == 1664) w = {"nazw", "Mechanical crab", "865d75dc-3580-49bb-bf01-85053bfda092"};
            else if (priority == 1665) w = {"hccm", "Zombie warrior", "04ecd860-d6e6-47d1-be93-875367981d28"};
            else if (priority == 1694) w = {"2lmq", "Carriage", "e337ada6-bcb2-4ee2-af17-4cdddabb73f1"};
            else if (priority == 1699) w = {"87j2", "Orc shed", "d1f5fd1c-e60a-4ada-a338-e8b6ea14b2d4"};
            else {
                QString f;
                do f = fid(ids);
                while (used_fids.contains(f));
                used_fids << f;
                w = {f, names[next_name++], uuid(ids)};
            }
            works.append(w);
        }
    }

    QJsonArray featured;
    QStringList task_ids;
    static const int pattern[6] = {85, 65, 85, 85, 65, 85};
    for (int k = 0; k < works.size(); ++k) {
        const Work& w = works[k];
        const int priority = groups[k / 6] + k % 6;
        const int thumb_w = pattern[k % 6];
        const int width = thumb_w * 3, height = 300;
        Rng look(text_seed(w.task));
        const double aspect = double(width) / height;
        const QList<Blob> blobs = figurine(look, aspect);
        const Render r = render(blobs, width, height, look.unit(), 2);
        if (!r.cover.save(cover_dir + '/' + w.task + ".jpg", "JPG", 84) ||
            !r.normal.save(cover_dir + '/' + w.task + "-normal.jpg", "JPG", 90)) {
            std::fprintf(stderr, "cannot write into %s\n", qPrintable(cover_dir));
            return 1;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int col = (k % 6) * 2 * 260, row = (k / 6) * 300;
                sheet.setPixel(col + x, row + y, r.cover.pixel(x, y));
                sheet.setPixel(col + 260 + x, row + y, r.normal.pixel(x / 2, y / 2));
            }
        QJsonObject thumb = fake::thumb_hash_record(r.cover.scaled(thumb_w, 100, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation));
        Rng img(text_seed(w.fid));
        const QString image = uuid(img);
        featured.append(QJsonObject{
            {"category", "task"},
            {"cover", QStringLiteral("%1/%2/%3.png").arg(image[0]).arg(image[1]).arg(image)},
            {"description", w.title},
            {"fid", w.fid},
            {"priority", priority},
            {"tasks", QJsonArray{w.task}},
            {"thumb_hash", thumb},
            {"title", w.title},
        });
        task_ids << w.task;
    }
    task_ids.sort();
    // "cover" is relative to the content base, which the app puts in front at run time.
    const QJsonObject doc{{"featured", featured}, {"task_ids", QJsonArray::fromStringList(task_ids)}};
    QFile out(app_dir + QStringLiteral("/assets/data/home_featured.json"));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    if (!sheet_path.isEmpty()) sheet.save(sheet_path);
    std::printf("%d works written\n", int(works.size()));
    return 0;
}
