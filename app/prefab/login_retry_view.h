#pragma once

#include <functional>
#include <memory>

class QQuickItem;

// Builds the view that a failed sign-in shows over the whole app: the offline view with its
// retry button. The sign-in hands the built node to the modal layer; the app shell installs the
// real builder, tests install a recording one. Without a builder no view is shown.
class LoginRetryView {
public:
    virtual ~LoginRetryView() = default;

    // A new view, not yet shown, whose retry button runs `on_retry`; nullptr when it cannot be
    // built.
    virtual QQuickItem* build(std::function<void()> on_retry) = 0;

    // The installed builder, or nullptr.
    static LoginRetryView* inst();
    // Replaces the installed builder (the previous one is destroyed); nullptr removes it.
    static void install(std::unique_ptr<LoginRetryView> builder);
};
