#pragma once

#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_header.h"
#include "widgets/list/vx_flow_view.h"

// The gallery: the content network's sample pictures, or the user's collected ones; a tap on the
// header switches between them, and each keeps what it loaded. Page parameters "cdn_path" (the
// sample gallery's index file) and "type" (GALLERY or MY_COLLECTIONS).
//
// Nodes: `Header`, `ListGallery`, `ListCollections` (VxFlowViews).
class GalleryPage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GalleryPage(QQuickItem* parent = nullptr);

    int current_type() const { return _type; }
    VxFlowView* gallery_list() const { return _gallery; }
    VxFlowView* collections_list() const { return _collections; }
    QString header_title() const;

    // The header's tap.
    Q_INVOKABLE void switch_list();

    void on_ready() override;

private:
    void _show_list();

    int _type;
    QPointer<VxHeader> _header;
    QPointer<VxFlowView> _gallery, _collections;
};
