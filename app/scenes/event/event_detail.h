#pragma once

#include "scripts/data/event_info.h"
#include "scripts/network/vx_response.h"
#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_header.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/common/vx_rich_content.h"
#include "widgets/common/vx_texture.h"
#include "widgets/list/vx_scroll_container.h"
#include "widgets/vx_button/vx_button.h"

// One event: its cover at the top, shrinking and darkening as the description scrolls over it,
// the title in the header once the cover has scrolled half away, the description from the
// event's language table, and the registration button, whose state follows the event's time
// window, the user's entry and the registration mode. Opened with {"info": record or event
// object} or {"id": event id}; the record is shared with the card that opened the page and
// with the entry form.
//
// Nodes: `CoverWrapper` (with `TextureCover` and `CoverShade`), `Header` (a layout holding the
// VxHeader), `ScrollContent` (a VXScrollContainer) holding `RichContent`, `NetErr` (a layout
// holding the VxNetErr), `Actions` holding `BtnRegister`, `Loading`.
class EventDetail : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EventDetail(QQuickItem* parent = nullptr);

    // The registration button for a registration type and the event's state.
    struct ButtonState {
        bool area_visible = false;
        bool set = false;          // false: button left as it is
        bool enabled = false;
        bool detail_caption = false;
        bool operator==(const ButtonState&) const = default;
    };
    static ButtonState button_state(const QString& type, bool started, bool deadline_passed, bool submitted,
                                    bool ended);
    // The header title's hysteresis: shown from half the cover scrolled away, hidden below 40 %.
    static bool title_shown_after(bool shown, double progress);

    // --- state, for the form and tests ---
    EventInfoPtr info() const { return _info; }
    QString found_submission_id() const { return _found_submission_id; }
    bool is_busy() const { return _busy; }
    bool is_error_shown() const;
    bool is_title_shown() const { return _title_shown; }
    QString folder() const { return _folder; }
    QVariantMap tables() const { return _tables; }
    QString preferred_key() const;
    VxButton* register_button() const { return _btn; }
    QQuickItem* actions() const { return _actions; }
    VXScrollContainer* scroll() const { return _scroll; }
    QQuickItem* cover_wrapper() const { return _cover_wrapper; }
    VxRichContent* rich_content() const { return _rich; }

    Q_INVOKABLE void retry();

    void on_ready() override;
    void on_frame(double dt) override;

private:
    QCoro::Task<> _first_frame();
    QCoro::Task<> _load();
    QCoro::Task<bool> _fetch_detail(QString id);
    QCoro::Task<bool> _load_assets();
    QCoro::Task<> _load_cover();
    QCoro::Task<bool> _load_tables();
    QCoro::Task<QVariantMap> _load_table(QString key);
    void _set_title();
    void _show_content();
    void _set_button();
    void _on_press();
    void _apply_cover_effect();
    void _enter_loading();
    void _enter_error();
    QVariantMap _table() const;
    QString _locale() const;

    EventInfoPtr _info;
    QString _found_submission_id;
    double _last_offset = -1;
    QString _folder;
    QVariantMap _activity;
    QVariantMap _tables;
    bool _busy = false;
    int _content_counter = 0;
    bool _title_shown = false;

    QPointer<QQuickItem> _cover_wrapper, _cover_shade, _actions, _loading;
    QPointer<VxTexture> _cover;
    QPointer<VxHeader> _header;
    QPointer<VXScrollContainer> _scroll;
    QPointer<VxRichContent> _rich;
    QPointer<VxNetErr> _net_err;
    QPointer<VxButton> _btn;
};
