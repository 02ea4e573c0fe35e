#pragma once

#include "widgets/account/credit_view.h"
#include "widgets/common/vx_image.h"
#include "widgets/create/btn_for_optimize.h"
#include "widgets/create/creation_handshake.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"
#include "engine/vx_animation_player.h"
#include "engine/vx_node.h"
#include "prefab/task/task_creator.h"
#include "widgets/create/create_img_widget.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>


// The image input of the create page. It is filled from the gallery or the camera, with a random
// sample ("roll"), or by the app (a page parameter, a created image, the edit action of a
// generated image); the picture its roll frame shows is always the input. It shows the price of
// a model task and offers four actions: create a model task from the input, optimise the input
// with a style (an image generation, chosen in the optimisation dialog), open the generation
// settings, and open or close the prompt panel.
//
// Its own task creator runs model creations and optimisation runs; the creator's submitting
// state keeps them from overlapping, also during a run's closing animation, so one tap never
// starts two paid tasks. `busy_changed` tells the page when such work starts and ends.
//
// Nodes: `ImagePickerWrapper` (`BtnImg`, `BtnCamera`), `RollImageWrapper` (`TextureRoll`,
// `ImageMask`, `LoadingIcon`, `BtnDel`), `BtnSetting`, `BtnRoll`, `BtnGenerateImage` (toggle),
// `CreditView`, `BtnCreate`, `BtnOptimize`, `OptimizeLoading`, `LabelOptimize` and the animation
// player `AnimationPlayer` ("accelerate_loop", "accelerate_finish", "RESET").
class ImgCreateTaskWidget : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CreateImgWidget* create_img_widget READ create_img_widget WRITE set_create_img_widget NOTIFY settings_changed)
    Q_PROPERTY(bool is_pad MEMBER is_pad NOTIFY settings_changed)
    Q_PROPERTY(VxButton* btn_generate_image READ btn_generate_image CONSTANT)

public:
    static constexpr int FADE_MS = 200;
    static constexpr qreal FRAME_HEIGHT = 440;
    static constexpr double DOWNLOAD_RETRY_SECONDS = 2.0;
    static constexpr int DOWNLOAD_ATTEMPTS = 3;
    static constexpr double OPTIMIZE_LOOP_SECONDS = 3.0;
    // The picture under the optimising look keeps 31.4 % of its brightness.
    static constexpr qreal DARKEN_OPACITY = 1.0 - 0.314;
    static constexpr int GUIDE_TIMES = 3;
    static inline const QString OPTIMIZE_DIALOG_KEY = QStringLiteral("dialog_optimize_img");

    explicit ImgCreateTaskWidget(QQuickItem* parent = nullptr);
    ~ImgCreateTaskWidget() override;

    bool is_pad = false;

    CreateImgWidget* create_img_widget() const { return _create_img_widget; }
    void set_create_img_widget(CreateImgWidget* widget);
    VxButton* btn_generate_image() const { return _btn_generate; }
    TaskCreator* creator() const { return _creator; }

    // The input: the selected sample (a URL input) when there is one, else the bytes.
    QVariantMap selected_sample() const { return _sample; }
    QByteArray image_bytes() const { return _bytes; }
    bool is_place_photo() const { return _place_photo; }
    QVariantList sample_list() const { return _samples; }
    bool is_optimizing() const { return _optimizing; }

    // The sample picks come from this generator (tests seed it).
    void seed_random(quint32 seed) { _random.seed(seed); }

    Q_INVOKABLE void toggle_roll_show(bool is_show);
    Q_INVOKABLE void load_random_item();
    // Makes `url` the URL input (the selected sample) at once and loads its picture. An app file
    // (data directory or resources) is read; a web URL is downloaded; anything else, and an
    // empty text, shows "LOC_FAIL_TO_LOAD_DATA" and changes nothing.
    Q_INVOKABLE void load_url(const QString& url, bool from_params = false);
    // Makes an app file the bytes input ("LOC_FAIL_TO_LOAD_DATA" when it is missing, outside the
    // app's folders or no picture).
    Q_INVOKABLE void load_local_image(const QString& path);
    Q_INVOKABLE void toggle_loading(bool on);
    Q_INVOKABLE void on_img_or_url_changed(const QVariantMap& bytes, const QString& url);
    // Clears the input after a successful creation.
    Q_INVOKABLE void on_finish();

    void on_attach() override;
    void on_detach() override;
    void on_ready() override;

signals:
    void busy_changed(bool is_busy);
    void settings_changed();
    // The fade timer ended (internal sequencing).
    void fade_done();

private:
    QCoro::Task<> _load_url(QString url, quint64 generation);
    QCoro::Task<> _show_picture(QString url, QImage image, quint64 generation);
    QCoro::Task<> _open_optimize(bool is_guide);
    QCoro::Task<> _guide_later();
    QCoro::Task<> _optimize(int style_index, QVariantMap image_data);
    QCoro::Task<> _finish_optimize(QVariantMap record);
    QCoro::Task<> _fetch_samples();
    void _restart_fade_timer();
    QCoro::Task<> _fade_timer(quint64 token);
    void _on_picked(const QVariantList& imgs);
    void _on_change_img(const QString& url);
    void _create();
    void _on_created(const QVariantMap& record);
    void _clear_input();
    void _update_price();
    void _pick_sample();
    void _set_optimizing_look(bool on);
    void _end_optimizing_look();
    bool _has_input() const { return !_sample.isEmpty() || !_bytes.isEmpty(); }
    void _tween(QObject* target, const char* property, const QVariant& to, int ms,
                QEasingCurve::Type easing = QEasingCurve::Linear);
    void _set_bytes_input(const QByteArray& bytes, bool place_photo);

    QPointer<CreateImgWidget> _create_img_widget;
    QPointer<TaskCreator> _creator;
    QPointer<CreationHandshake> _handshake;
    QVariantMap _sample;
    QByteArray _bytes;
    bool _place_photo = false;
    QVariantList _samples;
    bool _samples_loading = false;
    bool _fading = false;
    quint64 _fade_token = 0;
    quint64 _input_generation = 0; // a new input makes every pending load stale
    bool _optimizing = false;
    QRandomGenerator _random;

    QPointer<QQuickItem> _picker_row;
    QPointer<QQuickItem> _frame;
    QPointer<VxImage> _picture;
    QPointer<QQuickItem> _mask;
    QPointer<QQuickItem> _loading_icon;
    QPointer<VxBgButton> _btn_del;
    QPointer<VxButton> _btn_setting;
    QPointer<VxButton> _btn_roll;
    QPointer<VxButton> _btn_generate;
    QPointer<CreditView> _credit;
    QPointer<VxButton> _btn_create;
    QPointer<BtnForOptimize> _btn_optimize;
    QPointer<QQuickItem> _optimize_loading;
    QPointer<QQuickItem> _label_optimize;
    QPointer<AnimationPlayer> _player;
    QHash<QPair<QObject*, QByteArray>, QPointer<QPropertyAnimation>> _tweens;
    QList<QMetaObject::Connection> _connections;
};
