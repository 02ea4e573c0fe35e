#pragma once

// The conversion behind a task dialog's button (the download sheet, the AR dialog): one job at a
// time, owned by the dialog, moving the dialog's progress bar.

#include "scripts/manager/conversion_job.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

// Lets the dialog's current job go, then starts a new one for `options` in `slot`: its progress
// goes to `progress`'s "value" and its end to the dialog's `on_finished`.
template <class Dialog>
void start_dialog_conversion(Dialog* dialog, QPointer<ConversionJob>& slot, ConversionJob::Options options,
                             const QPointer<QQuickItem>& progress,
                             void (Dialog::*on_finished)(ConversionJob::Outcome)) {
    if (slot) slot->deleteLater();
    auto* job = new ConversionJob(std::move(options), dialog);
    QObject::connect(job, &ConversionJob::progress, dialog, [&progress](double bar) {
        if (progress) progress->setProperty("value", bar);
    });
    QObject::connect(job, &ConversionJob::finished, dialog, on_finished);
    slot = job;
    job->start();
}

// The job that just finished, taken out of `slot` (and freed later); null when `sender` is not
// the dialog's current job (one it let go).
inline ConversionJob* take_finished_conversion(QObject* sender, QPointer<ConversionJob>& slot) {
    auto* job = qobject_cast<ConversionJob*>(sender);
    if (!job || job != slot) return nullptr;
    slot = nullptr;
    job->deleteLater();
    return job;
}
