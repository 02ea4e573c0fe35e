/*
 * Gets one picture from the platform's gallery, camera or file dialog, checks it and hands it to
 * whoever asked. on_gallery() and on_camera() store the requester and call _open(), which picks
 * the source by platform. The answers come back as signals, pass through _validate() and end in
 * _deliver(), which emits on_complete or on_error; failures with a message go through _failed().
 * One request is held at a time, so a new opening replaces the stored requester. Saving a picture
 * is a separate path that ends in _on_saved().
 */
#include "prefab/img_picker_handler.h"

#include "addons/modal/vx_modal.h"
#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/phone_picker_plugins.h"
#include "platform/image_picker/photo_library.h"
#include "scripts/env.h"
#include "scripts/utils/util_str.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>

namespace {

// Becomes null when the handler is deleted, so inst() after reset() builds a new one, which
// connects to the plugins again.
QPointer<ImgPickerHandler>& instance() {
    static QPointer<ImgPickerHandler> handler;
    return handler;
}

// Decoding never allocates more than a picture of the largest accepted size needs.
constexpr int kAllocationLimitMb = (qint64(ImgPickerHandler::MAX_WIDTH) * ImgPickerHandler::MAX_HEIGHT * 4) / (1024 * 1024) + 8;

// Expects a lower-case extension. An empty answer means unknown and makes check_image() try the
// supported formats in turn.
QByteArray format_of(const QString& ext) {
    if (ext == QLatin1String("png")) return "png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "jpeg";
    if (ext == QLatin1String("webp")) return "webp";
    return {};
}

// FAILED lets check_image() go on to the next format, while TOO_LARGE ends the search, because the
// format was recognised.
enum class Decode { OK, FAILED, TOO_LARGE };

// Decodes as one format: the declared size first, the pixels only when it is acceptable.
Decode decode_as(const QByteArray& bytes, const QByteArray& format, bool full, QSize* size) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!reader.canRead()) return Decode::FAILED;
    const QSize declared = reader.size();
    // Without a valid declared size this test is skipped; the allocation limit and the size test
    // in check_image() then still apply.
    if (declared.isValid()) {
        // The full check limits each side. Otherwise only the memory counts, at 4 bytes a pixel:
        // 4000 by 3000 needs 48,000,000 bytes. The product is taken in 64 bits, as large declared
        // sides would overflow an int.
        const bool too_large = full ? (declared.width() > ImgPickerHandler::MAX_WIDTH
                                       || declared.height() > ImgPickerHandler::MAX_HEIGHT)
                                    : qint64(declared.width()) * declared.height() * 4
                                          > qint64(kAllocationLimitMb) * 1024 * 1024;
        if (too_large) {
            *size = declared;
            // Only the full check has a message about dimensions; otherwise an oversized picture
            // counts as one that cannot be decoded.
            return full ? Decode::TOO_LARGE : Decode::FAILED;
        }
    }
    // A readable header does not prove the pixels are complete, so the whole picture is decoded
    // once before it is accepted.
    const QImage image = reader.read();
    if (image.isNull()) return Decode::FAILED;
    *size = image.size();
    return Decode::OK;
}

} // namespace

ImgPickerHandler* ImgPickerHandler::inst() {
    auto& handler = instance();
    if (!handler) handler = new ImgPickerHandler();
    return handler;
}

void ImgPickerHandler::reset() { delete instance().data(); }

ImgPickerHandler::ImgPickerHandler() { _connect_plugins(); }

