#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_label.h"
#include "widgets/edit/edit_add_item.h"

class ApplyComponentSelectItem;

// One slot of the event entry form, made from one event component: the caption with its count
// limits, a grid of chosen items (ApplyComponentSelectItem) and the add tile, always last and
// shown while the slot takes more. A model slot is filled through the my-models picker (a pick
// comes on the bus), an image slot through the photo picker. Only the slot that opened the photo
// picker last takes its pick.
//
// Nodes: `LabelTitle`, `Grid` (the tiles' parent); the add tile (an EditAddItem of its own
// layout) is built into the grid.
class ApplyComponentItem : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/event/apply_component_item");
    static inline const QString ADD_LAYOUT = QStringLiteral("widgets/edit/edit_add_item");

    explicit ApplyComponentItem(QQuickItem* parent = nullptr);
    ~ApplyComponentItem() override;

    void set_component(const QVariantMap& data);
    // The loaded event language tables (at most one) and the preferred language key.
    void set_i18n(const QVariantMap& all_i18n, const QString& lang_code);
    void update_language(const QString& lang_code);
    void set_readonly(bool readonly);

    QString get_component_type() const { return _type; }
    QStringList get_selected_task_ids() const;
    QStringList get_selected_image_urls() const;
    int get_selected_count() const;
    int get_max_count() const { return _max; }
    int get_min_count() const { return _min; }
    QString get_display_title() const;
    bool has_pending_task_generation() const;
    QList<ApplyComponentSelectItem*> get_pending_image_select_items() const;
    void ensure_tasks_ready() {}

    // Replace the tiles by models / pictures (up to the maximum count; the pictures one after
    // the other).
    void set_selected_task_ids(const QStringList& task_ids);
    QCoro::Task<> set_selected_image_urls(QStringList image_urls);

    // The tiles, in order.
    QList<ApplyComponentSelectItem*> tiles() const;
    EditAddItem* add_item() const { return _add; }
    bool is_listening_for_model() const { return bool(_model_pick); }
    // Waiting for a picture: the picker's open pick is this slot's.
    bool is_listening_for_image() const;

    // The title: "%s (%s)" of the caption and the count ("min-max" or "min"), "(%s)" without one.
    static QString title_text(const QString& caption, int min, int max);

    // The add tile's press.
    Q_INVOKABLE void on_add();
    // The my-models picker closed without a pick.
    Q_INVOKABLE void _on_event_apply_model_picker_closed();

    void on_ready() override;
    void on_detach() override;

private:
    ApplyComponentSelectItem* _new_tile();
    void _append_model(const QString& task_id);
    void _append_image(const QVariantMap& picked);
    void _refresh_title();
    void _refresh_add();
    void _on_grid_changed();
    void _drop_listeners();
    void _drop_image_listeners();
    void _clear_tiles();
    QString _caption() const;

    QString _title_key;
    QString _type = QStringLiteral("model");
    int _min = 1, _max = 1;
    QVariantMap _tables;
    QString _lang;
    bool _readonly = false;
    bool _reordering = false;
    int _image_generation = 0;
    QPointer<VxLabel> _label;
    QPointer<QQuickItem> _grid;
    QPointer<EditAddItem> _add;
    QMetaObject::Connection _model_pick;
    QList<QMetaObject::Connection> _image_listeners;
};
