#pragma once

#include "scripts/data/banner_info.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QPointer>

class VxLabel;

// A home row: an icon, a title and a second line, described by a BannerInfo; a press opens an
// outside address or an inner link, or nothing. Owners (the edit sheet, the edit header) connect
// `pressed` to their own handlers and let the row only draw.
//
// Nodes: `TextureIcon` (an Image), `LabelTitle`, `LabelContent`; the default look is
// "widgets/home/home_news_item_skin".
class HomeNewsItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BannerInfo* info READ info WRITE set_info NOTIFY info_changed)
    Q_PROPERTY(int index MEMBER index NOTIFY info_changed)

public:
    static inline const QString SKIN_RES = QStringLiteral("widgets/home/home_news_item_skin");
    static constexpr int ICON_ATTEMPTS = 3;
    static constexpr double ICON_RETRY_SEC = 2.0;

    explicit HomeNewsItem(QQuickItem* parent = nullptr);

    int index = 0;

    BannerInfo* info() const { return _info; }
    void set_info(BannerInfo* info);

    void on_ready() override;

signals:
    void info_changed();

protected:
    void componentComplete() override;
    void on_press() override;

private:
    void _show();
    QCoro::Task<> _download_icon(QString url);

    QPointer<BannerInfo> _info;
    QPointer<QQuickItem> _icon;
    QPointer<VxLabel> _title;
    QPointer<VxLabel> _content;
};
