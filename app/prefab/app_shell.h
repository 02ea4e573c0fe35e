#pragma once

#include <QPointer>
#include <QQuickItem>

class QQmlEngine;
class QQuickWindow;

// The app's root node: the design canvas, 750 layout pixels wide, scaled uniformly to the
// window's width (its height is the window's height in canvas units). Pages, the modal layer
// and the global nodes live under it, so every length and every mapped pointer position is in
// layout pixels.
class AppShell : public QQuickItem {
    Q_OBJECT

public:
    static constexpr qreal CANVAS_WIDTH = 750.0;

    // Puts a canvas root into the window's content item, attaches the modal layer and the page
    // router to it. The window owns the root.
    static AppShell* install(QQuickWindow* window, QQmlEngine* engine);

    // Builds the first page (the start-up page) through the router.
    static QQuickItem* launch_startup();

    // The canvas's size for a window size.
    static QSizeF canvas_size(const QSizeF& window_size);

private:
    explicit AppShell(QQuickItem* parent);
    void _fit();
};
