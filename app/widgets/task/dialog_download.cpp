/*
 * Runs the download sheet: a grid of format tiles and one button that converts, downloads or opens
 * the selected format. set_params() has to come before on_ready(), which builds the tiles from the
 * task and the animation flag. _on_clicked() makes a tile the selection and works out its file and
 * status; _submit() then either shares that file or enters LOADING, which starts a ConversionJob
 * that reports to _on_job_finished(). Ordinary downloads are remembered through
 * ConvertedModelFiles, while animation downloads are kept in _anim_files, so most lookups branch
 * on _is_anim.
 */
#include "widgets/task/dialog_download.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_after.h"
#include "engine/vx_layout_loader.h"
#include "prefab/account_handler.h"
#include "prefab/report_handler.h"
#include "prefab/share_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/task/dialog_conversion.h"
#include "widgets/task/download_item.h"
#include "widgets/vx_button/vx_button.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QPropertyAnimation>
#include <QQmlEngine>

namespace {

const QString FAIL_TOAST = QStringLiteral("LOC_FAIL_TO_LOAD_DATA");

// A null task counts as not convertible, so callers that got true may use the task without another
// test.
bool supports_conversion(const TaskInfo* task) {
    return task && task->supported_sub_task_type.contains(QStringLiteral("convert_model"));
}

} // namespace

