/*
 * Fills list items from data entries by way of a fixed table of rows, each pairing an item class
 * with a function that sets the item's fields or refuses the entry. A lookup by class name finds
 * the row, whose apply function writes the fields through set_field, which works on Qt's
 * meta-object so that C++ and QML items are served alike. Task rows share the id filter and the
 * offset counter in the Context, so the order of entries matters. A record's factory must be
 * registered before a row that builds it runs, or the entry is dropped.
 */
#include "widgets/list/list_item_protocol.h"

#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

namespace {

using namespace ListItemProtocol;
using VxConstants::ListType;

// Walks from the highest index down because a derived class's methods follow those of its bases,
// so the most derived match wins. Without a match the returned QMetaMethod is invalid, which
// callers test with isValid().
QMetaMethod find_method(const QMetaObject* mo, const QByteArray& name, int arguments) {
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() == name && m.parameterCount() == arguments) return m;
    }
    return {};
}

// The table is created on first use, so a factory can be registered during static initialisation
// whatever the order of the source files.
QHash<QString, RecordFactory>& factories() {
    static QHash<QString, RecordFactory> f;
    return f;
}

// An entry that is not a map gives an empty id, which the task rows treat as a reason to drop it.
QString entry_task_id(const QVariant& entry) { return entry.toMap().value(QStringLiteral("task_id")).toString(); }

bool is_dict(const QVariant& v) { return v.typeId() == QMetaType::QVariantMap; }

QStringList strings(const QVariant& v) {
    QStringList out;
    for (const QVariant& e : v.toList()) out << e.toString();
    return out;
}

// The task entries: the filter, the offset counter and the record. Returns the live record, or
// nullptr when the entry is dropped here.
TaskInfo* take_task_entry(const QVariant& entry, Context& ctx, bool count_repeats) {
    const QString id = entry_task_id(entry);
    if (id.isEmpty()) return nullptr;
    if (ctx.id_filter && ctx.id_filter->contains(id)) {
        // With a filter that starts empty and an offset of 10, the entries a, a, b end at 12, or
        // at 13 when repeats are counted.
        if (count_repeats && ctx.offset) ++*ctx.offset;
        return nullptr;
    }
    // The id is marked before the caller looks at the task's status, so an entry dropped later for
    // its status still counts as seen and has already moved the offset.
    if (ctx.id_filter) ctx.id_filter->insert(id);
    if (ctx.offset) ++*ctx.offset;
    return TaskManager::inst()->get_info(id);
}

bool apply_task_item(QQuickItem* item, const QVariant& entry, Context& ctx) {
    const ListType t = ctx.list_type;
    TaskInfo* info = take_task_entry(entry, ctx, t == VxConstants::EDIT_SELECT_MODELS);
    if (!info) return false;
    if (info->status == QLatin1String("failed") || info->status == QLatin1String("cancelled")) return false;
    // These lists take finished tasks only; the others also show tasks that are still under way.
    const bool success_only = t == VxConstants::EDIT_MINE || t == VxConstants::EDIT_SELECT_MODELS ||
                              t == VxConstants::EDIT_SELECT_MARKS;
    if (success_only && !info->is_success()) return false;
    set_field(item, "info", QVariant::fromValue<QObject*>(info));
    set_field(item, "type", int(t));
    const QString id = info->task_id;
    if (t == VxConstants::EDIT_MINE || t == VxConstants::EDIT_MARKS) apply_pick_mode(item, id, ctx.params);
    if (t == VxConstants::EDIT_SELECT_MODELS || t == VxConstants::EDIT_SELECT_MARKS) {
        set_field(item, "already_selected", strings(ctx.params.value(QStringLiteral("placed_task_ids"))).contains(id));
        set_field(item, "scene_current_score", ctx.params.value(QStringLiteral("current_score"), 0));
        set_field(item, "scene_total_score", ctx.params.value(QStringLiteral("total_score"), 200));
    }
    return true;
}

// Applies no status test, unlike apply_task_item, and a repeated id is dropped without moving the
// offset.
bool apply_create_task_item(QQuickItem* item, const QVariant& entry, Context& ctx) {
    const QString id = entry_task_id(entry);
    if (id.isEmpty() || (ctx.id_filter && ctx.id_filter->contains(id))) return false;
    if (ctx.id_filter) ctx.id_filter->insert(id);
    if (ctx.offset) ++*ctx.offset;
    set_field(item, "info", QVariant::fromValue<QObject*>(TaskManager::inst()->get_info(id)));
    set_field(item, "type", int(ctx.list_type));
    return true;
}

