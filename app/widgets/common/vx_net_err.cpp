#include "widgets/common/vx_net_err.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/vx_button/vx_button.h"

VxNetErr::VxNetErr(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxNetErr* VxNetErr::build_global(std::function<void()> on_retry, QQmlEngine* engine) {
    QQuickItem* item = VxLayoutLoader::of(engine).instantiate(LAYOUT);
    auto* view = qobject_cast<VxNetErr*>(item);
    if (!view) {
        delete item;
        qWarning().noquote() << "VxNetErr: the offline view cannot be built";
        return nullptr;
    }
    view->set_is_global(true);
    view->on_retry = std::move(on_retry);
    return view;
}

VxNetErr* VxNetErr::show_global(std::function<void()> on_retry, QQmlEngine* engine) {
    VxNetErr* view = build_global(std::move(on_retry), engine);
    if (view) VxModal::inst()->show_dialog(view);
    return view;
}

void VxNetErr::install_as_login_retry_view(QQmlEngine* engine) {
    LoginRetryView::install(std::make_unique<VxNetErrRetryView>(engine));
}

VxNetErrRetryView::VxNetErrRetryView(QQmlEngine* engine) : _engine(engine), _has_engine(engine != nullptr) {}

QQuickItem* VxNetErrRetryView::build(std::function<void()> on_retry) {
    // An engine given and gone since builds nothing rather than falling back to another.
    if (_has_engine && !_engine) return nullptr;
    return VxNetErr::build_global(std::move(on_retry), _engine);
}

void VxNetErr::set_is_global(bool on) {
    if (on == _is_global) return;
    _is_global = on;
    emit settings_changed();
}

void VxNetErr::set_bg_color(const QColor& color) {
    if (color == _bg_color) return;
    _bg_color = color;
    if (is_ready()) _apply();
    emit settings_changed();
}

void VxNetErr::set_err_txt(const QString& key) {
    if (key == _err_txt) return;
    _err_txt = key;
    if (is_ready()) _apply();
    emit settings_changed();
}

void VxNetErr::set_busy(bool busy) {
    if (busy == _busy) return;
    _busy = busy;
    if (is_ready()) _apply();
}

void VxNetErr::on_ready() {
    _apply();
    if (auto* button = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnRetry")))
        connect(button, &VxAbstractButton::pressed, this, &VxNetErr::retry);
}

void VxNetErr::_apply() {
    if (QObject* bg = vx::find_node<QQuickItem>(this, QStringLiteral("RectBg"))) bg->setProperty("color", _bg_color);
    // The label translates a bare "LOC_" key itself.
    if (QObject* label = vx::find_node<QQuickItem>(this, QStringLiteral("LabelErr"))) label->setProperty("text", _err_txt);
    if (auto* button = vx::find_node<VxButton>(this, QStringLiteral("BtnRetry"))) button->set_is_loading(_busy);
}

void VxNetErr::retry() {
    if (_is_global) {
        if (_retried) return;
        _retried = true;
        vx::free_node(this); // still valid until the end of the frame
    }
    const std::function<void()> callback = on_retry; // the owner may drop this view meanwhile
    emit retry_requested();
    if (callback) callback();
}