// Runs once, from the constructor, so plugins have to be registered before the first inst() for
// their answers to be heard. A plugin that is not found is skipped.
void ImgPickerHandler::_connect_plugins() {
    // The photo picker and the camera share the same four handlers, so a picture is treated alike
    // whichever of them it came from.
    if (auto* picker = PickerPlugins::find<PhotoPickerPlugin>(PickerPlugins::PHOTO_PICKER)) {
        connect(picker, &PhotoPickerPlugin::picker_done, this, &ImgPickerHandler::_on_apple_result);
        connect(picker, &PhotoPickerPlugin::picker_error, this, &ImgPickerHandler::_on_apple_error);
        connect(picker, &PhotoPickerPlugin::picker_permission_error, this, [this](int) { _on_apple_permission(); });
        connect(picker, &PhotoPickerPlugin::picker_cancel, this, &ImgPickerHandler::_on_apple_cancel);
    }
    if (auto* camera = PickerPlugins::find<CameraPlugin>(PickerPlugins::CAMERA)) {
        connect(camera, &CameraPlugin::camera_done, this, &ImgPickerHandler::_on_apple_result);
        connect(camera, &CameraPlugin::camera_error, this, &ImgPickerHandler::_on_apple_error);
        connect(camera, &CameraPlugin::camera_permission_error, this, [this](int) { _on_apple_permission(); });
        connect(camera, &CameraPlugin::camera_cancel, this, &ImgPickerHandler::_on_apple_cancel);
    }
    if (auto* core = PickerPlugins::find<AppleCorePlugin>(PickerPlugins::APPLE_CORE))
        connect(core, &AppleCorePlugin::image_saved_to_photos, this, [this](bool ok, const QString&) { _on_saved(ok); });
    if (auto* android = PickerPlugins::find<AndroidImagePickerPlugin>(PickerPlugins::ANDROID_IMAGE_PICKER)) {
        connect(android, &AndroidImagePickerPlugin::image_request_completed, this, &ImgPickerHandler::_on_android_result);
        connect(android, &AndroidImagePickerPlugin::error, this, &ImgPickerHandler::_failed);
        connect(android, &AndroidImagePickerPlugin::permission_not_granted_by_user, this,
                &ImgPickerHandler::_on_android_permission);
        connect(android, &AndroidImagePickerPlugin::image_saved_to_photos, this,
                [this](bool ok, const QString&) { _on_saved(ok); });
    } else if (Env::PLATFORM == DevicePlatform::ANDROID) {
        qDebug() << "ImgPickerHandler: the android image picker is not enabled";
    }
}

// --- opening -----------------------------------------------------------------------------------

void ImgPickerHandler::on_gallery(bool local_use, QObject* requester) {
    is_local_use = local_use;
    _requester = requester;
    // Kept apart from the pointer, which turns null when the requester is destroyed. The flag
    // still tells a requester that has gone from a request made without one.
    _routed = requester != nullptr;
    _open(false);
}

void ImgPickerHandler::on_camera(QObject* requester) {
    // Set back explicitly, since the value of an earlier on_gallery() call would otherwise carry
    // over.
    is_local_use = false;
    _requester = requester;
    _routed = requester != nullptr;
    _open(true);
}

// Connects callbacks that hear only what is meant for the requester. If A and B both listen and A
// opened the picker, B's callbacks stay silent; after an opening without a requester both are
// called. The requester is the connection's context, so its destruction disconnects them, and the
// returned handles allow doing so earlier.
QList<QMetaObject::Connection> ImgPickerHandler::listen(QObject* requester, Result on_done, Failure on_fail) {
    QList<QMetaObject::Connection> out;
    // Evaluated while the signal is being emitted, so listeners have to live in the handler's
    // thread; _deliver() clears these fields right after the emit.
    const auto mine = [this, requester] { return !_delivering_routed || _delivering == requester; };
    if (on_done)
        out.append(connect(this, &ImgPickerHandler::on_complete, requester, [mine, on_done](const QVariantList& imgs) {
            if (mine()) on_done(imgs);
        }));
    if (on_fail)
        out.append(connect(this, &ImgPickerHandler::on_error, requester, [mine, on_fail](const QString& err) {
            if (mine()) on_fail(err);
        }));
    return out;
}

