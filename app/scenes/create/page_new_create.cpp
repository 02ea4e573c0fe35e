/*
 * Connects an image-creation widget, a prompt panel and a list of task cards with the
 * application's signal bus and with the page's parameters. on_ready looks the nodes up once and
 * picks the widget for the device; the handlers then work on those cached pointers and check them,
 * since a layout may lack any of these nodes. Bus connections last from on_attach to on_detach, a
 * different span from readiness, so several handlers also test is_ready().
 */
#include "scenes/create/page_new_create.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_input.h"
#include "widgets/task/create_task_item.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

PageNewCreate::PageNewCreate(QQuickItem* parent) : VxPageBase(parent) {}

PageNewCreate::~PageNewCreate() = default;

// The connections are kept so that on_detach can cut them; otherwise attaching the page again
// would run each handler twice for one signal.
void PageNewCreate::on_attach() {
    VxPageBase::on_attach();
    VxUISignals* bus = VxUISignals::inst();
    _bus = {
        connect(bus, &VxUISignals::vx_on_login, this, &PageNewCreate::on_login),
        connect(bus, &VxUISignals::vx_delete_task, this,
                [this](VxConstants::ListType type, const QString& id) { _on_delete(int(type), id); }),
        connect(bus, &VxUISignals::vx_task_created, this, &PageNewCreate::on_new_task),
        connect(bus, &VxUISignals::vx_reuse_prompt, this, &PageNewCreate::_on_reuse_prompt),
        connect(bus, &VxUISignals::vx_use_created_image, this,
                [this](const QString& url, const QVariantMap&) { _on_use_created_image(url); }),
        connect(bus, &VxUISignals::vx_task_setting_changed, this, &PageNewCreate::_update_settings_summary),
    };
}

void PageNewCreate::on_detach() {
    VxPageBase::on_detach();
    for (const auto& c : std::as_const(_bus)) disconnect(c);
    _bus.clear();
}

// The order matters: nodes are found first, the widget is chosen and given its panel, and only
// then are the parameters applied, because they load an image into that widget.
void PageNewCreate::on_ready() {
    // 1.
    VxPageBase::on_ready();
    _header_column = vx::find_node<QQuickItem>(this, QStringLiteral("ImageCreateHeader"));
    _widget = findChild<ImgCreateTaskWidget*>(QStringLiteral("ImageCreateTaskWidget"));
    _panel = vx::find_node<CreateImgWidget>(this, QStringLiteral("CreateImgWidget"));
    _label_faces = vx::find_node<VxLabel>(this, QStringLiteral("LabelFaces"));
    _label_texture = vx::find_node<VxLabel>(this, QStringLiteral("LabelTexture"));
    _list = vx::find_node<VxListView>(this, QStringLiteral("CreateListView"));
    // 2. Tablets: three columns and the tablet widget; both widgets use the page's prompt panel.
    const bool pad = VxDeviceInfo::inst()->is_pad;
    if (pad && _list) _list->set_columns(3);
    // On tablets the widget that came with the layout is freed and its pointer cleared, which
    // makes the next block build the tablet one. A phone reaches that block only when its layout
    // holds no widget.
    if (pad && _widget) {
        vx::free_node(_widget);
        _widget = nullptr;
    }
    if (!_widget && _header_column) {
        const QString layout = pad ? PAD_WIDGET_LAYOUT : PHONE_WIDGET_LAYOUT;
        // The cast gives null for a failed build or an item of another type; the page then works
        // without a widget.
        _widget = qobject_cast<ImgCreateTaskWidget*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(layout, {}, false));
        if (_widget) {
            _widget->setParent(_header_column);
            _widget->setObjectName(QStringLiteral("ImageCreateTaskWidget"));
            _widget->setWidth(_header_column->width());
            // Taken before the widget is added, so index 1 is the header's original second child,
            // the sibling the widget is placed against. With fewer than two children no sibling is
            // passed.
            const auto children = _header_column->childItems();
            vx::add_child(_header_column, _widget, children.size() > 1 ? children.at(1) : nullptr);
            vx::ready_tree(_widget);
        }
    }
    if (_widget) {
        _widget->set_create_img_widget(_panel);
        // The header column takes its width from the list; the widget follows it.
        connect(_header_column, &QQuickItem::widthChanged, _widget, [this] {
            if (_widget && _header_column) _widget->setWidth(_header_column->width());
        });
    }
    // 3.
    if (_widget && !_busy_connection)
        _busy_connection = connect(_widget, &ImgCreateTaskWidget::busy_changed, this, &PageNewCreate::_on_busy);
    // 4.
    _apply_params();
    // 5. The list shows and hides with the page; showing again rebuilds it.
    _visible_connection = connect(this, &QQuickItem::visibleChanged, this, [this] {
        if (_list) _list->setVisible(isVisible());
        if (isVisible()) reload_list();
    });
    // 6.
    if (_list) _list->setVisible(true);
    // 7.
    _update_settings_summary();
}

// Parameters that arrive before the page is ready are not lost: on_ready applies whatever params()
// holds by then. Later ones take effect at once.
void PageNewCreate::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    if (is_ready()) _apply_params();
}

void PageNewCreate::_load_image(const QString& url) {
    if (!_widget) return;
    _widget->toggle_roll_show(true);
    // A non-empty result means the address resolves to a file of the app, which is read locally;
    // anything else is loaded as a URL.
    if (!UtilIO::app_file(url).isEmpty())
        _widget->load_local_image(url);
    else
        _widget->load_url(url, true);
}

