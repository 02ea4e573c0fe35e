#pragma once

#include "scripts/data/event_info.h"
#include "scripts/network/event_network.h"
#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_header.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/vx_button/vx_button.h"

// The entry form of an event whose entries are made in the app: the e-mail and detail inputs
// the event asks for and one slot per event component, filled with the user's submission when
// there is one. Submitting uploads the newly picked pictures, checks the entry and sends it as a
// new submission (POST) or a change of the user's (PUT). Read-only in detail mode and after the
// registration deadline. Shares the event record and asset folder of the detail page.
//
// Nodes: `Header`, `Content`, `EmailWrapper` with `InputEmail`, `DetailWrapper` with
// `InputDetail`, `ComponentsRoot`, `BtnSubmit`, `Loading`, `NetErr`, `ApplyHint`.
class EventApply : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EventApply(QQuickItem* parent = nullptr);

    // How the form is filled from a submission's "components": the entry of each slot (by its
    // "index", else by position when the list element has no index of its own) with its type.
    struct Fill {
        QString type;          // the entry's type, the slot's own when the entry has none
        QStringList task_ids;  // for "model"
        QStringList image_urls; // for "image"
        bool clear = false;     // an entry of another type than the slot's: the slot is emptied
        bool operator==(const Fill&) const = default;
    };
    static QList<Fill> fill_plan(const QVariantList& components, const QStringList& slot_types);
    // The picture's address from a grant: cdn_host (no trailing "/") joined with key (no leading
    // "/"); the host alone when it already ends with the key; empty when either is empty.
    static QString uploaded_url(const QString& cdn_host, const QString& key);

    // --- state, for tests ---
    EventInfoPtr info() const { return _info; }
    bool is_readonly() const;
    bool is_busy() const { return _busy; }
    bool is_submitting() const { return _submitting; }
    QList<ApplyComponentItem*> components() const;
    VxButton* submit_button() const { return _btn; }
    VxInput* email_input() const { return _email; }
    VxInput* detail_input() const { return _detail; }
    QQuickItem* apply_hint() const { return _hint; }
    bool is_error_shown() const;
    QVariantMap submission_data() const { return _submission_data; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void submit();

    void on_ready() override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void loaded();
    void submitted(bool ok);

private:
    QCoro::Task<> _load();
    QCoro::Task<bool> _load_table();
    QCoro::Task<> _load_submission();
    QCoro::Task<> _fill(QVariantList components);
    QCoro::Task<> _submit();
    QCoro::Task<bool> _upload_pending();
    bool _check();
    void _enter_loading();
    void _enter_error();
    void _refresh_hint();
    void _set_caption();
    void _clear_slots();
    void _write_groups();

    EventInfoPtr _info;
    bool _show_detail = false;
    QVariantMap _submission_data;
    QVariantMap _activity;
    QVariantMap _tables;
    QString _folder;
    bool _busy = false;
    bool _submitting = false;
    bool _readonly_load = false;

    QPointer<VxHeader> _header;
    QPointer<QQuickItem> _content, _email_wrapper, _detail_wrapper, _components_root, _loading, _hint;
    QPointer<VxInput> _email, _detail;
    QPointer<VxButton> _btn;
    QPointer<VxNetErr> _net_err;
};
