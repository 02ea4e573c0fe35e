/*
 * Translates between page numbers, page names and layout paths. Names come from the enumeration's
 * meta-object, so renaming an enumerator also changes the name that leaves the app; paths come
 * from a table that is searched in both directions. A failed lookup gives empty text or -1.
 */
#include "scripts/data/page_contants.h"

#include <QMetaEnum>

namespace PageContants {

// The map sorts by enumeration value, not by the order written here. A path search therefore meets
// CREATE (4) before NEW_CREATE (19), and moving an enumerator can change which page a shared
// layout gives.
const QMap<Pages, QString> SCENE_PATHS = {
    {MAIN, QStringLiteral("scenes/main/main")},
    {STARTUP, QStringLiteral("scenes/startup/startup")},
    {TASK_DETAIL, QStringLiteral("scenes/task_detail/task_detail")},
    {CREATE, QStringLiteral("scenes/create/new_create")},
    {PRIVACY, QStringLiteral("scenes/privacy/privacy")},
    {FEATURED_DETAIL, QStringLiteral("scenes/featured/featured")},
    {LANGUAGE_SETTING, QStringLiteral("scenes/language_setting/language_setting")},
    {EDIT_TASK_MY_MODELS, QStringLiteral("widgets/edit/edit_task_my_models")},
    {EDIT_BACKGROUND_LIST, QStringLiteral("widgets/edit/edit_background_list")},
    {EDIT_TEX_GENERATION, QStringLiteral("widgets/edit/edit_tex_generation")},
    {TASK_SETTING, QStringLiteral("widgets/task/task_setting")},
    {GUIDE, QStringLiteral("scenes/guide/guide")},
    {GENERATIONS, QStringLiteral("widgets/task/generations")},
    {RECOMMENDS, QStringLiteral("scenes/recommend/recommends")},
    {RECOMMEND_DETAIL, QStringLiteral("scenes/recommend/recommend_detail")},
    {RECOMMEND_CREATE, QStringLiteral("scenes/recommend/recommend_create")},
    {GALLERY, QStringLiteral("scenes/gallery/gallery")},
    {NEW_CREATE, QStringLiteral("scenes/create/new_create")},
    {TASK_PLACE, QStringLiteral("scenes/task_place/task_place")},
    {EVENTS, QStringLiteral("scenes/event/events")},
    {EVENT_DETAIL, QStringLiteral("scenes/event/event_detail")},
    {EVENT_APPLY, QStringLiteral("scenes/event/event_apply")},
    {DEBUG_ENTRY, QStringLiteral("widgets/settings/debug_entry")},
};

const QMap<Pages, QString> PAGE_LOADING_HINT = {
    {TASK_DETAIL, QStringLiteral("LOC_PAGE_LOAD_HINT")},
    {TASK_PLACE, QStringLiteral("LOC_PAGE_LOAD_NORMAL")},
};

QString page_name(int page) {
    // valueToKey returns null for a number outside the enumeration, hence the test before the
    // conversion.
    const char* key = QMetaEnum::fromType<Pages>().valueToKey(page);
    return key ? QString::fromLatin1(key).toLower() : QString();
}

int page_from_name(const QString& name) {
    const QMetaEnum e = QMetaEnum::fromType<Pages>();
    // The name must already be in lower case: "task_detail" gives 2, "TASK_DETAIL" gives -1.
    for (int i = 0; i < e.keyCount(); ++i)
        if (QString::fromLatin1(e.key(i)).toLower() == name) return e.value(i);
    return -1;
}

QString scene_path(int page) {
    return SCENE_PATHS.value(Pages(page));
}

int page_from_scene_path(const QString& path) {
    for (auto it = SCENE_PATHS.constBegin(); it != SCENE_PATHS.constEnd(); ++it)
        if (it.value() == path) return it.key();
    return -1;
}

} // namespace PageContants
