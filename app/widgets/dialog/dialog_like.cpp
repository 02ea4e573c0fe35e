/*
 * Asks for a store rating and animates a glare over the card. on_ready connects the buttons and
 * start_toggle_show before it calls the base, so a show begun there already reaches the glare
 * handler. Confirm picks the request by platform and closes without waiting for an outcome. An
 * Android failure comes later to a static handler that needs no dialog.
 */
#include "widgets/dialog/dialog_like.h"

#include "platform/in_app_review/in_app_review.h"
#include "scripts/env.h"
#include "widgets/vx_button/vx_button.h"

#include <QDebug>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QUrlQuery>

DialogLike::DialogLike(QQuickItem* parent) : VxDialogBase(parent) {}

DialogLike::~DialogLike() {
    // Stops a running fade while the dialog's members still exist. The pointer is null when no
    // fade was made or the last one has deleted itself.
    if (_glare_tween) _glare_tween->stop();
}

void DialogLike::on_ready() {
    _glare = vx::find_node<QQuickItem>(this, QStringLiteral("TextureGlare"));
    _btn_confirm = vx::find_node<VxButton>(this, QStringLiteral("BtnConfirm"));
    _btn_cancel = vx::find_node<VxButton>(this, QStringLiteral("BtnCancel"));
    auto* icon_confirm = vx::find_node<QQuickItem>(this, QStringLiteral("IconConfirm"));
    auto* icon_cancel = vx::find_node<QQuickItem>(this, QStringLiteral("IconCancel"));
    // Starts transparent, so that the first fade has something to rise from.
    if (_glare) _glare->setOpacity(0.0);
    if (_btn_confirm && icon_confirm) _btn_confirm->set_right_view(icon_confirm);
    if (_btn_cancel && icon_cancel) _btn_cancel->set_right_view(icon_cancel);
    if (Env::PLATFORM == DevicePlatform::ANDROID) {
        if (icon_confirm) icon_confirm->setVisible(false);
        if (icon_cancel) icon_cancel->setVisible(false);
    }
    if (_btn_confirm) connect(_btn_confirm, &VxAbstractButton::pressed, this, &DialogLike::_confirm);
    if (_btn_cancel) connect(_btn_cancel, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    connect(this, &VxDialogBase::start_toggle_show, this, &DialogLike::_on_start_toggle_show);
    VxDialogBase::on_ready();
    if (_glare) {
        connect(_glare, &QQuickItem::widthChanged, this, &DialogLike::_on_glare_resized);
        connect(_glare, &QQuickItem::heightChanged, this, &DialogLike::_on_glare_resized);
        // Called once by hand, since the signals report only later changes and the material would
        // miss the present size.
        _on_glare_resized();
    }
}

void DialogLike::_on_glare_resized() {
    if (!_glare) return;
    // A glare without an object in its "material" property gives null here and is skipped.
    if (auto* material = _glare->property("material").value<QObject*>())
        material->setProperty("size", _glare->size());
}

void DialogLike::_on_start_toggle_show(bool is_show) {
    // anim_time() is in seconds and the pause in milliseconds: a time of 0.5 gives 0.6 * 0.5 *
    // 1000 = 300 ms of waiting before the fade in.
    if (is_show) _fade_glare(1.0, qRound(GLARE_DELAY_SHARE * anim_time() * 1000.0), GLARE_IN_MS);
    else _fade_glare(0.0, 0, GLARE_OUT_MS);
}

void DialogLike::_fade_glare(qreal to, int delay_ms, int duration_ms) {
    if (!_glare) return;
    // The old fade stops first, so two never drive the opacity together. The new one has no start
    // value and begins at the current opacity: a hide at 0.4 falls from 0.4 to 0.
    if (_glare_tween) _glare_tween->stop();
    auto* group = new QSequentialAnimationGroup(this);
    if (delay_ms > 0) group->addPause(delay_ms);
    auto* fade = new QPropertyAnimation(_glare, "opacity", group);
    fade->setEndValue(to);
    fade->setDuration(duration_ms);
    group->addAnimation(fade);
    _glare_tween = group;
    // The group deletes itself at its end and also after stop(), which is why _glare_tween is a
    // QPointer.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DialogLike::_confirm() {
    if (is_closing()) return;
    InAppReview* plugin = InAppReview::inst();
    if (Env::PLATFORM == DevicePlatform::IOS) {
        plugin->request_in_app_review();
    } else if (Env::PLATFORM == DevicePlatform::ANDROID) {
        // The plugin is also the connection's context, so the listener outlives this dialog.
        // Without the test, each further dialog would add a listener and one failure would be
        // handled several times. A destroyed plugin clears the pointer, and the next one is
        // connected anew.
        if (_failure_listened != plugin) {
            _failure_listened = plugin;
            QObject::connect(plugin, &InAppReview::in_app_review_failed, plugin, &DialogLike::on_in_app_review_failed);
        }
        plugin->requestInAppReview();
    }
    _on_close(CLOSE);
}

namespace {
QUrl with_package_id(QUrl url, const QString& package_id) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), package_id);
    // Replaces the whole query: "com.example.app" gives "?id=com.example.app".
    url.setQuery(query);
    return url;
}
} // namespace

QUrl DialogLike::store_web_url(const QString& package_id) {
    return with_package_id(QUrl(QStringLiteral("https://play.google.com/store/apps/details")), package_id);
}

QUrl DialogLike::store_app_url(const QString& package_id) {
    return with_package_id(QUrl(QStringLiteral("market://details")), package_id);
}

void DialogLike::on_in_app_review_failed(int code, const QString& message) {
    qWarning().noquote() << QString::asprintf("In-app review failed (%d): %s, falling back to Play Store page", code,
                                              message.toUtf8().constData());
    const QString package_id = Env::ANDROID_PACKAGE_ID;
    // Without an id both addresses would name no app, so the failure is only logged.
    if (package_id.isEmpty()) {
        qWarning().noquote() << "no store package identifier is configured: no store page to open";
        return;
    }
    InAppReview* plugin = InAppReview::inst();
    if (code == STORE_APP_MISSING) {
        plugin->open_url(store_web_url(package_id));
        return;
    }
    if (!plugin->open_url(store_app_url(package_id))) plugin->open_url(store_web_url(package_id));
}
