#pragma once

#include "platform/in_app_review/in_app_review.h"

#include <QList>
#include <QStringList>

// Test double of the review plugin: records the requests and the links asked for, opens the
// links whose scheme is not refused, and fails a review when the test says so.
class RecordingInAppReview : public InAppReview {
    Q_OBJECT
public:
    using InAppReview::InAppReview;

    bool is_present() const override { return true; }
    void request_in_app_review() override { requests << QStringLiteral("ios"); }
    void requestInAppReview() override { requests << QStringLiteral("android"); }
    bool open_url(const QUrl& url) override {
        asked_urls << url;
        if (refused_schemes.contains(url.scheme())) return false;
        opened_urls << url;
        return true;
    }

    // Reports a failed review, as the Android plugin does.
    void fail(int code, const QString& message) { emit in_app_review_failed(code, message); }
    // How many listeners hear of failed reviews.
    int failure_listener_count() const { return receivers(SIGNAL(in_app_review_failed(int, QString))); }

    void clear() {
        requests.clear();
        asked_urls.clear();
        opened_urls.clear();
        refused_schemes.clear();
    }

    QStringList requests;       // "ios" or "android", in order
    QList<QUrl> asked_urls;     // every link asked for
    QList<QUrl> opened_urls;    // the links that could be opened
    QStringList refused_schemes; // schemes nothing on the "device" opens
};
