#include "platform/gyroscope/gyroscope.h"

namespace {
std::unique_ptr<Gyroscope>& installed() {
    static std::unique_ptr<Gyroscope> gyroscope;
    return gyroscope;
}
} // namespace

Gyroscope* Gyroscope::inst() {
    auto& g = installed();
    if (!g) g = std::make_unique<DesktopGyroscope>();
    return g.get();
}

void Gyroscope::install(std::unique_ptr<Gyroscope> gyroscope) {
    installed() = std::move(gyroscope);
}
