#pragma once

#include "widgets/common/vx_page_base.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CreditView;
class TaskCreator;
class TaskInfo;
class VxAbstractButton;
class VxButton;
class VxImage;
class VxLabel;

// The texture generation page: a finished model gets a new texture from a reference picture,
// picked from the gallery or, for a Z8 model opened from the task detail page, its own input
// picture by address ("image_url"; the address wins over picked bytes). The page shows the
// picture, the texture task's price and the generate button; once the service has taken the task
// it leaves (back to the main page when opened from the task detail page) and then announces the
// task once, followed by the mine tab's signals, so the new card heads the mine tab's models.
//
// Only the picks this page asked for reach it; the picker toasts its own errors. The upload
// declares the picked bytes' own type (png, jpeg, webp), never a fixed one.
//
// Nodes: `BtnPicker`, `ImageWrapper` with `Picture` and `BtnDelete`, `EmptyGroup`, `BtnGenerate`
// holding `LabelGenerate` and `LabelGenerating`, `LabelCoin` and `CreditView`.
class EditTexGeneration : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QColor GREY = QColor(QStringLiteral("#BEBEBE"));
    static inline const QColor BLACK = QColor(QStringLiteral("#000000"));
    // The shown picture is decoded into this box at most (the bytes go up unchanged).
    static constexpr int PREVIEW_BOX = 1024;

    explicit EditTexGeneration(QQuickItem* parent = nullptr);
    ~EditTexGeneration() override;

    // The preview's download-cache id: "tex_" and the address as one file name.
    static QString preview_id(const QString& url);
    // The upload's file name "quorb_mobile_<unix time>.<ext>"; its extension is the upload's
    // declared format: the picker's "jpg" goes up as "jpeg", "png" and "webp" as they are.
    static QString upload_name(double unix_seconds, const QString& picked_ext);

    void set_params(const QVariantMap& params) override;
    void set_task_info(TaskInfo* info) { _task_info = info; }
    TaskInfo* task_info() const { return _task_info; }

    // A picture is chosen: picked bytes, or a web address.
    bool has_picture() const { return !_bytes.isEmpty() || is_web_address(_url); }
    bool is_generating() const { return _generating; }
    QString image_url() const { return _url; }
    QByteArray image_bytes() const { return _bytes; }
    QString image_ext() const { return _ext; }
    TaskCreator* creator() const { return _creator; }
    static bool is_web_address(const QString& text) { return text.startsWith(QLatin1String("http")); }

    void on_ready() override;

    // The controls' actions.
    void on_pick();
    void on_delete();
    void on_generate();

private:
    QCoro::Task<> _preview(QString url, int generation);
    void _on_picked(const QVariantList& imgs);
    void _on_result(const QVariantMap& record);
    void _show_picture(const QImage& image);
    void _redraw();

    QPointer<TaskInfo> _task_info;
    QByteArray _bytes;
    QString _ext;
    QString _url;
    bool _generating = false;
    int _generation = 0;
    TaskCreator* _creator = nullptr;
    QList<QMetaObject::Connection> _picker;

    QPointer<VxAbstractButton> _btn_picker;
    QPointer<QQuickItem> _image_wrapper;
    QPointer<VxImage> _picture;
    QPointer<VxAbstractButton> _btn_delete;
    QPointer<QQuickItem> _empty_group;
    QPointer<VxButton> _btn_generate;
    QPointer<QQuickItem> _label_generate;
    QPointer<QQuickItem> _label_generating;
    QPointer<VxLabel> _label_coin;
    QPointer<CreditView> _credit;
};
