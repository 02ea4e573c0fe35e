#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tells whether its rectangle shows in the window: inside the window and inside every clipping
// item around it, with the whole chain visible. Instead of each notifier watching the items
// around it, anything that moves content (a list scrolling, a layout placing its children, a
// window resize) calls mark_moved(), and every notifier is checked in one pass at the next frame
// of the frame clock. A notifier's own geometry, visibility and parent changes mark it too.
class VxOnScreenNotifier : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool on_screen READ is_on_screen NOTIFY on_screen_changed)
public:
    explicit VxOnScreenNotifier(QQuickItem* parent = nullptr);
    ~VxOnScreenNotifier() override;

    bool is_on_screen() const { return _on_screen; }

    // Something moved: every notifier is checked at the next frame.
    static void mark_moved();
    // One pass now (the frame clock runs it; tests may too).
    static void check_all();
    // Passes run so far, for tests.
    static int pass_count();

signals:
    void screen_entered();
    void screen_exited();
    void on_screen_changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    bool _compute() const;
    void _check();

    bool _on_screen = false;
};