// The item is passed as the record's parent. A missing factory or a field that refuses the record
// gives false, which drops the entry.
bool set_record(QQuickItem* item, const char* field, const QString& record, const QVariant& entry) {
    QObject* r = make_record(record, entry.toMap(), item);
    if (!r) return false;
    return set_field(item, field, QVariant::fromValue(r));
}

// Both fields are written even when the entry lacks them, as an empty string and an empty map.
void set_picture(QQuickItem* item, const QVariant& entry) {
    const QVariantMap e = entry.toMap();
    set_field(item, "url", e.value(QStringLiteral("image"), QString()).toString());
    set_field(item, "thumb_hash", e.value(QStringLiteral("thumb_hash"), QVariantMap()).toMap());
}

void detail_fields(QQuickItem* item, const Context& ctx) {
    if (!ctx.params.value(QStringLiteral("from_task_detail")).toBool()) return;
    set_field(item, "from_task_detail", true);
    set_field(item, "detail_task_id", ctx.params.value(QStringLiteral("task_id")).toString());
}

// The table is built once and lives until the program ends, so the pointers row_for hands out stay
// valid. Lookup goes by class and not by list type, which lets two classes serve RECOMMEND.
const QList<Row>& rows() {
    using namespace VxConstants;
    static const QList<Row> table{
        {QStringLiteral("TaskItem"),
         {MINE, EDIT_MINE, EDIT_SELECT_MODELS, MARKS, EDIT_MARKS, EDIT_SELECT_MARKS},
         true,
         apply_task_item},
        {QStringLiteral("CreateTaskItem"), {IMAGE_CREATE}, true, apply_create_task_item},
        {QStringLiteral("RecommendItem"),
         {HOME_RECOMMEND, RECOMMEND},
         false,
         [](QQuickItem* item, const QVariant& entry, Context& ctx) {
             if (!set_record(item, "info", QStringLiteral("RecommendInfo"), entry)) return false;
             set_field(item, "type", int(ctx.list_type));
             return true;
         }},
        {QStringLiteral("GalleryItem"),
         {HOME_GALLERY, GALLERY, MY_COLLECTIONS},
         false,
         [](QQuickItem* item, const QVariant& entry, Context& ctx) {
             set_picture(item, entry);
             set_field(item, "type", int(ctx.list_type));
             return true;
         }},
        {QStringLiteral("EditBackGroundItem"),
         {BACKGROUND_IMAGE, TASK_PLACE_LIST, MY_TASK_PLACE},
         false,
         [](QQuickItem* item, const QVariant& entry, Context& ctx) {
             set_field(item, "list_type", int(ctx.list_type));
             detail_fields(item, ctx);
             // A plain string entry is an image path and carries no record: "a/b/sky.png" gives
             // the button name "btn_bg_sky.png".
             if (entry.typeId() == QMetaType::QString) {
                 const QString path = entry.toString();
                 set_field(item, "image_path", path);
                 set_field(item, "btn_name", QStringLiteral("btn_bg_%1").arg(QFileInfo(path).fileName()));
                 return true;
             }
             if (ctx.list_type == MY_TASK_PLACE) {
                 // A scene already shown (a tile added when it was saved) comes once.
                 const QString id = entry.toMap().value(QStringLiteral("id")).toString();
                 // Here the shared filter holds scene ids. An entry without an id bypasses it,
                 // since all such entries would otherwise count as repeats of one another.
                 if (ctx.id_filter && !id.isEmpty()) {
                     if (ctx.id_filter->contains(id)) return false;
                     ctx.id_filter->insert(id);
                 }
                 return set_record(item, "data", QStringLiteral("TaskPlaceInfo"), entry);
             }
             set_field(item, "data", entry);
             return true;
         }},
        {QStringLiteral("TaskAnimItem"),
         {ANIM_BIPED_1},
         false,
         [](QQuickItem* item, const QVariant& entry, Context&) {
             if (!is_dict(entry)) return false;
             set_field(item, "data", entry);
             set_field(item, "from_dialog", true);
             return true;
         }},
        {QStringLiteral("EventItem"),
         {EVENTS},
         false,
         [](QQuickItem* item, const QVariant& entry, Context&) {
             if (!is_dict(entry)) return false;
             set_field(item, "data", entry);
             set_field(item, "not_banner", true);
             return true;
         }},
        // The flow view's items.
        {QStringLiteral("FeaturedItem"),
         {HOME, FEATURED_COLLECTION},
         false,
         [](QQuickItem* item, const QVariant& entry, Context&) {
             return set_record(item, "info", QStringLiteral("FeaturedInfo"), entry);
         }},
        {QStringLiteral("RecommendImgItem"),
         {RECOMMEND},
         false,
         [](QQuickItem* item, const QVariant& entry, Context&) {
             set_picture(item, entry);
             return true;
         }},
    };
    return table;
}

} // namespace

