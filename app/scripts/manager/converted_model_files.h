#pragma once

#include "scripts/data/vx_constants.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Names every converted-model file the app keeps and edits the download dictionary.
//
// Every exported model is made by the service as a sub-task of the model task: a "convert_model"
// sub-task per format (also for GLB, as "GLTF"), or an "animate_retarget" sub-task that carries
// the model's animations. Their files live in the download cache's CONVERT_MODEL folders:
//   plain:    "convert_model/<sub-task id>.<expected extension>"
//   animated: "anim/convert_model/<sub-task id>_<format>[_<animation names>].<extension>"
// Ids and names come from server data, so each passes the cache's checks; an unsafe one names
// no file (an empty path), and nothing is downloaded or deleted for it.
//
// The download dictionary (the context's `download_dic`, the cache file "download") maps a task
// id to the formats (`DownloadType` values) whose plain download has finished; each at most once.
class ConvertedModelFiles {
public:
    ConvertedModelFiles() = delete;

    // The server format of a download type: "GLTF", "USDZ", "FBX", "OBJ", "STL", "3MF".
    static QString server_format(VxConstants::DownloadType type);
    // The tile label: "GLB", "USD", "FBX", "OBJ", "STL", "3MF".
    static QString label(VxConstants::DownloadType type);
    // The extension of a format's converted file: the format in lower case, except "glb" for
    // "GLTF" and "zip" for "OBJ" (an OBJ conversion comes as a zip archive).
    static QString expected_extension(const QString& server_format);

    // A record made by a conversion request: neither its "sub_type" nor its "extra"."type"
    // names another kind of sub-task (a retarget record also carries a format, and must not
    // stand for a plain download of it).
    static bool is_conversion_record(const QJsonObject& record);
    // Server format -> conversion record, from a task's sub-task list; a later record of a format
    // replaces an earlier one.
    static QHash<QString, QJsonObject> format_map(const QJsonArray& sub_tasks);
    // The first conversion record of a format; empty when there is none.
    static QJsonObject first_record(const QJsonArray& sub_tasks, const QString& server_format);

    // The record a conversion request adds to the task's sub-task list.
    static QJsonObject new_record(const QString& sub_task_id, const QString& server_format,
                                  const QString& type = QStringLiteral("convert_model"));
    // Drops every record of this sub-task id; true when one was dropped.
    static bool remove_record(QJsonArray& sub_tasks, const QString& sub_task_id);

    // The absolute path of a plain conversion's file with its format's expected extension;
    // empty for an unsafe id.
    static QString plain_path(const QString& sub_task_id, const QString& server_format);
    // The cache id of an animated file: "<sub-task id>_<format in lower case>", then "_" and the
    // animation names joined by "_" when there are any; empty when a part is unsafe.
    static QString anim_file_id(const QString& sub_task_id, const QString& server_format,
                                const QStringList& anim_types);
    // An animation's name in a file id: the type without a leading "preset:", then without a
    // leading "biped:", then only what follows the last ":".
    static QString anim_name(const QString& anim_type);
    // A sub-task id that can name a file and a request path.
    static bool is_safe_sub_task_id(const QString& sub_task_id);

    // --- the download dictionary ---
    static QList<int> downloads(const QString& task_id);
    static bool has_download(const QString& task_id, VxConstants::DownloadType type);
    // Adds or removes a type and saves the dictionary when it changed; true when it changed.
    static bool add_download(const QString& task_id, VxConstants::DownloadType type);
    static bool remove_download(const QString& task_id, VxConstants::DownloadType type);

    // Deletes a file named by this helper; nothing for an empty path.
    static void delete_file(const QString& path);
};
