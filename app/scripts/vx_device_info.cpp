/*
 * Works out the platform, the screen size and the margins that keep content clear of notches and
 * system bars. The constructor reads the display source once and publishes the platform in Env;
 * refresh reads the same source again and signals when the margins differ. The arithmetic sits in
 * compute_safe_offset, which depends on its arguments alone.
 */
#include "scripts/vx_device_info.h"

#include "platform/tablet/tablet_info.h"
#include "scripts/env.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <cmath>

VxDeviceInfo* VxDeviceInfo::inst() {
    static VxDeviceInfo* instance = new VxDeviceInfo(platform_from_os_name(os_name()), &system_display);
    return instance;
}

VxDeviceInfo::VxDeviceInfo(DevicePlatform p, DisplaySource display, QObject* parent)
    : QObject(parent), platform(p), _display(std::move(display)) {
    Env::PLATFORM = platform;
    const Display d = _display();
    screen_size = d.size;
    safe_offset = compute_safe_offset(platform, d);
    if (const TabletInfo* tablet = TabletInfo::inst(); tablet->is_present()) is_pad = tablet->is_ipad();
}

bool VxDeviceInfo::refresh() {
    const Display d = _display();
    // Updated before the comparison, so the size can change while refresh returns false and sends
    // no signal.
    screen_size = d.size;
    QVariantMap next = compute_safe_offset(platform, d);
    if (next == safe_offset) return false;
    safe_offset = std::move(next);
    // Sent after the member is replaced, so a slot that reads safe_offset sees the new margins.
    emit safe_offset_changed(safe_offset);
    return true;
}

QString VxDeviceInfo::os_name() {
    const QString type = QSysInfo::productType();
    if (type == QLatin1String("windows")) return QStringLiteral("Windows");
    if (type == QLatin1String("macos") || type == QLatin1String("osx")) return QStringLiteral("macOS");
    if (type == QLatin1String("ios")) return QStringLiteral("iOS");
    if (type == QLatin1String("android")) return QStringLiteral("Android");
    // Comes after the Android check because Android runs on a Linux kernel too. Distributions
    // report their own product names, such as "ubuntu", so the kernel type identifies them.
    if (QSysInfo::kernelType() == QLatin1String("linux")) return QStringLiteral("Linux");
    return type;
}

DevicePlatform VxDeviceInfo::platform_from_os_name(const QString& name) {
    if (name == QLatin1String("Windows")) return DevicePlatform::WINDOWS;
    if (name == QLatin1String("macOS")) return DevicePlatform::MAC;
    if (name == QLatin1String("iOS")) return DevicePlatform::IOS;
    if (name == QLatin1String("Android")) return DevicePlatform::ANDROID;
    return DevicePlatform::OTHERS;
}

QVariantMap VxDeviceInfo::initial_safe_offset() {
    return {{QStringLiteral("l"), 0},
            {QStringLiteral("t"), 0},
            {QStringLiteral("r"), 0},
            {QStringLiteral("b"), 20}};
}

QVariantMap VxDeviceInfo::compute_safe_offset(DevicePlatform platform, const Display& d) {
    if (platform != DevicePlatform::IOS && platform != DevicePlatform::ANDROID) return initial_safe_offset();
    const double factor = platform == DevicePlatform::IOS ? 0.7 : 1.4;
    // The scale is cut to a whole number first: Android at 2.75 gives 2 * 1.4 = 2.8, so a top
    // inset of 84 becomes 30.
    const double divisor = std::floor(d.scale) * factor;
    const QRect& r = d.safe_area;
    double t = r.top();
    double l = r.left();
    // Uses x plus width because QRect::right() is one less than the true edge.
    double right = d.size.width() - (r.x() + r.width());
    double b = d.size.height() - (r.y() + r.height());
    // A display with no bottom inset still gets a margin, given in device pixels and divided like
    // the rest: 40 / 2.8 is cut to 14.
    if (b == 0) b = 40;
    // A scale below 1 is floored to 0; the check then leaves the margins undivided instead of
    // dividing by zero.
    if (divisor > 0 && divisor != 1.0) {
        t /= divisor;
        l /= divisor;
        right /= divisor;
        b /= divisor;
    }
    return {{QStringLiteral("l"), int(l)},
            {QStringLiteral("t"), int(t)},
            {QStringLiteral("r"), int(right)},
            {QStringLiteral("b"), int(b)}};
}

VxDeviceInfo::Display VxDeviceInfo::system_display() {
    Display d;
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    // Without a GUI application or a screen, the defaults stand: size 1 x 1, an empty safe area
    // and scale 1.
    if (!screen) return d;
    const qreal dpr = screen->devicePixelRatio();
    const QRect geo = screen->geometry();
    const QRect avail = screen->availableGeometry();
    // Qt reports logical pixels, while Display holds device pixels. Subtracting the screen's
    // origin below makes the safe area relative to the screen, which the margin arithmetic relies
    // on.
    d.size = QSize(qRound(geo.width() * dpr), qRound(geo.height() * dpr));
    // Qt 6.4 reports no notch insets; the available geometry is the closest it offers.
    d.safe_area = QRect(qRound((avail.x() - geo.x()) * dpr), qRound((avail.y() - geo.y()) * dpr),
                        qRound(avail.width() * dpr), qRound(avail.height() * dpr));
    d.scale = dpr;
    return d;
}