// Opacity and the enabled state are only lowered here, never restored, so an item that served a
// locked task keeps both if it is given another one.
void ListItemProtocol::apply_pick_mode(QQuickItem* item, const QString& task_id, const QVariantMap& params) {
    if (!item || !params.value(QStringLiteral("event_apply_pick_mode")).toBool()) return;
    set_field(item, "event_apply_pick_mode", true);
    if (strings(params.value(QStringLiteral("locked_task_ids"))).contains(task_id)) {
        item->setOpacity(0.5);
        item->setEnabled(false);
    }
}

namespace ListItemProtocol {

QString class_of(const QObject* item) {
    if (!item) return {};
    const QVariant named = item->property("list_item_class");
    // This name is returned without checking it against the table, so row_for can still find
    // nothing for it.
    if (named.isValid() && !named.toString().isEmpty()) return named.toString();
    // Goes from the item's own class towards its bases, so a subclass of a listed class gets that
    // class's row. Namespaces are cut off: "ui::TaskItem" is compared as "TaskItem".
    for (const QMetaObject* mo = item->metaObject(); mo; mo = mo->superClass()) {
        const QString name = QString::fromLatin1(mo->className()).section(QStringLiteral("::"), -1);
        for (const Row& r : rows())
            if (r.item_class == name) return name;
    }
    return {};
}

const Row* row_for(const QObject* item) {
    const QString name = class_of(item);
    if (name.isEmpty()) return nullptr;
    for (const Row& r : rows())
        if (r.item_class == name) return &r;
    return nullptr;
}

// Registering a class again replaces its factory, and an empty factory removes it.
void register_record_factory(const QString& record_class, RecordFactory factory) {
    if (factory) factories().insert(record_class, std::move(factory));
    else factories().remove(record_class);
}

QObject* make_record(const QString& record_class, const QVariantMap& entry, QObject* parent) {
    const auto it = factories().constFind(record_class);
    if (it == factories().constEnd()) {
        qWarning().noquote() << QStringLiteral("No %1 can be built: its record is not registered").arg(record_class);
        return nullptr;
    }
    return it.value()(entry, parent);
}

// Tries a one-argument setter, then a declared property, then a dynamic one. Once a setter is
// found its outcome is final, with no fallback to the property.
bool set_field(QObject* item, const char* name, const QVariant& value) {
    if (!item) return false;
    const QMetaObject* mo = item->metaObject();
    const QMetaMethod setter = find_method(mo, QByteArray("set_") + name, 1);
    if (setter.isValid()) {
        const QMetaType type = setter.parameterMetaType(0);
        // A setter that takes a QVariant needs the variant itself; the path below would pass the
        // value inside it.
        if (type.id() == QMetaType::QVariant) return setter.invoke(item, Q_ARG(QVariant, value));
        QVariant converted = value;
        if (!converted.convert(type)) return false;
        // The argument holds just a pointer into converted, which therefore has to stay alive
        // until the call returns.
        return setter.invoke(item, QGenericArgument(type.name(), converted.constData()));
    }
    if (qstrcmp(name, "data") == 0) return false;
    const int index = mo->indexOfProperty(name);
    if (index >= 0) return mo->property(index).write(item, value);
    // QObject::setProperty returns false for a dynamic property even when it stored the value, so
    // its result is not passed on.
    item->setProperty(name, value); // a dynamic property, for items made in QML
    return true;
}

bool invoke_if_present(QObject* object, const char* method) {
    if (!object) return false;
    const QMetaMethod m = find_method(object->metaObject(), method, 0);
    return m.isValid() && m.invoke(object);
}

// A missing info, or one that is not a TaskInfo, ends as a null cast and gives an empty id.
QString task_id_of(const QObject* item) {
    if (!item) return {};
    auto* info = qobject_cast<TaskInfo*>(item->property("info").value<QObject*>());
    return info ? info->task_id : QString();
}

} // namespace ListItemProtocol
