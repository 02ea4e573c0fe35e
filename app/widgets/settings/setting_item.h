#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QUrl>

class VxLabel;

// The row button of settings lists: an optional icon, a text and a separator line, running one
// action chosen by its type. Rows of type NONE run nothing: their owner connects `pressed`
// (the task options sheet, the language page). The click event is sent under the row's name
// first (button base). Nodes: `TextureIcon`, `LabelContent`, `Line`; the default look is
// "widgets/settings/setting_item_skin".
class SettingItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl left_icon READ left_icon WRITE set_left_icon NOTIFY look_changed)
    Q_PROPERTY(QString content READ content WRITE set_content NOTIFY look_changed)
    Q_PROPERTY(SettingType type MEMBER type NOTIFY look_changed)
    Q_PROPERTY(int pressed_page MEMBER pressed_page NOTIFY look_changed)
    Q_PROPERTY(QString entry MEMBER entry NOTIFY look_changed)
    Q_PROPERTY(bool show_line READ show_line WRITE set_show_line NOTIFY look_changed)

public:
    enum SettingType {
        NONE,
        LINK,
        INNER,
        PRIVACY,
        TERMS,
        USER_TERMS,
        CHECKIN,
        TEST_REWARDED_AD,
        MEDIATION_DEBUGGER,
        TEST_TIKTOK_AD_REVENUE,
        TEST_TIKTOK_PARAMS,
    };
    Q_ENUM(SettingType)

    static inline const QString SKIN_RES = QStringLiteral("widgets/settings/setting_item_skin");

    explicit SettingItem(QQuickItem* parent = nullptr);

    SettingType type = NONE;
    int pressed_page = 0;
    QString entry;

    QUrl left_icon() const { return _left_icon; }
    void set_left_icon(const QUrl& icon);
    QString content() const { return _content; }
    void set_content(const QString& text);
    Q_INVOKABLE void set_text(const QString& text) { set_content(text); }
    bool show_line() const { return _show_line; }
    void set_show_line(bool on);

    VxLabel* label() const { return _label; }

    void on_ready() override;

signals:
    void look_changed();

protected:
    void componentComplete() override;
    void on_press() override;

private:
    void _run_action();
    void _apply();

    QUrl _left_icon;
    QString _content;
    bool _show_line = true;
    QPointer<QQuickItem> _icon;
    QPointer<VxLabel> _label;
    QPointer<QQuickItem> _line;
};
