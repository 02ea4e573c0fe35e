#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The sizes, colour styles and animations of VxButton, with the nine-patch margins of each
// size and the background textures of each style and size.
namespace VxBtnConstants {
Q_NAMESPACE
QML_ELEMENT

enum BtnColor {
    DEFAULT,
    COLORFUL_BORDER,
    COLORFUL,
    GRAY,
    RED,
    RED_BORDER,
    GRAY_BORDER,
    WHITE_BORDER,
    GRAY_TO_PURPLE,
    PRUPLE_TO_BLUE,
};
Q_ENUM_NS(BtnColor)

enum BtnAnim { NONE, SCALE };
Q_ENUM_NS(BtnAnim)

enum BtnSize { LARGE, MIDDLE, SMALL, MINI };
Q_ENUM_NS(BtnSize)

// Nine-patch margins of a size, in pixels; the button's least height is top + bottom.
struct Margin {
    int side;
    int top;
    int bottom;
};
extern const QMap<BtnSize, Margin> BtnMargin;

// Background textures ("assets/imgs/btn/<name>") by style and size; a size missing from a
// style's row has no texture of its own there.
extern const QMap<BtnColor, QMap<BtnSize, QString>> BgDic;
extern const QMap<BtnColor, QMap<BtnSize, QString>> BgPressedDic;

// The label colour of a style at a size.
QColor text_color(BtnColor color, BtnSize size);
// The resource URL of a texture name of the tables (empty for an empty name).
QUrl texture_url(const QString& texture);

} // namespace VxBtnConstants
