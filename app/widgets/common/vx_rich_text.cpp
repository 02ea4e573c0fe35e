/*
 * Turns BBCode or plain text into HTML held by a private text document, lays it out at the item's
 * width and paints it. Changes to the content, font or link colour go through _rebuild, which ends
 * in _relayout; a new width needs only _relayout, a new text colour only a repaint. Taps arrive in
 * on_input, are looked up in the laid-out document and end in open_link, whose opener is shared by
 * all instances.
 */
#include "widgets/common/vx_rich_text.h"

#include "widgets/common/vx_rich_markup.h"
#include "widgets/common/vx_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QLineF>
#include <QPainter>
#include <QTextDocument>

namespace {

// A document that never loads a resource: whatever a text names (an image, a style sheet) stays
// unloaded, so text from the server cannot read the device's files.
class SealedTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    // Reached when the document needs a resource it does not hold. The base version would go on to
    // read local files, so it must not be called from here.
    QVariant loadResource(int type, const QUrl& name) override {
        Q_UNUSED(type) Q_UNUSED(name)
        return {};
    }
};

bool open_in_system(const QUrl& url) { return QDesktopServices::openUrl(url); }

std::function<bool(const QUrl&)>& url_opener() {
    static std::function<bool(const QUrl&)> opener = open_in_system;
    return opener;
}

// Cuts at the first underscore: "zh_Hant_TW" gives "zh", and "en" stays "en".
QString prefix_of(const QString& code) {
    const int cut = code.indexOf(QLatin1Char('_'));
    return cut < 0 ? code : code.left(cut);
}

} // namespace

VxRichText::VxRichText(QQuickItem* parent) : QQuickPaintedItem(parent), VxNode(this) {
    _doc = new SealedTextDocument(this);
    _doc->setDocumentMargin(0);
    _color = VxTheme::inst()->text();
    _link_color = VxTheme::inst()->accent();
    setAntialiasing(true);
    set_input_enabled(true);
    _rebuild();
}

VxRichText::~VxRichText() = default;

void VxRichText::set_url_opener(std::function<bool(const QUrl&)> opener) {
    // An empty function restores the system opener, since calling an empty std::function would
    // throw.
    url_opener() = opener ? std::move(opener) : open_in_system;
}

void VxRichText::set_text(const QString& text) {
    if (text == _text) return;
    _text = text;
    _rebuild();
    emit text_changed();
}

void VxRichText::set_bbcode_enabled(bool on) {
    if (on == _bbcode_enabled) return;
    _bbcode_enabled = on;
    _rebuild();
    emit text_changed();
}

void VxRichText::set_fit_content(bool on) {
    if (on == _fit_content) return;
    _fit_content = on;
    _relayout();
    emit fit_content_changed();
}

void VxRichText::set_font_size(int size) {
    // QFont accepts only pixel sizes above zero, so other values leave the old size.
    if (size == _font_size || size <= 0) return;
    _font_size = size;
    _rebuild();
    emit style_changed();
}

void VxRichText::set_color(const QColor& color) {
    if (color == _color) return;
    _color = color;
    update();
    emit style_changed();
}

void VxRichText::set_link_color(const QColor& color) {
    if (color == _link_color) return;
    _link_color = color;
    _rebuild();
    emit style_changed();
}

void VxRichText::_rebuild() {
    QFont font(VxTheme::inst()->font_family());
    font.setPixelSize(_font_size);
    _doc->setDefaultFont(font);
    // Must come before setHtml: a document applies its default style sheet while parsing, and
    // later changes leave existing content as it is.
    _doc->setDefaultStyleSheet(QStringLiteral("a { color: %1; text-decoration: underline; }")
                                   .arg(_link_color.name(QColor::HexRgb)));
    const QString body = _bbcode_enabled ? VxRichMarkup::bbcode_to_html(_text) : _text.toHtmlEscaped();
    // HTML would otherwise collapse line breaks and runs of spaces; pre-wrap keeps them and still
    // wraps at the text width.
    _html = QStringLiteral("<div style=\"white-space: pre-wrap;\">%1</div>").arg(body);
    _doc->setHtml(_html);
    _relayout();
}

