// The content network (/cdn/v1), static files (/static) and object storage (/oss).

#include "fake_files.h"
#include "fake_service_impl.h"
#include "thumb_hash_encoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace fake {

namespace {

// Used both as the allowed conversion targets and as the names route_static draws pictures for.
// parse_picture spells out the same four in its pattern, so a new format must be added there too.
const QStringList picture_extensions = {"png", "webp", "jpg", "jpeg"};

// Looks at the last path segment only, so a dot in a folder name doesn't count: "a.b/c" gives an
// empty string and "x/Photo.JPG" gives "jpg".
QString extension_of(const QString& name) {
    const QString last = name.section('/', -1);
    const int dot = last.lastIndexOf('.');
    return dot < 0 ? QString() : last.mid(dot + 1).toLower();
}

// The code and message go into the XML unescaped, so callers must pass text without markup
// characters.
Reply oss_error(int status, const QByteArray& code, const QByteArray& message) {
    return Reply::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code +
                          "</Code><Message>" + message + "</Message></Error>",
                      "application/xml", status);
}

} // namespace

// Lets a file on disk take the place of a generated one. The routes call it first, and on false
// they carry on with their own content; *bytes is written only on success.
bool FakeService::Impl::from_data_dir(const QString& path, QByteArray* bytes) const {
    if (data_dir.isEmpty())
        return false;
    const QString root = QDir::cleanPath(QDir(data_dir).absolutePath());
    // cleanPath folds ".." and doubled slashes before the prefix test below: with root "/d", the
    // path "/../x" becomes "/x" and is refused. The slash in that test also keeps out a sibling
    // such as "/d2/x".
    const QString file = QDir::cleanPath(root + '/' + path);
    // Only files inside the data dir, whatever the path says.
    if (!file.startsWith(root + '/') || !QFileInfo(file).isFile())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

// Sends the bytes as they are, or converted when the query asks for it. A conversion replaces both
// the bytes and the extension, so that the content type describes what is really sent.
Reply FakeService::Impl::file_reply(const Request& request, QByteArray bytes, const QString& extension) {
    QString ext = extension;
    // The image service's conversion query: "x-oss-process=image/format,webp".
    const QString process = request.query.queryItemValue(QStringLiteral("x-oss-process"), QUrl::FullyDecoded);
    if (process.startsWith(QLatin1String("image/format,"))) {
        // 13 is the length of "image/format,". The whole rest must be a known format, so
        // "image/format,WEBP" gives "webp", while a further step after the format is answered with
        // 400.
        const QString target = process.mid(13).toLower();
        if (!picture_extensions.contains(target))
            return oss_error(400, "InvalidArgument", "unsupported image format");
        const QByteArray converted = convert_image(bytes, target.toLatin1());
        if (converted.isEmpty())
            return oss_error(400, "InvalidArgument", "the object is not an image");
        bytes = converted;
        ext = target;
    }
    return Reply::raw(bytes, content_type_for(ext));
}

// Reads a picture's properties out of its name alone, so no picture has to be registered.
// "img/cats/tom_300x400.png" gives the path "cats/tom_300x400", extension "png", 300 by 400;
// without the suffix the size is 128 by 160. *out is untouched when the name doesn't match.
bool FakeService::Impl::parse_picture(const QString& sub, Picture* out) {
    // "img/<folders>/<stem>.<ext>", the stem optionally ending in "_<w>x<h>"; a stem beginning
    // with "broken" is served as bytes that are no picture.
    static const QRegularExpression re(
        QStringLiteral("^img/((?:[A-Za-z0-9_-]{1,40}/){0,3}([A-Za-z0-9_-]{1,80}))\\.(png|webp|jpg|jpeg)$"));
    const auto m = re.match(sub);
    if (!m.hasMatch()) return false;
    out->path = m.captured(1);
    out->extension = m.captured(3);
    // Group 2 is the stem without its folders, so a folder named "broken" has no effect.
    out->broken = m.captured(2).startsWith(QLatin1String("broken"));
    out->width = 128;
    out->height = 160;
    static const QRegularExpression size(QStringLiteral("_([0-9]{1,4})x([0-9]{1,4})$"));
    if (const auto sm = size.match(m.captured(2)); sm.hasMatch()) {
        // The clamp keeps any name drawable: "_0x9999" gives 1 by 2048.
        out->width = std::clamp(sm.captured(1).toInt(), 1, 2048);
        out->height = std::clamp(sm.captured(2).toInt(), 1, 2048);
    }
    // The path has no extension, so the png and the webp of one name are drawn from the same seed,
    // and repeated requests get the same picture.
    out->seed = qHash(out->path);
    return true;
}

// Gives the placeholder record for one of our own picture addresses. A foreign address, a name
// that parse_picture refuses and a "broken" picture all give an empty object.
QJsonObject FakeService::Impl::thumb_for(const QString& image_url) {
    const QString prefix = q->cdn_base() + QLatin1Char('/');
    Picture pic;
    if (!image_url.startsWith(prefix) || !parse_picture(image_url.mid(prefix.size()), &pic) || pic.broken)
        return {};
    // The key leaves out the extension, as the seed does, so both formats of a name share one
    // record.
    auto it = thumb_cache.constFind(pic.path);
    if (it != thumb_cache.constEnd()) return it.value();
    // The record is made from a small copy of the very picture the fake serves.
    const double scale = std::min(1.0, 48.0 / std::max(pic.width, pic.height));
    // The longer side shrinks to 48 and is never enlarged: 300 by 400 has the scale 0.12 and
    // becomes 36 by 48. The lower bound of 1 matters for very thin pictures, where 2048 by 1 would
    // otherwise get height 0.
    const QImage small = build_picture(pic.width, pic.height, pic.seed)
                             .scaled(std::max(1, int(pic.width * scale)), std::max(1, int(pic.height * scale)),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QJsonObject record = thumb_hash_record(small);
    // The hash was made from the small copy, so its size must be replaced by that of the served
    // picture, which the client uses for the placeholder's aspect.
    record["width"] = pic.width;
    record["height"] = pic.height;
    thumb_cache.insert(pic.path, record);
    return record;
}

// Puts the size into the name, where parse_picture finds it again: index 1 takes the second aspect
// and gives "<prefix>_1_160x120". The index must not be negative, and the extension is left to the
// caller.
QString FakeService::Impl::picture_name(const QString& prefix, int index) {
    static const QList<QPair<int, int>> aspects = {{120, 160}, {160, 120}, {128, 128}, {100, 200}, {200, 100}, {90, 160}};
    const auto& a = aspects[index % aspects.size()];
    return QStringLiteral("%1_%2_%3x%4").arg(prefix).arg(index).arg(a.first).arg(a.second);
}

// The name must carry its extension, or thumb_for finds no picture and the entry gets an empty
// thumb_hash.
QJsonObject FakeService::Impl::picture_entry(const QString& name) {
    const QString url = q->cdn_base() + QStringLiteral("/img/") + name;
    return QJsonObject{{"image", url}, {"thumb_hash", thumb_for(url)}};
}

// Builds the document for a name below the content network's root. *found starts as true and is
// cleared only at the end, so an early return counts as a hit; the caller must go by it and not by
// an empty object.
QJsonObject FakeService::Impl::cdn_json(const QString& name, bool* found) {
    *found = true;
    const QString cdn = q->cdn_base();
    // Counts from 1 and alternates the formats, odd entries png and even ones webp, so that a list
    // exercises both.
    auto images = [&](const QString& prefix, int n) {
        QJsonArray a;
        for (int i = 1; i <= n; ++i)
            a.append(picture_entry(picture_name(prefix, i) + (i % 2 ? ".png" : ".webp")));
        return a;
    };
    if (name == QLatin1String("task_setting.json")) {
        return QJsonObject{{"data", QJsonObject{{"config", QJsonObject{{"task_setting", QJsonObject{
            {"face_limit", QJsonObject{{"max", 1500000}, {"min", 500}}},
            {"texture_size", QJsonArray{512, 1024, 2048}},
            {"z8_face_limit", QJsonObject{{"max", 20000}, {"min", 48}}}}}}}}}};
    }
    if (name == QLatin1String("recommends.json")) {
        QJsonArray list;
        for (int i = 1; i <= 3; ++i) {
            const QString rid = QStringLiteral("r%1").arg(i);
            const QString poster = cdn + QStringLiteral("/img/%1_poster_300x400.png").arg(rid);
            const QJsonObject thumb = thumb_for(poster);
            // The "broken_" prefix in the third detail_video is what makes route_cdn's video
            // branch answer 404.
            list.append(QJsonObject{
                {"rid", rid},
                {"title", QStringLiteral("Collection %1").arg(i)},
                {"is_group", false},
                {"thumb_hash", thumb},
                {"preview_video", cdn + QStringLiteral("/video/%1_preview.mp4").arg(rid)},
                {"preview_video_poster", poster},
                {"preview_video_poster_thumb", thumb},
                // The third collection's header video is missing (its page keeps the poster).
                {"detail_video", cdn + (i == 3 ? QStringLiteral("/video/broken_%1_detail.mp4")
                                               : QStringLiteral("/video/%1_detail.mp4")).arg(rid)},
                {"detail_video_poster", cdn + QStringLiteral("/img/%1_detail_400x300.png").arg(rid)},
                {"detail_video_poster_thumb", thumb},
                {"detail_images", QStringLiteral("recommend/%1.json").arg(rid)},
            });
        }
        return QJsonObject{{"recommends", list},
                           {"home_setting", QJsonObject{{"random", false}, {"limit_size", 6}}}};
    }
    if (name == QLatin1String("gallery_new.json")) {
        return QJsonObject{{"gallery", images(QStringLiteral("gallery_new"), 8)},
                           {"gallery_setting", QJsonObject{{"random", true}, {"limit_size", 8}}},
                           {"detail_path", "gallery/index.json"}};
    }
    if (name == QLatin1String("featured.json"))
        return QJsonObject{{"featured", QJsonArray()}, {"has_more", false}};
    // Lists three pages, but the pattern below serves any page number of up to three digits.
    if (name == QLatin1String("gallery/index.json"))
        return QJsonObject{{"list", QJsonArray{"gallery/page_1.json", "gallery/page_2.json", "gallery/page_3.json"}}};
    // Gallery pages leave "has_more" out.
    static const QRegularExpression page(QStringLiteral("^gallery/page_([0-9]{1,3})\\.json$"));
    if (const auto m = page.match(name); m.hasMatch()) {
        QJsonArray list = images(QStringLiteral("gallery_p") + m.captured(1), 6);
        if (m.captured(1) == QLatin1String("1")) {
            // A signed address longer than a file name may be; its placeholder is the picture's.
            QJsonObject e = picture_entry(QStringLiteral("gallery/signed/long_picture_180x240.png"));
            // The query is added after picture_entry has made the thumb_hash. Done earlier,
            // parse_picture would refuse the address, since its pattern ends at the extension, and
            // the record would be empty.
            e["image"] = e.value("image").toString() + QStringLiteral("?signature=") + QString(240, QLatin1Char('a')) +
                         QStringLiteral("&expires=4102444800");
            list.append(e);
        }
        return QJsonObject{{"images", list}};
    }
    static const QRegularExpression recommend(QStringLiteral("^recommend/(r[0-9]{1,3})\\.json$"));
    // "recommend/r2.json" lists pictures named "recommend_r2_1_160x120.png" and so on. Any "r"
    // number of up to three digits works, not just the three collections listed.
    if (const auto m = recommend.match(name); m.hasMatch())
        return QJsonObject{{"images", images(QStringLiteral("recommend_") + m.captured(1), 10)}, {"has_more", false}};
    *found = false;
    return {};
}

// Tries the sources in turn and the first match answers: data dir, task files, pictures, videos,
// event tables, JSON documents. routed tells the caller whether this route took the request; a 404
// for a missing video or task file still counts as taken, while an unknown name clears it.
Reply FakeService::Impl::route_cdn(const Request& request, const QString& sub, bool& routed) {
    routed = request.method == "GET" || request.method == "HEAD";
    if (!routed)
        return {};
    QByteArray bytes;
    // The data dir is searched by the full request path, whereas the patterns below match only the
    // part after the route's prefix.
    if (from_data_dir(request.path, &bytes))
        return file_reply(request, bytes, extension_of(sub));
    static const QRegularExpression files(QStringLiteral("^files/([0-9a-f-]{36})/([a-z_]+\\.[a-z0-9]{1,5})$"));
    if (const auto m = files.match(sub); m.hasMatch())
        return task_file(request, m.captured(1), m.captured(2));
    Picture pic;
    if (parse_picture(sub, &pic)) {
        if (pic.broken) {
            // Bytes enough to count as a whole file, but no picture, whatever was asked for.
            QByteArray junk = "not a picture\n";
            while (junk.size() < 2048) junk += "0123456789abcdef";
            // 14 bytes of text plus 128 blocks of 16 make 2062 bytes. file_reply is passed by,
            // because a conversion query would turn this into a 400 instead of a bad picture.
            return Reply::raw(junk, content_type_for(pic.extension));
        }
        return file_reply(request, build_image(pic.extension.toLatin1(), pic.width, pic.height, pic.seed), pic.extension);
    }
    static const QRegularExpression video(QStringLiteral("^video/([A-Za-z0-9_-]{1,80})\\.mp4$"));
    if (const auto m = video.match(sub); m.hasMatch()) {
        // Every video is the same small looping clip of ours; a name beginning with "broken"
        // is missing, so its download fails.
        if (m.captured(1).startsWith(QLatin1String("broken")))
            return Reply::raw("no such file", "text/plain", 404);
        QFile clip(QStringLiteral(":/fake_videos/collection_loop.mp4"));
        clip.open(QIODevice::ReadOnly);
        return Reply::raw(clip.readAll(), "video/mp4");
    }
    if (Reply table; event_file(sub, &table))
        return table;
    bool found = false;
    const QJsonObject doc = cdn_json(sub, &found);
    if (found)
        return Reply::json(doc);
    routed = false;
    return {};
}

// Serves a finished task's output, built on first use and then kept in file_cache. An unknown task
// and one that isn't in success get the same 404, and the status is worked out anew for each
// request.
Reply FakeService::Impl::task_file(const Request& request, const QString& task_id, const QString& name) {
    const auto it = tasks.constFind(task_id);
    QString status;
    int progress = 0;
    if (it != tasks.constEnd())
        state_of(*it, &status, &progress);
    if (it == tasks.constEnd() || status != QLatin1String("success"))
        return Reply::raw("no such file", "text/plain", 404);
    // Conversions and retargets have their own handler, so the display, kind and cache rules below
    // don't apply to them.
    if (it->task_type == QLatin1String("convert_model") || it->task_type == QLatin1String("animate_retarget"))
        return sub_task_file(request, *it, name);
    const QString ext = extension_of(name);
    const QString stem = name.section('.', 0, 0);
    const QString format = it->extra.value("format").toString();
    // Z8 image-to-model tasks make untextured models.
    const bool z8 = it->model_version == QLatin1String("Z8-20260311") && it->task_type == QLatin1String("image_to_model");
    // corv_model.glb is a display model for any task type that gets here; the other two names are
    // so only for image and text tasks. Elsewhere they get the plain model from build_glb.
    const bool display = name == QLatin1String("corv_model.glb") ||
                         ((name == QLatin1String("model.glb") || name == QLatin1String("pbr_model.glb")) &&
                          (it->task_type == QLatin1String("image_to_model") || it->task_type == QLatin1String("text_to_model")));
    // The key holds what the bytes depend on and not the task id, so tasks share entries:
    // "model.glb/textured" serves each textured display task. Whatever newly changes the bytes
    // must go into the key, or one task would get another's file.
    QString cache_key = name;
    if (stem == QLatin1String("converted") || stem == QLatin1String("animated"))
        cache_key += '/' + format;
    if (display)
        cache_key += z8 ? QStringLiteral("/z8") : QStringLiteral("/textured");
    // A scene test's model of another kind.
    using Kind = FakeService::ModelKind;
    const bool model_name = name == QLatin1String("corv_model.glb") || name == QLatin1String("model.glb") ||
                            name == QLatin1String("pbr_model.glb");
    // The kind touches only the three model names; a task of kind Missing still serves its
    // rendered.webp.
    const Kind kind = model_name ? it->model_kind : Kind::Display;
    if (kind == Kind::Missing)
        return Reply::raw("no such file", "text/plain", 404);
    // These kinds give the same bytes under all three model names, so the kind alone is the key.
    // Slow is left out because it changes only the pace of sending and can share the normal entry.
    if (kind != Kind::Display && kind != Kind::Slow)
        cache_key = QStringLiteral("kind/%1").arg(int(kind));
    QByteArray bytes = file_cache.value(cache_key);
    if (bytes.isEmpty()) {
        // The order counts: a special kind goes before display, and display before the plain
        // model, since both of these match "model.glb". A converted or animated file is built only
        // if its extension fits the task's format.
        if (kind == Kind::Group)
            bytes = build_group_glb();
        else if (kind == Kind::Skinned)
            bytes = build_glb(true);
        else if (kind == Kind::Dense)
            bytes = build_lathe_glb(200, 250, true, "jpg");
        else if (kind == Kind::NotGltf)
            bytes = QByteArray(4096, 'x').prepend("this is not a glTF file\n");
        else if (display)
            bytes = build_display_glb(!z8);
        else if (name == QLatin1String("model.glb") || name == QLatin1String("pbr_model.glb"))
            bytes = build_glb(false);
        else if (name == QLatin1String("rigged.glb"))
            bytes = build_glb(true);
        else if (name == QLatin1String("rendered.webp"))
            bytes = build_image("webp", 256, 256, 7);
        else if (name == QLatin1String("generated.png"))
            bytes = build_image("png", 256, 256, 11);
        else if (stem == QLatin1String("converted") && converted_extension(format) == ext)
            bytes = build_converted(format, false);
        else if (stem == QLatin1String("animated") && converted_extension(format) == ext)
            bytes = build_converted(format, true);
        // Covers unknown names as well as an extension that doesn't fit. Returning before the
        // insert keeps empty results out of the cache.
        if (bytes.isEmpty())
            return Reply::raw("no such file", "text/plain", 404);
        file_cache.insert(cache_key, bytes);
    }
    Reply reply = file_reply(request, bytes, ext);
    // Slow uses its own fixed pace and ignores model_slices. Otherwise the slice size is rounded
    // up so that no extra slice is left over: 1000 bytes in 3 slices give (1000 + 2) / 3 = 334,
    // that is 334, 334 and 332.
    if (kind == Kind::Slow)
        reply.with_trickle(1024, 30);
    else if (ext == QLatin1String("glb") && model_slices > 1)
        reply.with_trickle(int((bytes.size() + model_slices - 1) / model_slices), model_slice_pause_ms);
    return reply;
}

// Answers from the data dir if it has the file, and generates the rest.
Reply FakeService::Impl::route_static(const Request& request, const QString& sub, bool& routed) {
    routed = request.method == "GET" || request.method == "HEAD";
    if (!routed)
        return {};
    QByteArray bytes;
    if (from_data_dir(request.path, &bytes))
        return file_reply(request, bytes, extension_of(sub));
    // Must come before the picture test, which would otherwise take a preview with a picture
    // extension.
    if (sub.startsWith(QLatin1String("anim/")))
        return anim_preview(request, sub);
    const QString ext = extension_of(sub);
    // Any name with a picture extension gets a picture, so these never end in a 404. The seed is
    // taken from the whole name, extension included, unlike in parse_picture.
    if (picture_extensions.contains(ext))
        return file_reply(request, build_image(ext.toLatin1(), 128, 128, qHash(sub)), ext);
    if (sub == QLatin1String("event/register.html"))
        return Reply::raw("<!doctype html><html><head><meta charset=\"utf-8\"><title>Register</title></head>"
                          "<body><h1>Event registration</h1><form><input name=\"email\"><button>Join</button>"
                          "</form></body></html>",
                          "text/html; charset=utf-8");
    routed = false;
    return {};
}

// Reads back an object by its key, or takes a form post on the bare root, where the key comes from
// the form. Each check returns before anything is stored, so a refused upload changes nothing.
Reply FakeService::Impl::route_oss(const Request& request, const QString& sub, bool& routed) {
    routed = true;
    if (request.method == "GET" || request.method == "HEAD") {
        // Tested apart from value(), which would give empty bytes for an unknown key and so hide
        // the 404.
        if (!uploads.contains(sub))
            return oss_error(404, "NoSuchKey", "The specified key does not exist.");
        return file_reply(request, uploads.value(sub), extension_of(sub));
    }
    if (request.method != "POST" || !sub.isEmpty()) {
        routed = false;
        return {};
    }
    // A signed form upload: every signed field must be those of one grant issued here.
    if (request.headers.contains("authorization"))
        return oss_error(400, "InvalidArgument", "Authorization header is not allowed with a POST policy");
    if (!request.header("content-type").toLower().startsWith("multipart/form-data"))
        return oss_error(400, "InvalidArgument", "multipart/form-data expected");
    const QString key = QString::fromUtf8(request.form.value(QStringLiteral("key")));
    const QJsonObject* grant = nullptr;
    // There is no break, so when several grants share a key the last one counts. The pointer leads
    // into grants, which must not be changed while it is in use.
    for (const QJsonObject& g : grants) {
        if (g.value("key").toString() == key)
            grant = &g;
    }
    if (key.isEmpty() || !grant)
        return oss_error(403, "AccessDenied", "no grant for this key");
    // The form's field name on the left, the grant's entry on the right; the two spell the names
    // differently.
    const QList<QPair<QString, QString>> signed_fields = {
        {"policy", "policy"},
        {"x-oss-signature-version", "x_oss_signature_version"},
        {"x-oss-credential", "x_oss_credential"},
        {"x-oss-date", "x_oss_date"},
        {"x-oss-signature", "x_oss_signature"},
        {"x-oss-security-token", "security_token"},
    };
    for (const auto& [field, grant_key] : signed_fields) {
        // Presence is tested too, because a field left out reads as an empty string and would
        // equal an entry the grant lacks.
        if (!request.form.contains(field) ||
            QString::fromUtf8(request.form.value(field)) != grant->value(grant_key).toString())
            return oss_error(403, "AccessDenied", "form field does not match the grant: " + field.toUtf8());
    }
    // HMAC-SHA256 over the policy text exactly as sent, in lower-case hex, so a signature in upper
    // case doesn't match.
    const QByteArray expected = QMessageAuthenticationCode::hash(request.form.value("policy"), signing_secret,
                                                                 QCryptographicHash::Sha256).toHex();
    if (request.form.value("x-oss-signature") != expected)
        return oss_error(403, "SignatureDoesNotMatch", "signature does not match the policy");
    // The field may be left out. If given, it must equal the key's extension in lower case: "PNG"
    // is refused for "a.png".
    if (request.form.contains("type") && QString::fromUtf8(request.form.value("type")) != extension_of(key))
        return oss_error(400, "InvalidArgument", "type does not match the key");
    if (request.file.isEmpty())
        return oss_error(400, "InvalidArgument", "no file in the form");
    // A second upload to the same key replaces the first.
    uploads.insert(key, request.file);
    note_upload_type(key, request.file);
    // Compared as text. Only 200 and 201 are honoured; any other value, or none, gives 204, and
    // 201 alone has a body, which names the key.
    const QByteArray status = request.form.value("success_action_status");
    if (status == "200")
        return Reply::raw({}, {}, 200);
    if (status == "201")
        return Reply::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PostResponse><Key>" + key.toUtf8() +
                              "</Key></PostResponse>",
                          "application/xml", 201);
    return Reply::raw({}, {}, 204);
}

} // namespace fake
