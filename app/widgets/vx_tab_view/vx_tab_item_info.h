#pragma once

#include "scripts/data/vx_constants.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The look of one tab item: its label's translation key, its icon when not selected and when
// selected, and how the icon changes (VxConstants::BtnAnimType: NONE, FILL, FADE). Textures are
// resource paths ("assets/icons/tab_home.svg") or URLs.
class VxTabItemInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content MEMBER content NOTIFY changed)
    Q_PROPERTY(QString icon MEMBER icon NOTIFY changed)
    Q_PROPERTY(QString icon_active MEMBER icon_active NOTIFY changed)
    Q_PROPERTY(int anim_type MEMBER anim_type NOTIFY changed)

public:
    explicit VxTabItemInfo(QObject* parent = nullptr) : QObject(parent) {}

    QString content;
    QString icon;
    QString icon_active;
    int anim_type = VxConstants::NONE;

signals:
    void changed();
};
