#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <nlohmann/json.hpp>

class QTextDocument;

// The rich-text label of event descriptions. Its text is BBCode (see VxRichMarkup for what it
// understands); with `bbcode_enabled` off it is plain text. It draws its own text document,
// which never loads a resource, so nothing in the text can reach a file. It takes no pointer
// events itself (a list around it keeps scrolling); it sees taps through the input router and
// opens a tapped link in the system browser, only when it is an http or https address.
class VxRichText : public QQuickPaintedItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY text_changed)
    Q_PROPERTY(bool bbcode_enabled READ bbcode_enabled WRITE set_bbcode_enabled NOTIFY text_changed)
    // The height follows the text (implicitHeight), on by default.
    Q_PROPERTY(bool fit_content READ fit_content WRITE set_fit_content NOTIFY fit_content_changed)
    Q_PROPERTY(int font_size READ font_size WRITE set_font_size NOTIFY style_changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY style_changed)
    Q_PROPERTY(QColor link_color READ link_color WRITE set_link_color NOTIFY style_changed)

public:
    // A tap that moves further than this is a drag of the list around, not a link tap.
    static constexpr double TAP_SLOP = 20.0;

    explicit VxRichText(QQuickItem* parent = nullptr);
    ~VxRichText() override;

    QString text() const { return _text; }
    void set_text(const QString& text);
    bool bbcode_enabled() const { return _bbcode_enabled; }
    void set_bbcode_enabled(bool on);
    bool fit_content() const { return _fit_content; }
    void set_fit_content(bool on);
    int font_size() const { return _font_size; }
    void set_font_size(int size);
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    QColor link_color() const { return _link_color; }
    void set_link_color(const QColor& color);

    // The rich text the document shows (escaped; for tests and debugging).
    QString html() const { return _html; }
    // The link under a point of this item, or an empty text.
    QString link_at(const QPointF& local) const;
    // The link handling: opens `link` with the system's URL opener only when it begins with
    // "http://" or "https://"; any other link does nothing. Returns whether it opened.
    Q_INVOKABLE bool open_link(const QString& link);

    // Sets the text to the resolved "bbcode_key" text of an event (default key
    // "ACT_CONTENT_BBCODE"), or, when that is empty, its "raw_text_key" text ("ACT_CONTENT_RAW").
    Q_INVOKABLE void load_activity_content(const QVariantMap& data, const QVariantMap& i18n,
                                           const QString& language_code);

    // The table of a localized-text dictionary (language code -> key -> text) for a language:
    // the exact code, else its prefix before "_", else the first key beginning with that prefix,
    // else the first table, else an empty one. The ordered form keeps the server file's order;
    // a QVariantMap is in key order.
    static QVariantMap _resolve_i18n(const QVariantMap& i18n, const QString& language_code);
    static nlohmann::ordered_json _resolve_i18n(const nlohmann::ordered_json& i18n, const QString& language_code);

    // How links are opened (QDesktopServices::openUrl); tests put a recorder here.
    static void set_url_opener(std::function<bool(const QUrl&)> opener);

    void paint(QPainter* painter) override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void text_changed();
    void fit_content_changed();
    void style_changed();
    // A link was tapped (before the http/https check).
    void link_clicked(const QString& link);

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _rebuild();
    void _relayout();

    QTextDocument* _doc = nullptr;
    QString _text;
    QString _html;
    bool _bbcode_enabled = true;
    bool _fit_content = true;
    int _font_size = 28;
    QColor _color;
    QColor _link_color;
    bool _pressing = false;
    QPointF _press_pos;
};
