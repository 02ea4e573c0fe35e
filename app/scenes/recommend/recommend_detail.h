#pragma once

#include "scripts/data/recommend_info.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/list/vx_flow_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The page of one collection: a header with its poster (replaced by its looping video once that
// is there) over a waterfall of its images. As the images scroll up over the header, the header
// moves up with them and darkens; pulled down, it grows.
//
// Parameter "info": the collection (RecommendInfo). Nodes: `HeaderArea` (holding `TextureCover`
// and `VideoView`), `HeaderBarWrapper` with `HeaderBar`, `FlowView` (a VxFlowView of type
// RECOMMEND).
class RecommendDetail : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RecommendDetail(QQuickItem* parent = nullptr);

    RecommendInfo* info() const { return _info; }
    VxFlowView* flow() const { return _flow; }
    QQuickItem* header_area() const { return _header; }
    // The colour the header is multiplied by (1: as it is, 0: black).
    double header_brightness() const { return _brightness; }

    // The header's look for a list offset: s = 1 - offset / header height; an offset above 0
    // moves the header up by it and darkens it by s (black from s = 0); at 0 or below it scales
    // the header by s. The part not in play keeps its last value.
    struct HeaderLook {
        double y = 0;
        double brightness = 1;
        double scale = 1;
    };
    static HeaderLook header_look(double offset, double header_height, const HeaderLook& last);

    void on_ready() override;
    void on_frame(double dt) override;

private:
    QCoro::Task<> _load_poster(QString url);
    QCoro::Task<> _load_video(QString video);

    QPointer<RecommendInfo> _info;
    QPointer<VxFlowView> _flow;
    QPointer<QQuickItem> _header;
    QPointer<VxImage> _cover;
    QPointer<VxVideoView> _video;
    double _brightness = 1.0;
    HeaderLook _look;
    bool _offset_known = false;
    bool _first_change_seen = false;
    double _last_offset = 0;
};
