/*
 * Collects a prompt, a model, a T-pose switch and an optional source picture, and submits them as
 * an image task. _generate shows the loading state, starts the handshake and calls the creator,
 * whose result goes back to the handshake. The handshake's ended signal then leads to _on_ended,
 * which clears the form or reports the failure and lifts the loading state. The panel opens and
 * closes by animating its own height.
 */
#include "widgets/create/create_img_widget.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/report_handler.h"
#include "prefab/task/task_creator.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_input.h"
#include "widgets/create/creation_handshake.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/task/dialog_img_models.h"
#include "widgets/vx_button/vx_button.h"

#include <QDateTime>

namespace {

QString upload_name() {
    // The time is in seconds with three decimals, so 5250 ms gives "quorb_mobile_5.250.jpeg" and
    // uploads within the same second still differ by their milliseconds.
    return QStringLiteral("quorb_mobile_%1.%2")
        .arg(QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3), QStringLiteral("jpeg"));
}

} // namespace

CreateImgWidget::CreateImgWidget(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

CreateImgWidget::~CreateImgWidget() {
    if (_slide) _slide->stop();
}

void CreateImgWidget::on_attach() {
    _bus = connect(VxUISignals::inst(), &VxUISignals::vx_change_img_model, this, &CreateImgWidget::_show_model);
}

// Pairs with on_attach, so a detached widget no longer follows model changes.
void CreateImgWidget::on_detach() { disconnect(_bus); }

void CreateImgWidget::on_ready() {
    _creator = new TaskCreator(this);
    _handshake = new CreationHandshake(this);
    connect(_handshake, &CreationHandshake::ended, this, &CreateImgWidget::_on_ended);
    _input = vx::find_node<VxInput>(this, QStringLiteral("VxInput"));
    _btn_model = vx::find_node<VxButton>(this, QStringLiteral("BtnModel"));
    _btn_t_pose = vx::find_node<VxButton>(this, QStringLiteral("BtnTPose"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    _btn_create = vx::find_node<VxButton>(this, QStringLiteral("BtnCreate"));
    _container = vx::find_node<QQuickItem>(this, QStringLiteral("Container"));

    // The first model is the default, and it also stands when the saved version matches no entry.
    // An empty list gives an empty map.
    QVariantMap model = VxConstants::ImageModels.value(0).toMap();
    const QString saved = VxContext::inst()->img_create_model;
    if (!saved.isEmpty()) {
        for (const QVariant& entry : VxConstants::ImageModels)
            if (entry.toMap().value(QStringLiteral("model_version")).toString() == saved) model = entry.toMap();
    }
    _show_model(model);
    if (_btn_model) connect(_btn_model, &VxAbstractButton::pressed, this, &CreateImgWidget::_open_picker);
    if (_btn_create) {
        if (_credit) _btn_create->set_right_view(_credit);
        connect(_btn_create, &VxAbstractButton::pressed, this, &CreateImgWidget::_generate);
    }
    if (_input)
        connect(_input, &VxInput::focus_changed, this, [](bool has_focus) {
            if (has_focus) ReportHandler::inst()->event_by_name(ReportHandler::FOCUS, QStringLiteral("generate_img_input"));
        });
}

// Label, price and the model that _generate sends are all set from the same map here, so they
// cannot drift apart.
void CreateImgWidget::_show_model(const QVariantMap& model) {
    _current_model = model;
    if (_btn_model) _btn_model->set_content(model.value(QStringLiteral("title")).toString());
    if (_credit)
        _credit->set_price(TaskManager::inst()->get_price(QStringLiteral("generate_image"),
                                                          model.value(QStringLiteral("model_version")).toString()));
}

void CreateImgWidget::_open_picker() {
    auto info = std::make_shared<DialogInfo>();
    // The picker receives the current model, but no answer is awaited here; a change comes in
    // through the vx_change_img_model signal connected in on_attach.
    info->params = {{QStringLiteral("data"), _current_model}};
    auto* dialog = qobject_cast<DialogImgModels*>(
        VxLayoutLoader::of(qmlEngine(this)).instantiate(DialogImgModels::LAYOUT, {}, false));
    if (!dialog) return;
    dialog->set_info(info);
    UtilIO::show_dialog(dialog);
    if (!dialog->parentItem()) delete dialog; // no modal layer: nothing shows it
}

// Only stores the source. In _generate non-empty bytes under "data" win over the url, and the
// source is kept after a submission, so the next one uses it again.
void CreateImgWidget::change_data(const QVariantMap& img_data, const QString& url) {
    _img_data = img_data;
    _url = url;
}

void CreateImgWidget::toggle_focus(bool on) {
    if (_input) _input->set_read_only(!on);
}

void CreateImgWidget::toggle_show(bool is_show) {
    // Stopping a slide midway does not emit finished, so an interrupted hide cannot make the panel
    // invisible after it was asked to open again.
    if (_slide) _slide->stop();
    _open = is_show;
    auto* slide = new QVariantAnimation(this);
    slide->setDuration(SLIDE_MS);
    if (is_show) {
        // Only a hidden panel starts from zero. One caught closing at height 150 with a 400-high
        // container opens from 150 to 400 without a jump.
        if (!isVisible()) setHeight(0);
        setVisible(true);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->setStartValue(height());
        slide->setEndValue(_container ? _container->height() : height());
    } else {
        slide->setEasingCurve(QEasingCurve::InCubic);
        slide->setStartValue(height());
        slide->setEndValue(0.0);
        // Hiding waits for the end of the slide, otherwise the closing movement would not be seen.
        connect(slide, &QVariantAnimation::finished, this, [this] {
            setVisible(false);
            setHeight(0);
        });
    }
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setHeight(v.toReal()); });
    _slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void CreateImgWidget::_generate() {
    const QString prompt = _input ? _input->text() : QString();
    // Trimming is only for this test, which refuses a prompt of blanks; the text is sent as typed.
    if (prompt.trimmed().isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_NO_INPUT_NO_T_POSE"));
        return;
    }
    // Both early returns come before the loading state is switched on, because only _on_ended
    // switches it off.
    if (!_creator || _creator->is_submitting()) return;
    _toggle_loading(true);
    // Started before the request, so that even a result delivered at once finds the handshake
    // under way.
    _handshake->start();
    const QString model = _current_model.value(QStringLiteral("model_version")).toString();
    const bool t_pose = _btn_t_pose && _btn_t_pose->button_pressed();
    // The creator holds the callback while it works, and the widget may be gone by the time it is
    // called.
    QPointer<CreateImgWidget> self(this);
    auto done = [self](const QVariantMap& record) {
        if (self) self->_handshake->on_result(self->_creator, record);
    };
    const QByteArray bytes = _img_data.value(QStringLiteral("data")).toByteArray();
    if (!bytes.isEmpty())
        _creator->on_img_to_img(bytes, upload_name(), model, prompt, t_pose, done);
    else
        _creator->on_url_to_img(_url, model, prompt, t_pose, done);
}

void CreateImgWidget::_on_ended(const QVariantMap& record) {
    // An empty record means failure. The prompt and the pose switch are then left as they were, so
    // the user can try again.
    if (!record.isEmpty()) {
        if (_input) _input->set_text(QString());
        if (_btn_t_pose) _btn_t_pose->set_button_pressed(false);
    } else {
        // Asked first on every failure, even when a toast is already showing and none would be
        // added.
        const bool suppress = _creator && _creator->consume_suppress_create_failure_toast();
        if (!suppress && !VxModal::inst()->is_toast_showing())
            VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"), VxToast::ERROR);
    }
    // Reached on success and failure alike, so the button becomes usable again either way.
    _toggle_loading(false);
}

void CreateImgWidget::_toggle_loading(bool on) {
    if (_btn_create) {
        _btn_create->set_is_loading(on);
        _btn_create->set_disabled(on);
    }
    // The price sits inside the create button as its right view, so it makes way while the button
    // shows loading.
    if (_credit) _credit->setVisible(!on);
}
