/*
 * Fills the picker with preset tiles, presses the first one that stays, and answers a press on
 * another tile with its previews and price. The parameters stored by set_info must be in place
 * before the list loads, because the on_data_loaded handler uses them to drop, mark and price
 * tiles. Cover and video arrive through two separate coroutines that share the same nodes;
 * _cover_url and _video_url name the latest request, so a late download for another tile is
 * dropped. on_add closes the dialog and passes on the pressed tile's entry.
 */
#include "widgets/edit/dialog_select_anim.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/vx_button/vx_button.h"

#include <QImageReader>
#include <QJsonArray>
#include <QMediaPlayer>
#include <QUrl>

namespace {

const QString TYPE = QStringLiteral("type");

// The match is case-sensitive and covers the prefix alone; an empty string or any other scheme
// counts as not web and goes straight to the video view.
bool is_web(const QString& url) {
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}

} // namespace

DialogSelectAnim::DialogSelectAnim(QQuickItem* parent) : VxDialogBase(parent) {}

DialogSelectAnim::~DialogSelectAnim() = default;

QQuickItem* DialogSelectAnim::credit_view() const { return _credit; }

QList<TaskAnimItem*> DialogSelectAnim::tiles() const {
    QList<TaskAnimItem*> out;
    if (!_list) return out;
    for (QQuickItem* child : _list->get_list_children())
        if (auto* tile = qobject_cast<TaskAnimItem*>(child)) out << tile;
    return out;
}

QHash<QString, QVariantMap> DialogSelectAnim::retarget_map(const TaskInfo* task) {
    QHash<QString, QVariantMap> out;
    if (!task) return out;
    // An entry that is not an object turns into an empty one and fails the sub_type test. A
    // retarget without extra.animation is dropped too, so nothing is stored under an empty key.
    for (const QJsonValue& v : task->sub_tasks) {
        const QJsonObject sub = v.toObject();
        if (sub.value("sub_type").toString() != QLatin1String("animate_retarget")) continue;
        const QString key = sub.value("extra").toObject().value("animation").toString();
        if (!key.isEmpty()) out.insert(key, sub.toVariantMap());
    }
    return out;
}

void DialogSelectAnim::set_info(DialogInfoPtr info) {
    VxDialogBase::set_info(std::move(info));
    if (!_info) return;
    const QVariantMap& p = _info->params;
    // A missing parameter or an object of another class leaves _task null. retarget_map then
    // returns an empty map, and on_add can only finish by the detail page branch.
    _task = qobject_cast<TaskInfo*>(p.value(QStringLiteral("task_info")).value<QObject*>());
    _from_task_detail = p.value(QStringLiteral("from_task_detail"), false).toBool();
    _task_id = p.value(QStringLiteral("task_id")).toString();
    _exist_anim_types = p.value(QStringLiteral("exist_anim_types")).toStringList();
}

