#pragma once

#include <QObject>
#include <QVariant>

// How lists and the banner hand data to the items they build (the item protocol). Items take a
// value through an operation `set_<name>(value)` when they have one, else through the property
// `<name>`; "data" always goes through `set_data`, since every Qt Quick item already has a list
// property of that name.
namespace ListItemProtocol {

// Hands `value` to the item's field `name`; false when the item has neither.
bool set_field(QObject* item, const char* name, const QVariant& value);
// Calls an operation of no arguments when the object has it; false otherwise.
bool invoke_if_present(QObject* object, const char* method);

} // namespace ListItemProtocol
