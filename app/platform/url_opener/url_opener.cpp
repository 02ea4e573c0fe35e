#include "platform/url_opener/url_opener.h"

#include <QDesktopServices>

namespace {
std::unique_ptr<UrlOpener>& installed() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
} // namespace

UrlOpener* UrlOpener::inst() {
    auto& opener = installed();
    if (!opener) opener = std::make_unique<DesktopUrlOpener>();
    return opener.get();
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener) { installed() = std::move(opener); }

bool DesktopUrlOpener::open_url(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }
