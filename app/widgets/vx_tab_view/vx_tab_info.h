#pragma once

#include "widgets/vx_tab_view/vx_tab_item_info.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One tab of the tab view: its key `name` (its item is "tab_" + name, its view "page_" + name),
// the layout it hosts, opens as an overlay or pushes as a page, its kind and its item's look.
class VxTabInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name NOTIFY changed)
    Q_PROPERTY(QString page MEMBER page NOTIFY changed)
    Q_PROPERTY(int page_type MEMBER page_type NOTIFY changed)
    Q_PROPERTY(VxTabItemInfo* tab_item_info READ tab_item_info WRITE set_tab_item_info NOTIFY changed)

public:
    enum TabPageType { DEFAULT, DIALOG, PAGE };
    Q_ENUM(TabPageType)

    explicit VxTabInfo(QObject* parent = nullptr) : QObject(parent) {}

    QString name;
    QString page; // layout path, empty for none
    int page_type = DEFAULT;

    VxTabItemInfo* tab_item_info() const { return _tab_item_info; }
    void set_tab_item_info(VxTabItemInfo* info) {
        _tab_item_info = info;
        emit changed();
    }

signals:
    void changed();

private:
    QPointer<VxTabItemInfo> _tab_item_info;
};
