/*
 * Holds the lookup tables that turn a button's style and size into nine-patch margins and texture
 * names, with helpers for the label colour and the resource URL. The names stay relative and
 * without a suffix until texture_url completes them.
 */
#include "widgets/vx_button/vx_btn_constants.h"

namespace VxBtnConstants {

namespace {
// Has to stay above the tables: globals of one source file are initialised in order of definition,
// and the tables call t(), which reads this string.
const QString dir = QStringLiteral("assets/imgs/btn/");
QString t(const char* name) { return dir + QLatin1String(name); }
} // namespace

// LARGE thus needs at least 40 + 40 = 80 pixels of height, MINI 20 + 20 = 40.
const QMap<BtnSize, Margin> BtnMargin = {
    {LARGE, {16, 40, 40}},
    {MIDDLE, {16, 36, 36}},
    {SMALL, {16, 32, 32}},
    {MINI, {16, 20, 20}},
};

const QMap<BtnColor, QMap<BtnSize, QString>> BgDic = {
    {DEFAULT, {{LARGE, t("btn-colorful-large")}, {MIDDLE, t("btn-colorful-middle")}}},
    {COLORFUL_BORDER, {{MIDDLE, t("btn-colorful-border")}, {SMALL, t("btn-colorful-border")}}},
    {COLORFUL, {{LARGE, t("btn-colorful-large")}, {MIDDLE, t("btn-colorful-middle")}, {SMALL, t("btn-colorful-middle")}}},
    {GRAY, {{LARGE, t("btn-gray-middle")}, {MIDDLE, t("btn-gray-middle")}, {MINI, t("btn-gray-middle")}}},
    {RED, {{LARGE, t("btn-red")}, {MIDDLE, t("btn-red")}}},
    {RED_BORDER, {{LARGE, t("btn-red-border")}, {MIDDLE, t("btn-red-border")}}},
    {GRAY_BORDER, {{LARGE, t("btn-gray-border-middle")}, {MIDDLE, t("btn-gray-border-middle")}, {MINI, t("btn-gray-border-middle")}}},
    {WHITE_BORDER, {{LARGE, t("btn-white-border")}, {MIDDLE, t("btn-white-border")}}},
    {GRAY_TO_PURPLE, {{MIDDLE, t("btn-gray-middle")}}},
    {PRUPLE_TO_BLUE, {{MINI, t("btn-purple-mini")}}},
};

// RED_BORDER, GRAY_BORDER and WHITE_BORDER have no row here, so VxButton uses their BgDic row
// while pressed.
const QMap<BtnColor, QMap<BtnSize, QString>> BgPressedDic = {
    {DEFAULT, {{LARGE, t("btn-colorful-large")}, {MIDDLE, t("btn-colorful-middle")}}},
    {COLORFUL_BORDER, {{MIDDLE, t("btn-pressed-colorful-border-middle")}, {SMALL, t("btn-pressed-colorful-border-middle")}}},
    {COLORFUL, {{LARGE, t("bg-pressed-colorful-large")}, {MIDDLE, t("bg-pressed-colorful-middle")}}},
    {GRAY, {{LARGE, t("btn-pressed-gray-middle")}, {MIDDLE, t("btn-pressed-gray-middle")}}},
    {RED, {{LARGE, t("btn-red-pressed")}, {MIDDLE, t("btn-red-pressed")}}},
    {GRAY_TO_PURPLE, {{MIDDLE, t("bg-purple-pressed")}}},
    {PRUPLE_TO_BLUE, {{MINI, t("btn-purple-mini")}}},
};

QColor text_color(BtnColor color, BtnSize size) {
    if (color == COLORFUL) return QColor(QStringLiteral("#202020"));
    if (color == GRAY_BORDER && size == MINI) return QColor(QStringLiteral("#F9CF00"));
    return QColor(QStringLiteral("#ffffff"));
}

QUrl texture_url(const QString& texture) {
    if (texture.isEmpty()) return {};
    // "assets/imgs/btn/btn-red" becomes "qrc:/assets/imgs/btn/btn-red.svg".
    return QUrl(QStringLiteral("qrc:/%1.svg").arg(texture));
}

} // namespace VxBtnConstants
