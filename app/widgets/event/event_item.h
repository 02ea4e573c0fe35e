#pragma once

#include "engine/vx_node.h"
#include "scripts/data/event_info.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_cover.h"

// The event card: the event's banner (or cover) with a mark over it once the event has ended,
// and a button over the whole card that opens the event's detail page. In the events list the
// button shows (`not_banner`); in the home carousel it is hidden and the carousel calls
// on_click on a tap. Pointer presses pass through the card to the list or carousel around it.
//
// Nodes: `Cover` (an in-place layout holding a VxCover), `MaskEnded`, `BtnOpen`.
class EventItem : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool not_banner READ not_banner WRITE set_not_banner NOTIFY not_banner_changed)
    Q_PROPERTY(VxCover* vx_cover READ vx_cover NOTIFY cover_changed)
    Q_PROPERTY(bool ended READ ended NOTIFY record_changed)
    Q_PROPERTY(QString title READ title NOTIFY record_changed)

public:
    explicit EventItem(QQuickItem* parent = nullptr);

    bool not_banner() const { return _not_banner; }
    void set_not_banner(bool on);
    // The event object; the card builds its own record from it.
    Q_INVOKABLE void set_data(const QVariant& data);
    EventInfoPtr info() const { return _info; }
    VxCover* vx_cover() const;
    bool ended() const { return _ended; }
    QString title() const { return _info ? _info->title : QString(); }

    // Opens the detail page with the card's record.
    Q_INVOKABLE void on_click();

    // The cover's cache id: the safe event id and a short hash of the address (a new banner is a
    // new file); the address's MD5 without an id.
    static QString cover_id(const QString& event_id, const QString& url);

    void on_ready() override;

signals:
    void not_banner_changed();
    void cover_changed();
    void record_changed();

private:
    void _load_cover();
    void _update_ended();

    EventInfoPtr _info;
    QPointer<VxAbstractButton> _btn;
    bool _not_banner = false;
    bool _ended = false;
};
