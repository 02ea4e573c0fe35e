#pragma once

#include "widgets/common/vx_abstract_button.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>

class QVariantAnimation;
class VxLabel;

// One day of the check-in cycle: a tile with its label, the credits it shows, a coin, and a mask
// over it once the day is done. Set by the check-in dialog's layout (title, credits, the bigger
// "more" reward) and by the dialog (status). A day that turns CHECKED from SELECTED plays its
// coin burst, fades its mask in over 0.5 s and plays "Anim_Scale"; from any other status the
// mask shows at once.
//
// Nodes (from "widgets/account/checkin_item_skin" unless the declaring QML gives them): the
// background `TextureBg`, `LabelTitle`, `LabelCredits`, the coin `TextureCoin`, the mask
// `TextureMask`, the coin burst `CoinParticles` (a function `burst()`), the animation
// `Anim_Scale`. Tinted pictures have a `modulate` colour.
class CheckinItem : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY changed)
    Q_PROPERTY(int credits READ credits WRITE set_credits NOTIFY changed)
    Q_PROPERTY(bool is_more READ is_more WRITE set_is_more NOTIFY changed)
    Q_PROPERTY(CheckStatus status READ status WRITE set_status NOTIFY changed)

public:
    enum CheckStatus { DEFAULT, SELECTED, CHECKED };
    Q_ENUM(CheckStatus)

    static inline const QUrl BG_NORMAL = QUrl(QStringLiteral("qrc:/assets/imgs/checkin/bg-normal.svg"));
    static inline const QUrl BG_ACTIVE = QUrl(QStringLiteral("qrc:/assets/imgs/checkin/bg-active.svg"));
    static inline const QUrl BG_ACTIVE_MORE = QUrl(QStringLiteral("qrc:/assets/imgs/checkin/bg-active-more.svg"));
    static inline const QUrl COINS = QUrl(QStringLiteral("qrc:/assets/imgs/checkin/icon-coins.png"));
    static inline const QUrl MASK = QUrl(QStringLiteral("qrc:/assets/imgs/common/bg-white-24.png"));
    static inline const QColor CHECKED_TINT = QColor(QStringLiteral("#3D3C45"));
    static inline const QColor MASK_COLOR = QColor(QStringLiteral("#80000000")); // #00000080 as RGBA
    static constexpr int MASK_FADE_MS = 500;
    static constexpr qreal COIN_BASE_SIZE = 32.0;
    static inline const QString SKIN_RES = QStringLiteral("widgets/account/checkin_item_skin");

    explicit CheckinItem(QQuickItem* parent = nullptr);
    ~CheckinItem() override;

    QString title() const { return _title; }
    void set_title(const QString& title);
    int credits() const { return _credits; }
    void set_credits(int credits);
    bool is_more() const { return _is_more; }
    void set_is_more(bool more);
    CheckStatus status() const { return _status; }
    void set_status(CheckStatus status);

    void on_ready() override;

signals:
    void changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _apply_title();
    void _apply_credits();
    void _apply_more();
    void _apply_status(CheckStatus from);
    void _on_resized();
    void _stop_fade();

    QString _title;
    int _credits = 50;
    bool _is_more = false;
    CheckStatus _status = DEFAULT;

    QPointer<QQuickItem> _bg;
    QPointer<VxLabel> _label_title;
    QPointer<VxLabel> _label_credits;
    QPointer<QQuickItem> _coin;
    QPointer<QQuickItem> _mask;
    QPointer<QQuickItem> _particles;
    QPointer<QObject> _anim_scale;
    QPointer<QVariantAnimation> _mask_fade;
};
