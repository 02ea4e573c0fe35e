#pragma once

#include "engine/vx_node.h"
#include "prefab/login_retry_view.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;

// The offline view: a full-area message with a retry button (`BtnRetry`). Shown over the whole
// app by the silent sign-in (show_global), or embedded in a page with `is_global` false, where
// it stays in place while its owner retries.
//
// Two ways to hear the retry: the `on_retry` callable, and the `retry_requested` signal (which a
// coroutine can await: `co_await qCoro(view, &VxNetErr::retry_requested)`). Both run in
// retry(): a global view first frees itself (it is gone from the modal layer at once, deleted at
// the end of the frame), then the signal is emitted, then `on_retry` is called. A global view
// retries once; a second tap before it is gone does nothing.
//
// An owner that keeps the view in place while its retry runs marks it busy (`set_busy`): the
// retry button then shows its spinner.
class VxNetErr : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool is_global READ is_global WRITE set_is_global NOTIFY settings_changed)
    Q_PROPERTY(QColor bg_color READ bg_color WRITE set_bg_color NOTIFY settings_changed)
    Q_PROPERTY(QString err_txt READ err_txt WRITE set_err_txt NOTIFY settings_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/common/vx_net_err");

    explicit VxNetErr(QQuickItem* parent = nullptr);

    // Builds the view from its layout (with the engine's layout loader, the app's by default),
    // sets `on_retry` and shows it over the whole app through the modal layer, without a name.
    // nullptr when the layout cannot be built.
    static VxNetErr* show_global(std::function<void()> on_retry, QQmlEngine* engine = nullptr);
    // The same view, built and given `on_retry`, not shown yet.
    static VxNetErr* build_global(std::function<void()> on_retry, QQmlEngine* engine = nullptr);
    // Makes this view the one a failed sign-in shows (LoginRetryView), built with the engine's
    // layout loader (the app's by default).
    static void install_as_login_retry_view(QQmlEngine* engine = nullptr);

    bool is_global() const { return _is_global; }
    void set_is_global(bool on);
    QColor bg_color() const { return _bg_color; }
    void set_bg_color(const QColor& color);
    QString err_txt() const { return _err_txt; }
    void set_err_txt(const QString& key);
    bool is_busy() const { return _busy; }
    void set_busy(bool busy);

    // The owner's retry callable.
    std::function<void()> on_retry;

    // What BtnRetry runs.
    Q_INVOKABLE void retry();

    void on_ready() override;

signals:
    void retry_requested();
    void settings_changed();

private:
    void _apply();

    bool _is_global = true;
    QColor _bg_color{QStringLiteral("#101010")};
    QString _err_txt = QStringLiteral("LOC_DEVICE_OFFLINE_DESCRIPTION");
    bool _retried = false;
    bool _busy = false;
};

// The sign-in's retry view, filled by the offline view (see VxNetErr::install_as_login_retry_view).
class VxNetErrRetryView : public LoginRetryView {
public:
    explicit VxNetErrRetryView(QQmlEngine* engine = nullptr);
    QQuickItem* build(std::function<void()> on_retry) override;

private:
    QPointer<QQmlEngine> _engine;
    bool _has_engine = false;
};
