/*
 * Hands out the background and switch pictures as `qrc:` URLs into the application's resources.
 * Every function builds its QUrl on the call, so no global object has to be initialised before the
 * first use.
 */
#pragma once

#include <QUrl>

// The pictures of the photo view's widgets.
namespace place_textures {

inline QUrl BG_WHITE_16() { return QUrl(QStringLiteral("qrc:/assets/imgs/place/bg-white-16.svg")); }
inline QUrl BG_WHITE_BORDER_16() {
    return QUrl(QStringLiteral("qrc:/assets/imgs/place/bg-white-border-16.svg"));
}
inline QUrl BG_PURPLE_ACTIVE() {
    return QUrl(QStringLiteral("qrc:/assets/imgs/place/bg-purple-active.svg"));
}

inline QUrl ICON_SWITCH_ACTIVE() {
    return QUrl(QStringLiteral("qrc:/assets/imgs/place/icon-switch-active.svg"));
}
inline QUrl ICON_SWITCH_NORMAL() {
    return QUrl(QStringLiteral("qrc:/assets/imgs/place/icon-switch-normal.svg"));
}

}  // namespace place_textures
