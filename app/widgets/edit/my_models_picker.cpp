#include "widgets/edit/my_models_picker.h"

#include <QDebug>

namespace {

class DefaultGroundPicker : public GroundPicker {
public:
    void open() override { qInfo().noquote() << "The ground picker is not part of this build; no new scene"; }
};

std::unique_ptr<GroundPicker>& ground_slot() {
    static std::unique_ptr<GroundPicker> p = std::make_unique<DefaultGroundPicker>();
    return p;
}

} // namespace

GroundPicker* GroundPicker::inst() { return ground_slot().get(); }

void GroundPicker::install(std::unique_ptr<GroundPicker> picker) {
    ground_slot() = picker ? std::move(picker) : std::make_unique<DefaultGroundPicker>();
}
