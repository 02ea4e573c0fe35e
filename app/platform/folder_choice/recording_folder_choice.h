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
        // A copy: the coroutine's return takes its value by move, which would empty `answer`
        // for the next call.
        Answer copy = answer;
        co_return copy;
    }

    Answer answer{Outcome::CANCELLED, {}};
    QStringList titles;
};
