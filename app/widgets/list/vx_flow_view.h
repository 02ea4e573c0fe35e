#pragma once

#include "engine/vx_node.h"
#include "scripts/data/vx_constants.h"
#include "scripts/network/vx_response.h"
#include "widgets/list/water_flow.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class VxOnScreenNotifier;

// The data-driven masonry list: it owns one waterfall and fills it from the home feed (the
// cached first page of the featured feed, else the built-in feed, refreshed from the service for
// the next start), one content-network image file, the gallery (an index of page files read one
// page at a time in random order) or the user's collected images. Items are built in batches of
// ten, pausing a frame after every third batch; they can be placed by estimated height so the
// columns stay even. A show after a long hide is reported.
//
// reset_list() and a fresh load's clear raise the view's generation: batches, loads and the
// feed refresh of an earlier generation drop what they would add.
class VxFlowView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VxConstants::ListType list_type MEMBER list_type NOTIFY settings_changed)
    Q_PROPERTY(QString item_res MEMBER item_res NOTIFY settings_changed)
    Q_PROPERTY(int columns READ columns WRITE set_columns NOTIFY settings_changed)
    Q_PROPERTY(QQuickItem* header_view MEMBER header_view NOTIFY settings_changed)
    Q_PROPERTY(QQuickItem* footer_view MEMBER footer_view NOTIFY settings_changed)
    Q_PROPERTY(double diff_signal_show MEMBER diff_signal_show NOTIFY settings_changed)
    Q_PROPERTY(QString empty_icon MEMBER empty_icon NOTIFY settings_changed)
    Q_PROPERTY(QString empty_hint MEMBER empty_hint NOTIFY settings_changed)
    Q_PROPERTY(int h_separation MEMBER h_separation NOTIFY settings_changed)
    Q_PROPERTY(int v_separation MEMBER v_separation NOTIFY settings_changed)
    Q_PROPERTY(double margin_top MEMBER margin_top NOTIFY settings_changed)
    Q_PROPERTY(double margin_left MEMBER margin_left NOTIFY settings_changed)
    Q_PROPERTY(double margin_right MEMBER margin_right NOTIFY settings_changed)
    Q_PROPERTY(double margin_bottom MEMBER margin_bottom NOTIFY settings_changed)
    Q_PROPERTY(bool enable_even_distribution MEMBER enable_even_distribution NOTIFY settings_changed)
    Q_PROPERTY(double bottom_exclusion_height MEMBER bottom_exclusion_height NOTIFY settings_changed)
    Q_PROPERTY(bool is_child_list MEMBER is_child_list NOTIFY settings_changed)
    Q_PROPERTY(QVariantList nested_list_types MEMBER nested_list_types NOTIFY settings_changed)
    Q_PROPERTY(QString data_url MEMBER data_url NOTIFY settings_changed)
    Q_PROPERTY(bool first_show READ first_show NOTIFY loaded)
    Q_PROPERTY(WaterFlow* list_view READ list_view CONSTANT)

public:
    static constexpr int BATCH_SIZE = 10;
    static constexpr int BATCHES_PER_FRAME = 3;
    static constexpr int HOME_PAGE_SIZE = 10;
    static constexpr int COLLECTIONS_PAGE_SIZE = 20;
    static constexpr double HEADER_WAIT = 0.1;
    static constexpr double FETCH_WAIT = 0.05;
    static constexpr double DEFAULT_HEIGHT = 200.0;
    static inline const QString LIST_LAYOUT = QStringLiteral("widgets/list/water_flow");

    explicit VxFlowView(QQuickItem* parent = nullptr);

    // --- settings ---
    VxConstants::ListType list_type = VxConstants::MINE;
    QString item_res;
    QQuickItem* header_view = nullptr;
    QQuickItem* footer_view = nullptr;
    double diff_signal_show = 0.0;
    QString empty_icon, empty_hint;
    int h_separation = 18, v_separation = 18;
    double margin_top = 32, margin_left = 32, margin_right = 32, margin_bottom = 32;
    bool enable_even_distribution = false;
    double bottom_exclusion_height = 0.0;
    bool is_child_list = false;
    QVariantList nested_list_types;
    QString data_url;

    int columns() const { return _columns; }
    void set_columns(int c);

    // The built-in feed of the home list (the "data" part of a featured answer). The home data
    // registers it; until then the feed is empty.
    using FeedProvider = std::function<QVariantMap()>;
    static void set_builtin_feed_provider(FeedProvider provider);

    // --- state ---
    bool first_show() const { return _first_show; }
    WaterFlow* list_view() const { return _list; }
    bool is_busy() const { return _busy; }
    bool has_more() const { return _has_more; }
    int offset_counter() const { return _offset; }
    QStringList gallery_pages() const { return _gallery_pages; }
    QList<double> column_heights() const { return _heights; }
    int generation() const { return _generation; }
    bool is_updating() const { return _updating; }

    // --- operations ---
    Q_INVOKABLE void load_data(bool load_more = true);
    Q_INVOKABLE void on_refresh();
    Q_INVOKABLE void reset_list();
    Q_INVOKABLE void add_list_item(QQuickItem* item);
    Q_INVOKABLE double get_list_offset() const;
    // The estimated height of an entry in a column of the given width.
    double estimate_height(const QVariant& entry, double column_width) const;
    double column_width() const;

    void on_ready() override;

signals:
    void settings_changed();
    void on_data_loaded(const QVariantMap& data, bool load_more);
    void show_when_long_hide();
    void loaded();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QCoro::Task<> _run_load(bool load_more, int generation);
    QCoro::Task<> _refresh_feed();
    QCoro::Task<> _deal_later(QVariantMap data, bool load_more, int generation);
    QCoro::Task<> _build_batches(QVariantList entries, int generation, std::function<void()> on_first_pause);
    void _take_answer(const VxResponse* response, const QVariantMap* ready, bool load_more, int generation);
    QVariantMap _fill_thumbs(QVariantMap data) const;
    QQuickItem* _build(const QVariant& entry);
    void _place(const QVariant& entry, QQuickItem* item);
    void _on_visible(bool visible);
    void _on_shown();
    void _on_hidden();
    void _apply_to_list();
    void _clear_list();

    QPointer<WaterFlow> _list;
    QPointer<VxOnScreenNotifier> _notifier;
    int _columns = 2;
    bool _first_show = true;
    QStringList _gallery_pages;
    int _offset = 0;
    bool _has_more = false;
    bool _busy = false;
    bool _updating = false;
    QList<double> _heights;
    qint64 _hidden_at = 0;
    int _generation = 0;
};
