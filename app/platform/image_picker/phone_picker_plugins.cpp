#include "platform/image_picker/phone_picker_plugins.h"

#include <map>

namespace {
std::map<QString, std::unique_ptr<QObject>>& plugins() {
    static std::map<QString, std::unique_ptr<QObject>> map;
    return map;
}
} // namespace

void PickerPlugins::register_plugin(const QString& name, std::unique_ptr<QObject> plugin) {
    if (plugin)
        plugins()[name] = std::move(plugin);
    else
        plugins().erase(name);
}

QObject* PickerPlugins::_find(const QString& name) {
    const auto it = plugins().find(name);
    return it == plugins().end() ? nullptr : it->second.get();
}

void PickerPlugins::clear() { plugins().clear(); }
