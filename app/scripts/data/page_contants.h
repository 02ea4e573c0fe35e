#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every page of the app, the layout that builds it and the loading hint of its first opening.
// Page names (the enumeration name in lower case) are what leave the app, never the numbers.
namespace PageContants {
Q_NAMESPACE
QML_ELEMENT

enum Pages {
    MAIN,
    STARTUP,
    TASK_DETAIL,
    SETTINGS,
    CREATE,
    PRIVACY,
    LOGIN,
    FEATURED_DETAIL,
    LANGUAGE_SETTING,
    EDIT_TASK_MY_MODELS,
    EDIT_BACKGROUND_LIST,
    EDIT_TEX_GENERATION,
    TASK_SETTING,
    GUIDE,
    GENERATIONS,
    RECOMMENDS,
    RECOMMEND_DETAIL,
    RECOMMEND_CREATE,
    GALLERY,
    NEW_CREATE,
    TASK_PLACE,
    EVENTS,
    EVENT_DETAIL,
    EVENT_APPLY,
    DEBUG_ENTRY,
};
Q_ENUM_NS(Pages)

// Page to layout path ("scenes/main/main"); SETTINGS and LOGIN have none.
extern const QMap<Pages, QString> SCENE_PATHS;

// Pages whose first opening shows a loading hint, with the hint's translation key.
extern const QMap<Pages, QString> PAGE_LOADING_HINT;

// "task_detail" for TASK_DETAIL; empty for a value that is no page.
QString page_name(int page);

// The page of a name; -1 when no page has it.
int page_from_name(const QString& name);

// The layout path of a page; empty when it has none.
QString scene_path(int page);

// The first page, in table order, built by a layout; -1 for none. CREATE and NEW_CREATE share
// a layout, so their layout gives CREATE.
int page_from_scene_path(const QString& path);

} // namespace PageContants
