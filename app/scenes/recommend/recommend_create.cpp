/*
 * Shows one picture and drives the model task started from it. on_ready finds the nodes and calls
 * _fill, which derives the page's state from the parameters and runs again when new ones arrive.
 * _on_create hands the picture to the task creator, _on_created records and binds the resulting
 * task, and _on_task_changed then follows its status. Replies that arrive later are compared with
 * _url, because the page may show another picture by then.
 */
#include "scenes/recommend/recommend_create.h"

#include "addons/modal/vx_modal.h"
#include "prefab/account_handler.h"
#include "prefab/img_picker_handler.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"

#include <QDateTime>
#include <QPropertyAnimation>

namespace {

// Builds the name under which a local picture is uploaded, from the current time in seconds with
// three decimals and the lower-case extension. Extension "PNG" at 1700000000123 ms gives a name
// ending in "1700000000.123.png"; without an extension "jpeg" is used.
QString upload_name(const QString& path) {
    QString extension = UtilStr::get_file_extension(path).toLower();
    if (extension.isEmpty()) extension = QStringLiteral("jpeg");
    return QStringLiteral("quorb_mobile_%1.%2")
        .arg(QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3), extension);
}

} // namespace

RecommendCreate::RecommendCreate(QQuickItem* parent) : VxPageBase(parent) {}

RecommendCreate::~RecommendCreate() { disconnect(_task_connection); }

void RecommendCreate::on_attach() {
    VxPageBase::on_attach();
    // Connected on attach and dropped on detach, so a page outside the tree does not react to
    // these shared objects.
    _connections = {connect(VxUISignals::inst(), &VxUISignals::vx_task_setting_changed, this, &RecommendCreate::_apply_settings),
                    connect(ImgPickerHandler::inst(), &ImgPickerHandler::on_img_loaded, this, [this] { _download_busy = false; })};
}

void RecommendCreate::on_detach() {
    VxPageBase::on_detach();
    for (const auto& c : std::as_const(_connections)) disconnect(c);
    _connections.clear();
    disconnect(_task_connection);
    // Leaving the tree is the moment a changed collection state is reported, so pressing the
    // button several times yields at most one signal per stay.
    _announce_collect();
}

