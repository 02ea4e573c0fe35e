#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QColor>
#include <QPointer>
#include <QUrl>

#include "engine/vx_animation_player.h"
class VxLabel;

// The animated picture button of image optimisation (the style buttons, the guide's copy of the
// optimise button and the optimise button itself): a picture with a caption. With `show_anim`
// it starts transparent and reveals itself through its material, a reveal around the button's
// centre on screen ("center_point"), when play_show_anim() is called.
//
// Nodes: `LabelContent` (the caption), `Material` (the reveal effect, any item with the
// properties "center_point", "origin" and "size"), `AnimationPlayer` with "show_anim",
// "hide_anim_scale" and "hide_anim_fade".
class BtnForOptimize : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txt READ txt WRITE set_txt NOTIFY look_changed)
    Q_PROPERTY(int label_size READ label_size WRITE set_label_size NOTIFY look_changed)
    Q_PROPERTY(bool show_anim MEMBER show_anim NOTIFY look_changed)
    Q_PROPERTY(QUrl texture READ texture WRITE set_texture NOTIFY look_changed)
    Q_PROPERTY(QColor tint MEMBER tint NOTIFY look_changed)

public:
    explicit BtnForOptimize(QQuickItem* parent = nullptr);

    bool show_anim = false;
    QColor tint = QColor(QStringLiteral("#503BE3"));

    QString txt() const { return _txt; }
    void set_txt(const QString& text);
    int label_size() const { return _label_size; }
    void set_label_size(int size);
    QUrl texture() const { return _texture; }
    void set_texture(const QUrl& texture);

    AnimationPlayer* player() const { return _player; }

    // Reveals the button after a random delay between 0.05 and 0.3 s.
    Q_INVOKABLE void play_show_anim();
    // "hide_anim_scale" (the chosen one) or "hide_anim_fade".
    Q_INVOKABLE void play_hide_anim(bool hide_scale);
    // The material's centre: the button's centre in scene coordinates.
    void update_center();

    void on_ready() override;

signals:
    void look_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QCoro::Task<> _show_after_delay();

    QString _txt;
    int _label_size = 28;
    QUrl _texture;
    QPointer<VxLabel> _label;
    QPointer<QQuickItem> _material;
    QPointer<AnimationPlayer> _player;
};
