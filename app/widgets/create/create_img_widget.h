#pragma once

#include "widgets/account/credit_view.h"
#include "widgets/common/vx_input.h"
#include "widgets/create/creation_handshake.h"
#include "widgets/vx_button/vx_button.h"
#include "engine/vx_node.h"
#include "prefab/task/task_creator.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>



// The prompt panel of the create page: generates an image with an outside image model from a
// prompt alone, or from a prompt and the image task widget's current input (which it then
// edits). The chosen model is remembered across runs (`img_create_model`). It slides open and
// closed under the generate-image toggle; its own task creator lets a generation run beside a
// model creation.
//
// Nodes: `VxInput`, `BtnModel`, `BtnTPose` (toggle), `CreditView` (moved into the generate
// button), `BtnCreate`, `Container` (whose height is the open height).
class CreateImgWidget : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VxInput* input READ input CONSTANT)

public:
    static constexpr int SLIDE_MS = 500;

    explicit CreateImgWidget(QQuickItem* parent = nullptr);
    ~CreateImgWidget() override;

    VxInput* input() const { return _input; }
    QVariantMap current_model() const { return _current_model; }
    TaskCreator* creator() const { return _creator; }
    bool is_open() const { return _open; }

    // Slides the panel open or closed (from wherever a running slide got to).
    Q_INVOKABLE void toggle_show(bool is_show);
    // The image task widget's input: {"data": bytes} of a bytes input, or its URL.
    Q_INVOKABLE void change_data(const QVariantMap& img_data, const QString& url);
    // Makes the prompt editable or read-only.
    Q_INVOKABLE void toggle_focus(bool on);

    QVariantMap input_image() const { return _img_data; }
    QString input_url() const { return _url; }

    void on_attach() override;
    void on_detach() override;
    void on_ready() override;

private:
    void _show_model(const QVariantMap& model);
    void _open_picker();
    void _generate();
    void _toggle_loading(bool on);
    void _on_ended(const QVariantMap& record);

    QVariantMap _current_model;
    QVariantMap _img_data;
    QString _url;
    bool _open = false;
    QPointer<TaskCreator> _creator;
    QPointer<CreationHandshake> _handshake;
    QPointer<VxInput> _input;
    QPointer<VxButton> _btn_model;
    QPointer<VxButton> _btn_t_pose;
    QPointer<CreditView> _credit;
    QPointer<VxButton> _btn_create;
    QPointer<QQuickItem> _container;
    QPointer<QVariantAnimation> _slide;
    QMetaObject::Connection _bus;
};