DialogDownload::DialogDownload(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

DialogDownload::~DialogDownload() = default;

QString DialogDownload::get_format(int type) {
    return ConvertedModelFiles::server_format(VxConstants::DownloadType(type));
}

// Only stores the parameters and builds the map; the tiles are made later in on_ready().
// anim_types is read for animation sheets alone.
void DialogDownload::set_params(const QVariantMap& params) {
    _task_id = params.value(QStringLiteral("task_id")).toString();
    _task = TaskManager::inst()->get_info(_task_id);
    _is_anim = params.value(QStringLiteral("is_anim_download"), false).toBool();
    if (_is_anim) _anim_types = params.value(QStringLiteral("anim_types")).toStringList();
    _rebuild_format_map();
}

// Must follow each change of the task's sub_tasks, because _expected_path() answers from this map
// and not from the task.
void DialogDownload::_rebuild_format_map() {
    _format_map = ConvertedModelFiles::format_map(_task ? _task->sub_tasks : QJsonArray());
}

QList<DownloadItem*> DialogDownload::tiles() const {
    QList<DownloadItem*> out;
    for (const auto& t : _tiles)
        if (t) out << t;
    return out;
}

// Returns null for a format this sheet does not offer, such as FBX on a sheet that has just the
// GLB tile.
DownloadItem* DialogDownload::tile(int type) const {
    for (const auto& t : _tiles)
        if (t && t->type() == type) return t;
    return nullptr;
}

void DialogDownload::on_ready() {
    _grid = vx::find_node<QQuickItem>(this, QStringLiteral("grid"));
    _btn_download = vx::find_node<VxButton>(this, QStringLiteral("btn_download"));
    _progress = vx::find_node<QQuickItem>(this, QStringLiteral("progress_bar"));
    _mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_mask"));
    _loading_view = vx::find_node<QQuickItem>(this, QStringLiteral("loading_view"));
    if (_mask) _mask->setVisible(false);
    // Sets the starting look without a fade, before _init_btns() can change the status.
    _apply_look(true);
    _init_btns();
    if (_btn_download) connect(_btn_download, &VxAbstractButton::pressed, this, &DialogDownload::on_submit);
    // With a fetch under way this is left to _load_sub_tasks(), which calls it once the list is
    // known.
    if (!_subs_loading) _after_sub_tasks();
    if (_loading_view) _loading_view->setVisible(false);
    // The loading view is held back for the dialog's animation time, so an answer that arrives
    // sooner never makes it flash up.
    vx::after(this, VxConstants::ANIM_TIME.value(QStringLiteral("DIALOG"), 0.3), [this] {
        if (_loading_view && _subs_loading) _loading_view->setVisible(true);
    });
}

void DialogDownload::_init_btns() {
    _group = new VxButtonGroup(this);
    connect(_group, &VxButtonGroup::pressed, this, [this](VxAbstractButton* button) {
        if (auto* t = qobject_cast<DownloadItem*>(button)) _on_clicked(t);
    });
    QList<int> types;
    if (_is_anim) {
        // Animation sheets offer a fixed pair and need no sub-task list, so they never start the
        // fetch below.
        types = {VxConstants::GLB, VxConstants::FBX};
    } else if (supports_conversion(_task)) {
        // Takes each integer from GLB to MF3, so the enum's order decides both which tiles appear
        // and their sequence.
        for (int t = VxConstants::GLB; t <= VxConstants::MF3; ++t) types << t;
        // The coroutine runs up to its first wait before it returns, so _subs_loading is already
        // set when it is tested further down.
        if (_task->sub_tasks.isEmpty() && !_task->subs_loaded) _load_sub_tasks();
    } else {
        types = {VxConstants::GLB};
    }
    for (int type : types) _add_tile(type);
    if (DownloadItem* glb = tile(VxConstants::GLB)) glb->set_button_pressed(true);
    // Selects the first tile to settle file and status. During a fetch this would find an empty
    // map, so _load_sub_tasks() does it afterwards.
    if (!_subs_loading && !_tiles.isEmpty() && _tiles.first()) _on_clicked(_tiles.first());
}

DownloadItem* DialogDownload::_add_tile(int type) {
    if (!_grid) return nullptr;
    QQuickItem* built = VxLayoutLoader::of(qmlEngine(this)).instantiate(DownloadItem::LAYOUT, {}, false);
    auto* item = qobject_cast<DownloadItem*>(built);
    // A layout that fails to build or has another root type gives no tile. The built item has no
    // owner yet at this point, so it is deleted here.
    if (!item) {
        delete built;
        return nullptr;
    }
    item->setParent(this);
    // Type and group are set before ready_tree(), so the tile knows both when its own on_ready()
    // runs.
    item->set_type(type);
    item->set_button_group(_group);
    vx::add_child(_grid, item);
    vx::ready_tree(item);
    _tiles << item;
    return item;
}

QCoro::Task<> DialogDownload::_load_sub_tasks() {
    QPointer<DialogDownload> self(this);
    _subs_loading = true;
    const QString task_id = _task_id;
    const VxResponse res = co_await TaskNetwork().task_detail(task_id);
    // The sheet may have been closed and destroyed during the wait; no member may be touched
    // before this test.
    if (!self) co_return;
    _subs_loading = false;
    if (_loading_view) _loading_view->setVisible(false);
    const QJsonObject json = res.json();
    // An empty answer, or a task that disappeared meanwhile, leaves nothing to choose from: the
    // sheet closes with a toast.
    if (!json.isEmpty() && _task) {
        _task->subs_loaded = true;
        _task->sub_tasks = json.value("data").toObject().value("sub_tasks").toArray();
        _rebuild_format_map();
        // Selected once more now that the map is filled, since _expected_path() had no records to
        // answer from before.
        if (!_tiles.isEmpty() && _tiles.first()) _on_clicked(_tiles.first());
        // The recorded download is checked once its sub-task is known.
        _after_sub_tasks();
        co_return;
    }
    UtilIO::close_dialog(DIALOG_NAME);
    VxModal::inst()->show_toast(FAIL_TOAST);
}

void DialogDownload::_after_sub_tasks() {
    // Animation files have no recorded mark to check; they are known only through _anim_files.
    if (!_is_anim && !_task_id.isEmpty()) _check_recorded();
    change_checked();
}

// Gives the place where the file should be, not proof that it is there. A format without a listed
// conversion yields an empty path.
QString DialogDownload::_expected_path(int type) const {
    const QString format = get_format(type);
    const QJsonObject record = _format_map.value(format);
    if (record.isEmpty()) return {};
    return ConvertedModelFiles::plain_path(record.value("task_id").toString(), format);
}

void DialogDownload::_check_recorded() {
    if (!ConvertedModelFiles::has_download(_task_id, VxConstants::DownloadType(_selected))) return;
    const QString path = _expected_path(_selected);
    // The mark alone is not enough: without a known path, or with a damaged file, it is withdrawn
    // and the format is offered as new.
    if (path.isEmpty() || UtilIO::is_corrupted(path)) {
        _clean_up();
        change_download_status(VxConstants::DEFAULT);
        return;
    }
    _current_file = path;
    change_download_status(VxConstants::LOADED);
}

// Sets the loaded sign of the tiles from the records alone, without looking at the files.
void DialogDownload::change_checked() {
    for (DownloadItem* t : tiles()) {
        const bool loaded = _is_anim ? _anim_files.contains(t->type())
                                     : ConvertedModelFiles::has_download(_task_id, VxConstants::DownloadType(t->type()));
        t->set_is_loaded(loaded);
    }
}

void DialogDownload::_on_clicked(DownloadItem* item) {
    if (!item) return;
    _selected = item->type();
    // Cleared before the signal, so that on_share_current() cannot send the file of the format
    // selected before.
    _current_file.clear();
    emit selection_changed();
    const QString path = _is_anim ? _anim_files.value(_selected) : _expected_path(_selected);
    const bool marked = _is_anim ? !path.isEmpty()
                                 : ConvertedModelFiles::has_download(_task_id, VxConstants::DownloadType(_selected));
    // All three must hold: a known path, a file there and a mark. A file without a mark is left on
    // disk and the format shows as DEFAULT.
    if (!path.isEmpty() && QFileInfo::exists(path) && marked) {
        if (!UtilIO::is_corrupted(path)) {
            _current_file = path;
            change_download_status(VxConstants::LOADED);
            return;
        }
        // _clean_up() deletes _current_file when it is set, so the damaged file is named here
        // first; it then falls through to DEFAULT.
        _current_file = path;
        _clean_up();
    }
    item->set_is_loaded(false);
    change_download_status(VxConstants::DEFAULT);
}

void DialogDownload::_clean_up() {
    // Worked out before anything is removed, because the fallback reads _anim_files, whose entry
    // is erased below.
    const QString path = _current_file.isEmpty() ? (_is_anim ? _anim_files.value(_selected) : _expected_path(_selected))
                                                 : _current_file;
    ConvertedModelFiles::delete_file(path);
    if (_is_anim)
        _anim_files.remove(_selected);
    else
        ConvertedModelFiles::remove_download(_task_id, VxConstants::DownloadType(_selected));
    _current_file.clear();
}

void DialogDownload::on_submit() { _submit(); }

QCoro::Task<> DialogDownload::_submit() {
    QPointer<DialogDownload> self(this);
    const QVariantMap args{{QStringLiteral("task_id"), _task_id}, {QStringLiteral("format"), get_format(_selected)}};
    if (_status == VxConstants::LOADED) {
        // Only USD on iOS opens in AR; other formats, and USD on other platforms, go to the
        // platform's export.
        if (Env::PLATFORM == DevicePlatform::IOS && _selected == VxConstants::USD)
            ShareHandler::inst()->on_ar(_current_file);
        else
            ShareHandler::inst()->on_download(_current_file);
        ReportHandler::inst()->event_to_facebook(QStringLiteral("download_model_view"), args);
        co_return;
    }
    // While the sub-task list is fetched the sheet cannot tell a listed conversion from a new
    // one; its answer would also replace the record of one asked for meanwhile.
    if (_status == VxConstants::LOADING || _subs_loading || AccountHandler::inst()->is_submitting) co_return;
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("btn_download"));
    ReportHandler::inst()->event_to_facebook(QStringLiteral("download_model"), args);
    const bool signed_in = co_await AccountHandler::inst()->on_login();
    // Sign-in can take a while, so the sheet and its state are tested again: a second press that
    // waited as well must not start another job.
    if (!self || !signed_in || _status == VxConstants::LOADING) co_return;
    change_download_status(VxConstants::LOADING);
}

