#pragma once

#include "widgets/dialog/dialog_info.h"

#include <memory>

class QQuickItem;

// Builds the daily check-in dialog ("widgets/account/dialog_checkin") with its info. The
// account handler shows the built node through the modal layer under "dialog_checkin". The app
// shell installs the real builder, tests install a recording one. Without a builder no dialog
// is shown.
class CheckinDialogFactory {
public:
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_checkin");
    static inline const QString LAYOUT = QStringLiteral("widgets/account/dialog_checkin");

    virtual ~CheckinDialogFactory() = default;

    // A new dialog, not yet shown, holding `info`; nullptr when it cannot be built.
    virtual QQuickItem* build(const DialogInfoPtr& info) = 0;

    // The installed builder, or nullptr.
    static CheckinDialogFactory* inst();
    // Replaces the installed builder (the previous one is destroyed); nullptr removes it.
    static void install(std::unique_ptr<CheckinDialogFactory> factory);
};
