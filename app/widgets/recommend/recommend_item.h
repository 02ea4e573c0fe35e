#pragma once

#include "engine/vx_on_screen_notifier.h"
#include "scripts/data/recommend_info.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The card of a recommended collection: its frosted placeholder, then its poster once it comes
// on screen; on the home row also its preview video, looping once downloaded (again on each
// later entry, the file then being there already). Off the home row it shows the title. A
// press opens the collection's page.
//
// Nodes: `TextureCover` (VxImage), `VideoView` (VxVideoView), `LabelTitle`, `Shadow`,
// `OnScreenNotifier`.
class RecommendItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int type MEMBER type NOTIFY settings_changed)

public:
    static constexpr qreal HOME_MIN_WIDTH = 280;
    static constexpr qreal HOME_MIN_HEIGHT = 320;
    static constexpr double RATIO = 386.0 / 338.0;

    explicit RecommendItem(QQuickItem* parent = nullptr);

    int type = 0;

    RecommendInfo* info() const { return _info; }
    Q_INVOKABLE void set_info(QObject* info);
    bool is_home() const;
    VxImage* cover() const { return _cover; }
    VxVideoView* video() const { return _video; }

    void on_ready() override;
    void on_attach() override;

signals:
    void settings_changed();

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _try_fill();
    void _resize();
    void _on_enter_screen();
    QCoro::Task<> _load(QString poster, QString video);

    QPointer<RecommendInfo> _info;
    bool _filled = false;
    bool _loading = false;
    QPointer<VxImage> _cover;
    QPointer<VxVideoView> _video;
    QPointer<VxLabel> _title;
    QPointer<QQuickItem> _shadow;
    QPointer<VxOnScreenNotifier> _notifier;
};
