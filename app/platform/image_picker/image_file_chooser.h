#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The desktop's open-file dialog for one picture ("*.webp *.jpeg *.jpg *.png"). `open` shows it;
// the answer comes later, once: `file_chosen` with the chosen file's path, or `cancelled`.
// Phones pick through their own plugins instead (phone_picker_plugins.h).
class ImageFileChooser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static inline const QString TITLE = QStringLiteral("Select Image File");
    static inline const QString FILTER = QStringLiteral("Image Files (*.webp *.jpeg *.jpg *.png)");

    virtual void open() = 0;

    // The installed chooser; nullptr until one is installed (the app installs the desktop one on
    // its root node).
    static ImageFileChooser* inst();
    // Replaces the installed chooser (the previous one is destroyed).
    static void install(std::unique_ptr<ImageFileChooser> chooser);

signals:
    void file_chosen(const QString& path);
    void cancelled();
};
