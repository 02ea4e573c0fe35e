/*
 * Moves the generation settings between the typed record and its stored map. Reading and writing
 * name the same eight keys, so a new setting has to be added to both or it is lost on the next
 * save or load.
 */
#include "scripts/data/task_settings_info.h"

void TaskSettingsInfo::update_data(const QVariantMap& data) {
    // Looking the key up first tells a missing key from a stored 0: the first keeps the field, the
    // second overwrites it. A value that doesn't convert to a number also ends up as 0.
    auto copy_int = [&data](const char* key, int& field) {
        if (auto it = data.constFind(QLatin1String(key)); it != data.constEnd()) field = it->toInt();
    };
    auto copy_bool = [&data](const char* key, bool& field) {
        if (auto it = data.constFind(QLatin1String(key)); it != data.constEnd()) field = it->toBool();
    };
    auto copy_text = [&data](const char* key, QString& field) {
        if (auto it = data.constFind(QLatin1String(key)); it != data.constEnd()) field = it->toString();
    };
    copy_int("face_limit", face_limit);
    copy_int("z8_face_limit", z8_face_limit);
    copy_bool("hd_texture", hd_texture);
    copy_int("texture_size", texture_size);
    copy_text("license", license);
    copy_bool("pbr", pbr);
    copy_text("model_version", model_version);
    copy_bool("is_ultra", is_ultra);
}

// A map holding just "pbr" true gives pbr on and face_limit still 50000.
TaskSettingsInfo TaskSettingsInfo::from_dict(const QVariantMap& data) {
    TaskSettingsInfo info;
    info.update_data(data);
    return info;
}

QVariantMap TaskSettingsInfo::to_dict() const {
    return {
        {QStringLiteral("face_limit"), face_limit},
        {QStringLiteral("z8_face_limit"), z8_face_limit},
        {QStringLiteral("hd_texture"), hd_texture},
        {QStringLiteral("texture_size"), texture_size},
        {QStringLiteral("license"), license},
        {QStringLiteral("pbr"), pbr},
        {QStringLiteral("model_version"), model_version},
        {QStringLiteral("is_ultra"), is_ultra},
    };
}
