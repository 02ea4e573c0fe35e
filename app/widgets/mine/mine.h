#pragma once

#include "engine/vx_node.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class HeaderTabItem;
class Settings;
class VxAbstractButton;
class VxButtonGroup;
class VxFlowView;
class VxListView;

// The main page's mine tab: the user's models, collected pictures and bookmarked models, one
// list each behind three header tabs, and the settings page shown in place over them. Only the
// current tab's list is visible, and none while the view is hidden, so a list loads when its tab
// is first opened. The lists follow the event bus while the view is in the tree: a new model
// task goes on top of the models, a bookmark on top of the bookmarks (and away again when
// removed), a collected picture on top of the pictures (once that list has loaded), a sign-in
// reloads the models (once they have loaded), and two signals show the models and scroll them
// back to the top.
//
// Nodes: `ListMine`, `ListPictures`, `ListMarks`, their wrapper `ListsWrapper`, the footers
// `FooterMine` and `FooterMarks`, the tabs `TabModels`, `TabPictures`, `TabMarks` (their `index`
// 0, 1, 2), `BtnSettings`, and the settings page (a Settings under the view).
class Mine : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal TAB_BAR_BAND = 108.0;
    static constexpr int PAD_COLUMNS = 3;
    static inline const QString TASK_ITEM = QStringLiteral("widgets/task/task_item");
    static inline const QString GALLERY_ITEM = QStringLiteral("widgets/gallery/gallery_item");

    explicit Mine(QQuickItem* parent = nullptr);
    ~Mine() override;

    int current_tab() const { return _current; }
    VxListView* models_list() const;
    VxFlowView* pictures_list() const;
    VxListView* marks_list() const;
    Settings* settings() const;

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void _on_tab_pressed(VxAbstractButton* button);
    void _select(int index);
    void _show_lists(bool visible);
    QQuickItem* _task_card(const QString& task_id, int list_type) const;

    void _on_task_created(const QVariantMap& data);
    void _on_marks_changed(const QString& task_id, bool marked);
    void _on_collect_img_changed(const QString& url, bool collected, const QVariantMap& thumb_hash);
    void _on_login();
    void _on_show_models();
    void _on_scroll_top();

    QPointer<VxListView> _models;
    QPointer<VxFlowView> _pictures;
    QPointer<VxListView> _marks;
    QList<QPointer<HeaderTabItem>> _tabs;
    QPointer<Settings> _settings;
    VxButtonGroup* _group = nullptr;
    int _current = 0;
    bool _last_visible = false;
    QList<QMetaObject::Connection> _bus;
};
