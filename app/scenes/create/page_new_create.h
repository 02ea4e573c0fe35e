#pragma once

#include "widgets/common/vx_label.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/create/create_img_widget.h"
#include "widgets/create/img_create_task_widget.h"
#include "widgets/list/vx_list_view.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The create page: the image task widget and the prompt panel over the list of creations made on
// this device (the created-image dictionary, newest first). It answers the bus news about
// creations (a new task, a deletion, a reused prompt, a created image to use, changed settings),
// blocks the cards' use buttons while the image task widget is busy, and rebuilds its list
// whenever it shows again. CREATE and NEW_CREATE open this one page.
//
// Parameters: "url", an image to use as the input (an app file or a web URL).
// Nodes: `Header`, `ImageCreateHeader`, `ImageCreateTaskWidget`, `CreateImgWidget`,
// `LabelFaces`, `LabelTexture`, `CreateListView`.
class PageNewCreate : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString CARD_LAYOUT = QStringLiteral("widgets/task/create_task_item");
    static inline const QString PHONE_WIDGET_LAYOUT = QStringLiteral("widgets/create/image_create_task_widget");
    static inline const QString PAD_WIDGET_LAYOUT = QStringLiteral("widgets/create/image_create_task_widget_pad");

    explicit PageNewCreate(QQuickItem* parent = nullptr);
    ~PageNewCreate() override;

    void set_params(const QVariantMap& params) override;
    Q_INVOKABLE void on_new_task(const QVariantMap& data);
    Q_INVOKABLE void reload_list();
    Q_INVOKABLE void on_login();

    ImgCreateTaskWidget* image_widget() const { return _widget; }
    CreateImgWidget* prompt_panel() const { return _panel; }
    VxListView* list() const { return _list; }
    bool widget_busy() const { return _busy; }

    void on_attach() override;
    void on_detach() override;
    void on_ready() override;

private:
    void _apply_params();
    void _on_delete(int list_type, const QString& task_id);
    void _on_reuse_prompt(const QString& prompt);
    void _on_use_created_image(const QString& url);
    void _on_busy(bool busy);
    void _update_settings_summary();
    void _load_image(const QString& url);

    QPointer<QQuickItem> _header_column;
    QPointer<ImgCreateTaskWidget> _widget;
    QPointer<CreateImgWidget> _panel;
    QPointer<VxLabel> _label_faces;
    QPointer<VxLabel> _label_texture;
    QPointer<VxListView> _list;
    QMetaObject::Connection _busy_connection;
    QMetaObject::Connection _visible_connection;
    QList<QMetaObject::Connection> _bus;
    bool _busy = false;
};
