/*
 * Holds stateless helpers over variant data, object trees and matrices. Sorting first ranks values
 * by kind with rank_of() and then compares within a kind with value_less(), which gives
 * std::stable_sort a consistent order even for mixed lists. The QVariant form of
 * safe_array_compare() settles missing and empty operands before it calls the list form.
 * dict_to_transform3d() reads the layout that transform3d_to_dict() writes. Random picks draw on
 * Qt's global generator.
 */
#include "scripts/utils/util_comm.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

// A strict weak order over the values that records sort by: numbers, then texts, then
// everything else as one equivalence class.
int rank_of(const QVariant& v) {
    // NaN compares false with every number, so among the numbers it would count as equal to both 1
    // and 2 while 1 < 2, which breaks the order sorting depends on. It goes with the other values
    // instead.
    if (UtilComm::is_number(v)) return std::isnan(v.toDouble()) ? 2 : 0;
    return v.typeId() == QMetaType::QString ? 1 : 2;
}

bool value_less(const QVariant& a, const QVariant& b) {
    const int ra = rank_of(a), rb = rank_of(b);
    if (ra != rb) return ra < rb;
    if (ra == 0) return a.toDouble() < b.toDouble();
    if (ra == 1) return a.toString() < b.toString();
    return false;
}

QVariantList as_list(const QVariant& v) {
    return v.toList();
}

bool is_missing(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

// Goes by the stored type and converts nothing: the text "5" is not a number here, and neither is
// a bool.
bool UtilComm::is_number(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

int UtilComm::random_number(int size) {
    if (size < 1) return 0;
    return int(QRandomGenerator::global()->bounded(size));
}

QVariantList UtilComm::sort_by_key(const QVariantList& list, const QString& key, bool ascending) {
    QVariantList keyed, rest;
    for (const QVariant& entry : list) {
        // An entry that holds the key with a null value still counts as keyed, so it ends up ahead
        // of the entries without the key.
        if (entry.typeId() == QMetaType::QVariantMap && entry.toMap().contains(key))
            keyed.append(entry);
        else
            rest.append(entry);
    }
    // The direction turns the values within a kind around, never the kinds: numbers, then
    // texts, then null and other values, both ways.
    std::stable_sort(keyed.begin(), keyed.end(), [&key, ascending](const QVariant& a, const QVariant& b) {
        const QVariant va = a.toMap().value(key), vb = b.toMap().value(key);
        const int ra = rank_of(va), rb = rank_of(vb);
        if (ra != rb) return ra < rb;
        // Descending order swaps the arguments; negating the result would call equal values less
        // than each other, which std::stable_sort does not allow. For 3, "b", 1, null the results
        // are 1, 3, "b", null ascending and 3, 1, "b", null descending.
        return ascending ? value_less(va, vb) : value_less(vb, va);
    });
    keyed.append(rest);
    return keyed;
}

void UtilComm::set_use_parent_material_recursive(QObject* node) {
    if (!node) return;
    // indexOfProperty() finds declared properties only, not dynamic ones, and gives -1 for a node
    // without it; the walk still goes on to its children.
    const int index = node->metaObject()->indexOfProperty("use_parent_material");
    if (index >= 0) node->metaObject()->property(index).write(node, true);
    // Visual children of an item are not always its QObject children, so walk both.
    QList<QObject*> children = node->children();
    if (auto* item = qobject_cast<QQuickItem*>(node)) {
        for (QQuickItem* child : item->childItems())
            if (!children.contains(child)) children.append(child);
    }
    for (QObject* child : children)
        set_use_parent_material_recursive(child);
}

QVariantList UtilComm::get_random_array(const QVariantList& list, int target_length) {
    if (list.isEmpty()) return {};
    QVariantList copy = list;
    std::shuffle(copy.begin(), copy.end(), *QRandomGenerator::global());
    if (copy.size() < target_length) return copy;
    // mid() takes a negative length to mean the whole rest of the list, so a negative target is
    // raised to 0 and gives an empty list.
    return copy.mid(0, qMax(0, target_length));
}

bool UtilComm::safe_array_compare(const QVariant& a, const QVariant& b, int depth) {
    const bool a_missing = is_missing(a), b_missing = is_missing(b);
    const QVariantList la = a_missing ? QVariantList() : as_list(a);
    const QVariantList lb = b_missing ? QVariantList() : as_list(b);
    // Tested before the missing check so that a missing value equals an empty list. A value that
    // does not convert to a list counts as empty here too.
    if (la.isEmpty() && lb.isEmpty()) return true;
    if (a_missing != b_missing) return false;
    return safe_array_compare(la, lb, depth);
}

bool UtilComm::safe_array_compare(const QVariantList& a, const QVariantList& b, int depth) {
    if (a.size() != b.size()) return false;
    // With depth 3, [1,2,3,4] and [1,2,3,9] are equal. A depth of 0 or below compares the sizes
    // alone.
    const qsizetype n = qMin<qsizetype>(qMax(depth, 0), a.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a.at(i) != b.at(i)) return false;
    return true;
}

namespace {

QVariantMap vec_to_dict(float x, float y, float z) {
    return {
        {QStringLiteral("x"), double(x)}, {QStringLiteral("y"), double(y)}, {QStringLiteral("z"), double(z)}};
}

// A component of a dictionary vector, `fallback` when it is missing.
float component(const QVariantMap& v, const char* name, float fallback) {
    const auto it = v.constFind(QLatin1String(name));
    // The fallback covers an absent key only; a value that is present but does not convert to a
    // number gives 0.
    return it == v.constEnd() ? fallback : float(it->toDouble());
}

} // namespace

QVariantMap UtilComm::transform3d_to_dict(const QMatrix4x4& m) {
    // m(row, column): each axis is a column of the matrix. The bottom row is not stored.
    QVariantMap basis{
        {QStringLiteral("x"), vec_to_dict(m(0, 0), m(1, 0), m(2, 0))},
        {QStringLiteral("y"), vec_to_dict(m(0, 1), m(1, 1), m(2, 1))},
        {QStringLiteral("z"), vec_to_dict(m(0, 2), m(1, 2), m(2, 2))},
    };
    return {{QStringLiteral("origin"), vec_to_dict(m(0, 3), m(1, 3), m(2, 3))},
            {QStringLiteral("basis"), basis}};
}

QMatrix4x4 UtilComm::dict_to_transform3d(const QVariantMap& dict) {
    // The bottom row keeps its identity values 0, 0, 0, 1, since nothing below writes to it.
    QMatrix4x4 m; // identity
    const QVariantMap origin = dict.value(QStringLiteral("origin")).toMap();
    m(0, 3) = component(origin, "x", 0.f);
    m(1, 3) = component(origin, "y", 0.f);
    m(2, 3) = component(origin, "z", 0.f);
    const QVariantMap basis = dict.value(QStringLiteral("basis")).toMap();
    const char* axes[] = {"x", "y", "z"};
    for (int col = 0; col < 3; ++col) {
        const QVariantMap axis = basis.value(QLatin1String(axes[col])).toMap();
        for (int row = 0; row < 3; ++row)
            m(row, col) = component(axis, axes[row], row == col ? 1.f : 0.f);
    }
    return m;
}
