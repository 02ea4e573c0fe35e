/*
 * Derives a tile's status from its pressed state and from whether a sub-task is set, and tells the
 * layout through look_changed. Data and sub-task may arrive before or after on_ready, so on_ready
 * applies what is already there and later changes come in through the setters.
 */
#include "widgets/edit/task_anim_item.h"

#include "engine/vx_node.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_bg_button.h"

TaskAnimItem::TaskAnimItem(QQuickItem* parent) : VxBtnBase(parent) { set_toggle_mode(true); }

TaskAnimItem::~TaskAnimItem() = default;

// qtTrId returns the id itself when there is no translation, so an untranslated "run_fast" shows
// as "run fast".
QString TaskAnimItem::display_name(const QString& title) { return qtTrId(title.toUtf8().constData()).replace(QLatin1Char('_'), QLatin1Char(' ')); }

void TaskAnimItem::set_status(int status) {
    if (_status == status) return;
    _status = status;
    emit look_changed();
}

void TaskAnimItem::set_data(const QVariantMap& data) {
    _data = data;
    emit data_changed();
}

void TaskAnimItem::set_sub_task(const QVariantMap& sub_task) {
    _sub_task = sub_task;
    emit data_changed();
    // A pressed tile keeps its playing or paused look; on_toggle picks ACTIVE once it is released.
    if (is_ready() && !sub_task.isEmpty() && !button_pressed()) set_status(ACTIVE);
}

QColor TaskAnimItem::tint() const { return _status == DEFAULT ? QColor(0xff, 0xff, 0xff, 0x66) : QColor(Qt::white); }

QColor TaskAnimItem::label_tint() const { return _status == SELECT_PAUSE ? QColor(0x9F, 0x91, 0xFF) : QColor(Qt::white); }

void TaskAnimItem::chagne_status() {
    if (_status == SELECT_PLAYING) set_status(SELECT_PAUSE);
    else if (_status == SELECT_PAUSE) set_status(SELECT_PLAYING);
}

void TaskAnimItem::change_disable(bool enable) {
    set_disabled(!enable);
    if (_btn_del) _btn_del->set_disabled(!enable);
}

void TaskAnimItem::_apply_data() {
    if (auto* label = vx::find_node<VxLabel>(this, QStringLiteral("LabelName")))
        label->set_text(display_name(_data.value(QStringLiteral("title")).toString()));
    // A type "a:b" becomes "a_b" in the dialog and "actions_a_b" elsewhere.
    const QString name = anim_type().replace(QLatin1Char(':'), QLatin1Char('_'));
    set_btn_name(from_dialog ? name : QStringLiteral("actions_") + name);
}

void TaskAnimItem::on_ready() {
    VxBtnBase::on_ready();
    _apply_data();
    // The list framework fills its tiles once they are built: the entry and the picker flag
    // may come after this.
    connect(this, &TaskAnimItem::data_changed, this, &TaskAnimItem::_apply_data);
    emit look_changed();
    // Catches up on a sub-task set before the tile was ready, which set_sub_task only stored.
    if (!_sub_task.isEmpty() && !button_pressed()) set_status(ACTIVE);
    // Visibility is read from on_del once, so the callback has to be set before this point for the
    // group to show.
    if (QObject* group = vx::find_node<QQuickItem>(this, QStringLiteral("GroupDel"))) group->setProperty("visible", bool(on_del));
    _btn_del = vx::find_node<VxBgButton>(this, QStringLiteral("BtnDel"));
    if (_btn_del)
        connect(_btn_del, &VxAbstractButton::pressed, this, [this] {
            if (on_del) on_del();
        });
}

void TaskAnimItem::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    // A repeated toggle with the same value stops here; otherwise it would switch a paused tile
    // back to playing.
    if (on == current_pressed) return;
    current_pressed = on;
    if (on) set_status(SELECT_PLAYING);
    else set_status(_sub_task.isEmpty() ? DEFAULT : ACTIVE);
}
