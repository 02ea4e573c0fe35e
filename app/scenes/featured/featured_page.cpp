/*
 * Fills the page from its parameters and from the list's first answer: on_ready hands the
 * collection's id to the list, the end of the slide-in makes the list visible, and the data it
 * then reports brings the description.
 */
#include "scenes/featured/featured_page.h"

#include "engine/vx_layout.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_label.h"
#include "widgets/list/vx_list_view.h"

FeaturedPage::FeaturedPage(QQuickItem* parent) : VxPageBase(parent) {}

void FeaturedPage::on_ready() {
    VxPageBase::on_ready();
    if (auto* h = vx::find_node<VxLayout>(this, QStringLiteral("Header")))
        if (auto* header = qobject_cast<VxHeader*>(h->item())) header->set_title(title());
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListFeatured"));
    _description = vx::find_node<VxLabel>(this, QStringLiteral("LabelDescription"));
    if (!_list) return;
    // Set before the list can become visible, because becoming visible starts its first load.
    _list->params = {{QStringLiteral("fid"), fid()}};
    connect(_list, &VxListView::on_data_loaded, this, &FeaturedPage::_on_data_loaded);
    connect(this, &VxPageBase::on_anim_finished, this, [this](bool is_show) {
        if (is_show && _list && _list->first_show() && !_list->isVisible()) _list->setVisible(true);
    });
}

void FeaturedPage::_on_data_loaded(const QVariantMap& data, bool load_more) {
    // Later batches of the same list leave the description as it is, and so does an answer with no
    // collection in it.
    if (load_more || !_description) return;
    const QVariantList featured = data.value(QStringLiteral("featured")).toList();
    if (featured.isEmpty()) return;
    _description->set_text(featured.first().toMap().value(QStringLiteral("description")).toString());
    _description->setVisible(true);
}