void VxRichText::_relayout() {
    // Without a width the text is laid out unwrapped (-1), and the resulting width becomes
    // implicitWidth below.
    _doc->setTextWidth(width() > 0 ? width() : -1);
    const QSizeF size = _doc->size();
    if (width() <= 0) setImplicitWidth(size.width());
    if (_fit_content) setImplicitHeight(size.height());
    update();
}

void VxRichText::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickPaintedItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.width() != old_geometry.width()) _relayout();
}

void VxRichText::paint(QPainter* painter) {
    QAbstractTextDocumentLayout::PaintContext context;
    // Colours only text that has no colour of its own in the HTML; links keep the style sheet's.
    context.palette.setColor(QPalette::Text, _color);
    _doc->documentLayout()->draw(painter, context);
}

QString VxRichText::link_at(const QPointF& local) const {
    return _doc->documentLayout()->anchorAt(local);
}

bool VxRichText::open_link(const QString& link) {
    if (!VxRichMarkup::is_remote_source(link)) return false;
    // Strict parsing rejects a malformed address instead of repairing it, as the default tolerant
    // mode would try to do.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) return false;
    return url_opener()(url);
}

bool VxRichText::on_input(const VxInputEvent& event) {
    const QPointF local = mapFromScene(event.scene_position);
    switch (event.type) {
    case VxInputEvent::Press:
        _pressing = contains(local) && (event.is_touch || event.button == Qt::LeftButton);
        _press_pos = local;
        break;
    case VxInputEvent::Release:
        // Only the press and release points are compared: from (100, 100) to (112, 116) is exactly
        // 20 and still a tap, to (115, 120) is 25 and opens nothing.
        if (_pressing && QLineF(_press_pos, local).length() <= TAP_SLOP) {
            const QString link = link_at(local);
            if (!link.isEmpty()) {
                emit link_clicked(link);
                open_link(link);
            }
        }
        _pressing = false;
        break;
    case VxInputEvent::Cancel:
        _pressing = false;
        break;
    case VxInputEvent::Move:
        break;
    }
    return false; // the list around keeps the gesture
}

void VxRichText::load_activity_content(const QVariantMap& data, const QVariantMap& i18n,
                                       const QString& language_code) {
    const QVariantMap content = data.value(QStringLiteral("content")).toMap();
    const QString bbcode_key = content.value(QStringLiteral("bbcode_key"), QStringLiteral("ACT_CONTENT_BBCODE")).toString();
    const QString raw_key = content.value(QStringLiteral("raw_text_key"), QStringLiteral("ACT_CONTENT_RAW")).toString();
    const QVariantMap table = _resolve_i18n(i18n, language_code);
    QString text = table.value(bbcode_key).toString();
    // A missing key and an empty text both lead to the raw text. It goes through the same
    // set_text, so it is read as BBCode too while bbcode_enabled is on.
    if (text.isEmpty()) text = table.value(raw_key).toString();
    set_text(text);
}

QVariantMap VxRichText::_resolve_i18n(const QVariantMap& i18n, const QString& language_code) {
    if (i18n.contains(language_code)) return i18n.value(language_code).toMap();
    const QString prefix = prefix_of(language_code);
    if (i18n.contains(prefix)) return i18n.value(prefix).toMap();
    // With "pt_BR" and tables "en" and "pt_PT", neither "pt_BR" nor "pt" exists, so this scan
    // picks "pt_PT".
    for (auto it = i18n.cbegin(); it != i18n.cend(); ++it)
        if (it.key().startsWith(prefix)) return it.value().toMap();
    if (!i18n.isEmpty()) return i18n.cbegin().value().toMap();
    return {};
}

nlohmann::ordered_json VxRichText::_resolve_i18n(const nlohmann::ordered_json& i18n, const QString& language_code) {
    // Non-objects stop here, because the iterator's key() used below throws for anything but an
    // object.
    if (!i18n.is_object() || i18n.empty()) return nlohmann::ordered_json::object();
    const std::string code = language_code.toStdString();
    const std::string prefix = prefix_of(language_code).toStdString();
    if (auto it = i18n.find(code); it != i18n.end()) return *it;
    if (auto it = i18n.find(prefix); it != i18n.end()) return *it;
    for (auto it = i18n.begin(); it != i18n.end(); ++it)
        if (it.key().rfind(prefix, 0) == 0) return it.value();
    return i18n.begin().value();
}
