#include "widgets/common/vx_label.h"

#include "widgets/common/vx_theme.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool is_translation_key(const QString& text) {
    static const QRegularExpression key(QStringLiteral("^LOC_[A-Za-z0-9_]+$"));
    return key.match(text).hasMatch();
}

// Qt Quick's Text enumerations, as the inner item takes them.
constexpr int TEXT_STYLE_NORMAL = 0;
constexpr int TEXT_STYLE_OUTLINE = 1;
constexpr int TEXT_FORMAT_PLAIN = 0;
constexpr int TEXT_FORMAT_STYLED = 2;
constexpr int WRAP_NONE = 0;
constexpr int WRAP_WORD_OR_ANYWHERE = 4;
constexpr int ELIDE_NONE = Qt::ElideNone;
constexpr int ELIDE_RIGHT = Qt::ElideRight;

} // namespace

VxLabel::VxLabel(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void VxLabel::componentComplete() {
    QQuickItem::componentComplete();
    _ensure_text_item();
}

void VxLabel::_ensure_text_item() {
    if (_text_item) return;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return; // built outside QML: measures and fits, draws nothing
    static const QByteArray source = "import QtQuick\nText { textFormat: Text.PlainText }\n";
    QQmlComponent component(engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/widgets/common/vx_label_text.qml")));
    QObject* object = component.create(qmlContext(this) ? qmlContext(this) : engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        qWarning() << "VxLabel: text item failed:" << component.errorString();
        return;
    }
    item->setParent(this);
    item->setParentItem(this);
    _text_item = item;
    connect(item, &QQuickItem::implicitWidthChanged, this, &VxLabel::_update_implicit_size);
    connect(item, &QQuickItem::implicitHeightChanged, this, &VxLabel::_update_implicit_size);
    _apply_text();
    _apply_font();
    _apply_color();
    _apply_look();
    _place_text();
}

QString VxLabel::shown_text() const {
    return is_translation_key(_text) ? qtTrId(_text.toUtf8().constData()) : _text;
}

void VxLabel::set_text(const QString& text) {
    if (_text == text) return;
    _text = text;
    _apply_text();
    emit text_changed();
    // No fitting here: it runs on resizes (a label that follows its text resizes with it).
}

void VxLabel::set_font_size(int size) {
    if (_font_size == size) return;
    _font_size = size;
    _apply_font();
    emit font_size_changed();
}

void VxLabel::set_bold(bool bold) {
    if (_bold == bold) return;
    _bold = bold;
    _apply_color();
    emit bold_changed();
}

void VxLabel::set_color(const QColor& color) {
    if (_color == color) return;
    _color = color;
    _apply_color();
    emit color_changed();
}

void VxLabel::set_adaptive_font_size(bool on) {
    if (_adaptive == on) return;
    _adaptive = on;
    emit fitting_changed();
}

void VxLabel::set_adaptive_font_size_min(int size) {
    if (_adaptive_min == size) return;
    _adaptive_min = size;
    emit fitting_changed();
}

void VxLabel::set_adaptive_font_size_max(int size) {
    if (_adaptive_max == size) return;
    _adaptive_max = size;
    emit fitting_changed();
}

#define VX_LABEL_LOOK_SETTER(name, member, type)                                                \
    void VxLabel::name(type value) {                                                            \
        if (member == value) return;                                                            \
        member = value;                                                                         \
        _apply_look();                                                                          \
        emit look_changed();                                                                    \
    }
VX_LABEL_LOOK_SETTER(set_wrap, _wrap, bool)
VX_LABEL_LOOK_SETTER(set_horizontal_alignment, _h_align, int)
VX_LABEL_LOOK_SETTER(set_vertical_alignment, _v_align, int)
VX_LABEL_LOOK_SETTER(set_elide, _elide, bool)
VX_LABEL_LOOK_SETTER(set_max_lines, _max_lines, int)
VX_LABEL_LOOK_SETTER(set_minimum_height, _minimum_height, qreal)
#undef VX_LABEL_LOOK_SETTER

void VxLabel::set_bbcode(bool on) {
    if (_bbcode == on) return;
    _bbcode = on;
    _apply_text();
    _apply_look();
    emit look_changed();
}

QString VxLabel::bbcode_to_styled(const QString& text) {
    QString out = text.toHtmlEscaped();
    static const QList<QPair<QRegularExpression, QString>> rules = {
        {QRegularExpression(QStringLiteral("\\[(/?)(b|i|u|s)\\]")), QStringLiteral("<\\1\\2>")},
        {QRegularExpression(QStringLiteral("\\[color=(#[0-9A-Fa-f]{3,8}|[a-z]+)\\]")), QStringLiteral("<font color=\"\\1\">")},
        {QRegularExpression(QStringLiteral("\\[/color\\]")), QStringLiteral("</font>")},
        // Alignment is the label's own setting.
        {QRegularExpression(QStringLiteral("\\[/?(center|left|right)\\]")), QString()},
    };
    for (const auto& [pattern, replacement] : rules) out.replace(pattern, replacement);
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

void VxLabel::set_font_weight(int weight) {
    if (_font_weight == weight) return;
    _font_weight = weight;
    _apply_font();
    emit look_changed();
}

void VxLabel::set_material(QObject* material) {
    if (_material == material) return;
    _material = material;
    emit material_changed();
    _pass_width_to_material();
}

QFont VxLabel::font_at(int pixel_size) const {
    QFont font(VxTheme::inst()->font_family());
    font.setPixelSize(std::max(1, pixel_size));
    font.setWeight(static_cast<QFont::Weight>(_font_weight));
    return font;
}

qreal VxLabel::measure_width(int pixel_size) const {
    const QFontMetricsF metrics(font_at(pixel_size));
    const QString text = shown_text();
    const qreal one_line = metrics.horizontalAdvance(text);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return std::min(one_line, widest);
}

void VxLabel::on_ready() {
    _apply_font();
    _apply_color();
    // Once the frame's layout has settled; later on every resize (geometryChange).
    QMetaObject::invokeMethod(this, &VxLabel::fit, Qt::QueuedConnection);
}

void VxLabel::fit() {
    if (_adaptive) {
        // The parent's width is what the label may take, not the label's own.
        QQuickItem* parent = parentItem();
        if (parent) {
            const qreal available = parent->width();
            for (int size = _adaptive_max; size > _adaptive_min; size -= 2) {
                if (measure_width(size) <= available) {
                    set_font_size(size);
                    break;
                }
            }
        }
    }
    _pass_width_to_material();
}

void VxLabel::_pass_width_to_material() {
    if (!_material) return;
    const bool has_param = _material->metaObject()->indexOfProperty("label_width") >= 0
        || _material->dynamicPropertyNames().contains("label_width");
    if (!has_param) return;
    qreal w = width();
    if (w <= 0) w = parentItem() ? parentItem()->width() : 0;
    _material->setProperty("label_width", std::max<qreal>(1, w));
}

void VxLabel::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    _place_text();
    if (is_ready() && new_geometry.size() != old_geometry.size()) fit();
}

void VxLabel::_apply_text() {
    if (_text_item) _text_item->setProperty("text", _bbcode ? bbcode_to_styled(shown_text()) : shown_text());
}

void VxLabel::_apply_font() {
    if (_text_item) _text_item->setProperty("font", font_at(_font_size));
}

void VxLabel::_apply_color() {
    if (!_text_item) return;
    _text_item->setProperty("color", _color);
    _text_item->setProperty("styleColor", _color);
    _text_item->setProperty("style", _bold ? TEXT_STYLE_OUTLINE : TEXT_STYLE_NORMAL);
}

void VxLabel::_apply_look() {
    if (!_text_item) {
        _update_implicit_size();
        return;
    }
    _text_item->setProperty("wrapMode", _wrap ? WRAP_WORD_OR_ANYWHERE : WRAP_NONE);
    _text_item->setProperty("horizontalAlignment", _h_align);
    _text_item->setProperty("verticalAlignment", _v_align);
    // Only the escaped styled text of a BBCode text is ever shown as styled text.
    _text_item->setProperty("textFormat", _bbcode ? TEXT_FORMAT_STYLED : TEXT_FORMAT_PLAIN);
    _text_item->setProperty("elide", _elide ? ELIDE_RIGHT : ELIDE_NONE);
    if (_max_lines > 0)
        _text_item->setProperty("maximumLineCount", _max_lines);
    _update_implicit_size();
}

void VxLabel::_place_text() {
    if (!_text_item) return;
    // A label given a width lays its text out in it (wrapping, alignment); otherwise the text
    // takes its natural size and the label follows it.
    if (widthValid() && width() > 0)
        _text_item->setWidth(width());
    else
        _text_item->resetWidth();
    if (heightValid() && height() > 0)
        _text_item->setHeight(height());
    else
        _text_item->resetHeight();
}

void VxLabel::_update_implicit_size() {
    if (!_text_item) return;
    setImplicitWidth(_text_item->implicitWidth());
    setImplicitHeight(std::max(_minimum_height, _text_item->implicitHeight()));
}
