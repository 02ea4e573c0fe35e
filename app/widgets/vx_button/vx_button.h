#pragma once

#include "widgets/common/vx_abstract_button.h"
#include "widgets/vx_button/vx_btn_constants.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <QVariantMap>

class QVariantAnimation;
class VxLabel;

// The styled main button: a nine-patch background chosen by size and colour style (pressed
// textures while held or switched on), a press scale of 1.02, an optional left icon, left and
// right views handed over by pages, a loading spinner, sizing to its content and a disabled look.
// With `btn_anim` SCALE a change of style is revealed over 0.35 s (the background's
// "origin_tex", "active_tex", "btn_size" and "progress"); such buttons show no pressed textures.
//
// Nodes: the background `BtnBg` (a BorderImage), the label `LabelContent` (VxLabel) and the
// content row `ContentWrapper` (a Row). When the declaring QML gives none, the default look
// "widgets/vx_button/vx_button_skin" provides them.
class VxButton : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VxBtnConstants::BtnSize btn_size READ btn_size WRITE set_btn_size NOTIFY look_changed)
    Q_PROPERTY(VxBtnConstants::BtnColor btn_color READ btn_color WRITE set_btn_color NOTIFY look_changed)
    Q_PROPERTY(VxBtnConstants::BtnAnim btn_anim READ btn_anim WRITE set_btn_anim NOTIFY look_changed)
    Q_PROPERTY(QString content READ content WRITE set_content NOTIFY look_changed)
    Q_PROPERTY(int font_size READ font_size WRITE set_font_size NOTIFY look_changed)
    Q_PROPERTY(bool bold READ bold WRITE set_bold NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* right_view READ right_view WRITE set_right_view NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* left_view READ left_view WRITE set_left_view NOTIFY look_changed)
    Q_PROPERTY(QUrl left_icon READ left_icon WRITE set_left_icon NOTIFY look_changed)
    Q_PROPERTY(bool is_loading READ is_loading WRITE set_is_loading NOTIFY look_changed)
    Q_PROPERTY(bool fit_content READ fit_content WRITE set_fit_content NOTIFY look_changed)
    Q_PROPERTY(QSizeF fit_min_size READ fit_min_size WRITE set_fit_min_size NOTIFY look_changed)
    Q_PROPERTY(int page READ page WRITE set_page NOTIFY event_options_changed)
    Q_PROPERTY(QString btn_name READ btn_name WRITE set_btn_name NOTIFY event_options_changed)
    Q_PROPERTY(QVariantMap event_args READ event_args WRITE set_event_args NOTIFY event_options_changed)
    // What the look shows now.
    Q_PROPERTY(QUrl bg_texture READ bg_texture NOTIFY bg_texture_changed)
    Q_PROPERTY(QColor text_color READ text_color NOTIFY look_changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY look_changed)

public:
    static constexpr int ICON_SIZE = 32;
    static constexpr int ICON_GAP = 8;
    static constexpr double PRESS_SCALE = 1.02;
    static constexpr int PRESS_MS = 100;
    static constexpr int REVEAL_MS = 350;
    static constexpr int FIT_PADDING = 16;
    static inline const QString LOADING_RES = QStringLiteral("widgets/common/small_loading_view");
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/vx_button_skin");

    explicit VxButton(QQuickItem* parent = nullptr);
    ~VxButton() override;

    VxBtnConstants::BtnSize btn_size() const { return _btn_size; }
    void set_btn_size(VxBtnConstants::BtnSize size);
    VxBtnConstants::BtnColor btn_color() const { return _btn_color; }
    void set_btn_color(VxBtnConstants::BtnColor color);
    VxBtnConstants::BtnAnim btn_anim() const { return _btn_anim; }
    void set_btn_anim(VxBtnConstants::BtnAnim anim);
    QString content() const { return _content; }
    void set_content(const QString& val);
    int font_size() const { return _font_size; }
    void set_font_size(int val);
    bool bold() const { return _bold; }
    void set_bold(bool val);
    QQuickItem* right_view() const { return _right_view; }
    void set_right_view(QQuickItem* view);
    QQuickItem* left_view() const { return _left_view; }
    void set_left_view(QQuickItem* view);
    QUrl left_icon() const { return _left_icon; }
    void set_left_icon(const QUrl& icon);
    bool is_loading() const { return _is_loading; }
    void set_is_loading(bool loading);
    bool fit_content() const { return _fit_content; }
    void set_fit_content(bool fit);
    QSizeF fit_min_size() const { return _fit_min_size; }
    void set_fit_min_size(const QSizeF& size);
    int page() const { return _page; }
    void set_page(int page) { _page = page; emit event_options_changed(); }
    QString btn_name() const { return _btn_name; }
    void set_btn_name(const QString& name) { _btn_name = name; emit event_options_changed(); }
    QVariantMap event_args() const { return _event_args; }
    void set_event_args(const QVariantMap& args) { _event_args = args; emit event_options_changed(); }

    QUrl bg_texture() const { return _shown_texture; }
    QColor text_color() const { return VxBtnConstants::text_color(_btn_color, _btn_size); }
    QColor tint() const { return _tint; }

    // Disables or enables the button, tinted "#3D3C45" while disabled.
    Q_INVOKABLE void change_disabled(bool is_diable);
    // The texture the style gives now: pressed or normal table; empty when neither has one for
    // the size (the background then keeps what it shows).
    QString style_texture() const;

    void on_ready() override;

signals:
    void look_changed();
    void bg_texture_changed();
    void event_options_changed();

protected:
    void componentComplete() override;
    void on_press() override;
    void on_toggle(bool on) override;

private:
    void _find_nodes();
    void _apply_content();
    void _apply_size();
    void _apply_style();
    void _apply_font();
    void _apply_left_icon();
    void _apply_loading();
    void _apply_fit();
    void _move_view(QQuickItem* view, bool at_start);
    void _press_scale(double to);
    void _set_texture(const QUrl& texture);
    // Shows `texture` through the background's reveal from the texture shown now.
    void _reveal_texture(const QUrl& texture);

    VxBtnConstants::BtnSize _btn_size = VxBtnConstants::MIDDLE;
    VxBtnConstants::BtnColor _btn_color = VxBtnConstants::DEFAULT;
    VxBtnConstants::BtnAnim _btn_anim = VxBtnConstants::NONE;
    QString _content;
    int _font_size = 28;
    bool _bold = false;
    QPointer<QQuickItem> _right_view;
    QPointer<QQuickItem> _left_view;
    QUrl _left_icon;
    bool _is_loading = false;
    bool _fit_content = false;
    QSizeF _fit_min_size{0, 0};
    int _page = 0;
    QString _btn_name;
    QVariantMap _event_args;
    QColor _tint = QColor(0xff, 0xff, 0xff);

    QPointer<QQuickItem> _bg;
    QPointer<VxLabel> _label;
    QPointer<QQuickItem> _wrapper;
    QPointer<QQuickItem> _icon;
    QPointer<QQuickItem> _spinner;
    QUrl _shown_texture;
    QPointer<QVariantAnimation> _scale_tween;
    QPointer<QVariantAnimation> _reveal_tween;
    QMetaObject::Connection _fit_w, _fit_h;
};
