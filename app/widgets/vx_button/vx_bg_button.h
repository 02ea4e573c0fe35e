#pragma once

#include "widgets/common/vx_abstract_button.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QVariantAnimation;

// The texture button of icons (close, back, header icons). Its inner button `BtnInner` takes the
// touches; a press of either starts the press effect ("progress" 0 to 1 over `anim_time`), and
// the inner button's click runs on_pressed (the button's `pressed` signal, then the click event).
// A toggle button hides its inner button and takes the touches itself; it sends switch events.
//
// The press effect's parameters ("progress", "use_pressed_texture", "pressed_texture",
// "is_loading") are properties of the button, which its look binds to. The default look
// "widgets/vx_button/vx_bg_button_skin" draws `texture` and provides `BtnInner`.
class VxBgButton : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double anim_time READ anim_time WRITE set_anim_time NOTIFY effect_changed)
    Q_PROPERTY(QUrl texture READ texture WRITE set_texture NOTIFY effect_changed)
    Q_PROPERTY(qreal progress READ progress WRITE set_progress NOTIFY effect_changed)
    Q_PROPERTY(bool use_pressed_texture READ use_pressed_texture NOTIFY effect_changed)
    Q_PROPERTY(QUrl pressed_texture READ pressed_texture WRITE change_pressed_texture NOTIFY effect_changed)
    Q_PROPERTY(bool is_loading READ is_loading WRITE set_is_loading NOTIFY effect_changed)
    Q_PROPERTY(int page READ page WRITE set_page NOTIFY event_options_changed)
    Q_PROPERTY(QString btn_name READ btn_name WRITE set_btn_name NOTIFY event_options_changed)
    Q_PROPERTY(QVariantMap event_args READ event_args WRITE set_event_args NOTIFY event_options_changed)

public:
    static constexpr double DEFAULT_ANIM_TIME = 0.28;
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/vx_bg_button_skin");

    explicit VxBgButton(QQuickItem* parent = nullptr);
    ~VxBgButton() override;

    double anim_time() const { return _anim_time; }
    void set_anim_time(double t) { _anim_time = t; emit effect_changed(); }
    QUrl texture() const { return _texture; }
    void set_texture(const QUrl& t) { _texture = t; emit effect_changed(); }
    qreal progress() const { return _progress; }
    void set_progress(qreal p);
    bool use_pressed_texture() const { return _use_pressed_texture; }
    QUrl pressed_texture() const { return _pressed_texture; }
    bool is_loading() const { return _is_loading; }
    void set_is_loading(bool on) { _is_loading = on; emit effect_changed(); }
    int page() const { return _page; }
    void set_page(int page) { _page = page; emit event_options_changed(); }
    QString btn_name() const { return _btn_name; }
    void set_btn_name(const QString& name) { _btn_name = name; emit event_options_changed(); }
    QVariantMap event_args() const { return _event_args; }
    void set_event_args(const QVariantMap& args) { _event_args = args; emit event_options_changed(); }

    VxAbstractButton* inner() const { return _inner; }

    Q_INVOKABLE void change_pressed_texture(const QUrl& texture);
    // Run by the inner button's click.
    Q_INVOKABLE void on_pressed();
    Q_INVOKABLE void change_disabled(bool is_diable);
    // Restarts the press effect.
    Q_INVOKABLE void mat_progress();
    // Runs the effect back from 1 to 0, then clears "is_loading" and restores the time.
    Q_INVOKABLE void revert_progress();

    void on_ready() override;

signals:
    void effect_changed();
    void event_options_changed();

protected:
    void componentComplete() override;
    void on_toggle(bool on) override;

private:
    void _run_effect(qreal from, qreal to, bool reverting);

    double _anim_time = DEFAULT_ANIM_TIME;
    QUrl _texture;
    qreal _progress = 1.0;
    bool _use_pressed_texture = false;
    QUrl _pressed_texture;
    bool _is_loading = false;
    int _page = 0;
    QString _btn_name;
    QVariantMap _event_args;
    QPointer<VxAbstractButton> _inner;
    QPointer<QVariantAnimation> _effect;
};
