#include "scenes/task_place/task_place.h"

#include <cmath>

int TaskPlace::calculate_score(const QJsonObject& input, bool include_texture) {
    const double faces = input.value(QStringLiteral("face_limit")).toDouble(0);
    // std::round rounds halves away from zero.
    const int face_score = int(std::round(faces / 10000.0));
    if (!include_texture) return std::max(face_score, 1);
    int texture_size = input.value(QStringLiteral("texture_size")).toInt(2048);
    if (input.value(QStringLiteral("texture_quality")).toString() == QLatin1String("detailed")) texture_size = 2048;
    const int texture_score = texture_size == 2048 ? 16 : texture_size == 1024 ? 4 : 1;
    return texture_score + face_score;
}
