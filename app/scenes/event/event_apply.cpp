#include "scenes/event/event_apply.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_atomic_file.h"
#include "engine/vx_layout.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "prefab/account_handler.h"
#include "prefab/vx_route.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/oss_info.h"
#include "scripts/network/oss_network.h"
#include "scripts/network/task_network.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/event/apply_component_select_item.h"
#include "widgets/event/event_asset_folder.h"
#include "widgets/event/event_i18n.h"
#include "widgets/vx_button/vx_button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickWindow>
#include <optional>

namespace {

const char* kDefs = "event_component"; // the event component a slot was made from

QStringList texts_of(const QVariant& list, const char* object_key, const char* second_key = nullptr) {
    QStringList out;
    for (const QVariant& v : list.toList()) {
        QString s;
        if (v.typeId() == QMetaType::QVariantMap) {
            const QVariantMap m = v.toMap();
            s = EventInfo::text_of(m.value(QLatin1String(object_key)));
            if (s.isEmpty() && second_key) s = EventInfo::text_of(m.value(QLatin1String(second_key)));
        } else {
            s = EventInfo::text_of(v);
        }
        if (!s.isEmpty()) out << s;
    }
    return out;
}

} // namespace

EventApply::EventApply(QQuickItem* parent) : VxPageBase(parent) {}

QList<EventApply::Fill> EventApply::fill_plan(const QVariantList& components, const QStringList& slot_types) {
    QHash<int, QVariantMap> by_index;
    for (const QVariant& v : components) {
        if (v.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap m = v.toMap();
        const QVariant index = m.value(QStringLiteral("index"));
        if (!index.isValid() || index.isNull()) continue;
        by_index.insert(index.toInt(), m);
    }
    QList<Fill> plan;
    for (int p = 0; p < slot_types.size(); ++p) {
        QVariantMap entry = by_index.value(p);
        if (entry.isEmpty() && p < components.size() && components[p].typeId() == QMetaType::QVariantMap) {
            // By position only an element that names no slot of its own: one that does belongs
            // to its own slot, and copying it here would save it back into this one.
            const QVariantMap m = components[p].toMap();
            const QVariant own = m.value(QStringLiteral("index"));
            if (!own.isValid() || own.isNull()) entry = m;
        }
        const QString slot = slot_types[p];
        Fill f;
        f.type = entry.contains(QStringLiteral("type")) ? entry.value(QStringLiteral("type")).toString() : slot;
        if (f.type != slot) {
            // An entry of another kind than its slot empties it (model tiles would send input
            // pictures, picture tiles task ids).
            f.clear = true;
        } else if (slot == QLatin1String("model")) {
            f.task_ids = texts_of(entry.value(QStringLiteral("tasks")), "task_id");
        } else if (slot == QLatin1String("image")) {
            const QVariant images = entry.contains(QStringLiteral("images")) ? entry.value(QStringLiteral("images"))
                                                                              : entry.value(QStringLiteral("image"));
            f.image_urls = texts_of(images, "url", "image");
        } else {
            f.clear = true;
        }
        plan << f;
    }
    return plan;
}

QString EventApply::uploaded_url(const QString& cdn_host, const QString& key) {
    QString base = cdn_host;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QString k = key;
    while (k.startsWith(QLatin1Char('/'))) k.remove(0, 1);
    if (base.isEmpty() || k.isEmpty()) return {};
    if (base.endsWith(k)) return base;
    return base + QLatin1Char('/') + k;
}

bool EventApply::is_readonly() const {
    return _show_detail || (_info && _info->is_registration_closed());
}

QList<ApplyComponentItem*> EventApply::components() const {
    QList<ApplyComponentItem*> out;
    if (!_components_root) return out;
    for (QQuickItem* c : _components_root->childItems())
        if (auto* a = qobject_cast<ApplyComponentItem*>(c)) out << a;
    return out;
}

bool EventApply::is_error_shown() const {
    auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"));
    return e && e->isVisible();
}

void EventApply::on_ready() {
    VxPageBase::on_ready();
    _show_detail = params().value(QStringLiteral("show_detail")).toBool();
    _info = EventInfo::from_param(params().value(QStringLiteral("info")));
    if (!_info) {
        QMetaObject::invokeMethod(VxRoute::inst(), [] { VxRoute::inst()->pop(); }, Qt::QueuedConnection);
        return;
    }
    if (auto* h = vx::find_node<VxLayout>(this, QStringLiteral("Header"))) _header = qobject_cast<VxHeader*>(h->item());
    _content = vx::find_node<QQuickItem>(this, QStringLiteral("Content"));
    _email_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("EmailWrapper"));
    _detail_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("DetailWrapper"));
    _email = vx::find_node<VxInput>(this, QStringLiteral("InputEmail"));
    _detail = vx::find_node<VxInput>(this, QStringLiteral("InputDetail"));
    _components_root = vx::find_node<QQuickItem>(this, QStringLiteral("ComponentsRoot"));
    _btn = vx::find_node<VxButton>(this, QStringLiteral("BtnSubmit"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("Loading"));
    _hint = vx::find_node<QQuickItem>(this, QStringLiteral("ApplyHint"));
    if (auto* e = vx::find_node<VxLayout>(this, QStringLiteral("NetErr"))) {
        _net_err = qobject_cast<VxNetErr*>(e->item());
        e->setVisible(false);
    }
    if (_net_err) {
        _net_err->set_is_global(false);
        QPointer<EventApply> self(this);
        _net_err->on_retry = [self] {
            if (self) self->retry();
        };
    }
    if (_btn) connect(_btn, &VxAbstractButton::pressed, this, &EventApply::submit);
    set_input_enabled(true);
    _enter_loading();
    QPointer<EventApply> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->_load(); }, Qt::QueuedConnection);
}

