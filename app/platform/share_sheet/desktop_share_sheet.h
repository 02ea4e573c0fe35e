#pragma once

#include "platform/share_sheet/share_sheet.h"

// The desktops have no share sheet: every file operation keeps the file in a folder the user
// chooses (FolderChoice, then a copy under the file's own name), answering share_done when it
// is copied, share_cancel when no folder was chosen and share_failed when the copy failed.
// Texts and pictures without a file are only logged.
class DesktopShareSheet : public ShareSheet {
    Q_OBJECT
public:
    using ShareSheet::ShareSheet;

    bool is_present() const override { return true; }
    void share_file(const QString& path, const QString& subject) override;
    void share_usd_file(const QString& path, const QString& title) override;
    void openFileLocation(const QString& path) override;
    void shareFile(const QString& path, const QString& mime_type, const QString& subject) override;
    void shareText(const QString& text, const QString& subject) override;
    void shareImage(const QString& path, const QString& caption) override;
    void shareTextAndImage(const QString& text, const QString& path, const QString& subject) override;

private:
    void _save(const QString& path);
};