void DialogDownload::on_share_current() {
    if (!_current_file.isEmpty()) ShareHandler::inst()->on_download(_current_file);
}

void DialogDownload::_start_conversion() {
    const auto type = VxConstants::DownloadType(_selected);
    // _progress is passed as the member itself because the job's progress handler keeps a
    // reference to it. A local copy would be gone by the first progress signal.
    start_dialog_conversion(this, _job,
                            _is_anim ? ConversionJob::for_sheet_anim(_task_id, type, _anim_types)
                                     : ConversionJob::for_sheet(_task_id, type),
                            _progress, &DialogDownload::_on_job_finished);
}

void DialogDownload::_on_job_finished(ConversionJob::Outcome outcome) {
    // Null for a job the sheet has already let go, whose result must not touch the present state.
    // An accepted job can still be read below, as its deletion is deferred.
    ConversionJob* job = take_finished_conversion(sender(), _job);
    if (!job) return;
    _rebuild_format_map();
    switch (outcome) {
    case ConversionJob::Outcome::LOADED:
        _current_file = job->path();
        // Filed under the job's own type, and before change_checked(), which reads this map to
        // sign the tiles.
        if (_is_anim) _anim_files.insert(job->options().type, job->path());
        change_download_status(VxConstants::LOADED);
        change_checked();
        break;
    case ConversionJob::Outcome::NO_URL:
        change_download_status(VxConstants::DEFAULT);
        break;
    case ConversionJob::Outcome::DOWNLOAD_FAILED:
        change_download_status(VxConstants::FAILED);
        VxModal::inst()->show_toast(FAIL_TOAST);
        break;
    default:
        change_download_status(VxConstants::FAILED);
        break;
    }
}

