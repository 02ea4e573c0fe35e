#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class VxButtonGroup;
class ImgModelItem;

// The image-model picker: one row per entry of the image model table, the entry in the
// parameters' "data" (else the first) pressed. A press on any row, the selected one included,
// closes the picker, stores the row's model version as `img_create_model`, saves the context and
// sends `vx_change_img_model`. Nodes: the rows' column `ListView`, `BtnClose`.
class DialogImgModels : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString ITEM_RES = QStringLiteral("widgets/task/img_model_item");
    static inline const QString LAYOUT = QStringLiteral("widgets/task/dialog_img_models");

    explicit DialogImgModels(QQuickItem* parent = nullptr);

    QList<ImgModelItem*> rows() const;

    void on_ready() override;

private:
    void _on_row(ImgModelItem* row);

    QPointer<QQuickItem> _list;
    QPointer<VxButtonGroup> _group;
};
