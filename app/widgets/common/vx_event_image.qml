import QtQuick
import Quorb

// A self-loading content image: at least 360 high, as tall as the picture's aspect asks for
// at the width it is given, the picture fitted inside. No loading view of its own (content
// images show no pulsing view).
VxEventImage {
    implicitHeight: has_texture && width > 0 && image_size.width > 0
                    ? Math.max(360, width * image_size.height / image_size.width) : 360
    fill_mode: VxTexture.FIT
}
