#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include "widgets/home/home_list_header.h"
#include "widgets/list/vx_flow_view.h"

// The home tab: the featured feed in a waterfall under its list header (create buttons, events,
// recommended collections, sample gallery), the top bar with the rewarded-ad entry, and the
// start-up dialog chain once the feed has loaded: the daily check-in (at most once a UTC day),
// then, 0.8 s after every dialog has closed, the app-open reward offer. It also turns the
// device's tilt into the light offset of the featured covers, about three times a second.
//
// An instance built by the start-up warm-up loads, writes and sends nothing.
//
// Nodes: `FlowFeed` (a VxFlowView of list type HOME), `BgMargin`, `TextureMask`, `FooterSpacer`;
// the list header is built from its own layout and handed to the feed.
class Home : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double gyroscope_sensitivity MEMBER gyroscope_sensitivity NOTIFY settings_changed)
    Q_PROPERTY(double gyroscope_damping MEMBER gyroscope_damping NOTIFY settings_changed)
    Q_PROPERTY(double gyroscope_max_speed MEMBER gyroscope_max_speed NOTIFY settings_changed)

public:
    static constexpr double TILT_INTERVAL = 0.33;
    static constexpr double OFFER_DELAY = 0.8;
    static constexpr double PREWARM_DELAY = 0.25;
    static constexpr double TAB_BAR_BAND = 108;
    static inline const QString LIST_HEADER_LAYOUT = QStringLiteral("widgets/home/home_list_header");

    explicit Home(QQuickItem* parent = nullptr);
    ~Home() override;

    double gyroscope_sensitivity = 0.003;
    double gyroscope_damping = 0.99;
    double gyroscope_max_speed = 0.1;

    // One update of the cover offset from the rotation rate's y component.
    struct Tilt {
        double offset = 0;
        double velocity = 0;
    };
    static Tilt tilt_step(Tilt state, double rate_y, double sensitivity, double max_speed, double damping);

    double cover_offset() const { return _tilt.offset; }
    double tilt_velocity() const { return _tilt.velocity; }
    bool is_over_dialog() const { return _over_dialog; }
    bool is_chain_running() const { return _chain_running; }
    VxFlowView* feed() const { return _feed; }
    HomeListHeader* list_header() const { return _list_header; }

    void on_attach() override;
    void on_ready() override;
    void on_detach() override;
    void on_frame(double dt) override;

signals:
    void settings_changed();
    // The chain has asked for the app-open offer (for tests).
    void app_open_offered();

private:
    bool _is_live() const;
    void _apply_insets(const QVariantMap& safe_offset);
    void _on_data_loaded(const QVariantMap& data, bool load_more);
    void _watch_dialogs();
    void _on_dialog_changed();
    QCoro::Task<> _dialog_chain();
    QCoro::Task<> _prewarm_later();

    Tilt _tilt;
    double _accumulator = 0;
    bool _over_dialog = false;
    bool _chain_running = false;
    bool _in_tree = false;
    QPointer<VxFlowView> _feed;
    QPointer<HomeListHeader> _list_header;
    QPointer<QQuickItem> _bg_margin, _mask, _footer;
    QMetaObject::Connection _safe_connection, _dialog_connection;
};
