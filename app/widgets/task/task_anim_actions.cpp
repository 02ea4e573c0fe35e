#include "widgets/task/task_anim_actions.h"

#include "scenes/task_detail/task_model.h"

#include <QDebug>
#include <QVariantAnimation>

TaskAnimActions::TaskAnimActions(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TaskAnimActions::~TaskAnimActions() = default;

void TaskAnimActions::set_task_model(TaskModel* model) {
    _task_model = model;
    emit task_model_changed();
}

void TaskAnimActions::on_ready() {
    if (!_task_model) qWarning() << "TaskAnimActions: no viewer bound";
}

void TaskAnimActions::set_is_rigging(bool rigging) {
    _is_rigging = rigging;
    emit toggle_rigging(rigging);
    _update_list_interactable();
}

void TaskAnimActions::init_data() {
    set_is_rigging(false);
}

void TaskAnimActions::toggle_show(bool is_show) {
    if (_show_tween) _show_tween->stop();
    if (!is_show) {
        setVisible(false);
        return;
    }
    QQuickItem* screen = parentItem();
    const qreal bottom = screen ? screen->height() - height() : y();
    setY(bottom + height());
    setVisible(true);
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(y());
    tween->setEndValue(bottom);
    tween->setDuration(450);
    tween->setEasingCurve(QEasingCurve::OutCubic);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setY(v.toReal()); });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _show_tween = tween;
}

int TaskAnimActions::get_anim_count() const {
    return 0;
}

void TaskAnimActions::open_select_anim_dialog() {
    if (get_anim_count() >= MAX_ANIMS) {
        toggle_show(true);
        return;
    }
    qInfo() << "TaskAnimActions: the animation picker is not available yet";
}

QCoro::Task<> TaskAnimActions::handle_anim_from_dialog(QVariantMap anim_data, QVariantMap sub_task) {
    Q_UNUSED(anim_data)
    Q_UNUSED(sub_task)
    co_return;
}

void TaskAnimActions::clear_selection() {}

void TaskAnimActions::_update_list_interactable() {}
