#pragma once

#include <QString>
#include <QVariantMap>

// The user's generation settings: what the task creator adds to every model generation and the
// settings page edits in place. Stored in the context file as a map of these named fields.
class TaskSettingsInfo {
public:
    int face_limit = 50000;                  // faces asked for every model version but Z8; 0: not set
    int z8_face_limit = 5000;                // faces asked for Z8 models; 0: not set
    bool hd_texture = false;                 // "texture_quality" "detailed"
    int texture_size = 2048;                 // texture size when HD texture is off
    QString license = QStringLiteral("CC0"); // stored only; no request carries it
    bool pbr = false;
    QString model_version = QStringLiteral("v3.1-20260211");
    bool is_ultra = false; // "geometry_quality" "detailed"

    // Copies every key that names a field; other keys are ignored, missing ones keep their value.
    void update_data(const QVariantMap& data);

    // A record built from a stored map, starting from the defaults.
    static TaskSettingsInfo from_dict(const QVariantMap& data);

    QVariantMap to_dict() const;

    bool operator==(const TaskSettingsInfo&) const = default;
};
