#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QVector3D>

#include <memory>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The base of every full-screen page. The router plays its slides (toggle_show); the page's
// 3D camera, or else its spring arm, moves two world units in step for a parallax. A page waits
// parked one width to the right of the window until its first show (unless `default_show`), and
// sends the analytics events of entering and leaving the tree when its layout asks for them.
//
// The 3D node is any object with a "position" (QVector3D) property, a Quick 3D node in the app;
// its world position is its "scenePosition" when it has one.
class VxPageBase : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool default_show READ default_show WRITE set_default_show NOTIFY settings_changed)
    Q_PROPERTY(QObject* camera READ camera WRITE set_camera NOTIFY settings_changed)
    Q_PROPERTY(QObject* spring_arm READ spring_arm WRITE set_spring_arm NOTIFY settings_changed)
    Q_PROPERTY(bool show_anim READ show_anim WRITE set_show_anim NOTIFY settings_changed)
    Q_PROPERTY(bool is_playing READ is_playing NOTIFY is_playing_changed)
    Q_PROPERTY(int page READ page WRITE set_page NOTIFY settings_changed)
    Q_PROPERTY(bool post_enter READ post_enter WRITE set_post_enter NOTIFY settings_changed)
    Q_PROPERTY(bool post_exit READ post_exit WRITE set_post_exit NOTIFY settings_changed)
    Q_PROPERTY(QVariantMap params READ params NOTIFY params_changed)

public:
    enum AnimType { LEFT_HIDE, LEFT_SHOW, RIGHT_HIDE, RIGHT_SHOW };
    Q_ENUM(AnimType)

    // World units the 3D node travels during a slide.
    static constexpr float PARALLAX = 2.0f;

    explicit VxPageBase(QQuickItem* parent = nullptr);
    ~VxPageBase() override;

    bool default_show() const { return _default_show; }
    void set_default_show(bool on) { _default_show = on; emit settings_changed(); }
    QObject* camera() const { return _camera; }
    void set_camera(QObject* camera) { _camera = camera; emit settings_changed(); }
    QObject* spring_arm() const { return _spring_arm; }
    void set_spring_arm(QObject* arm) { _spring_arm = arm; emit settings_changed(); }
    bool show_anim() const { return _show_anim; }
    void set_show_anim(bool on) { _show_anim = on; emit settings_changed(); }
    bool is_playing() const { return _is_playing; }
    int page() const { return _page; }
    void set_page(int page) { _page = page; emit settings_changed(); }
    bool post_enter() const { return _post_enter; }
    void set_post_enter(bool on) { _post_enter = on; emit settings_changed(); }
    bool post_exit() const { return _post_exit; }
    void set_post_exit(bool on) { _post_exit = on; emit settings_changed(); }
    QVariantMap params() const { return _params; }

    // Keeps the page alive past the end of a slide-out that frees it, until the last hold is let
    // go (a save that must finish before the page and its nodes go). Hidden and not processing
    // meanwhile; the router has already taken it off its stack.
    std::shared_ptr<void> hold_free();
    bool is_free_held() const { return _holds > 0; }

    // The kind of slide for the two arguments of toggle_show.
    static AnimType anim_type_of(bool is_show, bool need_destory);

    // The router's only entries. A page that reacts to new parameters overrides set_params,
    // stores them through the base and reloads when it is already ready.
    Q_INVOKABLE virtual void set_params(const QVariantMap& params);
    // Plays one slide; before the page is ready, it starts once the page is.
    Q_INVOKABLE void toggle_show(bool is_show, bool need_destory = false);

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

signals:
    void on_anim_start(bool is_show);
    void on_anim_finished(bool is_show);
    void is_playing_changed();
    void settings_changed();
    void params_changed();

protected:
    // Parking: the page waits one width to the right of the window.
    void _on_resized();
    void _on_animated_finish(bool is_show, bool need_destory);

private:
    void _start_slide(bool is_show, bool need_destory);
    QObject* _node_3d() const;
    static QVector3D _world_position(QObject* node);
    static void _set_world_position(QObject* node, const QVector3D& world);
    void _set_playing(bool playing);
    void _stop_tweens();

    bool _default_show = false;
    QPointer<QObject> _camera;
    QPointer<QObject> _spring_arm;
    bool _show_anim = true;
    bool _is_playing = false;
    int _page = 0;
    bool _post_enter = false;
    bool _post_exit = false;
    QVariantMap _params;

    int _holds = 0;
    bool _free_pending = false;
    bool _has_pending = false;
    bool _pending_show = false;
    bool _pending_destroy = false;
    QMetaObject::Connection _resize_connection;
    QPointer<QVariantAnimation> _page_tween;
    QPointer<QVariantAnimation> _node_tween;
};
