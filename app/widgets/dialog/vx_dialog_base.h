#pragma once

#include "engine/vx_node.h"
#include "widgets/dialog/dialog_info.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The base of every dialog: a full-window item that the modal layer holds above the pages. It
// reveals its animation node (`anim_node`) and fades its backdrop in on show, runs the same
// backwards on hide, and frees itself at the end of the hide; then the callback of its close
// type runs. `_on_close` is the one way to close; `on_dismiss` is how the modal layer asks.
//
// The reveal parameters are properties of the animation node that its layout turns into the
// look: "progress" (0 hidden .. 1 shown), "origin_pos" (where the reveal grows from, in the
// node's coordinates) and "dialog_type" (0 centre expand, 1 expand, 2 bottom slide). The
// backdrop is the dialog's `backdrop_opacity`, which the layout's backdrop binds to.
//
// Two guards keep a dialog from blocking the app: without an animation node a show or hide logs
// and ends at once (the dialog still closes, so the modal stack empties), and a close asked for
// while a close is under way is ignored (one hide, one callback).
class VxDialogBase : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* anim_node READ anim_node WRITE set_anim_node NOTIFY settings_changed)
    Q_PROPERTY(ANIM_TYPE anim_type READ anim_type WRITE set_anim_type NOTIFY settings_changed)
    Q_PROPERTY(double anim_time READ anim_time WRITE set_anim_time NOTIFY settings_changed)
    Q_PROPERTY(QString event_name READ event_name WRITE set_event_name NOTIFY settings_changed)
    Q_PROPERTY(bool post_enter READ post_enter WRITE set_post_enter NOTIFY settings_changed)
    Q_PROPERTY(bool post_exit READ post_exit WRITE set_post_exit NOTIFY settings_changed)
    Q_PROPERTY(bool show_anim READ show_anim WRITE set_show_anim NOTIFY settings_changed)
    Q_PROPERTY(qreal backdrop_opacity READ backdrop_opacity WRITE set_backdrop_opacity NOTIFY backdrop_opacity_changed)
    Q_PROPERTY(bool is_closing READ is_closing NOTIFY closing_changed)

public:
    enum CLOSE_TYPE { CLOSE, CANCEL, SUBMIT };
    Q_ENUM(CLOSE_TYPE)
    enum ANIM_TYPE { CENTER_EXPAND, EXPAND, BOTTOM_SLIDE };
    Q_ENUM(ANIM_TYPE)

    static inline const char* NO_ANIM_NODE = "can not play anim, please connect the anim node";

    explicit VxDialogBase(QQuickItem* parent = nullptr);
    ~VxDialogBase() override;

    QQuickItem* anim_node() const { return _anim_node; }
    void set_anim_node(QQuickItem* node) { _anim_node = node; emit settings_changed(); }
    ANIM_TYPE anim_type() const { return _anim_type; }
    void set_anim_type(ANIM_TYPE type) { _anim_type = type; emit settings_changed(); }
    double anim_time() const { return _anim_time; }
    void set_anim_time(double seconds) { _anim_time = seconds; emit settings_changed(); }
    QString event_name() const { return _event_name; }
    void set_event_name(const QString& name) { _event_name = name; emit settings_changed(); }
    bool post_enter() const { return _post_enter; }
    void set_post_enter(bool on) { _post_enter = on; emit settings_changed(); }
    bool post_exit() const { return _post_exit; }
    void set_post_exit(bool on) { _post_exit = on; emit settings_changed(); }
    bool show_anim() const { return _show_anim; }
    void set_show_anim(bool on) { _show_anim = on; emit settings_changed(); }
    qreal backdrop_opacity() const { return _backdrop_opacity; }
    void set_backdrop_opacity(qreal opacity);
    bool is_closing() const { return _closing; }

    // Set by the creator before the dialog enters the tree; may stay empty.
    DialogInfoPtr info() const { return _info; }
    virtual void set_info(DialogInfoPtr info) { _info = std::move(info); }
    CLOSE_TYPE close_type() const { return _close_type; }

    // Plays the show or the hide.
    Q_INVOKABLE virtual void toggle_show(bool is_show);
    // The one way to close: records the type and starts the hide. Ignored once a close runs.
    Q_INVOKABLE void _on_close(int type);
    // Closes with CLOSE; the modal layer calls it to close a dialog from outside.
    Q_INVOKABLE void on_dismiss();

    // The custom-content contract: calls `set_params(params)` on a content that has it (a C++
    // slot taking a map, or a QML function). False when it has none.
    static bool call_set_params(QObject* content, const QVariantMap& params);

    // The reveal's origin for the animation node and type (see the class comment).
    QPointF reveal_origin() const;
    // A point of the dialog in the animation node's untransformed coordinates.
    QPointF to_anim_node(const QPointF& point) const;

    void on_attach() override;
    void on_ready() override;
    void on_detach() override;

signals:
    void start_toggle_show(bool is_show);
    void on_anim_finished(bool is_show);
    void settings_changed();
    void backdrop_opacity_changed();
    void closing_changed();

protected:
    // Ends a show or a hide: after a hide the dialog hides, runs its close type's callback and
    // frees itself (leaving the tree sends the exit event).
    virtual void _on_finished(bool is_show);
    // Runs the reveal tween from the current state to shown or hidden; `type` and `origin` are
    // written to the animation node first. The end calls _on_finished.
    void _play_reveal(bool is_show, int dialog_type, const QPointF& origin);
    void _stop_reveal();
    // The exit event (subclasses that replace on_detach send it through here).
    void _post_exit_event();

    DialogInfoPtr _info;
    CLOSE_TYPE _close_type = CLOSE;

private:
    QPointer<QQuickItem> _anim_node;
    ANIM_TYPE _anim_type = CENTER_EXPAND;
    double _anim_time = 0.3;
    QString _event_name;
    bool _post_enter = false;
    bool _post_exit = false;
    bool _show_anim = true;
    qreal _backdrop_opacity = 1.0;
    bool _closing = false;
    bool _finished = false;
    QPointer<QVariantAnimation> _progress_tween;
    QPointer<QVariantAnimation> _backdrop_tween;
};
