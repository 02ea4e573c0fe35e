#pragma once

#include "widgets/common/vx_abstract_button.h"

#include <QColor>
#include <QPointer>
#include <QUrl>

class QVariantAnimation;

// An on/off switch: a toggle button whose pressed state is the switch's state. A switch, by the
// user or by code, slides the knob `SwitchSlider` (cubic in and out) and fades the track and
// knob colours (linearly) over the switch time; a resize places them at once. It sends no events.
class SwitchButton : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor track_color READ track_color NOTIFY colors_changed)
    Q_PROPERTY(QColor knob_color READ knob_color NOTIFY colors_changed)
    Q_PROPERTY(QUrl track_texture READ track_texture CONSTANT)

public:
    static inline const QColor TRACK_ON = QColor(QStringLiteral("#503BE3"));
    static inline const QColor KNOB_ON = QColor(QStringLiteral("#ffffff"));
    static inline const QColor TRACK_OFF = QColor(QStringLiteral("#29282F"));
    static inline const QColor KNOB_OFF = QColor(QStringLiteral("#3d3c45"));
    static inline const QString SKIN_RES = QStringLiteral("widgets/switch_button/switch_button_skin");

    explicit SwitchButton(QQuickItem* parent = nullptr);
    ~SwitchButton() override;

    QColor track_color() const { return _track; }
    QColor knob_color() const { return _knob; }
    QUrl track_texture() const { return QUrl(QStringLiteral("qrc:/assets/imgs/btn/check-btn-bg.svg")); }
    // The knob's x for a state.
    qreal knob_x(bool on) const;

    void on_ready() override;

signals:
    void colors_changed();

protected:
    void componentComplete() override;
    void on_toggle(bool on) override;

private:
    void _place_at_once();
    void _set_colors(const QColor& track, const QColor& knob);

    QColor _track = TRACK_OFF;
    QColor _knob = KNOB_OFF;
    QPointer<QQuickItem> _slider;
    QPointer<QVariantAnimation> _tween;
};
