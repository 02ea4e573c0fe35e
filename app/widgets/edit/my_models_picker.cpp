/*
 * Keeps one process-wide picker in a slot that is filled with the default opener on first use and
 * can be swapped at run time.
 */
#include "widgets/edit/my_models_picker.h"

#include <QDebug>

namespace {

class DefaultModelsPicker : public MyModelsPicker {
public:
    void open(const QVariantMap& params) override {
        qInfo().noquote() << "The my-models picker page is not part of this build; nothing to pick from";
        report_closed(params);
    }
};

std::unique_ptr<MyModelsPicker>& models_slot() {
    static std::unique_ptr<MyModelsPicker> p = std::make_unique<DefaultModelsPicker>();
    return p;
}

} // namespace

MyModelsPicker* MyModelsPicker::inst() { return models_slot().get(); }

void MyModelsPicker::install(std::unique_ptr<MyModelsPicker> picker) {
    // The previous picker is destroyed here, so a pointer kept from inst() must not be used
    // afterwards.
    models_slot() = picker ? std::move(picker) : std::make_unique<DefaultModelsPicker>();
}

void MyModelsPicker::report_closed(const QVariantMap& params) {
    QObject* owner = params.value(QStringLiteral("apply_component_owner")).value<QObject*>();
    // The call goes by name, so the owner has to declare that method invokable or as a slot.
    if (owner) QMetaObject::invokeMethod(owner, "_on_event_apply_model_picker_closed");
}
