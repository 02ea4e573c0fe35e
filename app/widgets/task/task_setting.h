#pragma once

#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

class BtnModelVersion;
class CreditView;
class RadioGroup;
class SwitchButton;
class VxButtonGroup;
class VxLabel;

// The generation settings page: model version, face limit, PBR, HD texture, ultra geometry and
// texture size. It edits the task manager's settings record in place (so the task creator sees a
// change at once); the context file is written and `vx_task_setting_changed` sent only when the
// page leaves the tree. The slider's ranges and the offered sizes come from the content
// network's task-setting file, fetched at most once successfully per run; until it arrives (and
// when it cannot be had) the built-in limits hold.
class TaskSetting : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString Z8 = QStringLiteral("Z8-20260311");
    // The built-in limits.
    static QVariantMap default_limits();
    // The limits of the file's "task_setting" object with the overrides applied for `platform`:
    // Z8 always 48 to 20000; iOS 500 to 1,500,000 faces, Android 500 to 1,000,000.
    static QVariantMap apply_overrides(QVariantMap task_setting, int platform);
    // Off and on colours of the extra-cost views (an alpha of 0x4d over a grey).
    static inline const QColor PRICE_ON_COIN = QColor(QStringLiteral("#F9CF00"));
    static inline const QColor PRICE_ON_TEXT = QColor(QStringLiteral("#ffffff"));
    static inline const QColor PRICE_OFF = QColor(0x96, 0x95, 0x9f, 0x4d);

    explicit TaskSetting(QQuickItem* parent = nullptr);
    ~TaskSetting() override;

    QVariantMap limits() const { return _limits; }

    void on_ready() override;
    void on_detach() override;

private slots:
    void _on_slider_changed();

private:
    QCoro::Task<> _load_limits();
    void _build_view();
    void _fit_to_version();
    void _set_slider(double from, double to, double step, double value);
    void _on_slider(double value);
    void _on_model_pressed(BtnModelVersion* button);
    void _on_hd(bool on);
    void _on_pbr(bool on);
    void _on_ultra(bool on);
    void _on_size(const QVariant& size);
    void _price_colors(CreditView* view, bool on);
    int _max_faces_default() const;

    QVariantMap _limits;
    bool _quiet_hd = false;

    QPointer<QQuickItem> _model_wrapper;
    QPointer<VxButtonGroup> _model_group;
    QPointer<QQuickItem> _slider;
    QPointer<VxLabel> _label_faces;
    QPointer<QQuickItem> _pbr_wrapper;
    QPointer<SwitchButton> _btn_pbr;
    QPointer<QQuickItem> _setting_wrapper;
    QPointer<SwitchButton> _btn_hd;
    QPointer<CreditView> _price_hd;
    QPointer<SwitchButton> _btn_ultra;
    QPointer<CreditView> _price_ultra;
    QPointer<RadioGroup> _sizes;
    QPointer<VxButtonGroup> _size_group;
    QPointer<QQuickItem> _size_wrapper;
};
