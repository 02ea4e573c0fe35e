#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// The augmented-reality plugin ("AR"): a measuring view that places a model file in the camera
// picture with its rotation angle and its length, width and height. It takes its six labels
// before it opens. Desktops install DesktopArViewer.
class ArViewer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether an AR plugin is present on this platform.
    virtual bool is_present() const = 0;
    // The labels, in this order: rotation angle, length, width, height, the placing hint and
    // the hint shown when a model cannot be placed.
    virtual void set_ar_texts(const QStringList& texts) = 0;
    virtual void show_ar_view(const QString& path) = 0;

    // The installed plugin (the desktop one until something else is installed).
    static ArViewer* inst();
    // Replaces the installed plugin (the previous one is destroyed).
    static void install(std::unique_ptr<ArViewer> viewer);

signals:
    // The view cannot open on this device (a desktop): the file is kept in a folder instead.
    void unavailable();
    // That keeping failed.
    void share_failed(const QString& path);
};
