#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>

class AssetManager;

// What the task cards and sheets share: opening pages, and downloading a task's cover.
namespace TaskPages {

// Pushes `page` with `params`. Pages whose layout the app does not hold yet (the task detail and
// the generation details come with the viewer) are only logged: false, and nothing opens.
bool open(int page, const QVariantMap& params = {});

// A task's cover through `cache` (asset type COVER, the task id as id): up to 3 attempts, 2
// seconds apart. `still_wanted` is asked after every attempt and every wait; the download ends
// with an empty path as soon as it answers false.
QCoro::Task<QString> download_cover(AssetManager* cache, QString url, QString task_id,
                                    std::function<bool()> still_wanted);

} // namespace TaskPages
