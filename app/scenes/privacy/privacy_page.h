#pragma once

#include "widgets/common/vx_page_base.h"

#include <QtQml/qqmlregistration.h>

// The privacy page: its content is its layout; it adds nothing to the page base.
class PrivacyPage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PrivacyPage(QQuickItem* parent = nullptr) : VxPageBase(parent) {}
};
