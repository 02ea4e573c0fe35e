#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a home news row shows and does: a title (a "LOC_" key or text), a second line, an icon
// (a web address or an app resource) and an action: "link" opens `entry` in the browser, "inner"
// opens the app page an inner link names, "scheme" and anything else do nothing. Layouts edit it;
// built from a dictionary it copies the keys that name a field.
class BannerInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString description MEMBER description NOTIFY changed)
    Q_PROPERTY(QString icon MEMBER icon NOTIFY changed)
    Q_PROPERTY(QString type MEMBER type NOTIFY changed)
    Q_PROPERTY(QString entry MEMBER entry NOTIFY changed)

public:
    explicit BannerInfo(QObject* parent = nullptr) : QObject(parent) {}
    explicit BannerInfo(const QVariantMap& data, QObject* parent = nullptr);

    QString title, description, icon, type, entry;

    // An inner link "<page name>[?k=v&k=v]": the page name (before the first "?") and the
    // parameters of the pairs that split into exactly two pieces at "=" (a later key wins).
    // Nothing is decoded or trimmed; what follows a second "?" is ignored.
    struct InnerLink {
        QString page_name;
        QVariantMap params;
    };
    static InnerLink parse_inner_link(const QString& entry);

signals:
    void changed();
};
