#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// What a dialog shows and what happens when it closes. The caller fills it, the dialog keeps it
// for its whole life; it is shared, not copied (see DialogInfoPtr), so a caller that changes a
// field after handing it over changes what the dialog reads.
struct DialogInfo {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QImage texture MEMBER texture)
    Q_PROPERTY(QString custom_content MEMBER custom_content)
    Q_PROPERTY(QVariantMap params MEMBER params)
    Q_PROPERTY(QString txt_submit MEMBER txt_submit)
    Q_PROPERTY(QString txt_cancel MEMBER txt_cancel)
    Q_PROPERTY(bool hide_submit MEMBER hide_submit)
    Q_PROPERTY(bool hide_cancel MEMBER hide_cancel)
    Q_PROPERTY(bool hide_close MEMBER hide_close)
    Q_PROPERTY(bool mask_closeable MEMBER mask_closeable)

public:
    // Plain text for the centre dialog; rich text for the bottom sheet.
    QString title;
    QString content;
    // Carried for callers that attach a picture; no stock dialog draws it.
    QImage texture;
    // A layout path ("widgets/task/task_options"), built inside the host dialog; empty: none.
    QString custom_content;
    QVariantMap params;
    QString txt_submit;
    QString txt_cancel;
    bool hide_submit = false;
    bool hide_cancel = false;
    // Submit gets the dialog's result where it has one (the entered text, the chosen aspect),
    // an invalid QVariant otherwise.
    std::function<void(const QVariant& value)> on_submit;
    std::function<void()> on_cancel;
    // Run by the bottom sheet whenever it leaves the tree, whatever the close type.
    std::function<void()> on_close;
    bool hide_close = false;
    bool mask_closeable = false;

    // Each runs its callback when it is set and does nothing otherwise.
    void run_submit(const QVariant& value = {}) const;
    void run_cancel() const;
    void run_close() const;
};

using DialogInfoPtr = std::shared_ptr<DialogInfo>;

Q_DECLARE_METATYPE(DialogInfoPtr)
