#pragma once

#include "scripts/data/task_settings_info.h"

#include <QObject>

// The one place where tasks live on the device. This part holds the generation settings; the
// task store, the credit-cost tables, bookmarks and rigging join it with the task features.
class TaskManager : public QObject {
    Q_OBJECT
public:
    static TaskManager* inst();

    // The generation settings in force: the defaults until the context file hands over the
    // stored record.
    TaskSettingsInfo task_setting;

private:
    TaskManager() = default;
};
