#include "scripts/manager/task_manager.h"

TaskManager* TaskManager::inst() {
    static TaskManager* instance = new TaskManager();
    return instance;
}
