#pragma once

#include "widgets/account/fitted_card_dialog.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class CheckinItem;
class VxBgButton;
class VxButton;

// The daily check-in: the seven days of the service's cycle as tiles, and the check-in button.
// Opened by the account handler with a check-in record ({"num", "today_checkin"}; empty when
// there is none) as its info's parameters. Pressing the button signs in when needed and claims
// today (POST "user/checkin"): today's tile plays its check-in, the record and its time are
// stored in the context and the balance is refreshed. A claim answered after the dialog closed
// still stores the record and refreshes the balance; only the view is skipped.
//
// Nodes: `BtnClose`, `BtnCheckin` (its left view is the status mark `StatusMark` holding
// `TextureLoading` and `TextureChecked`), the tiles in day order under `ItemsWrapper`, and the
// decorative pictures `TextureBg`, `TexturePanel`, `TextureIcon` and `TextureCounts` (its own
// shader, `material`, has a "center_point").
class DialogCheckin : public FittedCardDialog {
    Q_OBJECT
    QML_ELEMENT

public:
    enum BtnStatus { DEFAULT, LOADING, CHECKED };
    Q_ENUM(BtnStatus)
    static constexpr int DAYS = 7;
    static constexpr qreal BASE_CARD_WIDTH = 654.0;
    static constexpr qreal BASE_CARD_HEIGHT = 900.0;
    static constexpr int SHADER_RECENTRE_MS = 100;
    static inline const QColor CONTENT_DIMMED = QColor(QStringLiteral("#1affffff")); // #ffffff1a

    explicit DialogCheckin(QQuickItem* parent = nullptr);
    ~DialogCheckin() override;

    // Makes this dialog, built from its layout, the account handler's check-in dialog.
    static void install_as_checkin_dialog();

    void on_ready() override;

    // Shows a record on the tiles and the button (see the class comment for a claim).
    void show_record(const QVariantMap& record, bool animate);
    QList<CheckinItem*> items() const;
    BtnStatus btn_status() const { return _btn_status; }
    bool is_submitting() const { return _submitting; }
    VxButton* checkin_button() const;

    // Closes with CLOSE, the decorations fading with the dialog.
    Q_INVOKABLE void close();

private:
    QCoro::Task<> _checkin();
    void _set_btn_status(BtnStatus status);
    void _use_parent_material(bool on);
    void _update_shader_center();

    QPointer<VxBgButton> _btn_close;
    QPointer<VxButton> _btn_checkin;
    QPointer<QQuickItem> _mark;
    QPointer<QQuickItem> _loading;
    QPointer<QQuickItem> _checked;
    QPointer<QQuickItem> _counts;
    QList<QPointer<QQuickItem>> _decorations;
    QList<QPointer<CheckinItem>> _items;
    BtnStatus _btn_status = DEFAULT;
    bool _submitting = false;
};
