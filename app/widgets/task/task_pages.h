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

} // namespace TaskPages