// Exactly one of the two pointers is expected to be set: the pictures on success, the text on
// failure.
void ImgPickerHandler::_deliver(const QVariantList* imgs, const QString* err_msg) {
    // A requester that has gone takes its answer with it: routed, nobody else hears it.
    _delivering = _requester.data();
    _delivering_routed = _routed;
    // The request is cleared before the emit, so a listener may open the picker again from its
    // callback without losing the new requester.
    _requester = nullptr;
    _routed = false;
    if (!_delivering_routed || _delivering) {
        if (imgs) emit on_complete(*imgs);
        else emit on_error(*err_msg);
    }
    _delivering = nullptr;
    _delivering_routed = false;
}

// A failure here is delivered synchronously, before on_gallery() or on_camera() returns, so
// listeners must be connected before the call.
void ImgPickerHandler::_open(bool camera) {
    switch (Env::PLATFORM) {
    case DevicePlatform::ANDROID: {
        auto* android = PickerPlugins::find<AndroidImagePickerPlugin>(PickerPlugins::ANDROID_IMAGE_PICKER);
        if (!android) return _failed(QStringLiteral("android Image picker is not enabled"));
        camera ? android->getCameraImage() : android->getGalleryImage();
        return;
    }
    case DevicePlatform::IOS:
    case DevicePlatform::MAC: {
        if (camera) {
            auto* plugin = PickerPlugins::find<CameraPlugin>(PickerPlugins::CAMERA);
            if (!plugin) return _failed(QStringLiteral("Camera is not enabled"));
            // Shown before pick(), so that the answer's hide_loading() comes after it even if the
            // plugin answers at once.
            VxModal::inst()->show_loading();
            plugin->pick();
            return;
        }
        auto* plugin = PickerPlugins::find<PhotoPickerPlugin>(PickerPlugins::PHOTO_PICKER);
        if (plugin) {
            VxModal::inst()->show_loading();
            // Without the photo plugin a Mac falls back to the file dialog, while iOS reports a
            // failure.
            plugin->pick();
        } else if (Env::PLATFORM == DevicePlatform::MAC) {
            _open_file_chooser();
        } else {
            _failed(QStringLiteral("Image picker is not enabled"));
        }
        return;
    }
    case DevicePlatform::WINDOWS:
    case DevicePlatform::OTHERS:
        // Desktops (Linux among them) choose a file for the gallery and the camera alike.
        _open_file_chooser();
        return;
    }
}

void ImgPickerHandler::_open_file_chooser() {
    ImageFileChooser* chooser = ImageFileChooser::inst();
    if (!chooser) {
        qDebug() << "ImgPickerHandler: no file chooser on this platform";
        return;
    }
    // The connections last for one opening. Without this, opening twice before an answer would
    // handle the chosen file twice.
    for (const auto& c : std::as_const(_chooser_connections)) disconnect(c);
    _chooser_connections = {
        connect(chooser, &ImageFileChooser::file_chosen, this, &ImgPickerHandler::_on_chosen_path),
        // A cancelled dialog: nothing happens.
        connect(chooser, &ImageFileChooser::cancelled, this, [this] {
            for (const auto& c : std::as_const(_chooser_connections)) disconnect(c);
            _requester = nullptr;
            _routed = false;
        }),
    };
    chooser->open();
}

// The common end for failures that carry a message: the user sees the toast and the requester gets
// the same text through on_error.
void ImgPickerHandler::_failed(const QString& text) {
    VxModal* modal = VxModal::inst();
    modal->show_toast(text, VxToast::DEFAULT);
    modal->hide_loading();
    _deliver(nullptr, &text);
}

// --- answers -----------------------------------------------------------------------------------

