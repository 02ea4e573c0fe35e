#pragma once

#include "engine/vx_node.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The home tab's top bar: the app's name and the rewarded-ad entry, shown where rewarded ads are
// offered (Android). The entry is the slot `RewardAdEntry`, filled by the rewards widgets.
class HomeHeader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomeHeader(QQuickItem* parent = nullptr);
    void on_ready() override;
};

// The create buttons of the home tab: a model from a picture (the create page) and a new scene
// (the ground picker).
//
// Nodes: `BtnCreate`, `BtnCreateScene` (buttons).
class HomeCreateItem : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomeCreateItem(QQuickItem* parent = nullptr);
    Q_INVOKABLE void on_create();
    Q_INVOKABLE void on_create_scene();
    void on_ready() override;
};