void RecommendCreate::on_ready() {
    VxPageBase::on_ready();
    if (params().isEmpty()) {
        // Nothing to show: the page goes at once.
        QPointer<RecommendCreate> self(this);
        // Queued, so that the pop runs after on_ready has returned instead of removing the page in
        // the middle of it. The QPointer covers a page destroyed before the event is handled.
        QMetaObject::invokeMethod(this, [self] { if (self) VxRoute::inst()->pop(); }, Qt::QueuedConnection);
        return;
    }
    _cover = vx::find_node<VxImage>(this, QStringLiteral("TextureCover"));
    _scan = vx::find_node<QQuickItem>(this, QStringLiteral("ScanMaterial"));
    _btn_create = vx::find_node<VxButton>(this, QStringLiteral("BtnCreate"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    _busy = vx::find_node<QQuickItem>(this, QStringLiteral("BusyIndicator"));
    _progress_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressWrapper"));
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressBar"));
    _setting_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("SettingWrapper"));
    _label_faces = vx::find_node<VxLabel>(this, QStringLiteral("LabelFaces"));
    _label_texture = vx::find_node<VxLabel>(this, QStringLiteral("LabelTexture"));
    _btn_collect = vx::find_node<VxButton>(this, QStringLiteral("BtnCollect"));
    _btn_edit = vx::find_node<VxButton>(this, QStringLiteral("BtnEdit"));
    _btn_download = vx::find_node<VxButton>(this, QStringLiteral("BtnDownload"));
    if (_busy) _busy->setVisible(false);
    _creator = new TaskCreator(this);
    // An earlier settings signal is ignored while the page is not ready, so the labels and the
    // price get their first values here.
    _apply_settings();
    if (_cover && _scan) {
        // The scan effect needs the cover's size, so each resize passes it on and sets the sweep
        // back to its start.
        auto sized = [this] {
            if (!_scan || !_cover) return;
            _scan->setProperty("progress", 0.0);
            _scan->setProperty("size", _cover->size());
        };
        connect(_cover, &QQuickItem::widthChanged, this, sized);
        connect(_cover, &QQuickItem::heightChanged, this, sized);
    }
    if (_btn_create) {
        if (_credit) _btn_create->set_right_view(_credit);
        if (_busy) _btn_create->set_left_view(_busy);
        connect(_btn_create, &VxAbstractButton::pressed, this, &RecommendCreate::_on_create);
    }
    if (auto* setting = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnSetting")))
        connect(setting, &VxAbstractButton::pressed, this, [] { VxRoute::inst()->push(PageContants::TASK_SETTING); });
    if (_btn_collect) connect(_btn_collect, &VxAbstractButton::pressed, this, [this] { _on_collect(); });
    if (_btn_edit)
        connect(_btn_edit, &VxAbstractButton::pressed, this, [this] {
            VxRoute::inst()->push(PageContants::NEW_CREATE, {{QStringLiteral("url"), _url}});
        });
    if (_btn_download) connect(_btn_download, &VxAbstractButton::pressed, this, &RecommendCreate::_on_download);
    if (auto* report = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnReport")))
        connect(report, &VxAbstractButton::pressed, this, [] {
            VxModal::inst()->show_toast(QStringLiteral("LOC_REPORT_SUCCESSFUL"));
        });
    _fill();
}

void RecommendCreate::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    // Parameters that come before the page is ready are only stored by the base; on_ready fills
    // the page from them.
    if (!is_ready() || params.isEmpty()) return;
    // The earlier picture's change is not announced: it was let go with its page contents.
    _fill();
}

void RecommendCreate::_fill() {
    const QVariantMap p = params();
    // 1., 2.
    _thumb = p.value(QStringLiteral("thumb_hash")).toMap();
    if (_cover) {
        // The node is reused between pictures, so the earlier image is cleared before the new
        // placeholder is set.
        _cover->clear_img();
        _cover->set_thumb(_thumb);
    }
    _url = p.value(QStringLiteral("url")).toString();
    _local = p.value(QStringLiteral("is_local_photo_task")).toBool();
    // 3., 4.
    VxContext* context = VxContext::inst();
    const QVariantMap args{{QStringLiteral("url"), _url}};
    if (_btn_collect) {
        _btn_collect->setVisible(!_local);
        _btn_collect->set_event_args(args);
    }
    // Remembered as the baseline that _announce_collect compares with on detach. A local photo
    // counts as not collected.
    _collected_at_fill = !_local && context->collect_imgs.contains(_url);
    _set_collect_icon(_collected_at_fill);
    if (_btn_edit) _btn_edit->set_event_args(args);
    if (_btn_download) _btn_download->set_event_args(args);
    // 5., 6.
    _type = p.value(QStringLiteral("type"), int(AssetManager::RECOMMEND_COVER)).toInt();
    if (_local) {
        // A scene photo is read only from the app's data folder.
        _image_path = UtilIO::app_file(_url);
        const QImage image = _image_path.isEmpty() ? QImage() : QImage(_image_path);
        if (!image.isNull() && _cover) _cover->change_img(image);
    } else {
        // The path is known before the download has ended, so a non-empty _image_path does not
        // prove that the file exists. _on_download therefore also checks the cover's status.
        _image_path = AssetManager::inst()->get_info(_url, UtilStr::img_cache_id(_url), AssetManager::AssetType(_type)).save_to;
        _load_image(_url, _type);
    }
    // 7.
    if (_credit) {
        _credit->set_price(TaskManager::inst()->get_model_price());
        _credit->setVisible(true);
    }
    // 8., 9.
    _unbind();
    if (TaskInfo* task = context->recommend_loading_task.value(_url)) {
        _set_look(true);
        _bind(task);
        // An unfinished task is resumed with its last known progress. The button animation and
        // scan effect are switched off, since the sweep belongs to a newly created task. Binding
        // comes before polling so that the first change is not missed.
        if (!task->is_success()) {
            if (_progress_bar) _progress_bar->setProperty("value", task->progress);
            if (_btn_create) _btn_create->set_btn_anim(VxBtnConstants::NONE);
            if (_scan) _scan->setProperty("scan_effect", 0.0);
            task->start_polling(2.0, false);
        } else {
            // The success branch is applied directly, without waiting for another change signal.
            _on_task_changed();
        }
    } else {
        _set_look(false);
    }
}

// The url is taken by value because the coroutine still needs it after the caller's string may
// have changed or gone.
QCoro::Task<> RecommendCreate::_load_image(QString url, int type) {
    QPointer<RecommendCreate> self(this);
    // True while the page lives and still shows this url. The download receives the same test, and
    // it is repeated afterwards so that a late image cannot replace the cover of another picture.
    const auto current = [&] { return self && self->_url == url; };
    const QString file = co_await AssetManager::inst()->download_retrying(url, UtilStr::img_cache_id(url),
                                                                          AssetManager::AssetType(type), current);
    if (!current()) co_return;
    const QImage image = file.isEmpty() ? QImage() : QImage(file);
    if (!image.isNull() && _cover) _cover->change_img(image);
}

void RecommendCreate::_set_collect_icon(bool collected) {
    if (_btn_collect) _btn_collect->set_left_icon(QUrl(collected ? ICON_COLLECTED : ICON_COLLECT));
}

// Switches between the creating and the processing look. Leaving the processing look also unbinds
// the task, so callers bind after calling this with true; a bound task would not survive a call
// with false.
void RecommendCreate::_set_look(bool processing) {
    _processing = processing;
    if (_btn_create) {
        _btn_create->set_content(processing ? QStringLiteral("LOC_CHECK") : QStringLiteral("LOC_CREATE"));
        _btn_create->set_btn_color(processing ? VxBtnConstants::GRAY : VxBtnConstants::COLORFUL);
        _btn_create->set_btn_name(processing ? QStringLiteral("recommend_btn_check") : QStringLiteral("recommend_btn_create"));
        _btn_create->set_event_args({{QStringLiteral("url"), _url}});
    }
    if (_progress_wrapper) _progress_wrapper->setVisible(processing);
    if (_setting_wrapper) _setting_wrapper->setVisible(!processing);
    if (_credit) _credit->setVisible(!processing);
    if (_busy) _busy->setVisible(processing);
    if (!processing) _unbind();
}

void RecommendCreate::_bind(TaskInfo* task) {
    _unbind();
    _task = task;
    if (task) _task_connection = connect(task, &TaskInfo::on_changed, this, &RecommendCreate::_on_task_changed);
}

// Clearing _task matters as much as disconnecting: _on_create reads a non-null _task as "open the
// create page" and a null one as "start a task".
void RecommendCreate::_unbind() {
    disconnect(_task_connection);
    _task = nullptr;
}

void RecommendCreate::_on_task_changed() {
    if (!_task) return;
    const QString status = _task->status;
    VxContext* context = VxContext::inst();
    // Success keeps the task bound and the button in its check look, so the next press opens the
    // create page instead of starting another task. Only the entry in the context is removed, and
    // a later fill for this picture begins in the creating look.
    if (status == QLatin1String("success")) {
        if (_progress_wrapper) _progress_wrapper->setVisible(false);
        if (_credit) _credit->setVisible(false);
        if (_busy) _busy->setVisible(false);
        if (_setting_wrapper) _setting_wrapper->setVisible(true);
        context->recommend_loading_task.remove(_url);
        return;
    }
    // Success has returned above, so this handles the other ends. _set_look(false) brings back the
    // create button, the settings and the price, and with _task null a press starts a new attempt.
    if (TaskInfo::is_ended_status(status)) {
        // Failed, cancelled, deleted or any other end: the picture can be tried again.
        _unbind();
        context->recommend_loading_task.remove(_url);
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"));
        _set_look(false);
        return;
    }
    if (_progress_bar) _progress_bar->setProperty("value", _task->progress);
}

void RecommendCreate::_on_create() {
    if (_task) {
        VxRoute::inst()->push(PageContants::NEW_CREATE);
        return;
    }
    if (!_creator) return;
    const QString url = _url;
    QPointer<RecommendCreate> self(this);
    // The callback may run after the page is gone or refilled, so it holds a QPointer and the url
    // the task was requested for.
    auto done = [self, url](const QVariantMap& data) {
        if (self) self->_on_created(data, url);
    };
    // A local photo is sent as bytes read from its file, while a web picture is passed on by its
    // url alone. An unreadable or empty file ends in a toast before the creator is called.
    if (_local) {
        const QByteArray bytes = _image_path.isEmpty() ? QByteArray() : UtilIO::get_file_data(_image_path);
        if (bytes.isEmpty()) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"), VxToast::ERROR);
            return;
        }
        _creator->on_img(bytes, upload_name(_image_path), done);
        return;
    }
    _creator->on_url(url, done);
}

void RecommendCreate::_on_created(const QVariantMap& data, const QString& url) {
    // Empty data or a reply for a picture no longer shown leaves the page as it is.
    if (data.isEmpty() || url != _url) return;
    TaskInfo* task = TaskManager::inst()->get_info(data.value(QStringLiteral("task_id")).toString());
    if (!task) return;
    // Stored under the url, which is the key _fill looks up when the same picture is opened again.
    VxContext::inst()->recommend_loading_task.insert(url, task);
    _set_look(true);
    _bind(task);
    _scan_sweep();
    task->start_polling(2.0, false);
    _toast_later(url);
}

void RecommendCreate::_scan_sweep() {
    if (!_scan) return;
    _scan->setProperty("scan_effect", 1.0);
    // The animation has no start value and so begins at the property's current value; without this
    // reset a second sweep would start at 1 and show no movement. It runs evenly, reaching 0.5
    // after one second.
    _scan->setProperty("progress", 0.0);
    auto* sweep = new QPropertyAnimation(_scan, "progress", this);
    sweep->setEndValue(1.0);
    sweep->setDuration(2000);
    sweep->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<> RecommendCreate::_toast_later(QString url) {
    QPointer<RecommendCreate> self(this);
    co_await TaskInfo::sleep_for(2.0);
    // After the two-second wait the toast is shown only if the page still holds the picture the
    // task was started for.
    if (self && _url == url) VxModal::inst()->show_toast(QStringLiteral("LOC_CREATE_START"));
}

QCoro::Task<> RecommendCreate::_on_collect() {
    if (_collect_busy || _url.isEmpty()) co_return;
    // Set before the first await, so further presses are ignored during both the login and the
    // request. Each way out with the page still alive clears it again.
    _collect_busy = true;
    QPointer<RecommendCreate> self(this);
    const QString url = _url;
    VxContext* context = VxContext::inst();
    if (context->account_token.isEmpty()) {
        co_await AccountHandler::inst()->on_login(false, false);
        if (!self) co_return;
        // The token is read again because the login call returning does not mean that the user
        // signed in.
        if (context->account_token.isEmpty()) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_TOAST_UNAUTHORIZED"), VxToast::ERROR);
            _collect_busy = false;
            co_return;
        }
    }
    // Decided after the login, so the choice follows the collection as it stands then, not as it
    // was when the button was pressed.
    const bool collect = !context->collect_imgs.contains(url);
    const VxResponse res = co_await AccountHandler::inst()->toggle_collection_img(url, collect);
    if (!self) co_return;
    _collect_busy = false;
    // A failed request leaves the icon unchanged, and so does a reply for an earlier picture,
    // since the button now belongs to another one.
    if (!res.success || url != _url) co_return;
    _set_collect_icon(collect);
    if (collect) VxModal::inst()->show_toast(QStringLiteral("LOC_COLLECT_SUCCESS"), VxToast::SUCCESS);
}

void RecommendCreate::_on_download() {
    if (_download_busy) return;
    // Saving needs both a loaded cover and a path, so a press during loading gets a toast and does
    // not set the busy flag.
    if (!_cover || _cover->status() != VxImage::LOADED || _image_path.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_PAGE_LOAD_NORMAL"));
        return;
    }
    // Stays set until the picker handler emits on_img_loaded, which on_attach connects to the
    // reset.
    _download_busy = true;
    ImgPickerHandler::inst()->download_img_to_gallery(_image_path);
}

void RecommendCreate::_apply_settings() {
    if (!is_ready()) return;
    TaskManager* manager = TaskManager::inst();
    if (_label_faces)
        _label_faces->set_text(QStringLiteral("%1: %2").arg(qtTrId("LOC_POLYGON_COUNT")).arg(manager->get_current_face_limit()));
    if (_label_texture) _label_texture->set_text(manager->get_current_texture_label());
    if (_credit) _credit->set_price(manager->get_model_price());
}

void RecommendCreate::_announce_collect() {
    if (_local || _url.isEmpty()) return;
    const bool collected = VxContext::inst()->collect_imgs.contains(_url);
    // Compares end states, not presses: collecting and then uncollecting the picture returns to
    // the baseline and sends nothing. A real change carries the thumb when collected and an empty
    // map when removed.
    if (collected == _collected_at_fill) return;
    emit VxUISignals::inst()->vx_collect_img_changed(_url, collected, collected ? _thumb : QVariantMap());
}
