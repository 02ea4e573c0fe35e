#include "scripts/manager/task_place_pagination_manager.h"

#include <QVariantList>

TaskPlacePaginationManager* TaskPlacePaginationManager::inst() {
    static TaskPlacePaginationManager* instance = new TaskPlacePaginationManager();
    return instance;
}

QVariantMap TaskPlacePaginationManager::load_scenes_paginated(int page_index) {
    Q_UNUSED(page_index);
    return {{QStringLiteral("scenes"), QVariantList()},
            {QStringLiteral("has_more"), false},
            {QStringLiteral("next_page_index"), 0}};
}
