#include "scripts/data/banner_info.h"

#include <QStringList>

BannerInfo::BannerInfo(QObject* parent) : QObject(parent) {}

BannerInfo::BannerInfo(const QVariantMap& data, QObject* parent) : QObject(parent) {
    for (const char* key : {"title", "description", "icon", "type", "entry"}) {
        const QString name = QString::fromLatin1(key);
        if (data.contains(name)) setProperty(key, data.value(name).toString());
    }
}

QString BannerInfo::inner_page(const QString& entry) { return entry.split(QLatin1Char('?')).value(0); }

QVariantMap BannerInfo::inner_params(const QString& entry) {
    QVariantMap params;
    const QStringList pieces = entry.split(QLatin1Char('?'));
    if (pieces.size() < 2) return params;
    for (const QString& pair : pieces.at(1).split(QLatin1Char('&'))) {
        const QStringList kv = pair.split(QLatin1Char('='));
        if (kv.size() == 2) params.insert(kv.at(0), kv.at(1));
    }
    return params;
}
