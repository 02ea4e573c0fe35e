#pragma once

#include "engine/vx_node.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/cdn_network.h"
#include "scripts/network/vx_response.h"
#include "widgets/list/base_list.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The data-driven grid list: it owns one base list and fills it from the source its list type
// selects (the service's paged lists of the user's models and of events, two content-network
// files kept in the cache, the bookmark and created-image dictionaries, the saved-scene store,
// the built-in backgrounds and two constant tables). Every source yields a VxResponse and goes
// through one path: normalise, merge task records, de-duplicate task entries, build one item per
// entry from `item_res` and configure it by the item protocol.
//
// Superseded work never touches a newer list: reset_list() and a fresh load's clear raise the
// view's generation, and a load or a background refresh that finds another generation after a
// wait drops what it would add. A fresh load keeps the items it cleared until its answer
// arrives, so a failed reload puts them back.
class VxListView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VxConstants::ListType list_type MEMBER list_type NOTIFY settings_changed)
    Q_PROPERTY(QString item_res MEMBER item_res NOTIFY settings_changed)
    Q_PROPERTY(int columns READ columns WRITE set_columns NOTIFY settings_changed)
    Q_PROPERTY(QQuickItem* header_view MEMBER header_view NOTIFY settings_changed)
    Q_PROPERTY(QQuickItem* footer_view MEMBER footer_view NOTIFY settings_changed)
    Q_PROPERTY(QVariantMap filter_dic MEMBER filter_dic NOTIFY settings_changed)
    Q_PROPERTY(VXScrollContainer::ListOrientation orientation MEMBER orientation NOTIFY settings_changed)
    Q_PROPERTY(bool in_dialog MEMBER in_dialog NOTIFY settings_changed)
    Q_PROPERTY(BaseList::SnapMode snap_mode MEMBER snap_mode NOTIFY settings_changed)
    Q_PROPERTY(BaseList::ItemAlign item_align MEMBER item_align NOTIFY settings_changed)
    Q_PROPERTY(double snap_offset MEMBER snap_offset NOTIFY settings_changed)
    Q_PROPERTY(QQuickItem* empty_view MEMBER empty_view NOTIFY settings_changed)
    Q_PROPERTY(QString empty_icon READ empty_icon WRITE set_empty_icon NOTIFY settings_changed)
    Q_PROPERTY(QString empty_hint READ empty_hint WRITE set_empty_hint NOTIFY settings_changed)
    Q_PROPERTY(int h_separation READ h_separation WRITE set_h_separation NOTIFY settings_changed)
    Q_PROPERTY(int v_separation READ v_separation WRITE set_v_separation NOTIFY settings_changed)
    Q_PROPERTY(double margin_top MEMBER margin_top NOTIFY settings_changed)
    Q_PROPERTY(double margin_left MEMBER margin_left NOTIFY settings_changed)
    Q_PROPERTY(double margin_right MEMBER margin_right NOTIFY settings_changed)
    Q_PROPERTY(double margin_bottom MEMBER margin_bottom NOTIFY settings_changed)
    Q_PROPERTY(bool is_child_list MEMBER is_child_list NOTIFY settings_changed)
    Q_PROPERTY(QVariantList nested_list_types MEMBER nested_list_types NOTIFY settings_changed)
    Q_PROPERTY(double bottom_exclusion_height READ bottom_exclusion_height WRITE set_bottom_exclusion_height NOTIFY settings_changed)
    Q_PROPERTY(QVariantMap params MEMBER params NOTIFY settings_changed)
    Q_PROPERTY(QVariantMap origin_data MEMBER origin_data NOTIFY settings_changed)
    Q_PROPERTY(bool first_show READ first_show NOTIFY loaded)
    Q_PROPERTY(BaseList* list_view READ list_view CONSTANT)

