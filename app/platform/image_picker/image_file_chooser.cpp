#include "platform/image_picker/image_file_chooser.h"

namespace {
std::unique_ptr<ImageFileChooser>& installed() {
    static std::unique_ptr<ImageFileChooser> chooser;
    return chooser;
}
} // namespace

ImageFileChooser* ImageFileChooser::inst() { return installed().get(); }

void ImageFileChooser::install(std::unique_ptr<ImageFileChooser> chooser) {
    installed() = std::move(chooser);
}
