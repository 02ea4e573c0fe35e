#include "widgets/task/task_btn_share.h"

#include "scripts/data/task_info.h"

#include <QDebug>

TaskBtnShare::TaskBtnShare(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void TaskBtnShare::on_share() {
    qInfo().noquote() << "TaskBtnShare: sharing is not available yet for" << (info ? info->task_id : QString());
}
