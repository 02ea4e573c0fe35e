#include "platform/folder_choice/folder_choice.h"

#include "platform/folder_choice/desktop_folder_choice.h"

namespace {
std::unique_ptr<FolderChoice>& installed() {
    static std::unique_ptr<FolderChoice> choice;
    return choice;
}
} // namespace

FolderChoice* FolderChoice::inst() {
    auto& choice = installed();
    if (!choice) choice = std::make_unique<DesktopFolderChoice>();
    return choice.get();
}

void FolderChoice::install(std::unique_ptr<FolderChoice> choice) {
    installed() = std::move(choice);
}
