import QtQuick
import VxEngine
import Quorb

// What scrolls above the featured feed, top to bottom: the create buttons, a news row, the
// events carousel, the recommended collections, the sample gallery and the featured bar. The
// feed gives it the page margins.
HomeListHeader {
    id: header
    width: parent ? parent.width : 750
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        topPadding: VxTheme.space_s
        spacing: VxTheme.space_m

        VxLayout {
            width: parent.width
            height: item ? item.implicitHeight : 196
            layout: "widgets/home/home_create_item"
        }

        VxLayout {
            width: parent.width
            height: 128
            layout: "widgets/home/home_news_item"
            onItem_changed: if (item) {
                item.btn_name = "home_btn_news_events"
                item.info = news_events
            }
            BannerInfo {
                id: news_events
                title: "LOC_HOME_NEWS_EVENTS"
                description: "LOC_HOME_NEWS_EVENTS_DESC"
                icon: "qrc:/assets/icons/home_events.svg"
                type: "inner"
                entry: "events"
            }
        }

        VxLayout {
            width: parent.width
            height: item ? item.implicitHeight : 0
            layout: "widgets/home/home_event_wrapper"
            onItem_changed: if (item) item.objectName = "EventWrapper"
        }

        VxLayout {
            width: parent.width
            height: item && item.visible ? 88 : 0
            layout: "widgets/home/home_section_header"
            onItem_changed: if (item) {
                item.objectName = "RecommendHeader"
                item.page = 15 // RECOMMENDS
                item.right_btn_name = "home_btn_recommend_more"
                item.title = "LOC_HOME_RECOMMEND"
                item.left_icon = "qrc:/assets/icons/home_recommend.svg"
            }
        }
        VxListView {
            objectName: "ListRecommend"
            width: parent.width
            implicitHeight: 420
            height: 0
            visible: false
            list_type: VxConstants.HOME_RECOMMEND
            orientation: VXScrollContainer.HORIZONTAL
            is_child_list: true
            margin_top: 0
            margin_bottom: 0
            margin_left: 0
            margin_right: 0
            h_separation: 20
        }
        Item { objectName: "RecommendSpacer"; width: 1; height: VxTheme.space_xs; visible: false }

        VxLayout {
            width: parent.width
            height: item && item.visible ? 88 : 0
            layout: "widgets/home/home_section_header"
            onItem_changed: if (item) {
                item.objectName = "GalleryHeader"
                item.page = 18 // GALLERY
                item.need_params = true
                item.right_btn_name = "home_btn_gallery_more"
                item.title = "LOC_GALLERY"
                item.left_icon = "qrc:/assets/icons/home_gallery.svg"
            }
        }
        VxListView {
            objectName: "ListGallery"
            width: parent.width
            implicitHeight: 320
            height: 0
            visible: false
            list_type: VxConstants.HOME_GALLERY
            item_res: "widgets/gallery/gallery_item"
            orientation: VXScrollContainer.HORIZONTAL
            is_child_list: true
            margin_top: 0
            margin_bottom: 0
            margin_left: 0
            margin_right: 0
            h_separation: 20
        }
        Item { objectName: "GallerySpacer"; width: 1; height: VxTheme.space_xs; visible: false }

        VxLayout {
            width: parent.width
            height: item && item.visible ? 88 : 0
            layout: "widgets/home/home_section_header"
            onItem_changed: if (item) {
                item.objectName = "FeaturedHeader"
                item.show_right = false
                item.title = "LOC_HOME_FEATURED"
                item.left_icon = "qrc:/assets/icons/home_featured.svg"
            }
        }
    }
}