void EventApply::_enter_loading() {
    _busy = true;
    if (_content) _content->setVisible(false);
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(false);
    if (_loading) _loading->setVisible(true);
    if (_email) _email->set_read_only(true);
    if (_detail) _detail->set_read_only(true);
    if (is_ready()) _refresh_hint();
    if (_btn) _btn->change_disabled(true);
}

void EventApply::_enter_error() {
    if (_content) _content->setVisible(false);
    if (_loading) _loading->setVisible(false);
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(true);
    if (_email) _email->set_read_only(true);
    if (_detail) _detail->set_read_only(true);
    if (_btn) _btn->change_disabled(true);
}

void EventApply::_refresh_hint() {
    if (_hint) _hint->setVisible(_info && !_info->my_submission_id.isEmpty());
}

void EventApply::_set_caption() {
    if (_btn) _btn->set_content(is_readonly() ? QStringLiteral("LOC_EVENT_APPLY_DETAIL") : QStringLiteral("LOC_EVENT_APPLY"));
}

void EventApply::retry() {
    if (_busy) return;
    _enter_loading();
    QPointer<EventApply> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->_load(); }, Qt::QueuedConnection);
}

void EventApply::_clear_slots() {
    for (ApplyComponentItem* c : components()) vx::free_node(c);
}

