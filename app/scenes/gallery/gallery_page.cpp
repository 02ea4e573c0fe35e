/*
 * Keeps two lists on one page and shows one at a time, chosen by _type. on_ready finds the nodes,
 * reads the parameters and calls _show_list. A tap on the header flips _type in switch_list and
 * ends in the same _show_list, so title, visibility and processing change together.
 */
#include "scenes/gallery/gallery_page.h"

#include "engine/vx_layout.h"
#include "prefab/report_handler.h"
#include "scripts/data/vx_constants.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_header.h"
#include "widgets/list/vx_flow_view.h"

#include <QMetaEnum>

GalleryPage::GalleryPage(QQuickItem* parent) : VxPageBase(parent), _type(VxConstants::GALLERY) {}

QString GalleryPage::header_title() const { return _header ? _header->title() : QString(); }

void GalleryPage::on_ready() {
    VxPageBase::on_ready();
    if (auto* h = vx::find_node<VxLayout>(this, QStringLiteral("Header"))) _header = qobject_cast<VxHeader*>(h->item());
    _gallery = vx::find_node<VxFlowView>(this, QStringLiteral("ListGallery"));
    _collections = vx::find_node<VxFlowView>(this, QStringLiteral("ListCollections"));
    if (VxDeviceInfo::inst()->is_pad) {
        if (_gallery) _gallery->set_columns(3);
        if (_collections) _collections->set_columns(3);
    }
    if (_header) {
        // The header keeps a plain callable, not a signal connection that ends with the page, so
        // the callable checks a guarded pointer before using the page.
        QPointer<GalleryPage> self(this);
        _header->on_click_header = [self] {
            if (self) self->switch_list();
        };
    }
    // Set before _show_list below, which may make the gallery visible for the first time.
    if (_gallery) _gallery->data_url = params().value(QStringLiteral("cdn_path")).toString();
    const QVariant type = params().value(QStringLiteral("type"));
    if (type.isValid() && !type.isNull()) _type = type.toInt();
    _show_list();
}

void GalleryPage::switch_list() {
    // A type that is neither of the two shows as the gallery, and the first tap then leads to
    // MY_COLLECTIONS.
    _type = _type == VxConstants::MY_COLLECTIONS ? VxConstants::GALLERY : VxConstants::MY_COLLECTIONS;
    _show_list();
}

void GalleryPage::_show_list() {
    const bool collections = _type == VxConstants::MY_COLLECTIONS;
    if (_header) _header->set_title(collections ? QStringLiteral("LOC_MY_PICTURES") : QStringLiteral("LOC_GALLERY"));
    VxFlowView* shown = collections ? _collections : _gallery;
    VxFlowView* hidden = collections ? _gallery : _collections;
    if (hidden) {
        hidden->setVisible(false);
        hidden->set_processing_enabled(false);
    }
    if (!shown) return;
    shown->set_processing_enabled(true);
    // Tested before setVisible below: once the list is visible the condition fails and the enter
    // event would not be sent.
    if (shown->first_show() && !shown->isVisible()) {
        const char* name = QMetaEnum::fromType<VxConstants::ListType>().valueToKey(collections ? VxConstants::MY_COLLECTIONS
                                                                                               : VxConstants::GALLERY);
        ReportHandler::inst()->event_by_name(ReportHandler::ENTER, QString::fromLatin1(name));
    }
    shown->setVisible(true);
}