void ImgPickerHandler::_on_apple_result(const QString& path) {
    VxModal::inst()->hide_loading();
    // The size is checked on disk first, so an oversized file is never read into memory.
    if (QFileInfo(path).size() > SIZE_LIMIT) return _failed(TOO_LARGE_FILE);
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (bytes.isEmpty()) _failed(QStringLiteral("image is invalide"));
    if (is_local_use) {
        // Taken as it is: no resizer, no dimension or ratio rule; still a decodable picture.
        return _validate(bytes, UtilStr::get_file_extension(path).toLower(), false);
    }
    if (bytes.isEmpty()) return _failed(NO_IMAGE_DATA);
    // The resizer is optional. Its output is validated as png; without it, or when it returns
    // nothing, the original bytes are validated as jpg.
    QByteArray resized;
    if (auto* resizer = PickerPlugins::find<ImageResizerPlugin>(PickerPlugins::IMAGE_RESIZER))
        resized = resizer->resize_into_box(bytes, RESIZE_BOX);
    if (!resized.isEmpty())
        _validate(resized, QStringLiteral("png"));
    else
        _validate(bytes, QStringLiteral("jpg"));
}

// Here the user only gets a toast and no on_error is emitted, unlike the Android permission
// answer.
void ImgPickerHandler::_on_apple_permission() {
    VxModal* modal = VxModal::inst();
    modal->hide_loading();
    modal->show_toast(QStringLiteral("LOC_PERMISSION_DENY"));
}

void ImgPickerHandler::_on_apple_error(const QString& text) {
    VxModal::inst()->hide_loading();
    qDebug().noquote() << "picker error" << text;
}

void ImgPickerHandler::_on_apple_cancel() {
    // Queued, so the loading layer is hidden from the event loop and not inside the plugin's own
    // signal.
    QMetaObject::invokeMethod(VxModal::inst(), &VxModal::hide_loading, Qt::QueuedConnection);
}

void ImgPickerHandler::_on_android_result(const QVariantMap& result) {
    VxModal::inst()->hide_loading();
    // The map is walked in key order and the first byte array is taken. Its validation decides the
    // answer, and later entries are not tried.
    for (const QVariant& value : result) {
        if (value.typeId() == QMetaType::QByteArray) return _validate(value.toByteArray(), QStringLiteral("jpg"));
    }
    _failed(QStringLiteral("No image data received"));
}

// Delivers its own text instead of using _failed(), because the toast is translated and the
// requester gets a plain English message.
void ImgPickerHandler::_on_android_permission(const QString& permission) {
    VxModal* modal = VxModal::inst();
    modal->hide_loading();
    modal->show_toast(qtTrId("LOC_PERMISSION_DENY_WITH_PARAM").arg(permission));
    const QString text = QStringLiteral("Permission deny: %1").arg(permission);
    _deliver(nullptr, &text);
}

void ImgPickerHandler::_on_chosen_path(const QString& path) {
    // Disconnected before the checks, since each way out of this method ends the opening.
    for (const auto& c : std::as_const(_chooser_connections)) disconnect(c);
    const QFileInfo info(path);
    // Existence and size come before reading, so each case gets its own message and a large file
    // is not loaded.
    if (!info.exists()) return _failed(QStringLiteral("file not exist"));
    if (info.size() > SIZE_LIMIT) return _failed(TOO_LARGE_FILE);
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (bytes.isEmpty()) return _failed(QStringLiteral("can not read the file"));
    _validate(bytes, UtilStr::get_file_extension(path).toLower());
}

// --- validation --------------------------------------------------------------------------------

