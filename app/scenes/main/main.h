#pragma once

#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class VxDeviceInfo;
class VxTabView;

// The main page: the bottom of the page stack. Its content is one bottom tab view (`TabView`)
// whose tabs its layout lists; the tab view builds each tab's view on first selection and
// keeps it. Around it the page blocks touches while it slides itself (`BtnMask`), keeps the tab
// view below the top safe-area margin, and switches tabs on the "index" parameter and on the
// bus's vx_change_main_tab.
class Main : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Main(QQuickItem* parent = nullptr);
    ~Main() override;

    // "index" selects a tab; while the page slides, once the slide has ended; handed over before
    // the page is ready (the router hands a new page its parameters before it enters the tree),
    // once the tab view is ready.
    void set_params(const QVariantMap& params) override;

    VxTabView* tab_view() const { return _tab_view; }
    bool is_mask_on() const;

    void on_attach() override;
    void on_detach() override;
    void on_ready() override;

private:
    void _toggle_mask(bool on);
    void _on_change_main_tab(int index);
    void _update_margin();
    QCoro::Task<> _deferred_refresh();
    QCoro::Task<> _change_index_after_slide(int index);

    QPointer<VxTabView> _tab_view;
    QPointer<QQuickItem> _mask;
    VxDeviceInfo* _device_info = nullptr;
    QMetaObject::Connection _bus_connection;
    QMetaObject::Connection _safe_connection;
    QMetaObject::Connection _window_w_connection;
    QMetaObject::Connection _window_h_connection;
    int _index_generation = 0;
    std::optional<int> _pending_index; // handed over before ready
};
