#pragma once

#include "platform/in_app_review/in_app_review.h"

// No store review on desktop builds: a review request only logs; links open with the desktop's
// own handler.
class DesktopInAppReview : public InAppReview {
    Q_OBJECT
public:
    using InAppReview::InAppReview;

    bool is_present() const override { return false; }
    void request_in_app_review() override;
    void requestInAppReview() override;
    bool open_url(const QUrl& url) override;
};