// Setting the present state again does nothing: going from one loaded tile to another changes
// _current_file but emits no status_changed and runs no fade.
void DialogDownload::change_download_status(int state) {
    if (state == _status) return;
    // A file found missing or damaged as it is offered: back to a fresh download.
    if (state == VxConstants::LOADED && !_current_file.isEmpty() && UtilIO::is_corrupted(_current_file)) {
        _clean_up();
        state = VxConstants::DEFAULT;
        // Tested again because the state was just replaced. From LOADING, a damaged result ends in
        // DEFAULT and repaints; from DEFAULT, it ends where it began and stops here.
        if (state == _status) return;
    }
    _status = state;
    _apply_look(false);
    emit status_changed();
    // Last, so that the look and the listeners are already in LOADING when the job starts.
    if (state == VxConstants::LOADING) _start_conversion();
}

// With at_once the items are switched directly, otherwise they cross-fade. The button's text and
// colour are set only outside LOADING, where it is shown.
void DialogDownload::_apply_look(bool at_once) {
    const bool loading = _status == VxConstants::LOADING;
    if (_mask) _mask->setVisible(loading);
    if (loading) {
        if (_progress) _progress->setProperty("value", 0.0);
        if (at_once) {
            if (_btn_download) _btn_download->setVisible(false);
            if (_progress) _progress->setVisible(true);
            return;
        }
        _fade(_btn_download, false);
        _fade(_progress, true);
        return;
    }
    if (_btn_download) {
        switch (_status) {
        case VxConstants::LOADED:
            _btn_download->set_btn_color(VxBtnConstants::GRAY);
            _btn_download->set_content(QStringLiteral("LOC_CHECK"));
            break;
        case VxConstants::FAILED:
            _btn_download->set_btn_color(VxBtnConstants::RED_BORDER);
            _btn_download->set_content(QStringLiteral("LOC_RE_DOWNLOAD"));
            break;
        default:
            _btn_download->set_btn_color(VxBtnConstants::COLORFUL);
            _btn_download->set_content(QStringLiteral("LOC_DOWNLOAD"));
            break;
        }
    }
    if (at_once) {
        if (_btn_download) {
            _btn_download->setVisible(true);
            _btn_download->setOpacity(1.0);
        }
        if (_progress) _progress->setVisible(false);
        return;
    }
    // The button starts from zero so that its new text and colour fade in as a whole, even when it
    // was already visible, as from DEFAULT to LOADED.
    if (_btn_download) _btn_download->setOpacity(0.0);
    _fade(_btn_download, true);
    _fade(_progress, false);
}

void DialogDownload::_fade(QQuickItem* item, bool in) {
    if (!item) return;
    // Two tweens must not drive one opacity. A fade-out stopped midway does not emit finished, so
    // it cannot hide an item that is now fading in.
    if (QAbstractAnimation* running = _fades.value(item)) running->stop();
    // Made visible before the tween, as opacity has no effect on a hidden item.
    if (in) item->setVisible(true);
    auto* tween = new QPropertyAnimation(item, "opacity", this);
    tween->setDuration(FADE_MS);
    tween->setEndValue(in ? 1.0 : 0.0);
    if (!in) {
        // The item may be destroyed before the fade ends, so the handler holds a guarded pointer
        // and not the raw one.
        QPointer<QQuickItem> guard(item);
        connect(tween, &QPropertyAnimation::finished, this, [guard] {
            if (guard) guard->setVisible(false);
        });
    }
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _fades.insert(item, tween);
}
