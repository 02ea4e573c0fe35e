/*
 * Holds what a toast shows; setters emit the shared changed() only when a value differs, so
 * bindings are not re-run for nothing.
 */
#include "addons/modal/vx_toast.h"

VxToast::VxToast(QQuickItem* parent) : QQuickItem(parent) {}

void VxToast::set_text(const QString& text) {
    if (_text == text) return;
    _text = text;
    emit changed();
}

void VxToast::set_key(const QString& key) {
    if (_key == key) return;
    _key = key;
    emit changed();
}

void VxToast::set_type(ToastType type) {
    if (_type == type) return;
    _type = type;
    emit changed();
}

void VxToast::set_icon(const QString& icon) {
    if (_icon == icon) return;
    _icon = icon;
    emit changed();
}

// Turns the caller's path into a loadable URL: :/a.svg and /a.svg both become qrc:/a.svg, a text
// with a scheme stays as it is, and an empty icon gives an empty URL.
QUrl VxToast::icon_url() const {
    if (_icon.isEmpty()) return {};
    if (_icon.startsWith(QLatin1String(":/"))) return QUrl(QLatin1String("qrc") + _icon);
    const QUrl url(_icon);
    if (!url.scheme().isEmpty()) return url;
    // A bare app path names a packaged resource.
    QString path = _icon;
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return QUrl(QLatin1String("qrc:/") + path);
}

void VxToast::set_extra(int extra) {
    if (_extra == extra) return;
    _extra = extra;
    emit changed();
}
