#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class VxLabel;

// A small animated bubble with one text: the loading hint the router shows while it warms a
// heavy page up. Its show and hide are the layout's animations "show_alert" and "hide_alert";
// the end of the show emits on_anim_finished(true), the end of the hide frees the alert, with no
// callback and no on_anim_finished(false). Without its animations it logs and ends at once.
//
// Nodes: the bubble `MarginContainer2`, the text `LabelContent`, the icon `MarginContainerSmallIcon`.
// The icon lies inside the bubble, at its top-left corner raised by ICON_RISE of its height, so it
// scales with the bubble about the bubble's centre and never drifts from it.
class DialogAlert : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString SHOW_ANIM = QStringLiteral("show_alert");
    static inline const QString HIDE_ANIM = QStringLiteral("hide_alert");
    // How far above the bubble the icon sits, as a share of the bubble's height.
    static constexpr double ICON_RISE = 0.35;

    explicit DialogAlert(QQuickItem* parent = nullptr);

    void on_ready() override;
    void toggle_show(bool is_show) override;

private:
    void _on_bubble_resized();
    QObject* _animation(const QString& name) const;

    QPointer<VxLabel> _label;
    QPointer<QQuickItem> _bubble;
    QPointer<QQuickItem> _icon;
    bool _hiding = false;
};
