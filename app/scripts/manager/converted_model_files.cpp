/*
 * Derives file names, cache ids and server format names for converted models, and edits the
 * per-task lists of finished downloads. Sub-task records count for a format only after
 * is_conversion_record accepts them. Ids, formats and animation names are matched against patterns
 * before they enter a path or cache id; a rejected one gives an empty string, which delete_file
 * ignores. No state is held here: the lists live in the context's dictionary, and a real change is
 * saved to the cache at once.
 */
#include "scripts/manager/converted_model_files.h"

#include "scripts/manager/asset_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/task_network.h"
#include "scripts/vx_context.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantList>

namespace {

const QString CONVERT_MODEL = QStringLiteral("convert_model");

// A missing or non-string value reads as an empty string and does not count as another type, so a
// record without the field still passes.
bool names_other_type(const QJsonValue& value) {
    const QString type = value.toString();
    return !type.isEmpty() && type != CONVERT_MODEL;
}

void save_dictionary() {
    VxCache::inst()->save(VxCache::DOWNLOAD_MODEL, VxContext::inst()->download_dic);
}

} // namespace

QString ConvertedModelFiles::server_format(VxConstants::DownloadType type) {
    switch (type) {
    case VxConstants::GLB: return QStringLiteral("GLTF");
    case VxConstants::USD: return QStringLiteral("USDZ");
    case VxConstants::FBX: return QStringLiteral("FBX");
    case VxConstants::OBJ: return QStringLiteral("OBJ");
    case VxConstants::STL: return QStringLiteral("STL");
    case VxConstants::MF3: return QStringLiteral("3MF");
    }
    // Reached only for a value outside the cases above, such as a number cast to the type.
    return {};
}

QString ConvertedModelFiles::label(VxConstants::DownloadType type) {
    switch (type) {
    case VxConstants::GLB: return QStringLiteral("GLB");
    case VxConstants::USD: return QStringLiteral("USD");
    case VxConstants::FBX: return QStringLiteral("FBX");
    case VxConstants::OBJ: return QStringLiteral("OBJ");
    case VxConstants::STL: return QStringLiteral("STL");
    case VxConstants::MF3: return QStringLiteral("3MF");
    }
    return {};
}

QString ConvertedModelFiles::expected_extension(const QString& format) {
    if (format == QLatin1String("GLTF")) return QStringLiteral("glb");
    if (format == QLatin1String("OBJ")) return QStringLiteral("zip");
    return format.toLower();
}

bool ConvertedModelFiles::is_conversion_record(const QJsonObject& record) {
    // Both places are looked at because a record from new_record carries its type only inside
    // "extra", with no "sub_type".
    return !names_other_type(record.value("sub_type")) && !names_other_type(record.value("extra").toObject().value("type"));
}

QHash<QString, QJsonObject> ConvertedModelFiles::format_map(const QJsonArray& sub_tasks) {
    QHash<QString, QJsonObject> map;
    for (const QJsonValue& value : sub_tasks) {
        const QJsonObject record = value.toObject();
        const QString format = record.value("extra").toObject().value("format").toString();
        // A record without "extra" is dropped here too, since a missing object reads as empty and
        // so gives an empty format.
        if (format.isEmpty() || !is_conversion_record(record)) continue;
        // With two FBX records the later one in the list wins here, while first_record returns the
        // earlier one.
        map.insert(format, record);
    }
    return map;
}

QJsonObject ConvertedModelFiles::first_record(const QJsonArray& sub_tasks, const QString& format) {
    for (const QJsonValue& value : sub_tasks) {
        const QJsonObject record = value.toObject();
        if (record.value("extra").toObject().value("format").toString() == format && is_conversion_record(record))
            return record;
    }
    return {};
}

QJsonObject ConvertedModelFiles::new_record(const QString& sub_task_id, const QString& format, const QString& type) {
    return QJsonObject{{"task_id", sub_task_id}, {"extra", QJsonObject{{"format", format}, {"type", type}}}};
}

