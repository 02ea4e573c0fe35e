#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class QQuickItem;
#include "engine/vx_layout_loader.h"
class VxPageBase;

// The page router: builds a page from its layout on first opening, keeps one live instance per
// layout path, keeps the open pages on a stack (bottom first) and plays the pages' slides on
// push, pop, replace and restart. Every part of the app opens and closes pages through it.
// Pages are added under the app's root node in the order they are built, so a newer page draws
// above older ones; the modal layer stays above them all.
//
// The first opening of a page with a loading hint (PageContants::PAGE_LOADING_HINT) in an app
// version shows the hint, warms the layout with a scene preloader and records the layout in the
// context's `loaded_pages`. A second push of that page while its hint runs waits for it and then
// goes on (one hint, one warm-up, one entry).
//
// Page parameters: an empty dictionary means "none" and is never handed over.
class VxRoute : public QObject {
    Q_OBJECT

public:
    static VxRoute* inst();
    // Frees every page the router holds and forgets the root (tests).
    static void reset();

    // The app's root node (the design canvas). Pages are built into it.
    void set_root(QQuickItem* root);
    QQuickItem* root() const { return _root; }
    // Where page layouts come from; by default the loader of the root's engine, else the app's.
    void set_loader(VxLayoutLoader* loader) { _loader = loader; }
    VxLayoutLoader* loader() const;

    // The router becomes ready: every node under the root is entered under its layout path
    // (nodes without one under ""), and the node built by MAIN's or STARTUP's layout becomes
    // current. The stack stays empty.
    void start();
    // Builds the app's first layout in place under the root, then starts (main.cpp).
    QQuickItem* launch(int page);

    // Opens a page on top (awaited: the first-open hint runs inside).
    QCoro::Task<> push(int page, QVariantMap params = {});
    // Opens a page in place of the current one.
    QCoro::Task<> replace(int page, QVariantMap params = {});
    // Closes the current page and reveals the one below. Nothing when the current page is the
    // main page, is sliding, or has nothing below it.
    void pop();
    // Closes every page above `page` on the stack and reveals it.
    void pop_to_page(int page, QVariantMap params = {});
    // Destroys every page and starts a new stack with one page.
    void restart(int page, QVariantMap params = {});
    // Destroys a page that is not current, without animation.
    void remove_scene_from_stack(const QString& scene_path);

    // Opens a page named by outside data (an inner link of server content): its name must be
    // a page that may be opened that way (see get_page_key). False when nothing opens.
    bool push_by_name(const QString& page_name, QVariantMap params = {});

    QQuickItem* get_current_scene() const { return _current_scene; }
    QQuickItem* get_scene(int page) const;
    bool is_scene_loaded(int page) const;
    bool is_current(int page) const;
    // The layout paths of the stack, bottom first.
    QStringList scene_stack() const { return _scene_list; }
    // Layout path -> live page.
    QStringList scene_paths() const { return _scenes.keys(); }

    // The page's name: its enumeration name in lower case.
    static QString get_page_name(int page);
    // The page a name from outside data opens, or -1. The pages that only the app itself opens
    // (STARTUP, GUIDE, MAIN, DEBUG_ENTRY) have no key: server content cannot open them.
    static int get_page_key(const QString& page_name);
    // The first page, in table order, built by `path`; MAIN when none is.
    static int get_page_with_path(const QString& path);

    // Enables the current page's processing, or stops every live page's.
    void toggle_show(bool is_show);

signals:
    void current_scene_changed();
    // A first-open hint of a layout has ended (the layout is in `loaded_pages`).
    void hint_finished(const QString& scene_path);

private:
    explicit VxRoute(QObject* parent = nullptr);

    QString _check(int page) const;
    static QString _path_of(const QQuickItem* item);
    QQuickItem* _build(const QString& path, const QVariantMap& params);
    void _add_to_root(QQuickItem* page);
    void _enter_root(QQuickItem* page);
    void _fit(QQuickItem* page) const;
    void _set_current(QQuickItem* page);
    void _show(const QString& path, QQuickItem* page, const QVariantMap& params, bool is_pop);
    void _hide_covered(QQuickItem* page, bool destroy_after);
    void _hide_destroy(const QString& path);
    // Takes the current page off the screen: a live page slides out and is freed, a page not
    // (or no longer) filed under its path only slides out.
    void _leave(QQuickItem* current, const QString& current_path);
    bool _is_main(const QQuickItem* page) const;
    QString _key_of(const QQuickItem* page) const;
    VxLayoutLoader* _app_loader() const;
    static bool _is_playing(const QQuickItem* page);
    QCoro::Task<> _first_open_hint(QString path, QString hint);
    // A page replacing itself: a fresh instance slides in over the old one, which is freed after
    // its hide.
    void _replace_self(const QString& path, const QVariantMap& params);

    QPointer<QQuickItem> _root;
    QPointer<VxLayoutLoader> _loader;
    QHash<QString, QPointer<QQuickItem>> _scenes;
    QStringList _scene_list;
    QPointer<QQuickItem> _current_scene;
    QSet<QString> _hints_running;
    QList<QMetaObject::Connection> _root_connections;
};
