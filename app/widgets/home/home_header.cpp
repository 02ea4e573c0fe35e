/*
 * Shows the rewarded-ad entry only where such ads are supported, and connects the two create
 * buttons to the create page and the ground picker.
 */
#include "widgets/home/home_header.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/max_ad_handler.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/place/task_place_list.h"

#include <QQmlEngine>

HomeHeader::HomeHeader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void HomeHeader::on_ready() {
    if (auto* entry = findChild<QQuickItem*>(QStringLiteral("RewardAdEntry")))
        entry->setVisible(MaxAdHandler::is_rewarded_ads_supported());
}

HomeCreateItem::HomeCreateItem(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void HomeCreateItem::on_ready() {
    // A layout may leave out either button; the other is still connected. The slots are also
    // invokable, so QML can start the same actions without a press.
    if (auto* b = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnCreate")))
        connect(b, &VxAbstractButton::pressed, this, &HomeCreateItem::on_create);
    if (auto* b = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnCreateScene")))
        connect(b, &VxAbstractButton::pressed, this, &HomeCreateItem::on_create_scene);
}

void HomeCreateItem::on_create() { VxRoute::inst()->push(PageContants::NEW_CREATE); }

void HomeCreateItem::on_create_scene() { TaskPlaceList::open(qmlEngine(this)); }