bool ConvertedModelFiles::remove_record(QJsonArray& sub_tasks, const QString& sub_task_id) {
    bool removed = false;
    // Runs from the end so that a removal does not shift the entries still to be visited, and does
    // not stop at the first match because an id may occur twice.
    for (qsizetype i = sub_tasks.size() - 1; i >= 0; --i) {
        if (sub_tasks.at(i).toObject().value("task_id").toString() == sub_task_id) {
            sub_tasks.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

bool ConvertedModelFiles::is_safe_sub_task_id(const QString& sub_task_id) {
    // A file name and a path segment at once: no "_" either, which would move the file among
    // the animated ones.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]{1,128}$"));
    return safe.match(sub_task_id).hasMatch() && TaskNetwork::is_safe_task_id(sub_task_id);
}

QString ConvertedModelFiles::plain_path(const QString& sub_task_id, const QString& format) {
    if (!is_safe_sub_task_id(sub_task_id)) return {};
    const QString extension = expected_extension(format);
    static const QRegularExpression safe_ext(QStringLiteral("^[a-z0-9]{1,8}$"));
    // "3MF" becomes "3mf" and passes; an empty format, or one with a dot or slash in it, ends here
    // with no path.
    if (!safe_ext.match(extension).hasMatch()) return {};
    // The cache names the file from the URL's extension; this one fixes it.
    return AssetManager::inst()->get_info(QStringLiteral("file.") + extension, sub_task_id, AssetManager::CONVERT_MODEL).save_to;
}

// "preset:biped:walk" becomes "biped:walk", then "walk". Types that differ only before their last
// colon therefore share one name.
QString ConvertedModelFiles::anim_name(const QString& anim_type) {
    QString name = anim_type;
    if (name.startsWith(QLatin1String("preset:"))) name = name.mid(7);
    if (name.startsWith(QLatin1String("biped:"))) name = name.mid(6);
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) name = name.mid(colon + 1);
    return name;
}

// Id "a1-b2", format "FBX" and the types "preset:walk" and "preset:run" give "a1-b2_fbx_walk_run".
// The order of the types is kept, so the same animations in another order name another file.
QString ConvertedModelFiles::anim_file_id(const QString& sub_task_id, const QString& format,
                                          const QStringList& anim_types) {
    static const QRegularExpression safe_part(QStringLiteral("^[a-z0-9_-]{1,64}$"));
    if (!is_safe_sub_task_id(sub_task_id)) return {};
    const QString lower = format.toLower();
    if (!safe_part.match(lower).hasMatch()) return {};
    QStringList parts{sub_task_id, lower};
    for (const QString& type : anim_types) {
        const QString name = anim_name(type);
        // One rejected name refuses the whole id; leaving it out would give the id of a smaller
        // selection of animations.
        if (!safe_part.match(name).hasMatch()) return {};
        parts << name;
    }
    return parts.join(QLatin1Char('_'));
}

QList<int> ConvertedModelFiles::downloads(const QString& task_id) {
    QList<int> out;
    for (const QVariant& v : VxContext::inst()->download_dic.value(task_id).toList()) {
        bool ok = false;
        const int value = v.toInt(&ok);
        // Entries that are not numbers are skipped and repeats are merged, so the result can be
        // shorter than the stored list.
        if (ok && !out.contains(value)) out << value;
    }
    return out;
}

bool ConvertedModelFiles::has_download(const QString& task_id, VxConstants::DownloadType type) {
    return downloads(task_id).contains(int(type));
}

bool ConvertedModelFiles::add_download(const QString& task_id, VxConstants::DownloadType type) {
    if (task_id.isEmpty() || has_download(task_id, type)) return false;
    // A reference, not a copy: the insert below must change the context's own dictionary, because
    // that is what save_dictionary writes.
    QVariantMap& dic = VxContext::inst()->download_dic;
    QVariantList list = dic.value(task_id).toList();
    list.append(int(type));
    dic.insert(task_id, list);
    save_dictionary();
    return true;
}

bool ConvertedModelFiles::remove_download(const QString& task_id, VxConstants::DownloadType type) {
    QVariantMap& dic = VxContext::inst()->download_dic;
    if (!dic.contains(task_id)) return false;
    QVariantList list = dic.value(task_id).toList();
    bool changed = false;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        bool ok = false;
        // A failed conversion returns 0, so without the test of ok an unreadable entry would match
        // a type whose value is 0.
        if (list.at(i).toInt(&ok) == int(type) && ok) {
            list.removeAt(i);
            changed = true;
        }
    }
    if (!changed) return false;
    // When the last type goes, an empty list stays under the task id.
    dic.insert(task_id, list);
    save_dictionary();
    return true;
}

void ConvertedModelFiles::delete_file(const QString& path) {
    if (!path.isEmpty()) QFile::remove(path);
}
