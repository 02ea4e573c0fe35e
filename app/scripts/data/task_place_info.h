#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One saved scene in memory, shared by the pages, tiles and dialogs that show it. `status`
// becomes "delete" once the scene is deleted (never stored); its tiles then remove themselves
// on `on_update`.
class TaskPlaceInfo : public QObject {
    Q_OBJECT
public:
    explicit TaskPlaceInfo(QObject* parent = nullptr) : QObject(parent) {}

    QString id;
    int light_index = 0;
    int bg_index = 0;
    QString cover;
    QVariantList list;   // placed-entity records
    QVariantList tasks;  // task snapshots
    QString status;

    // Copies the keys that name a field; emits on_update once when any copied value differed
    // (lists compared by size and their first three entries). Whole numbers may come as reals.
    void update_data(const QVariantMap& data);
    // The saved-scene record: "id", "bg_index", "cover", "list", "tasks", "light_index".
    QVariantMap to_dict() const;

signals:
    void on_update();
};