void PageNewCreate::_apply_params() {
    const QVariantMap p = params();
    if (p.isEmpty()) return;
    if (_list && _list->list_view()) _list->list_view()->scorll_top();
    const QString url = p.value(QStringLiteral("url")).toString();
    // Parameters without a url still scroll the list to the top, but leave the widget untouched.
    if (url.isEmpty()) return;
    _load_image(url);
    if (_widget && _widget->btn_generate_image()) _widget->btn_generate_image()->set_button_pressed(true);
}

// Does the same as a `url` parameter, except that it does not press the generate button. A signal
// that comes before the page is ready is dropped, not stored for later.
void PageNewCreate::_on_use_created_image(const QString& url) {
    if (!is_ready() || url.isEmpty()) return;
    _load_image(url);
    if (_list && _list->list_view()) _list->list_view()->scorll_top();
}

void PageNewCreate::_on_reuse_prompt(const QString& prompt) {
    // The prompt is dropped as well when the page is not ready yet.
    if (!is_ready()) return;
    if (_widget && _widget->btn_generate_image()) _widget->btn_generate_image()->set_button_pressed(true);
    if (_panel && _panel->input()) _panel->input()->set_text(prompt);
}

void PageNewCreate::on_new_task(const QVariantMap& data) {
    if (!_list) return;
    const QString task_id = data.value(QStringLiteral("task_id")).toString();
    if (task_id.isEmpty()) return;
    TaskManager* manager = TaskManager::inst();
    // A task announced by a creator that has not filed it gets its record first, so the card
    // never binds to nothing.
    if (!manager->get_info(task_id)) manager->load_data(QVariantList{data});
    TaskInfo* info = manager->get_info(task_id);
    // Still no record after loading the data: no card is made, since it would have nothing to
    // display.
    if (!info) return;
    auto* card = qobject_cast<CreateTaskItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(CARD_LAYOUT, {}, false));
    if (!card) return;
    // Record and type are set before ready_tree below, so the card already has both when it
    // becomes ready.
    card->set_info(info);
    card->type = VxConstants::IMAGE_CREATE;
    _list->unshift_item(card);
    vx::ready_tree(card);
}

// Removes a task in three places: the stored record with its photo, the card in the list, and the
// task manager's cache. Deletions for other list types are ignored.
void PageNewCreate::_on_delete(int list_type, const QString& task_id) {
    if (list_type != VxConstants::IMAGE_CREATE) return;
    VxContext* context = VxContext::inst();
    // 1.
    if (context->image_dic.contains(task_id)) {
        const QVariantMap record = context->image_dic.value(task_id).toMap();
        const QVariantMap input = record.value(QStringLiteral("input")).toMap();
        if (input.value(QStringLiteral("task_type")).toString() == QLatin1String("place_photo")) {
            // Only a photo the app wrote into its data folder is deleted; resources and files
            // elsewhere stay.
            const QString file = UtilIO::app_file(record.value(QStringLiteral("output")).toMap()
                                                      .value(QStringLiteral("local_image")).toString());
            // A leading colon marks a Qt resource path, so ":/images/a.png" is skipped while a
            // resolved path on disk is removed. This runs before the record is dropped, because
            // the path is read from it.
            if (!file.isEmpty() && !file.startsWith(QLatin1Char(':'))) QFile::remove(file);
        }
        context->image_dic.remove(task_id);
        VxCache::inst()->save(CacheKeys::CREATE_IMAGE, context->image_dic);
    }
    // 2.
    if (_list) {
        for (QQuickItem* item : _list->get_list_children()) {
            auto* card = qobject_cast<CreateTaskItem*>(item);
            // Cards without a record are passed over, as they have no id to compare.
            if (card && card->info() && card->info()->task_id == task_id) vx::free_node(card);
        }
    }
    // 3.
    TaskManager::inst()->clear_cache(task_id);
}

// While busy, the use button of each card in the list is disabled and dimmed to 0.2 opacity; the
// end of the busy state restores 1.0. Other items and cards without that button are skipped.
void PageNewCreate::_on_busy(bool busy) {
    _busy = busy;
    if (!_list) return;
    for (QQuickItem* item : _list->get_list_children()) {
        auto* card = qobject_cast<CreateTaskItem*>(item);
        if (!card || !card->use_button()) continue;
        card->use_button()->set_disabled(busy);
        card->use_button()->setOpacity(busy ? 0.2 : 1.0);
    }
}

// Does nothing while the list reports first_show(). Otherwise the list is reset before loading, so
// the load does not build on the old contents.
void PageNewCreate::reload_list() {
    if (!_list || _list->first_show()) return;
    _list->reset_list();
    _list->_load_data(false);
}

void PageNewCreate::on_login() {
    if (is_ready()) reload_list();
}

// Runs at the end of on_ready and again on each settings change. Changes before that need no
// handling, because on_ready reads the current values itself.
void PageNewCreate::_update_settings_summary() {
    if (!is_ready()) return;
    TaskManager* manager = TaskManager::inst();
    if (_label_faces)
        _label_faces->set_text(QStringLiteral("%1: %2").arg(qtTrId("LOC_POLYGON_COUNT")).arg(manager->get_current_face_limit()));
    if (_label_texture) _label_texture->set_text(manager->get_current_texture_label());
}