QCoro::Task<> EventApply::_load() {
    _busy = true;
    if (_content) _content->setVisible(false);
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(false);
    if (_loading) _loading->setVisible(true);
    if (_btn) _btn->change_disabled(true);
    QPointer<EventApply> self(this);
    if (!_info) {
        QMetaObject::invokeMethod(VxRoute::inst(), [] { VxRoute::inst()->pop(); }, Qt::QueuedConnection);
        _busy = false;
        co_return;
    }
    _readonly_load = is_readonly();
    _activity = _info->to_data_dict();
    _folder = EventAssetFolder::prepare(_info->id);
    const bool table = co_await _load_table();
    if (!self) co_return;
    if (!table) {
        _enter_error();
        _busy = false;
        co_return;
    }
    if (_header) _header->set_title(qtTrId("LOC_EVENT_APPLY"));
    const bool readonly = _readonly_load;
    if (_email_wrapper) _email_wrapper->setVisible(_info->registration_email);
    if (_detail_wrapper) _detail_wrapper->setVisible(_info->registration_detail);
    if (_email) _email->set_read_only(!(_info->registration_email && !readonly));
    if (_detail) _detail->set_read_only(!(_info->registration_detail && !readonly));

    _clear_slots();
    const QString lang = EventI18n::preferred_key(VxTranslations::language(), _tables.keys());
    for (const QVariant& def : _info->components) {
        if (def.typeId() != QMetaType::QVariantMap || !_components_root) continue;
        auto* slot = qobject_cast<ApplyComponentItem*>(
            VxLayoutLoader::of(qmlEngine(this)).instantiate(ApplyComponentItem::LAYOUT));
        if (!slot) continue;
        slot->setProperty(kDefs, def);
        slot->set_component(def.toMap());
        slot->set_i18n(_tables, lang);
        slot->set_readonly(readonly);
        slot->setParent(_components_root);
        vx::add_child(_components_root, slot);
    }
    co_await _load_submission();
    if (!self) co_return;
    _refresh_hint();
    for (ApplyComponentItem* c : components()) c->set_readonly(readonly);
    if (readonly) {
        if (_email) _email->set_read_only(true);
        if (_detail) _detail->set_read_only(true);
    }
    _busy = false;
    if (_content) _content->setVisible(true);
    if (_loading) _loading->setVisible(false);
    _set_caption();
    if (_btn) {
        _btn->setVisible(!readonly);
        _btn->change_disabled(readonly);
    }
    emit loaded();
}

QCoro::Task<bool> EventApply::_load_table() {
    _tables.clear();
    if (!_info || _info->i18n.isEmpty()) co_return false;
    const QString key = EventI18n::form_primary_key(VxTranslations::language(), _info->i18n_keys);
    const QString url = EventInfo::text_of(_info->i18n.value(key));
    if (url.isEmpty()) co_return false;
    const QString path = _folder + QStringLiteral("/i18n/") +
                         EventAssetFolder::file_name_for(url, QStringLiteral("%1.json").arg(key));
    QPointer<EventApply> self(this);
    const QVariantMap table = co_await EventAssetFolder::load_table(url, path);
    if (!self || table.isEmpty()) co_return false;
    _tables = {{key, table}};
    co_return true;
}

QCoro::Task<> EventApply::_load_submission() {
    _submission_data.clear();
    if (AccountHandler::is_not_login() || !_info || _info->id.isEmpty()) co_return;
    QPointer<EventApply> self(this);
    const VxResponse r = co_await EventNetwork::get_my_submission(_info->id);
    if (!self) co_return;
    const QJsonObject json = r.success ? r.json() : QJsonObject();
    if (json.isEmpty()) co_return;
    const QJsonValue holder = json.contains(QStringLiteral("data")) ? json.value(QStringLiteral("data")) : QJsonValue(json);
    if (!holder.isObject()) co_return;
    const QJsonArray subs = holder.toObject().value(QStringLiteral("submissions")).toArray();
    if (subs.isEmpty() || !subs.first().isObject()) co_return;
    const QJsonObject first = subs.first().toObject();
    if (first.value(QStringLiteral("data")).isObject()) _submission_data = first.value(QStringLiteral("data")).toObject().toVariantMap();
    QVariantList tasks;
    for (const QJsonValue& t : first.value(QStringLiteral("tasks")).toArray())
        if (t.isObject()) tasks << t.toObject().toVariantMap();
    if (!tasks.isEmpty()) TaskManager::inst()->load_data(tasks, false);
    auto text_field = [&](const char* key, const char* fallback) -> std::optional<QString> {
        if (_submission_data.contains(QLatin1String(key))) return EventInfo::text_of(_submission_data.value(QLatin1String(key)));
        if (_submission_data.contains(QLatin1String(fallback)))
            return EventInfo::text_of(_submission_data.value(QLatin1String(fallback)));
        return std::nullopt;
    };
    if (const auto e = text_field("email", "email_text"); e && _email) _email->set_text(*e);
    if (const auto d = text_field("detail", "work_info"); d && _detail) _detail->set_text(*d);
    const QVariantList parts = _submission_data.value(QStringLiteral("components")).toList();
    if (!parts.isEmpty()) {
        co_await _fill(parts);
        co_return;
    }
    for (ApplyComponentItem* c : components()) {
        if (c->get_component_type() == QLatin1String("image")) {
            co_await c->set_selected_image_urls({});
            if (!self) co_return;
        } else {
            c->set_selected_task_ids({});
        }
    }
}

