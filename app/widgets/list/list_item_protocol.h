#pragma once

#include "scripts/data/vx_constants.h"

#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

// How lists (and the banner) hand data to the items they build: the item protocol. One row per
// item class says what the list sets on the item, which entries it drops, and whether the entry
// is a task entry (de-duplicated by task id). The item classes themselves belong to the pages
// that show them; a row that builds a record (RecommendInfo, FeaturedInfo, TaskPlaceInfo) calls
// the factory that the record's own code registers.
//
// Items take a value through an operation `set_<name>(value)` when they have one, else through
// the property `<name>`; "data" always goes through `set_data`, since every Qt Quick item already
// has a list property of that name. An item made in QML names its class with a property
// `list_item_class`.
namespace ListItemProtocol {

// What a row reads and updates while the list builds an entry.
struct Context {
    VxConstants::ListType list_type = VxConstants::MINE;
    QVariantMap params;
    QSet<QString>* id_filter = nullptr; // task ids shown so far
    int* offset = nullptr;              // server entries consumed
};

struct Row {
    QString item_class;
    QList<VxConstants::ListType> list_types; // the lists the class is written for
    bool task_entry = false;
    // Configures the item for the entry; false drops the entry (the caller frees the item).
    std::function<bool(QQuickItem* item, const QVariant& entry, Context& ctx)> apply;
};

// The row of an item's class, nullptr when none (`list_item_class`, then the C++ classes).
const Row* row_for(const QObject* item);
QString class_of(const QObject* item);

// Record factories, registered by the records' own code.
using RecordFactory = std::function<QObject*(const QVariantMap& entry, QObject* parent)>;
void register_record_factory(const QString& record_class, RecordFactory factory);
// A record of that class built from the entry, or nullptr (with a console line) when no
// factory is registered.
QObject* make_record(const QString& record_class, const QVariantMap& entry, QObject* parent);

// Hands `value` to the item's field `name`; false when the item has neither.
bool set_field(QObject* item, const char* name, const QVariant& value);
// Calls an operation of no arguments when the object has it; false otherwise.
bool invoke_if_present(QObject* object, const char* method);

// The event-entry pick mode of the my-models lists' params on a task card: the card is told the
// mode, and a card of a locked task is drawn at half opacity and disabled.
void apply_pick_mode(QQuickItem* item, const QString& task_id, const QVariantMap& params);

// The task id of a task item's record (its `info`), empty when it has none.
QString task_id_of(const QObject* item);

} // namespace ListItemProtocol
