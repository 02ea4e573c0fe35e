#pragma once

#include "platform/ar_viewer/ar_viewer.h"

// Test double of the AR plugin: records the labels and the files it was asked to show.
class RecordingArViewer : public ArViewer {
    Q_OBJECT
public:
    using ArViewer::ArViewer;

    bool is_present() const override { return present; }
    void set_ar_texts(const QStringList& labels) override { texts = labels; calls << QStringLiteral("set_ar_texts"); }
    void show_ar_view(const QString& path) override { calls << QStringLiteral("show_ar_view|") + path; }

    bool present = true;
    QStringList texts;
    QStringList calls;
};