QCoro::Task<> EventApply::_fill(QVariantList parts) {
    QPointer<EventApply> self(this);
    const QList<ApplyComponentItem*> list = components();
    QStringList types;
    QList<QPointer<ApplyComponentItem>> slots_kept;
    for (ApplyComponentItem* c : list) {
        types << c->get_component_type();
        slots_kept << c;
    }
    const QList<Fill> plan = fill_plan(parts, types);
    for (int i = 0; i < plan.size(); ++i) {
        ApplyComponentItem* c = slots_kept[i];
        if (!c) continue;
        const Fill& f = plan[i];
        const bool image = types[i] == QLatin1String("image");
        if (image) {
            // A named list: GCC 12 destroys a ?: temporary inside co_await twice.
            QStringList urls;
            if (!f.clear) urls = f.image_urls;
            co_await c->set_selected_image_urls(urls);
            if (!self) co_return;
        } else {
            c->set_selected_task_ids(f.clear ? QStringList() : f.task_ids);
        }
    }
}

bool EventApply::_check() {
    auto fail = [](const char* key) {
        VxModal::inst()->show_toast(qtTrId(key), VxToast::ERROR);
        return false;
    };
    if (_info->registration_email && (!_email || _email->text().trimmed().isEmpty())) return fail("LOC_CONTESTANT_EMAIL_HINT");
    if (_info->registration_detail && (!_detail || _detail->text().trimmed().isEmpty())) return fail("LOC_WORK_INFO_HINT");
    for (ApplyComponentItem* c : components()) {
        // Each slot against the event component it was made from.
        const QVariantMap def = c->property(kDefs).toMap();
        const int min = def.value(QStringLiteral("min_count"), 0).toInt();
        if (min <= 0 || c->get_selected_count() >= min) continue;
        if (c->get_component_type() == QLatin1String("model")) return fail("LOC_CLICK_TO_SELECT_MODEL");
        if (c->get_component_type() == QLatin1String("image")) return fail("LOC_CLICK_TO_SELECT_IMAGE");
        return false;
    }
    return true;
}

void EventApply::submit() {
    if (is_readonly() || _busy || _submitting || !_info) return;
    _submit();
}

QCoro::Task<bool> EventApply::_upload_pending() {
    QPointer<EventApply> self(this);
    QList<QPointer<ApplyComponentSelectItem>> pending;
    for (ApplyComponentItem* c : components())
        for (ApplyComponentSelectItem* t : c->get_pending_image_select_items()) pending << t;
    TaskNetwork tasks;
    for (const QPointer<ApplyComponentSelectItem>& tile : pending) {
        if (!tile) continue;
        const QVariantMap upload = tile->get_pending_image_upload();
        const QByteArray bytes = upload.value(QStringLiteral("data")).toByteArray();
        if (bytes.isEmpty()) continue;
        QString ext = upload.value(QStringLiteral("ext")).toString().toLower();
        if (ext.isEmpty()) ext = QStringLiteral("png");
        tile->set_upload_in_progress(true);
        const VxResponse grant = co_await tasks.get_oss_config(ext);
        if (!self) co_return false;
        // A tile deleted meanwhile sends nothing.
        if (!tile) continue;
        const QJsonObject json = grant.success ? grant.json() : QJsonObject();
        if (json.isEmpty()) {
            tile->set_upload_in_progress(false);
            co_return false;
        }
        const OssInfo info = OssInfo::from_json(json.value(QStringLiteral("data")).toObject().value(QStringLiteral("oss_token")).toObject());
        const VxResponse up = co_await OssNetwork::upload_img(info, bytes);
        if (!self) co_return false;
        if (!tile) continue;
        if (!up.success) {
            tile->set_upload_in_progress(false);
            co_return false;
        }
        tile->set_uploaded_image_url(uploaded_url(info.cdn_host, info.key));
    }
    co_return true;
}

