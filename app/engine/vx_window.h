#pragma once

#include <QQuickWindow>

class VxInputRouter;

// The app's root window. Every event goes through its input router before Qt Quick's own
// delivery, and work queued "after the current event" runs once event() has returned. The
// first VxWindow also drives the frame clock.
class VxWindow : public QQuickWindow {
    Q_OBJECT
public:
    explicit VxWindow(QWindow* parent = nullptr);
    ~VxWindow() override;

    VxInputRouter* router() const { return _router; }

protected:
    bool event(QEvent* event) override;

private:
    VxInputRouter* _router = nullptr;
};
