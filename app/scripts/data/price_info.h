#pragma once

#include <QString>
#include <QVariantMap>

// One credit cost of the account terms: what a task of one category costs.
struct PriceInfo {
    QString price_id;   // the service's identifier of the price
    int amount = 0;     // a debit: negative in the data (-25 costs 25 credits)
    QString category;   // a task type ("image_to_model", ...) or an image model id

    // Copies every key that names a field; missing keys, and values of the wrong kind, keep
    // the defaults.
    static PriceInfo from_dict(const QVariantMap& data);
    QVariantMap to_dict() const;

    // The cost in credits: the amount without its sign.
    int cost() const;

    bool operator==(const PriceInfo&) const = default;
};