void DialogSelectAnim::on_ready() {
    _btn_anim = vx::find_node<VxButton>(this, QStringLiteral("BtnAnim"));
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListView"));
    _video = vx::find_node<VxVideoView>(this, QStringLiteral("VideoView"));
    _cover = vx::find_node<QQuickItem>(this, QStringLiteral("TextureCover"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("TextureLoading"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    // The price is set before the opening animation starts.
    _price = TaskManager::inst()->get_price(QStringLiteral("task"), QStringLiteral("animate_retarget"));
    if (_credit) {
        _credit->set_price(_price);
        _credit->setVisible(_price > 0);
    }
    if (_btn_anim && _credit) _btn_anim->set_right_view(_credit);

    if (auto* close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose")))
        connect(close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    // Unlike BtnClose, the mask closes the dialog only when the dialog info permits it, and it
    // goes through on_dismiss rather than _on_close.
    if (auto* mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnMask")))
        connect(mask, &VxAbstractButton::pressed, this, [this] {
            if (_info && _info->mask_closeable) on_dismiss();
        });
    _group = new VxButtonGroup(this);
    _group->set_allow_unpress(false);
    // A tap on the pressed tile pauses or resumes its preview.
    _group->set_report_repeats(true);
    connect(_group, &VxButtonGroup::pressed, this, &DialogSelectAnim::_on_tile_pressed);
    if (_btn_anim) connect(_btn_anim, &VxAbstractButton::pressed, this, &DialogSelectAnim::on_add);

    if (_list) {
        // Connected before the list is shown or loaded, so that a load finishing at once still
        // reaches _on_list_loaded.
        connect(_list, &VxListView::on_data_loaded, this, &DialogSelectAnim::_on_list_loaded);
        _list->setVisible(true);
        if (_list->first_show()) _list->_load_data(false);
    }
    // The base runs last, when the nodes, the price and the connections are in place.
    VxDialogBase::on_ready();
}

void DialogSelectAnim::_on_list_loaded(const QVariantMap&, bool load_more) {
    if (load_more || !_list) return;
    const QHash<QString, QVariantMap> subs = retarget_map(_task);
    for (QQuickItem* child : _list->get_list_children()) {
        auto* tile = qobject_cast<TaskAnimItem*>(child);
        if (!tile) continue;
        const QString key = tile->anim_type();
        if (_from_task_detail && _exist_anim_types.contains(key)) {
            // The model has it already.
            vx::free_node(tile);
            continue;
        }
        tile->set_toggle_mode(true);
        tile->set_button_group(_group);
        tile->set_sub_task(subs.value(key));
        // Only the first tile kept is pressed: with tiles A, B, C and A dropped above, that is B.
        // _pressed is a QPointer, so once its tile is destroyed the next full load presses a new
        // one. The sub-task has to be set before this point, since _show_price_for reads it.
        if (!_pressed) {
            tile->set_button_pressed(true);
            _pressed = tile;
            _show_price_for(tile);
            _load_previews(tile->data());
        }
    }
}

// With _price 5, a tile with an empty sub-task shows the credit view and one with a retarget hides
// it. A null tile or a price of 0 hides it as well.
void DialogSelectAnim::_show_price_for(const TaskAnimItem* tile) {
    // A tile whose animation was retargeted already costs nothing more.
    if (_credit) _credit->setVisible(tile && tile->sub_task().isEmpty() && _price > 0);
}

void DialogSelectAnim::_on_tile_pressed(VxAbstractButton* button) {
    auto* tile = qobject_cast<TaskAnimItem*>(button);
    if (!tile) return;
    // _pressed is what on_add hands over, so it changes here together with the previews and the
    // price.
    if (tile != _pressed) {
        _pressed = tile;
        _load_previews(tile->data());
        _show_price_for(tile);
        return;
    }
    // A repeated press loads nothing. The status is read to choose between pause and play before
    // chagne_status() is called on the tile.
    if (_video) {
        if (tile->status() == TaskAnimItem::SELECT_PLAYING) _video->pause_video();
        else _video->play_video();
    }
    tile->chagne_status();
}

void DialogSelectAnim::on_add() {
    // The is_closing() test keeps a second tap during the close from sending the choice or opening
    // the page twice.
    if (!_pressed || _pressed->data().isEmpty() || is_closing()) return;
    const QVariantMap entry = _pressed->data();
    if (_from_task_detail) {
        // Without a task id there is nobody to address the choice to, so the dialog stays open.
        if (_task_id.isEmpty()) return;
        emit VxUISignals::inst()->vx_task_detail_add_anim(_task_id, entry);
        _on_close(CLOSE);
        return;
    }
    if (!_task || _task->task_id.isEmpty()) return;
    // The id, like the entry above, is copied before the close, so the push below needs neither
    // _task nor the tile.
    const QString task_id = _task->task_id;
    _on_close(CLOSE);
    VxRoute::inst()->push(PageContants::TASK_DETAIL, {{QStringLiteral("task_id"), task_id},
                                                      {QStringLiteral("is_anim"), true},
                                                      {QStringLiteral("anim_data"), entry},
                                                      {QStringLiteral("sub_task"), QVariantMap()}});
}

void DialogSelectAnim::_load_previews(const QVariantMap& entry) {
    const QString cover = entry.value(QStringLiteral("cover")).toString();
    const QString video = entry.value(QStringLiteral("video")).toString();
    // The host and the path are joined as they are, with no slash added between them. An empty
    // path stays empty instead of becoming the bare host address, which would pass the checks
    // below.
    const QString cover_url = cover.isEmpty() ? QString() : Env::CND_STATIC_URL + cover;
    const QString video_url = video.isEmpty() ? QString() : Env::CND_STATIC_URL + video;
    // The cover first: one the cache holds is decided before the last video's stream goes.
    if (!cover_url.isEmpty()) _load_cover(cover_url);
    if (video_url.isEmpty()) return;
    if (is_web(video_url)) {
        _load_video(video_url);
    } else if (_video) {
        if (_cover) _cover->setVisible(false);
        _video->change_video(video_url, QSizeF(0, 0), true);
    }
    if (_video) _video->play_video();
}

// The URL is taken by value because the coroutine outlives the caller's local string: it is
// compared again after the download.
QCoro::Task<> DialogSelectAnim::_load_cover(QString url) {
    if (url == _cover_url) co_return;
    // The dialog can be destroyed while the download is awaited. After the await, self must be
    // tested first, since comparing with _cover_url already reads a member.
    QPointer<DialogSelectAnim> self(this);
    if (_loading) _loading->setVisible(true);
    _cover_url = url;
    const QString path = co_await AssetManager::inst()->aio_download(
        url, QStringLiteral("anim_cover_") + UtilStr::get_file_name(url), AssetManager::ANIM_BIPED_COVER);
    // A later tile's cover replaces this one.
    if (!self || path.isEmpty() || url != _cover_url) co_return;
    // Only the header is read here; the picture decodes off the GUI thread.
    QImageReader reader(path);
    if (!reader.canRead() || reader.size().isEmpty()) co_return;
    // A non-empty player source means that a video holds the preview area, so a cover that comes
    // later is not laid over it. _load_video clears the source when it starts, which lets the new
    // tile's cover show until its video is there.
    if (_video && _video->player() && !_video->player()->source().isEmpty()) {
        if (_cover) _cover->setVisible(false);
        if (_loading) _loading->setVisible(false);
        co_return;
    }
    if (_cover) {
        _cover->setProperty("source", QUrl::fromLocalFile(path));
        _cover->setVisible(true);
    }
    if (_loading) _loading->setVisible(false);
    if (_video) _video->setVisible(false);
    emit cover_shown(url);
}

QCoro::Task<> DialogSelectAnim::_load_video(QString url) {
    if (url == _video_url) co_return;
    QPointer<DialogSelectAnim> self(this);
    // Recorded before the await: if tile A's download ends after tile B was pressed, _video_url
    // already names B and A's result is discarded.
    _video_url = url;
    // Stops the previous tile's video at once instead of letting it run through the download; the
    // emptied source is also what _load_cover checks.
    if (_video && _video->player()) {
        _video->player()->stop();
        _video->player()->setSource(QUrl());
    }
    const QString path = co_await AssetManager::inst()->aio_download(
        url, QStringLiteral("anim_video_") + UtilStr::get_file_name(url), AssetManager::ANIM_BIPED_VIDEO);
    // A later tile's video replaces this one.
    if (!self || path.isEmpty() || url != _video_url) co_return;
    if (_cover) _cover->setVisible(false);
    if (_loading) _loading->setVisible(false);
    if (_video) {
        _video->setVisible(true);
        _video->change_video(path, QSizeF(0, 0), true);
    }
    emit video_shown(url);
}
