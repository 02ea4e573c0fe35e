#pragma once

#include <QMatrix4x4>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QObject;

// Helpers used across the app: random picks, sorting of record lists, the shallow list
// comparison of the task merge rules, and the dictionary form of 3D transforms.
class UtilComm {
public:
    UtilComm() = delete;

    // A whole number from 0 to size - 1 from the global generator; 0 for a size below 1.
    static int random_number(int size);

    // Whether the value holds a number of any integer or floating type.
    static bool is_number(const QVariant& value);

    // A copy sorted by `key`: stable, so equal entries keep their order; entries without the key
    // (or that are no dictionary) go last, in their original order. In both directions numbers
    // come before texts and texts before other values (null among them), which count as equal.
    static QVariantList sort_by_key(const QVariantList& list, const QString& key, bool ascending = true);

    // Sets "use_parent_material" on the node and on every descendant that has that property.
    static void set_use_parent_material_recursive(QObject* node);

    // Empty for an empty list; a shuffled copy when the list is shorter than `target_length`;
    // otherwise `target_length` distinct entries in random order.
    static QVariantList get_random_array(const QVariantList& list, int target_length);

    // True when both are empty or missing (an invalid QVariant); false when only one is missing
    // or their sizes differ; otherwise whether the first min(depth, size) entries are pairwise
    // equal. Later entries are not compared: the task merge rules rely on that.
    static bool safe_array_compare(const QVariant& a, const QVariant& b, int depth = 3);
    static bool safe_array_compare(const QVariantList& a, const QVariantList& b, int depth = 3);

    // {"origin": {x, y, z}, "basis": {"x": axis, "y": axis, "z": axis}}, each axis a {x, y, z}
    // basis vector (a column of the rotation and scale part).
    static QVariantMap transform3d_to_dict(const QMatrix4x4& transform);
    // Tolerates gaps: missing parts take the identity.
    static QMatrix4x4 dict_to_transform3d(const QVariantMap& dict);
};
