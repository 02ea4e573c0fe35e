#include "platform/in_app_review/desktop_in_app_review.h"

#include <QDebug>
#include <QDesktopServices>

void DesktopInAppReview::request_in_app_review() {
    qInfo().noquote() << "in-app review is not available on this platform";
}

void DesktopInAppReview::requestInAppReview() {
    qInfo().noquote() << "in-app review is not available on this platform";
}

bool DesktopInAppReview::open_url(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}
