#pragma once

#include <QList>
#include <QUrl>
#include <memory>

// Opens web pages in the system's browser (desktop: QDesktopServices). Tests install the
// recording one.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing on the device can open it.
    virtual bool open_url(const QUrl& url) = 0;

    // The installed opener (the desktop one until something else is installed).
    static UrlOpener* inst();
    static void install(std::unique_ptr<UrlOpener> opener);
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool open_url(const QUrl& url) override;
};

class RecordingUrlOpener : public UrlOpener {
public:
    bool open_url(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};
