/*
 * Pushes a page onto the route only after its layout file has been found; otherwise it logs the
 * page's name and returns false.
 */
#include "widgets/task/task_pages.h"

#include "engine/vx_layout_loader.h"

#include <QQuickItem>
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"

#include <QDebug>
#include <QFile>
#include <QPointer>

namespace TaskPages {

bool open(int page, const QVariantMap& params) {
    const QString path = PageContants::scene_path(page);
    const QUrl url = VxRoute::inst()->loader()->url_of(path);
    // QFile knows resources by a colon path, so `qrc:/a/b.qml` has to become `:/a/b.qml`.
    const QString file = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    if (path.isEmpty() || !QFile::exists(file)) {
        qInfo().noquote() << QStringLiteral("%1 is not part of the app yet; nothing opens").arg(PageContants::page_name(page));
        return false;
    }
    VxRoute::inst()->push(page, params);
    return true;
}

} // namespace TaskPages
