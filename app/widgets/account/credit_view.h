#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class VxLabel;

// The coin-and-number view of credits. In wallet mode (the default) it shows the balance and
// follows every change of it while it is in the tree; in price mode (`is_price`, set in the
// layout) it shows the amount its owner sets in `price`. Amounts are whole numbers without
// grouping ("%.0f" of a truncated balance). Nodes: the coin `TextureCoin` (tinted through its
// "color") and the amount `LabelAmount`; the default look is "widgets/account/credit_view_skin".
class CreditView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool is_price MEMBER is_price NOTIFY settings_changed)
    Q_PROPERTY(int price READ price WRITE set_price NOTIFY settings_changed)
    Q_PROPERTY(QColor coin_color READ coin_color WRITE set_coin_color NOTIFY settings_changed)
    Q_PROPERTY(QColor label_color READ label_color WRITE set_label_color NOTIFY settings_changed)
    Q_PROPERTY(bool bold MEMBER bold NOTIFY settings_changed)
    Q_PROPERTY(int font_size READ font_size WRITE set_font_size NOTIFY settings_changed)
    Q_PROPERTY(QString shown_text READ shown_text NOTIFY shown_text_changed)

public:
    static inline const QString SKIN_RES = QStringLiteral("widgets/account/credit_view_skin");

    explicit CreditView(QQuickItem* parent = nullptr);

    bool is_price = false;
    bool bold = false;

    int price() const { return _price; }
    void set_price(int amount);
    Q_INVOKABLE void set_price_amount(int amount) { set_price(amount); }
    QColor coin_color() const { return _coin_color; }
    void set_coin_color(const QColor& color);
    QColor label_color() const { return _label_color; }
    void set_label_color(const QColor& color);
    int font_size() const { return _font_size; }
    void set_font_size(int size);
    // What the amount label shows now.
    QString shown_text() const;

    static QString format_amount(double amount);

    void on_attach() override;
    void on_detach() override;
    void on_ready() override;

signals:
    void settings_changed();
    void shown_text_changed();

protected:
    void componentComplete() override;

private:
    void _show(double amount);
    void _show_balance();

    int _price = 0;
    QColor _coin_color = QColor(QStringLiteral("#F9CF00"));
    QColor _label_color = QColor(QStringLiteral("#ffffff"));
    int _font_size = 28;
    QPointer<QQuickItem> _coin;
    QPointer<VxLabel> _label;
    QMetaObject::Connection _wallet;
};
