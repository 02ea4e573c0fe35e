#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One entry of the featured feed: a single task (its first task is the model) or a collection.
// Built from the entry by copying the keys that name a field ("description" is not one).
class FeaturedInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString cover MEMBER cover CONSTANT)
    Q_PROPERTY(QString fid MEMBER fid CONSTANT)
    Q_PROPERTY(int priority MEMBER priority CONSTANT)
    Q_PROPERTY(QStringList tasks MEMBER tasks CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantMap thumb_hash MEMBER thumb_hash CONSTANT)

public:
    explicit FeaturedInfo(const QVariantMap& entry = {}, QObject* parent = nullptr);

    QString category;
    QString cover;
    QString fid;
    int priority = 0;
    QStringList tasks;
    QString title;
    QVariantMap thumb_hash;

    bool is_task() const { return category == QLatin1String("task"); }
    bool is_collection() const { return category == QLatin1String("collection"); }
    QString first_task() const { return tasks.isEmpty() ? QString() : tasks.first(); }

    // Lets the lists build the record for their feed cards.
    static void register_record();
};
