#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>

class VxLabel;

// A model-version card of an exclusive group: `data` is an entry of the model version table,
// whose "title", "speed" and "desc" the card shows in `LabelVersion`, `LabelTime` and
// `LabelDesc` (an entry whose "model_version" is not in the table shows nothing). Its look: a
// disabled card hides the selection mask `TextureMask` and draws its background `TextureBg` grey;
// an enabled one shows the mask exactly while pressed, on a violet background (pressed) or a
// dark one (not pressed).
class BtnModelVersion : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap data READ data WRITE set_data NOTIFY data_changed)

public:
    static inline const QColor BG_DISABLED = QColor(QStringLiteral("#3D3C45"));
    static inline const QColor BG_PRESSED = QColor(QStringLiteral("#251D60"));
    static inline const QColor BG_NORMAL = QColor(QStringLiteral("#161233"));
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/btn_model_version_skin");

    explicit BtnModelVersion(QQuickItem* parent = nullptr);
    QVariantMap data() const { return _data; }
    void set_data(const QVariantMap& data);

    void on_ready() override;

signals:
    void data_changed();

protected:
    void componentComplete() override;
    void on_toggle(bool on) override;

private:
    void _apply_data();
    void _apply_look();

    QVariantMap _data;
    QPointer<QQuickItem> _bg;
    QPointer<QQuickItem> _mask;
    QPointer<VxLabel> _version;
    QPointer<VxLabel> _desc;
    QPointer<VxLabel> _time;
};
