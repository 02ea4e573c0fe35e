#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/vx_button/vx_btn_base.h"

// The bar over a home section: an icon, a title, an optional subtitle and a "more" button that
// opens `page`, with `right_btn_params` when `need_params` (nothing while they are empty), else
// with {"origin_data": origin_data}.
//
// Nodes: `TextureLeftIcon` (an Image), `LabelTitle`, `LabelSubtitle`, `BtnMore` (a VxBtnBase)
// holding `LabelMore`.
class HomeSectionHeader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl left_icon READ left_icon WRITE set_left_icon NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle WRITE set_subtitle NOTIFY changed)
    Q_PROPERTY(bool show_right READ show_right WRITE set_show_right NOTIFY changed)
    Q_PROPERTY(int page MEMBER page NOTIFY changed)
    Q_PROPERTY(QString right_btn_name MEMBER right_btn_name NOTIFY changed)
    Q_PROPERTY(QVariantMap right_btn_params MEMBER right_btn_params NOTIFY changed)
    Q_PROPERTY(bool need_params MEMBER need_params NOTIFY changed)
    Q_PROPERTY(QVariantMap origin_data MEMBER origin_data NOTIFY changed)

public:
    explicit HomeSectionHeader(QQuickItem* parent = nullptr);

    QUrl left_icon() const { return _left_icon; }
    Q_INVOKABLE void set_left_icon(const QUrl& texture);
    QString title() const { return _title; }
    Q_INVOKABLE void set_title(const QString& text);
    QString subtitle() const { return _subtitle; }
    Q_INVOKABLE void set_subtitle(const QString& text);
    bool show_right() const { return _show_right; }
    Q_INVOKABLE void set_show_right(bool on);

    int page = 0; // MAIN
    QString right_btn_name;
    QVariantMap right_btn_params;
    bool need_params = false;
    QVariantMap origin_data;

    // The more button's press.
    Q_INVOKABLE void on_more();
    // "LOC_MORE" translated, its "..." removed.
    static QString more_text();

    void on_ready() override;

signals:
    void changed();

private:
    void _apply();

    QUrl _left_icon;
    QString _title, _subtitle;
    bool _show_right = true;
    QPointer<VxBtnBase> _btn;
};
