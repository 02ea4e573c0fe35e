#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a home row shows and does: a title, a second line, an icon (a web address or an app
// resource), and its action: "link" opens `entry` as an outside address, "inner" opens the page
// of the inner link `entry` ("<page name>[?key=value&...]"), anything else does nothing.
// Layouts declare it in place; from a dictionary it copies the keys that name its fields.
class BannerInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString description MEMBER description NOTIFY changed)
    Q_PROPERTY(QString icon MEMBER icon NOTIFY changed)
    Q_PROPERTY(QString type MEMBER type NOTIFY changed)
    Q_PROPERTY(QString entry MEMBER entry NOTIFY changed)

public:
    explicit BannerInfo(QObject* parent = nullptr);
    explicit BannerInfo(const QVariantMap& data, QObject* parent = nullptr);

    QString title;
    QString description;
    QString icon;
    QString type;
    QString entry;

    // An inner link split into its page name and parameters: only pairs of exactly one key and
    // one value count, a later key replaces an earlier one, and anything after a second "?" is
    // dropped.
    static QString inner_page(const QString& entry);
    static QVariantMap inner_params(const QString& entry);

signals:
    void changed();
};
