#pragma once

#include "engine/vx_node.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QPropertyAnimation>
#include <QPointer>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class CreditView;
class VxBgButton;
class VxButton;
class VxImage;
class VxListView;

// An earlier form of the create page's image input, with its own creation list. It creates
// nothing itself: its host supplies what create, create from a sample and the settings button
// do. The picture shown is the input, as in the image task widget; it has no optimisation, no
// prompt panel and no busy signal, and it takes a picked photo even while hidden.
//
// Nodes: `ImagePickerWrapper` (`BtnImg`, `BtnCamera`), `RollImageWrapper` (`TextureRoll`,
// `LoadingIcon`, `BtnDel`), `BtnRoll`, `BtnSetting`, `BtnCreate`, `CreditView`, `CreateListView`.
class ImageCreateView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int FADE_MS = 200;
    static constexpr qreal FRAME_HEIGHT = 440;
    static constexpr int DOWNLOAD_ATTEMPTS = 3;
    static constexpr double DOWNLOAD_RETRY_SECONDS = 2.0;

    explicit ImageCreateView(QQuickItem* parent = nullptr);
    ~ImageCreateView() override;

    // Set by the host; one that is not set is skipped.
    std::function<void(const QByteArray& bytes, const QString& path)> on_create;
    std::function<void(const QString& url)> on_gallery;
    std::function<void()> on_setting;

    QVariantMap selected_sample() const { return _sample; }
    QByteArray image_bytes() const { return _bytes; }
    VxListView* list() const { return _list; }
    void seed_random(quint32 seed) { _random.seed(seed); }

    Q_INVOKABLE void toggle_loading(bool on);
    Q_INVOKABLE void on_finish();
    Q_INVOKABLE void on_new_task(const QVariantMap& data);
    Q_INVOKABLE void reload_list();
    Q_INVOKABLE void load_random_item();
    // Shows the gallery and camera buttons again and empties the bytes.
    Q_INVOKABLE void show_picker();

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

private:
    void _create();
    void _on_picked(const QVariantList& imgs);
    void _on_delete(int list_type, const QString& task_id);
    void _update_price();
    void _pick_sample();
    QCoro::Task<> _fetch_samples();
    QCoro::Task<> _load_url(QString url, quint64 generation);
    void _show_roll();
    void _show_picture(const QImage& image);
    void _clear_input();
    void _fade(QObject* target, const char* property, const QVariant& to);

    QVariantMap _sample;
    QByteArray _bytes;
    QString _image_path; // never set: a bytes input has no path
    QVariantList _samples;
    bool _samples_loading = false;
    quint64 _generation = 0;
    QRandomGenerator _random;

    QPointer<QQuickItem> _picker_row;
    QPointer<QQuickItem> _frame;
    QPointer<VxImage> _picture;
    QPointer<QQuickItem> _loading_icon;
    QPointer<VxButton> _btn_roll;
    QPointer<VxBgButton> _btn_create;
    QPointer<CreditView> _credit;
    QPointer<VxListView> _list;
    QHash<QPair<QObject*, QByteArray>, QPointer<QPropertyAnimation>> _fades;
    QList<QMetaObject::Connection> _picked;
    QList<QMetaObject::Connection> _bus;
};
