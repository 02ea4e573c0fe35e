#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

// The store's in-app review and the opening of store links. On iOS the review is asked of the
// native core plugin (`request_in_app_review`); on Android of the utilities plugin
// (`requestInAppReview`), which reports a failure through `in_app_review_failed` (code 2: the
// store app is missing on the device). Desktop builds have neither: see DesktopInAppReview.
class InAppReview : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a review plugin is present on this platform.
    virtual bool is_present() const = 0;
    // The system review sheet of iOS.
    virtual void request_in_app_review() = 0;
    // The store's review flow on Android; a failure comes later through `in_app_review_failed`.
    virtual void requestInAppReview() = 0;
    // Opens a web page or a store link; false when nothing on the device can open it.
    virtual bool open_url(const QUrl& url) = 0;

    // The installed plugin (the desktop one until something else is installed).
    static InAppReview* inst();
    // Replaces the installed plugin (the previous one is destroyed).
    static void install(std::unique_ptr<InAppReview> plugin);

signals:
    void in_app_review_failed(int code, const QString& message);
};
