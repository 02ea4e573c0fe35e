#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "widgets/list/vx_list_view.h"

// The ground picker: a sheet listing the six ground presets, each a tile that starts a new scene
// on that ground (the tile's press closes this dialog). Three columns on tablets. The list is
// hidden while the sheet slides, so the tiles never draw mid-slide.
//
// Nodes: `ListPlaces` (VxListView, list type TASK_PLACE_LIST), `BtnClose`.
class TaskPlaceList : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/place/task_place_list");
    static inline const QString DIALOG_NAME = QStringLiteral("task_place_list");
    static constexpr int PAD_COLUMNS = 3;

    explicit TaskPlaceList(QQuickItem* parent = nullptr);

    // Builds the picker from its layout and shows it under its name; nullptr when it cannot.
    static TaskPlaceList* open(QQmlEngine* engine);

    VxListView* list() const { return _list; }

    void on_ready() override;

protected:
    void _on_finished(bool is_show) override;

private:
    QPointer<VxListView> _list;
};
