#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class AspectItem;
class VxAbstractButton;
class VxButtonGroup;

// The photo frame's aspect choice: a small panel of the three presets, put at the info's
// "position" (a scene position) with the info's "aspect" selected. A press on any preset, the
// selected one too, hands its aspect to `on_submit` and closes with CLOSE. Nodes: `Wrapper`,
// `Aspect11`, `Aspect169`, `Aspect916`.
class DialogAspectList : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DialogAspectList(QQuickItem* parent = nullptr);

    void on_ready() override;

private:
    void _on_item_pressed(VxAbstractButton* button);

    QPointer<VxButtonGroup> _group;
    bool _answered = false;
};
