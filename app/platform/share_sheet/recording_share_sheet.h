#pragma once

#include "platform/share_sheet/share_sheet.h"

#include <QStringList>

// Test double of the share plugins: records each call as "operation|argument|argument" and
// answers nothing until the test emits an answer.
class RecordingShareSheet : public ShareSheet {
    Q_OBJECT
public:
    using ShareSheet::ShareSheet;

    bool is_present() const override { return present; }
    void share_file(const QString& path, const QString& subject) override { _log({"share_file", path, subject}); }
    void share_usd_file(const QString& path, const QString& title) override { _log({"share_usd_file", path, title}); }
    void openFileLocation(const QString& path) override { _log({"openFileLocation", path}); }
    void shareFile(const QString& path, const QString& mime_type, const QString& subject) override {
        _log({"shareFile", path, mime_type, subject});
    }
    void shareText(const QString& text, const QString& subject) override { _log({"shareText", text, subject}); }
    void shareImage(const QString& path, const QString& caption) override { _log({"shareImage", path, caption}); }
    void shareTextAndImage(const QString& text, const QString& path, const QString& subject) override {
        _log({"shareTextAndImage", text, path, subject});
    }

    bool present = true;
    QStringList calls;

private:
    void _log(const QStringList& parts) { calls << parts.join(QLatin1Char('|')); }
};
