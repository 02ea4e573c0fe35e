// The dialog operations of UtilIO: thin calls over the modal layer, which they find by its node
// name, so that they work with whatever layer the scene root holds.
#include "scripts/utils/util_io.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "scripts/data/vx_constants.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/dialog/vx_center_dialog.h"
#include "widgets/dialog/vx_menu_dialog.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QQuickItem* layer_under(QQuickItem* root) {
    if (!root) return nullptr;
    for (QQuickItem* child : root->childItems())
        if (child->objectName() == VxModal::LAYER_NAME) return child;
    return nullptr;
}

// Builds a stock dialog's layout unreadied: it readies (and starts its show) when the layer
// adds it to the live tree, after its info is set.
template <class T>
T* build_dialog(const QString& path, const DialogInfoPtr& info) {
    QQuickItem* item = VxLayoutLoader::inst().instantiate(path, {}, false);
    auto* dialog = qobject_cast<T*>(item);
    if (!dialog) {
        qWarning().noquote() << "dialog layout did not build a" << T::staticMetaObject.className() << ":" << path;
        delete item;
        return nullptr;
    }
    dialog->set_info(info);
    return dialog;
}

} // namespace

QQuickItem* UtilIO::get_global_model() {
    // The app's layer sits directly under the root it was attached to (a window's content item,
    // or the scaled root under it).
    VxModal* modal = VxModal::inst();
    if (QQuickItem* root = modal->parentItem(); root && layer_under(root) == modal) return modal;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick) continue;
        if (QQuickItem* layer = layer_under(quick->contentItem())) return layer;
        for (QQuickItem* root : quick->contentItem()->childItems())
            if (QQuickItem* layer = layer_under(root)) return layer;
    }
    return nullptr;
}

void UtilIO::show_dialog(QQuickItem* dialog, const QString& name) {
    QQuickItem* layer = get_global_model();
    if (!layer || !dialog) return;
    if (auto* modal = qobject_cast<VxModal*>(layer)) {
        modal->show_dialog(dialog, name);
        return;
    }
    if (layer->metaObject()->indexOfMethod("show_dialog(QQuickItem*,QString)") < 0) return;
    QMetaObject::invokeMethod(layer, "show_dialog", Q_ARG(QQuickItem*, dialog), Q_ARG(QString, name));
}

void UtilIO::close_dialog(const QString& name) {
    QQuickItem* layer = get_global_model();
    if (!layer) return;
    if (auto* modal = qobject_cast<VxModal*>(layer)) {
        modal->close_dialog(name);
        return;
    }
    if (layer->metaObject()->indexOfMethod("close_dialog(QString)") < 0) return;
    QMetaObject::invokeMethod(layer, "close_dialog", Q_ARG(QString, name));
}

QQuickItem* UtilIO::show_center_dialog(const std::shared_ptr<DialogInfo>& info, const QString& name) {
    if (!get_global_model()) return nullptr;
    auto* dialog = build_dialog<VxCenterDialog>(VxConstants::DIALOG_CENTER_RES, info);
    if (dialog) show_dialog(dialog, name);
    return dialog;
}

QQuickItem* UtilIO::show_bottom_dialog(const std::shared_ptr<DialogInfo>& info, const QString& name) {
    if (!get_global_model()) return nullptr;
    auto* dialog = build_dialog<VxBottomDialog>(VxConstants::DIALOG_BOTTOM_RES, info);
    if (dialog) show_dialog(dialog, name);
    return dialog;
}

QQuickItem* UtilIO::show_menu_dialog(const std::shared_ptr<DialogInfo>& info, QQuickItem* thumb_btn,
                                     int orientation, qreal offset, const QString& name) {
    if (!get_global_model()) return nullptr;
    auto* dialog = build_dialog<VxMenuDialog>(VxConstants::DIALOG_MENU_RES, info);
    if (!dialog) return nullptr;
    dialog->set_thumb_btn(thumb_btn);
    dialog->set_orientation(static_cast<VxMenuDialog::ORIENTATION>(orientation));
    dialog->set_offset(offset);
    show_dialog(dialog, name);
    return dialog;
}
