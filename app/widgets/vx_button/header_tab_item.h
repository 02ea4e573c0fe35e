#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QColor>
#include <QPointer>
#include <QUrl>

class VxLabel;
class BgBorder;
class VxButtonGroup;

// A tab of a header: border `BgBorder`, icon `TextureIcon` (a VxIcon, drawn in the icon colour),
// title `LabelTitle`, coloured by its state (on: violet border and icon, white title; off: grey).
// It replaces the base's switch handling, so it sends no switch events.
class HeaderTabItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY content_changed)
    Q_PROPERTY(QUrl icon_img READ icon_img WRITE set_icon_img NOTIFY content_changed)
    Q_PROPERTY(QString content READ content WRITE set_content NOTIFY content_changed)
    Q_PROPERTY(QColor icon_color READ icon_color NOTIFY look_changed)

public:
    static inline const QColor BORDER_ON = QColor(QStringLiteral("#80503BE3"));
    static inline const QColor ICON_ON = QColor(QStringLiteral("#6C55F4"));
    static inline const QColor TITLE_ON = QColor(QStringLiteral("#ffffff"));
    static inline const QColor BORDER_OFF = QColor(QStringLiteral("#29282F"));
    static inline const QColor ICON_OFF = QColor(QStringLiteral("#96959F"));
    static inline const QColor TITLE_OFF = QColor(QStringLiteral("#96959F"));
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/header_tab_item_skin");

    explicit HeaderTabItem(QQuickItem* parent = nullptr);
    int index() const { return _index; }
    void set_index(int index) { _index = index; emit content_changed(); }
    QUrl icon_img() const { return _icon_img; }
    void set_icon_img(const QUrl& img);
    QString content() const { return _content; }
    void set_content(const QString& content);
    QColor icon_color() const { return button_pressed() ? ICON_ON : ICON_OFF; }

    void on_ready() override;

    // The tabs `names` of `root` made toggles of one new group (a child of `root`), appended to
    // `tabs` in that order; a missing tab stands there as null.
    static VxButtonGroup* make_group(QQuickItem* root, std::initializer_list<const char*> names,
                                     QList<QPointer<HeaderTabItem>>& tabs);

signals:
    void content_changed();
    void look_changed();

protected:
    void componentComplete() override;
    void on_toggle(bool on) override;

private:
    void _apply();
    void _apply_state();

    int _index = 0;
    QUrl _icon_img;
    QString _content;
    QPointer<BgBorder> _border;
    QPointer<QQuickItem> _icon;
    QPointer<VxLabel> _title;
};
