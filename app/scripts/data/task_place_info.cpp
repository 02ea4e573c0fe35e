/*
 * Holds the merge and save halves of a saved scene's record, and registers the factory that builds
 * such records from stored maps. Stored entries come in through update_data, which folds per-field
 * differences into one signal, and go out through to_dict.
 */
#include "scripts/data/task_place_info.h"

#include "scripts/utils/util_comm.h"
#include "widgets/list/list_item_protocol.h"

#include <cmath>

namespace {

template <class T> bool take(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Stores the list even when the comparison finds no difference, so a change in a later entry is
// kept but raises no signal by itself.
bool take_list(QVariantList& field, const QVariant& value) {
    const QVariantList next = value.toList();
    const bool changed = !UtilComm::safe_array_compare(field, next);
    field = next;
    return changed;
}

// The saved-scene lists build their records through this factory.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation. The record is filled before it is returned, so nobody can
    // be connected yet to hear its first on_update.
    ListItemProtocol::register_record_factory(QStringLiteral("TaskPlaceInfo"), [](const QVariantMap& entry, QObject* parent) {
        auto* info = new TaskPlaceInfo(parent);
        info->update_data(entry);
        return static_cast<QObject*>(info);
    });
    return true;
}();

} // namespace

// `|=` evaluates every take, where `||` would skip the copy once something had changed. The signal
// waits until the loop ends, so listeners see all fields updated.
void TaskPlaceInfo::update_data(const QVariantMap& data) {
    bool changed = false;
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& v = it.value();
        if (key == QLatin1String("id"))
            changed |= take(id, v.toString());
        else if (key == QLatin1String("light_index"))
            changed |= take(light_index, int(std::lround(v.toDouble())));
        else if (key == QLatin1String("bg_index"))
            changed |= take(bg_index, int(std::lround(v.toDouble())));
        else if (key == QLatin1String("cover"))
            changed |= take(cover, v.toString());
        else if (key == QLatin1String("list"))
            changed |= take_list(list, v);
        else if (key == QLatin1String("tasks"))
            changed |= take_list(tasks, v);
        else if (key == QLatin1String("status"))
            changed |= take(status, v.toString());
    }
    if (changed) emit on_update();
}

QVariantMap TaskPlaceInfo::to_dict() const {
    return {{QStringLiteral("id"), id},         {QStringLiteral("bg_index"), bg_index},
            {QStringLiteral("cover"), cover},   {QStringLiteral("list"), list},
            {QStringLiteral("tasks"), tasks},   {QStringLiteral("light_index"), light_index}};
}
