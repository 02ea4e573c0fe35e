#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

// The app's root node, the design canvas. Every length is in design units of a canvas 750 units
// wide. The canvas is scaled uniformly by min(window width / 750, window height / 1000) and
// centred in the window; its height is the window height over that scale, so from 1000 units on
// a 4:3 tablet to about 1750 on a 21:9 phone, and in a window wider than that the sides show the
// page background (the window's colour, the theme's `bg`). Pages anchor to the canvas's real
// height; nothing assumes a 16:9 phone's 1334.
//
// Pages live in a layer clipped to the canvas (a page parked to the right or sliding away stays
// out of sight); the modal layer sits above it unclipped, so a dialog's dim can reach the sides
// (VxCanvas.side). Every mapped pointer position is in design units.
class AppShell : public QQuickItem {
    Q_OBJECT

public:
    static constexpr qreal CANVAS_WIDTH = 750.0;
    static constexpr qreal MIN_CANVAS_HEIGHT = 1000.0;

    // The canvas for a window size (in window pixels).
    struct Fit {
        qreal scale = 1.0; // window pixels per design unit
        QSizeF size;       // the canvas in design units: 750 by the window height over the scale
        QPointF origin;    // the canvas's top-left corner in window pixels
        qreal side = 0.0;  // design units of window beside the canvas, on each side
    };
    static Fit fit_for(const QSizeF& window_size);

    // Puts a canvas root into the window's content item, attaches the modal layer and the page
    // router to it, and gives the window the page background. The window owns the root.
    static AppShell* install(QQuickWindow* window, QQmlEngine* engine);

    // Builds the first page (the start-up page) through the router.
    static QQuickItem* launch_startup();

    // The layer the router puts pages in (clipped to the canvas).
    QQuickItem* pages() const { return _pages; }
    const Fit& fit() const { return _fit_now; }

signals:
    void fit_changed();

private:
    explicit AppShell(QQuickItem* parent);
    void _fit();

    QQuickItem* _pages = nullptr;
    Fit _fit_now;
};

// The canvas's measures for layouts: `VxCanvas.side` (design units beside the canvas, on each
// side, 0 on a phone), `VxCanvas.height` (the canvas's real height) and `VxCanvas.scale`. It
// follows the app's root canvas (the last one installed).
class VxCanvas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal side READ side NOTIFY changed)
    Q_PROPERTY(qreal height READ height NOTIFY changed)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)

public:
    static VxCanvas* inst();
    static VxCanvas* create(QQmlEngine*, QJSEngine*) { return inst(); }

    qreal side() const { return _shell ? _shell->fit().side : 0.0; }
    qreal height() const { return _shell ? _shell->fit().size.height() : 0.0; }
    qreal scale() const { return _shell ? _shell->fit().scale : 1.0; }

    void follow(AppShell* shell);

signals:
    void changed();

private:
    // Not default-constructible, so every QML engine takes inst() through create().
    explicit VxCanvas(QObject* parent) : QObject(parent) {}
    QPointer<AppShell> _shell;
    QList<QMetaObject::Connection> _connections;
};
