#pragma once

#include "platform/folder_choice/folder_choice.h"

#include <QStringList>

// Test double of the folder dialog: answers what the test set, at once, and records the titles
// it was asked with.
class RecordingFolderChoice : public FolderChoice {
    Q_OBJECT
public:
    using FolderChoice::FolderChoice;

    QCoro::Task<Answer> choose_folder(QString title) override {
        titles << title;
        co_return answer;
    }

    Answer answer{Outcome::CANCELLED, {}};
    QStringList titles;
};
