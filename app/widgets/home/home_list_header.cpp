/*
 * Controls which rows stand above the feed and when they load. on_ready() finds the nodes and
 * collapses both rows, start() lets the loading begin, and each row's first page then decides
 * whether that row opens. The featured bar waits for the feed instead, through on_list_loaded().
 * The gallery's answer also passes its detail path on to VxContext and to the header's button.
 */
#include "widgets/home/home_list_header.h"

#include "engine/vx_layout.h"
#include "scripts/vx_context.h"
#include "widgets/home/home_event_wrapper.h"
#include "widgets/home/home_section_header.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_list_view.h"

#include <QFile>

namespace {

// A missing node gives a warning and null rather than a stop, which is why the members are tested
// before each use.
template <class T> T* layout_item(QObject* root, const QString& name) {
    if (auto* t = root->findChild<T*>(name)) return t;
    qWarning().noquote() << "HomeListHeader: node" << name << "not found";
    return nullptr;
}

} // namespace

HomeListHeader::HomeListHeader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void HomeListHeader::on_ready() {
    _events = layout_item<HomeEventWrapper>(this, QStringLiteral("EventWrapper"));
    _recommend_header = layout_item<HomeSectionHeader>(this, QStringLiteral("RecommendHeader"));
    _gallery_header = layout_item<HomeSectionHeader>(this, QStringLiteral("GalleryHeader"));
    _featured = layout_item<HomeSectionHeader>(this, QStringLiteral("FeaturedHeader"));
    _recommend = layout_item<VxListView>(this, QStringLiteral("ListRecommend"));
    _gallery = layout_item<VxListView>(this, QStringLiteral("ListGallery"));
    _recommend_spacer = layout_item<QQuickItem>(this, QStringLiteral("RecommendSpacer"));
    _gallery_spacer = layout_item<QQuickItem>(this, QStringLiteral("GallerySpacer"));
    if (_featured) _featured->setVisible(false);
    // The rows stay collapsed until their data proves that there is something to show.
    _show_recommend(false);
    _show_gallery(false);
    if (_recommend) connect(_recommend, &VxListView::on_data_loaded, this, &HomeListHeader::_on_recommend_loaded);
    if (_gallery) connect(_gallery, &VxListView::on_data_loaded, this, &HomeListHeader::_on_gallery_loaded);
}

void HomeListHeader::start() {
    if (_started) return;
    _started = true;
    if (_events) _events->load();
    // The collections' cards come with the create page; until then the row stays away.
    if (_recommend && QFile::exists(QStringLiteral(":/%1.qml").arg(RECOMMEND_ITEM))) {
        // The card type is set before the row becomes visible, so the row never shows without it.
        _recommend->item_res = RECOMMEND_ITEM;
        _recommend->setVisible(true);
    }
    if (_gallery) _gallery->setVisible(true);
}

void HomeListHeader::on_list_loaded() {
    if (_featured) _featured->setVisible(true);
}

void HomeListHeader::on_show_when_long_hide() {
    // Does nothing before start(), so a warm-up instance loads nothing this way either.
    if (_gallery && _started) _gallery->_load_data(false);
}

// Collapses the list by opacity and height and leaves its visible flag alone, which start() sets.
// The implicit height is read at the time of the call, not bound.
void HomeListHeader::_show_recommend(bool on) {
    if (_recommend_header) _recommend_header->setVisible(on);
    if (_recommend_spacer) _recommend_spacer->setVisible(on);
    if (_recommend) _recommend->setOpacity(on ? 1 : 0);
    if (_recommend) _recommend->setHeight(on ? _recommend->implicitHeight() : 0);
}

void HomeListHeader::_show_gallery(bool on) {
    if (_gallery_header) _gallery_header->setVisible(on);
    if (_gallery_spacer) _gallery_spacer->setVisible(on);
    if (_gallery) _gallery->setOpacity(on ? 1 : 0);
    if (_gallery) _gallery->setHeight(on ? _gallery->implicitHeight() : 0);
}

void HomeListHeader::_on_recommend_loaded(const QVariantMap& data, bool load_more) {
    // Only the first page decides; an empty further page would otherwise hide a row that has
    // entries.
    if (load_more) return;
    _show_recommend(!data.value(QStringLiteral("recommends")).toList().isEmpty());
    if (_recommend_header) _recommend_header->origin_data = data;
}

void HomeListHeader::_on_gallery_loaded(const QVariantMap& data, bool load_more) {
    if (load_more) return;
    // A reload replaces the first page, so the row goes back to its start.
    if (_gallery && _gallery->list_view()) _gallery->list_view()->scorll_top();
    _show_gallery(!data.value(QStringLiteral("gallery")).toList().isEmpty());
    // An answer without this key gives an empty path, which replaces the earlier one in both
    // places.
    const QString path = data.value(QStringLiteral("detail_path")).toString();
    VxContext::inst()->gallery_path = path;
    if (_gallery_header) _gallery_header->right_btn_params = {{QStringLiteral("cdn_path"), path}};
}