QCoro::Task<> EventApply::_submit() {
    QPointer<EventApply> self(this);
    if (!_check()) {
        _set_caption();
        co_return;
    }
    _submitting = true;
    const bool uploaded = co_await _upload_pending();
    if (!self) co_return;
    if (!uploaded) {
        _submitting = false;
        VxModal::inst()->show_toast(qtTrId("LOC_EVENT_APPLY_FAILED"), VxToast::ERROR);
        _set_caption();
        emit submitted(false);
        co_return;
    }
    QList<EventNetwork::Component> parts;
    for (ApplyComponentItem* c : components())
        parts.append({c->get_component_type(), c->get_selected_task_ids(), c->get_selected_image_urls()});
    const QJsonObject body = EventNetwork::submission_body(parts, _info->registration_email, _email ? _email->text() : QString(),
                                                           _info->registration_detail, _detail ? _detail->text() : QString());
    if (_btn) {
        _btn->change_disabled(true);
        _btn->set_is_loading(true);
    }
    EventInfoPtr info = _info;
    VxResponse r;
    if (!info->my_submission_id.isEmpty()) r = co_await EventNetwork::modify_event_submission(info->my_submission_id, body);
    else r = co_await EventNetwork::apply_event(info->id, body);
    if (!self) co_return;
    if (_btn) _btn->set_is_loading(false);
    _submitting = false;
    if (r.success) {
        const QJsonArray subs = r.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("submissions")).toArray();
        if (!subs.isEmpty() && subs.first().isObject() && subs.first().toObject().contains(QStringLiteral("id"))) {
            const QString id = EventInfo::text_of(subs.first().toObject().value(QStringLiteral("id")).toVariant());
            if (!id.isEmpty()) info->my_submission_id = id;
        }
        _refresh_hint();
        VxModal::inst()->show_toast(qtTrId("LOC_EVENT_APPLY_SUCCESS"), VxToast::SUCCESS);
        _write_groups();
    } else {
        VxModal::inst()->show_toast(qtTrId("LOC_EVENT_APPLY_FAILED"), VxToast::ERROR);
    }
    if (_btn) _btn->change_disabled(false);
    _set_caption();
    emit submitted(r.success);
}

void EventApply::_write_groups() {
    if (_folder.isEmpty()) return;
    // A JSON array of each slot's task ids, indented with tabs.
    QByteArray out = "[";
    const QList<ApplyComponentItem*> list = components();
    for (int i = 0; i < list.size(); ++i) {
        const QStringList ids = list[i]->get_selected_task_ids();
        out += i ? ",\n\t" : "\n\t";
        if (ids.isEmpty()) {
            out += "[]";
            continue;
        }
        out += "[";
        for (int k = 0; k < ids.size(); ++k) {
            out += k ? ",\n\t\t" : "\n\t\t";
            out += QJsonDocument(QJsonArray{ids[k]}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        }
        out += "\n\t]";
    }
    out += list.isEmpty() ? "]" : "\n]";
    vx::write_file_atomic(_folder + QLatin1Char('/') + EventAssetFolder::GROUPS_FILE, out, vx::Durability::Replaceable);
}

bool EventApply::on_input(const VxInputEvent& event) {
    if (event.type != VxInputEvent::Press || !isVisible()) return false;
    if (event.is_mouse() && event.button != Qt::LeftButton) return false;
    QQuickWindow* w = window();
    QQuickItem* focus = w ? w->activeFocusItem() : nullptr;
    VxInput* input = nullptr;
    for (QQuickItem* i = focus; i && !input; i = i->parentItem()) input = qobject_cast<VxInput*>(i);
    if (!input) return false;
    if (input->scene_rect().contains(event.scene_position) || input->is_point_in_menu(event.scene_position)) return false;
    // A press away from the input: it gives up the focus, which closes the keyboard.
    focus->setFocus(false);
    return false;
}
