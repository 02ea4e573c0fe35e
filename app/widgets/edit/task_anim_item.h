#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class VxBgButton;
class VxLabel;

// The tile of one preset animation, in the animation picker and in the viewer's animation panel
// (there with a delete button). A toggle button: tiles of one list share a group that never
// leaves it empty. Its state picks its look: dimmed without a retarget task for the model,
// plain with one, and the selected looks while its animation plays or is paused.
//
// Layout "widgets/edit/task_anim_item": the look binds to `tint`, `label_tint`, `active_bg`,
// `icon_shown` and `label_shown`; nodes `LabelName`, `GroupDel` and `BtnDel` (a VxBgButton).
class TaskAnimItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    // `data` is the animation entry here (the lists set it by that name), so the layout's
    // children go to `children`.
    Q_CLASSINFO("DefaultProperty", "children")
    Q_PROPERTY(int status READ status WRITE set_status NOTIFY look_changed)
    Q_PROPERTY(QVariantMap data READ data WRITE set_data NOTIFY data_changed)
    Q_PROPERTY(QVariantMap sub_task READ sub_task WRITE set_sub_task NOTIFY data_changed)
    Q_PROPERTY(bool from_dialog MEMBER from_dialog NOTIFY data_changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY look_changed)
    Q_PROPERTY(QColor label_tint READ label_tint NOTIFY look_changed)
    Q_PROPERTY(bool active_bg READ active_bg NOTIFY look_changed)
    Q_PROPERTY(bool icon_shown READ icon_shown NOTIFY look_changed)
    Q_PROPERTY(bool label_shown READ label_shown NOTIFY look_changed)

public:
    enum AnimItemStatus { DEFAULT, ACTIVE, SELECT_PLAYING, SELECT_PAUSE };
    Q_ENUM(AnimItemStatus)
    static inline const QString LAYOUT = QStringLiteral("widgets/edit/task_anim_item");

    explicit TaskAnimItem(QQuickItem* parent = nullptr);
    ~TaskAnimItem() override;

    int status() const { return _status; }
    void set_status(int status);
    QVariantMap data() const { return _data; }
    // Invokable: the list framework fills its tiles through it.
    Q_INVOKABLE void set_data(const QVariantMap& data);
    QVariantMap sub_task() const { return _sub_task; }
    // A non-empty sub-task turns an unpressed, ready tile to ACTIVE.
    void set_sub_task(const QVariantMap& sub_task);
    QString anim_type() const { return _data.value(QStringLiteral("type")).toString(); }

    // Called by the delete button; the delete group shows exactly when it is set.
    std::function<void()> on_del;
    bool current_pressed = false;
    bool from_dialog = false;

    // Flips between playing and paused; any other state stays.
    Q_INVOKABLE void chagne_status();
    // false: the tile and its delete button take no taps.
    void change_disable(bool enable);

    QColor tint() const;
    QColor label_tint() const;
    bool active_bg() const { return _status == SELECT_PLAYING || _status == SELECT_PAUSE; }
    bool icon_shown() const { return _status == SELECT_PLAYING; }
    bool label_shown() const { return _status != SELECT_PLAYING; }

    // The name shown for a title key: its translation with blanks for underscores.
    static QString display_name(const QString& title);

    void on_ready() override;

signals:
    void look_changed();
    void data_changed();

protected:
    void on_toggle(bool on) override;

private:
    // The name label and the analytics name, from the entry.
    void _apply_data();

    int _status = DEFAULT;
    QVariantMap _data;
    QVariantMap _sub_task;
    QPointer<VxBgButton> _btn_del;
};
