#pragma once

#include "scripts/data/banner_info.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AssetManager;

// A row of an icon, a title and a description, described by a BannerInfo: a press opens an
// outside address, an app page through an inner link, or nothing. The edit header and the edit
// sheet use the same row for their actions and connect its press themselves.
//
// Nodes: `TextureIcon` (an Image), `LabelTitle`, `LabelContent`.
class HomeNewsItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BannerInfo* info READ info WRITE set_info NOTIFY info_changed)
    Q_PROPERTY(int index MEMBER index NOTIFY info_changed)

public:
    static constexpr int ICON_ATTEMPTS = 3;
    static constexpr double ICON_RETRY_SECONDS = 2.0;

    explicit HomeNewsItem(QQuickItem* parent = nullptr);

    BannerInfo* info() const { return _info; }
    void set_info(BannerInfo* info);
    int index = 0;

    // The icon's cache id: `index` and a short hash of the address, so that one icon is one file
    // however often the row shows.
    static QString icon_id(int index, const QString& url);

    // The row's action (after the click event).
    void run_action();
    // Icons loaded so far (for tests).
    int icons_shown() const { return _icons_shown; }

    void on_ready() override;

signals:
    void info_changed();
    void icon_shown();

protected:
    void on_press() override;

private:
    void _show();
    QCoro::Task<> _load_icon(QString url);
    void _set_icon(const QUrl& source);

    QPointer<BannerInfo> _info;
    AssetManager* _assets;
    int _icons_shown = 0;
};
