#pragma once

#include <QString>

class QQuickItem;

namespace vx {

// Builds the default look of a self-contained control: the QML file at `path` (a resource path
// such as "widgets/vx_button/vx_button_skin") is created in the owner's QML context, as a child
// item of the owner, before its bindings complete (so `parent` is the owner from the start).
// A control does so only when the QML that declares it does not provide its named nodes.
// Returns the skin's root, nullptr (with a console line) without an engine or on an error.
QQuickItem* build_skin(QQuickItem* owner, const QString& path);

// True when `owner` already holds a descendant item with that object name.
bool has_named_child(const QQuickItem* owner, const QString& name);

} // namespace vx
