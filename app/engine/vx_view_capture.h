#pragma once

#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>

class QObject;
class QQuickItem;

namespace vx3d {

// A picture of a 3D scene from a camera of its own, without the 2D controls over the view: an
// off-screen View3D of `pixel_size` device pixels shows `scene_root` (imported, so nothing is
// copied) with the environment settings of `view` (background made opaque, multisampling and
// the rest copied) through a new camera of the same kind as `source_camera` (field of view,
// clip planes, keep-aspect mode and projection copied). `place_camera` positions it; without one
// it takes the source camera's transform in the scene. The view lies just under the main view,
// over its rectangle (or `rect`, in `host`'s coordinates), for `frames` frames; then it is
// grabbed and hidden. It stays beside the main view, under the same parent, for the next capture
// of the same scene, and goes with that parent: a view that imports a scene must not be freed
// while the scene is still drawn. A null picture when a piece is missing, the grab fails, no
// frame delivers it within `grab_frames` frames (nothing draws without a GPU), or `host` goes
// meanwhile.
struct CaptureRequest {
    QQuickItem* view = nullptr;        // the main View3D
    QObject* scene_root = nullptr;     // the node whose subtree is shown
    QObject* source_camera = nullptr;
    QQuickItem* host = nullptr;        // the capture's requester: its going ends the capture
    QSize pixel_size;
    int frames = 2;
    std::function<void(QObject* camera)> place_camera;
    QRectF rect;          // empty: the main view's rectangle
    QColor clear_color;   // valid: this opaque background in place of the main view's
    int grab_frames = 30;
};
QCoro::Task<QImage> capture_view(CaptureRequest request);

} // namespace vx3d
