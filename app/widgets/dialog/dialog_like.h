#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>
#include <QUrl>

class QAbstractAnimation;
class InAppReview;
class VxButton;

// The rating prompt. Confirm asks the platform's store for an in-app review (iOS: the system
// review sheet; Android: the store's review flow) and closes with CLOSE at once; cancel closes
// with CLOSE. An Android review that fails opens the app's store page instead: the web page when
// the store app is missing (code 2), otherwise the store app's details link, and the web page
// when that link cannot be opened. The failure listener is connected once per run.
//
// The glare over the card fades in after 0.6 of the dialog time at the start of the show
// (over 0.3 s) and out at the start of the hide (over 0.1 s); its material's "size" follows the
// glare picture's size.
//
// Nodes: the glare picture `TextureGlare` (its material is its "material" property), the buttons
// `BtnConfirm` and `BtnCancel` (VxButton), their icons `IconConfirm` and `IconCancel`.
class DialogLike : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int GLARE_IN_MS = 300;
    static constexpr double GLARE_DELAY_SHARE = 0.6;
    static constexpr int GLARE_OUT_MS = 100;
    // The review failure code of a device without the store app.
    static constexpr int STORE_APP_MISSING = 2;

    explicit DialogLike(QQuickItem* parent = nullptr);
    ~DialogLike() override;

    void on_ready() override;

    // The store's web page and its app's details link for the app's package.
    static QUrl store_web_url(const QString& package_id);
    static QUrl store_app_url(const QString& package_id);
    // What a failed Android review does (see the class comment).
    static void on_in_app_review_failed(int code, const QString& message);

private:
    void _confirm();
    void _on_start_toggle_show(bool is_show);
    void _fade_glare(qreal to, int delay_ms, int duration_ms);
    void _on_glare_resized();

    // The plugin whose failures are heard; the listener is connected once per run.
    static inline QPointer<InAppReview> _failure_listened;

    QPointer<QQuickItem> _glare;
    QPointer<VxButton> _btn_confirm;
    QPointer<VxButton> _btn_cancel;
    QPointer<QAbstractAnimation> _glare_tween;
};
