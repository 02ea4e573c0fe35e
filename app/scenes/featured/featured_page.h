#pragma once

#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_label.h"
#include "widgets/list/vx_list_view.h"

// A featured collection: its title in the header, the collection's description and its works
// as featured cards. Page parameters "fid" and "title". The list starts once the slide-in ends.
//
// Nodes: `Header`, `ListFeatured` (a VxListView of list type FEATURED_COLLECTION),
// `LabelDescription`.
class FeaturedPage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FeaturedPage(QQuickItem* parent = nullptr);

    QString title() const { return params().value(QStringLiteral("title")).toString(); }
    QString fid() const { return params().value(QStringLiteral("fid")).toString(); }
    VxListView* list() const { return _list; }
    VxLabel* description() const { return _description; }

    void on_ready() override;

private:
    void _on_data_loaded(const QVariantMap& data, bool load_more);

    QPointer<VxListView> _list;
    QPointer<VxLabel> _description;
};
