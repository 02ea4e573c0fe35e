#pragma once

#include <QString>
#include <memory>

// Opens the ground picker that starts a new scene (layout "widgets/place/task_place_list", shown
// under the name "task_place_list"). Not in the app yet: the default logs.
class GroundPicker {
public:
    static inline const QString DIALOG_NAME = QStringLiteral("task_place_list");
    virtual ~GroundPicker() = default;
    virtual void open() = 0;

    static GroundPicker* inst();
    static void install(std::unique_ptr<GroundPicker> picker);
};
