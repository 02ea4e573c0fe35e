#pragma once

#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class VxButton;
class VxLabel;
class VxRichText;
class VxVideoView;

// The onboarding guide: three steps, each a looping video with a header, a description and a
// button to the next step; the first step also shows the line with links to the end-user
// licence and the privacy policy. Each step replaces the page with a fresh instance at the
// next step (page parameter "step"); the last stores that the guide was shown and replaces it
// with the main page.
//
// Nodes: `VideoView` (an in-place layout holding a VxVideoView), `TextureStill` (the picture
// shown while a step has no video), `LabelHeader`, `LabelDesc`, `RichPrivacy`, `BtnStart`.
class GuidePage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY step_changed)

public:
    enum GuideStep { ONE, TWO, THREE };
    Q_ENUM(GuideStep)

    struct StepInfo {
        QString btn_name;
        QString video;
        QString header;
        QString desc;
        bool licence_line = false;
        QString btn_text; // empty: the layout's own
        QString still;
    };
    static StepInfo step_info(int step);
    // The licence line: the hint's two "%s" places filled with links to the licence and the
    // privacy policy, in the rich-text link form.
    static QString licence_line();

    explicit GuidePage(QQuickItem* parent = nullptr);

    int step() const;
    VxVideoView* video_view() const { return _video; }

    void on_attach() override;
    void on_ready() override;

signals:
    void step_changed();

private:
    void _on_start();

    QPointer<VxVideoView> _video;
    QPointer<VxButton> _btn_start;
    bool _leaving = false;
};
