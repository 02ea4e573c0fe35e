#pragma once

#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/phone_picker_plugins.h"
#include "platform/image_picker/photo_library.h"

#include <QStringList>
#include <functional>

// Test doubles of the picture facilities: each records what it was asked; the test answers by
// emitting the plugin's own signals (or through the helpers below).

class RecordingImageFileChooser : public ImageFileChooser {
    Q_OBJECT
public:
    void open() override { ++opens; }
    void answer(const QString& path) { emit file_chosen(path); }
    void cancel() { emit cancelled(); }
    int opens = 0;
};

class RecordingPhotoLibrary : public PhotoLibrary {
    Q_OBJECT
public:
    void save_image(const QString& path) override { saved.append(path); }
    void answer(bool success) { emit image_saved(success, QString()); }
    QStringList saved;
};

class RecordingPhotoPicker : public PhotoPickerPlugin {
    Q_OBJECT
public:
    void pick() override { ++picks; }
    int picks = 0;
};

class RecordingCamera : public CameraPlugin {
    Q_OBJECT
public:
    void pick() override { ++picks; }
    int picks = 0;
};

class RecordingAppleCore : public AppleCorePlugin {
    Q_OBJECT
public:
    void save_image_to_photos(const QString& path) override { saved.append(path); }
    QStringList saved;
};

class RecordingAndroidImagePicker : public AndroidImagePickerPlugin {
    Q_OBJECT
public:
    void getGalleryImage() override { ++gallery_requests; }
    void getCameraImage() override { ++camera_requests; }
    void save_image_to_photos(const QString& path) override { saved.append(path); }
    int gallery_requests = 0;
    int camera_requests = 0;
    QStringList saved;
};

// Answers with `result` (by default: nothing, as a resizer that cannot handle the picture).
class RecordingImageResizer : public ImageResizerPlugin {
    Q_OBJECT
public:
    QByteArray resize_into_box(const QByteArray& encoded, int box) override {
        ++calls;
        last_box = box;
        return result ? result(encoded) : QByteArray();
    }
    std::function<QByteArray(const QByteArray&)> result;
    int calls = 0;
    int last_box = 0;
};
