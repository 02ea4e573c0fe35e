#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

// Opens web links with the operating system's URL opener (the desktop build: QDesktopServices).
// Tests install RecordingUrlOpener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing on the device can open it.
    virtual bool open_url(const QUrl& url) = 0;

    // The installed opener (the desktop one until something else is installed).
    static UrlOpener* inst();
    // Replaces the installed opener (the previous one is destroyed); nullptr brings the default back.
    static void install(std::unique_ptr<UrlOpener> opener);
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool open_url(const QUrl& url) override;
};

// Test double: records the links and opens nothing.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open_url(const QUrl& url) override {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};
