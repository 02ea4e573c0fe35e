#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class VxAbstractButton;

// The prompt to switch the image-to-model version: two model-version cards, the current
// version and the new one. Change makes the new version the saved generation setting's, marks
// the prompt as shown, saves the context, shows the success toast and closes with CLOSE; the
// cancel link only marks the prompt as shown, saves and closes with CLOSE.
//
// Nodes: the cards `BtnVersionOld` and `BtnVersionNew` (BtnModelVersion), the button
// `BtnChange` and the link `BtnClose` with its label `LabelContent`.
class DialogImgModelUpgrade : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString OLD_VERSION = QStringLiteral("v2.5-20250123");
    static inline const QString NEW_VERSION = QStringLiteral("v3.0-20250812");

    explicit DialogImgModelUpgrade(QQuickItem* parent = nullptr);

    void on_ready() override;

private:
    void _change();
    void _cancel();

    QPointer<VxAbstractButton> _btn_change;
    QPointer<VxAbstractButton> _btn_close;
};
