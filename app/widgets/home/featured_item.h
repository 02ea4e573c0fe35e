#pragma once

#include "scripts/data/featured_info.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "engine/vx_animation_player.h"
#include "engine/vx_on_screen_notifier.h"
#include "widgets/common/vx_image.h"

// A card of the featured feed: the entry's cover, as tall as its picture, lit through its normal
// map (the built-in works have local covers and normal maps; other covers are downloaded while
// the card is on screen). A press opens the work's model, or the collection's page.
//
// Nodes: `ContentWrapper`, `Bg` (the placeholder background), `Cover` (a VxImage whose material
// takes "normal_tex"), `Notifier` (a VxOnScreenNotifier), `AnimationPlayer` ("hide_maks",
// "RESET").
class FeaturedItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* info READ info_object WRITE set_info NOTIFY info_changed)

public:
    static constexpr qint64 PRESS_INTERVAL_MS = 500;

    explicit FeaturedItem(QQuickItem* parent = nullptr);

    FeaturedInfo* info() const { return _info; }
    QObject* info_object() const { return _info; }
    Q_INVOKABLE void set_info(QObject* info);

    // The cover's cache id: the first task of a task entry, else the entry id, else a decimal
    // hash of the address (MD5-based, the same in every run).
    static QString cover_id(const FeaturedInfo& info);
    // Whether the entry shows one of the built-in covers.
    static bool uses_local_cover(const FeaturedInfo& info);

    VxImage* cover() const { return _cover; }
    QQuickItem* content_wrapper() const { return _wrapper; }
    bool is_on_screen() const;

    void on_ready() override;

signals:
    void info_changed();
    void cover_shown();

protected:
    void on_press() override;

private:
    QCoro::Task<> _load_cover();
    void _show_cover(const QString& address, const QImage& texture, const QImage& normal);
    void _on_wrapper_resized();
    void _on_screen_entered();
    void _on_screen_exited();
    void _size_from_thumb();

    QPointer<FeaturedInfo> _info;
    QPointer<VxImage> _cover;
    QPointer<QQuickItem> _wrapper, _bg;
    QPointer<VxOnScreenNotifier> _notifier;
    QPointer<AnimationPlayer> _anim;
    qint64 _last_press = 0;
    bool _has_pressed = false;
};