public:
    static constexpr int PAGE_SIZE = 12;
    static constexpr int MARKS_PAGE_SIZE = 15;
    static constexpr double FIRST_LOAD_WAIT = 0.1;
    static constexpr double RECOMMEND_WAIT = 0.2;
    static inline const QString LIST_LAYOUT = QStringLiteral("widgets/list/base_list");
    static inline const QString ADD_ITEM_LAYOUT = QStringLiteral("widgets/edit/edit_add_item");

    explicit VxListView(QQuickItem* parent = nullptr);
    ~VxListView() override;

    // --- settings ---
    VxConstants::ListType list_type = VxConstants::MINE;
    QString item_res;
    QQuickItem* header_view = nullptr;
    QQuickItem* footer_view = nullptr;
    QVariantMap filter_dic;
    VXScrollContainer::ListOrientation orientation = VXScrollContainer::VERTICAL;
    bool in_dialog = false;
    BaseList::SnapMode snap_mode = BaseList::SnapMode::NONE;
    BaseList::ItemAlign item_align = BaseList::ItemAlign::CENTER;
    double snap_offset = 0.0;
    QQuickItem* empty_view = nullptr;
    double margin_top = 32, margin_left = 32, margin_right = 32, margin_bottom = 32;
    bool is_child_list = false;
    QVariantList nested_list_types;
    QVariantMap params;
    QVariantMap origin_data;

    int columns() const { return _columns; }
    void set_columns(int c);
    QString empty_icon() const { return _empty_icon; }
    void set_empty_icon(const QString& icon);
    QString empty_hint() const { return _empty_hint; }
    void set_empty_hint(const QString& hint);
    int h_separation() const { return _h_sep; }
    void set_h_separation(int v);
    int v_separation() const { return _v_sep; }
    void set_v_separation(int v);
    double bottom_exclusion_height() const { return _bottom_exclusion; }
    void set_bottom_exclusion_height(double v);

    // --- state ---
    bool first_show() const { return _first_show; }
    BaseList* list_view() const { return _list; }
    bool is_busy() const { return _busy; }
    // A background refresh of a cached file runs.
    bool is_updating() const { return _updating; }
    bool has_more() const { return _has_more; }
    int offset_counter() const { return _offset; }
    int generation() const { return _generation; }
    QSet<QString> id_filter() const { return _id_filter; }

    // --- operations ---
    Q_INVOKABLE void _load_data(bool load_more = true);
    Q_INVOKABLE void reset_list();
    Q_INVOKABLE void on_refresh();
    Q_INVOKABLE void add_item(QQuickItem* item);
    Q_INVOKABLE void unshift_item(QQuickItem* item);
    // A saved-scene grid's tile for a newly saved scene (a TaskPlaceInfo), placed right after
    // the add tile (or first in an empty grid). Its id joins the ids the grid shows, so a later
    // page brings no second tile of it; a scene already shown gets none. False when no tile
    // was added.
    Q_INVOKABLE bool add_saved_scene(QObject* place_info);
    Q_INVOKABLE QList<QQuickItem*> get_list_children() const;
    Q_INVOKABLE double get_list_offset() const;

    // A local answer: a successful response with a JSON body, as the network would give it.
    static VxResponse local_answer(const QVariantMap& json);

    void on_ready() override;

signals:
    void settings_changed();
    void on_data_loaded(const QVariantMap& data, bool load_more);
    void loaded();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    struct Cached {
        CacheKeys key;
        CDNNetwork::CDNType kind;
        QString entries;
        QString setting;
    };
    QCoro::Task<> _run_load(bool load_more);
    QCoro::Task<VxResponse> _fetch(bool fresh, int generation, bool* whole_file);
    QCoro::Task<VxResponse> _cache_first(const Cached& c, bool fresh, bool* whole_file);
    QCoro::Task<> _background_refresh(Cached c);
    VxResponse _local_page(const QVariantMap& dic, int page_size);
    void _place_placed_models();
    void _add_tile();
    void _deal(const QVariantMap& data);
    void _build_items(const QVariantList& entries);
    QVariantList _limited(const QVariantList& entries, const QVariantMap& limits) const;
    QString _entries_key() const;
    bool _is_server_task_list() const;
    void _on_visible(bool visible);
    void _apply_to_list();
    void _free_kept();
    void _restore_kept();

    QPointer<BaseList> _list;
    int _columns = 2;
    QString _empty_icon, _empty_hint;
    int _h_sep = 18, _v_sep = 18;
    double _bottom_exclusion = 0.0;

    bool _first_show = true;
    QSet<QString> _id_filter;
    int _offset = 0;
    bool _has_more = false;
    int _page = 0;
    // The saved-scene pages: where the next load goes on, by position and by page name.
    int _scene_page = 0;
    QString _scene_page_name;
    bool _busy = false;
    bool _updating = false;
    int _generation = 0;

    // What a fresh load cleared, kept until its answer: freed on success, put back on failure.
    struct Kept {
        QList<QPointer<QQuickItem>> items;
        QSet<QString> id_filter;
        int offset = 0;
        bool has_more = false;
        int page = 0;
        int scene_page = 0;
        QString scene_page_name;
        bool any = false;
    } _kept;
};
