#pragma once

#include "platform/ar_viewer/ar_viewer.h"

// Desktops have no camera view: opening it reports `unavailable` (AR needs a phone) and then
// keeps the file in a folder the user chooses, as the desktop share sheet does.
class DesktopArViewer : public ArViewer {
    Q_OBJECT
public:
    using ArViewer::ArViewer;

    bool is_present() const override { return true; }
    void set_ar_texts(const QStringList& texts) override { _texts = texts; }
    void show_ar_view(const QString& path) override;

    QStringList texts() const { return _texts; }

private:
    QStringList _texts;
};
