/*
 * Reads a price from a loose map one key at a time, skipping values of the wrong type, and writes
 * it back with its sign; cost() is where the sign is dropped.
 */
#include "scripts/data/price_info.h"
#include "scripts/utils/util_comm.h"

#include <cmath>
#include <limits>

PriceInfo PriceInfo::from_dict(const QVariantMap& data) {
    PriceInfo p;
    if (const auto it = data.constFind(QStringLiteral("price_id"));
        it != data.constEnd() && it->typeId() == QMetaType::QString)
        p.price_id = it->toString();
    if (const auto it = data.constFind(QStringLiteral("amount")); it != data.constEnd() && UtilComm::is_number(*it)) {
        // Amounts arrive as JSON numbers (25, -25.0); out-of-range values are not a price.
        const double d = std::trunc(it->toDouble());
        // Converting a double outside the int range is undefined, so the check comes before the
        // cast. The fraction is already cut towards zero: -25.7 is stored as -25, while 3000000000
        // leaves amount at 0.
        if (std::isfinite(d) && d >= double(std::numeric_limits<int>::min())
            && d <= double(std::numeric_limits<int>::max()))
            p.amount = int(d);
    }
    if (const auto it = data.constFind(QStringLiteral("category"));
        it != data.constEnd() && it->typeId() == QMetaType::QString)
        p.category = it->toString();
    return p;
}

QVariantMap PriceInfo::to_dict() const {
    return {{QStringLiteral("price_id"), price_id},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("category"), category}};
}

int PriceInfo::cost() const {
    // INT_MIN has no positive counterpart; no real price comes near it.
    return amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(amount);
}
