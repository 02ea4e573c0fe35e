#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The phones' share plugins behind one interface: the Apple share plugin ("Share": the share
// sheet and the quick look of a USDZ file, answering share_done or share_cancel) and the Android
// share plugin (the file's location and the share intent, answering shareCompleted). Each
// platform's plugin serves its own operations; desktops install DesktopShareSheet.
class ShareSheet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a share plugin is present on this platform.
    virtual bool is_present() const = 0;

    // --- Apple ---
    virtual void share_file(const QString& path, const QString& subject) = 0;
    virtual void share_usd_file(const QString& path, const QString& title) = 0;
    // --- Android ---
    virtual void openFileLocation(const QString& path) = 0;
    virtual void shareFile(const QString& path, const QString& mime_type, const QString& subject) = 0;
    // --- both ---
    virtual void shareText(const QString& text, const QString& subject) = 0;
    virtual void shareImage(const QString& path, const QString& caption) = 0;
    virtual void shareTextAndImage(const QString& text, const QString& path, const QString& subject) = 0;

    // The installed plugin (the desktop one until something else is installed).
    static ShareSheet* inst();
    // Replaces the installed plugin (the previous one is destroyed).
    static void install(std::unique_ptr<ShareSheet> sheet);

signals:
    // Apple answers.
    void share_done();
    void share_cancel();
    // The Android answer.
    void shareCompleted(bool success, const QString& content_type, const QString& error_message);
    // A file could not be handed over (the desktop's copy failed).
    void share_failed(const QString& path);
};
