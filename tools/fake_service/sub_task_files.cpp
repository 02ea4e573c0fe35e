// The files of conversion and retarget sub-tasks, and the covers and previews of the preset
// animations on the static host.

#include "fake_files.h"
#include "fake_service_impl.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include <zlib.h>

namespace fake {

namespace {

// Takes the text after the last dot and lower-cases it, so "converted.GLB" gives "glb". A name
// with no dot, or with nothing after its last dot, gives an empty string.
QString extension_of(const QString& name) {
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Appends the low byte first, since ZIP fields are little-endian. put32 builds on this, so
// 0x04034b50 comes out as the bytes 50 4b 03 04.
void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v) {
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

} // namespace

// Also the allow-list for anim_preview, which compares names exactly. A new name must fit the
// character set of the pattern there: lower-case letters, digits, underscore and hyphen (as in
// "press-up").
const QStringList& biped_animation_names() {
    static const QStringList names = {
        "afraid", "agree", "angry_01", "angry_02", "angry_03", "basketball_shot", "bow", "box_01", "box_02", "box_03",
        "cast_a_spell", "cheer", "chop", "clap", "climb", "complain_01", "complain_02", "crossover_dribble", "cry",
        "dance_01", "dance_02", "dance_03", "dance_04", "dance_05", "dance_06", "defeat", "defeat_02", "depressed",
        "dig", "dive", "dribble", "fall", "fire", "flee_01", "flee_02", "flip", "fold_arms", "football_catch",
        "football_pass", "football_save", "freaky", "frightened", "front_kick_01", "front_kick_02", "frustrated_01",
        "frustrated_02", "greet_01", "greet_02", "greet_03", "greet_04", "heart_pose", "hit_to_body_01",
        "hit_to_body_02", "hit_to_head", "hit_to_side", "hit_to_stomach", "hug", "idle", "jump", "jump_down",
        "jump_rope_01", "jump_rope_02", "laugh_01", "laugh_02", "lift_heavy", "look_around", "make_a_call_01",
        "make_a_call_02", "pitch_baseball", "play_mobile_game", "play_video_game", "press-up", "run", "run_upstairs",
        "scared_01", "scared_02", "scratch", "shoot", "shovel", "sing_01", "sing_02", "sing_03", "sing_04", "sit",
        "slash", "sob", "standing_relax", "surf", "swagger", "swim", "turn", "volleyball", "wait", "walk", "warm_up",
        "wave_goodbye_01", "wave_goodbye_02",
    };
    return names;
}

// Builds a one-entry archive in memory: local header, contents, central entry, end record. Nothing
// is compressed, so both size fields hold the same number. Sizes and offsets are 32-bit and the
// name length is 16-bit, and no ZIP64 records are written.
QByteArray build_zip(const QString& file_name, const QByteArray& contents) {
    const QByteArray name = file_name.toUtf8();
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size())));
    const quint32 size = quint32(contents.size());
    QByteArray out;
    // Local file header, stored (method 0).
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    // The DOS date 1 January 1980: year offset 0, month 1 shifted left by 5, plus day 1 makes 33.
    // A fixed date keeps the archive identical for identical input.
    put16(out, 0x21);
    put32(out, crc);
    put32(out, size);
    put32(out, size);
    put16(out, quint16(name.size()));
    put16(out, 0);
    out += name;
    out += contents;
    // Offset of the central entry from the archive start: 30 header bytes plus name plus contents.
    // A 5-byte name with 100 bytes of contents gives 135.
    const quint32 central_at = quint32(out.size());
    // Central directory entry.
    put32(out, 0x02014b50);
    put16(out, 20);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, crc);
    put32(out, size);
    put32(out, size);
    put16(out, quint16(name.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    // Offset of the local header, zero because the archive begins with it.
    put32(out, 0);
    out += name;
    // Must be taken before the end record is appended, or that record would be counted as part of
    // the directory.
    const quint32 central_size = quint32(out.size()) - central_at;
    // End of central directory.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    put32(out, central_size);
    put32(out, central_at);
    put16(out, 0);
    return out;
}

// Serves the file whose address output_of gives for a sub-task. The stem must fit the task type
// and the extension must fit the stored format, so "animated.glb" asked of a convert_model task is
// answered with 404.
Reply FakeService::Impl::sub_task_file(const Request& request, const Task& task, const QString& name) {
    const QString format = task.extra.value("format").toString();
    const QString ext = extension_of(name);
    const QString stem = name.section('.', 0, 0);
    const bool retarget = task.task_type == QLatin1String("animate_retarget");
    if (stem != (retarget ? QLatin1String("animated") : QLatin1String("converted")) || converted_extension(format) != ext)
        return Reply::raw("no such file", "text/plain", 404);
    // Each retarget task carries its own clips, so its file is made per task.
    const QString cache_key = retarget ? task.id + '/' + name : name + '/' + format;
    // An empty value stands for a cache miss, which works because empty builds are turned away
    // below and so don't get stored.
    QByteArray bytes = file_cache.value(cache_key);
    if (bytes.isEmpty()) {
        if (retarget && ext == QLatin1String("glb")) {
            QStringList clips;
            for (const QJsonValue& v : task.extra.value("animations").toArray()) clips << v.toString();
            // file_task stores the "animations" list only when the body had one, but "animation"
            // in either case, so the single name is the fallback.
            if (clips.isEmpty()) clips << task.extra.value("animation").toString();
            bytes = build_retarget_glb(clips);
        } else {
            bytes = build_converted(format, retarget);
        }
        if (bytes.isEmpty()) return Reply::raw("no such file", "text/plain", 404);
        file_cache.insert(cache_key, bytes);
    }
    // Resizing works on the local copy after the cache insert, so the cached file keeps its true
    // length and a later set_converted_size takes effect at once. With a size of 1500, a 1000-byte
    // file gets 500 '#' bytes, and a 2000-byte file is cut.
    if (converted_size > 0) {
        if (bytes.size() > converted_size)
            bytes.truncate(converted_size);
        else
            bytes.append(QByteArray(converted_size - bytes.size(), '#'));
    }
    return file_reply(request, bytes, ext);
}

Reply FakeService::Impl::anim_preview(const Request& request, const QString& sub) {
    static const QRegularExpression re(QStringLiteral("^anim/biped/([a-z0-9_-]+)\\.(png|mp4)$"));
    const auto m = re.match(sub);
    if (!m.hasMatch() || !biped_animation_names().contains(m.captured(1)))
        return Reply::raw("no such file", "text/plain", 404);
    if (m.captured(2) == QLatin1String("png"))
        return file_reply(request, build_image("png", 160, 160, qHash(m.captured(1))), QStringLiteral("png"));
    // Read from the resources on the first mp4 request and kept for the life of the process. If
    // the resource can't be opened, the kept value is empty.
    static const QByteArray video = [] {
        QFile f(QStringLiteral(":/fake/anim_preview.mp4"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return file_reply(request, video, QStringLiteral("mp4"));
}

// Negative sizes become 0, which sub_task_file takes as leaving the files at their own length.
void FakeService::set_converted_size(qint64 bytes) { _d->converted_size = qMax<qint64>(0, bytes); }

} // namespace fake
