import QtQuick
import Quorb

// A scene preloader on a layer of its own: whoever adds it for a moment puts it below
// everything, so its warm-up instances are never seen.
ScenePreloader {
    z: -100
}