ImgPickerHandler::Check ImgPickerHandler::check_image(const QByteArray& bytes, const QString& ext, bool full) {
    // Works on its arguments alone, with the cheap tests before decoding. The result holds either
    // an error text or the extension of the format that decoded.
    if (bytes.isEmpty()) return {NO_IMAGE_DATA, {}};
    if (bytes.size() > SIZE_LIMIT) return {TOO_LARGE_FILE, {}};
    const QString lower = ext.toLower();
    QList<QPair<QByteArray, QString>> tries;
    // A known extension gets a single attempt and is returned in lower case, so "JPEG" comes back
    // as "jpeg". An unknown one, such as "bmp", tries three formats, and a match on the second is
    // reported as "jpg".
    if (const QByteArray format = format_of(lower); !format.isEmpty())
        tries.append({format, lower});
    else
        tries = {{"png", QStringLiteral("png")}, {"jpeg", QStringLiteral("jpg")}, {"webp", QStringLiteral("webp")}};
    QSize size;
    QString used;
    Decode result = Decode::FAILED;
    for (const auto& [format, name] : tries) {
        result = decode_as(bytes, format, full, &size);
        if (result != Decode::FAILED) {
            used = name;
            break;
        }
    }
    if (result == Decode::FAILED) return {UNSUPPORTED, {}};
    if (result == Decode::TOO_LARGE) return {TOO_LARGE_DIMENSIONS, {}};
    if (full) {
        // Repeated on the decoded size for pictures whose header declared none.
        if (size.width() > MAX_WIDTH || size.height() > MAX_HEIGHT) return {TOO_LARGE_DIMENSIONS, {}};
        if (size.width() < MIN_SIDE || size.height() < MIN_SIDE) return {TOO_SMALL_DIMENSIONS, {}};
        // Tested in both directions, so wide and tall pictures are treated alike: 300 by 100 gives
        // 3 and 100 by 300 gives a third. The minimum side is checked first, which keeps tiny
        // heights out of the division.
        const double ratio = double(size.width()) / double(size.height());
        if (ratio > MAX_RATIO || ratio < 1.0 / MAX_RATIO) return {BAD_RATIO, {}};
    }
    return {{}, used};
}

void ImgPickerHandler::_validate(const QByteArray& bytes, const QString& ext, bool full) {
    const Check check = check_image(bytes, ext, full);
    if (!check.ok()) return _failed(check.error);
    // The list holds one map with the bytes as they were checked, not re-encoded, and the
    // extension found by check_image().
    const QVariantList imgs{QVariantMap{{QStringLiteral("data"), bytes}, {QStringLiteral("ext"), check.ext}}};
    _deliver(&imgs, nullptr);
}

// --- saving ------------------------------------------------------------------------------------

void ImgPickerHandler::download_img_to_gallery(const QString& file_path) {
    const QString path = QFileInfo(file_path).absoluteFilePath();
    // Looked up before the platform is considered, so a Mac with this plugin saves to Photos and
    // one without it goes on to the library below.
    if (auto* core = PickerPlugins::find<AppleCorePlugin>(PickerPlugins::APPLE_CORE)) {
        core->save_image_to_photos(path);
        return;
    }
    if (Env::PLATFORM == DevicePlatform::ANDROID) {
        if (auto* android = PickerPlugins::find<AndroidImagePickerPlugin>(PickerPlugins::ANDROID_IMAGE_PICKER))
            android->save_image_to_photos(path);
        return;
    }
    // Ends here without a toast or on_img_loaded, as there is no folder fallback on iOS.
    if (Env::PLATFORM == DevicePlatform::IOS) return;
    // Desktops: the Pictures folder.
    PhotoLibrary* library = PhotoLibrary::inst();
    // Connected before save_image(), so an immediate answer is not missed, and for a single shot,
    // so that repeated downloads do not add up to several toasts.
    connect(library, &PhotoLibrary::image_saved, this, [this](bool ok, const QString&) { _on_saved(ok); },
            Qt::SingleShotConnection);
    library->save_image(path);
}

void ImgPickerHandler::_on_saved(bool success) {
    VxModal* modal = VxModal::inst();
    modal->hide_loading();
    // Emitted after a failed save too, so it tells listeners that saving has ended and not that it
    // worked; only the toast shows the outcome.
    emit on_img_loaded();
    if (success)
        modal->show_toast(QStringLiteral("LOC_DOWNLOAD_SUCCESS"), VxToast::SUCCESS);
    else
        modal->show_toast(QStringLiteral("LOC_DOWNLOAD_FAILED"), VxToast::ERROR);
}
