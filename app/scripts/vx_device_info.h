#pragma once

#include "scripts/device_platform.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QVariantMap>
#include <functional>

// The platform, the tablet flag and the safe-area margins (in layout pixels, keys "l", "t", "r",
// "b") that content keeps from the screen edges. Creating it writes the platform into Env.
class VxDeviceInfo : public QObject {
    Q_OBJECT
public:
    // What the display reports, in device pixels.
    struct Display {
        QSize size{1, 1};
        QRect safe_area;   // the area free of notches and system bars
        qreal scale = 1.0; // the display's scale factor
    };
    using DisplaySource = std::function<Display()>;

    static VxDeviceInfo* inst();

    // A device info for the given platform and display; the app's instance reads the operating
    // system and the primary screen. Tests build their own with injected values. The tablet flag
    // comes from the installed TabletInfo when its plugin is present.
    VxDeviceInfo(DevicePlatform platform, DisplaySource display, QObject* parent = nullptr);

    DevicePlatform platform = DevicePlatform::OTHERS;
    QVariantMap safe_offset = initial_safe_offset();
    bool is_pad = false;
    QSize screen_size{1, 1};

    // Computes the margins again; emits `safe_offset_changed` and returns true when they changed.
    bool refresh();

    // "Windows", "macOS", "iOS", "Android", "Linux", ... as the operating system names itself.
    static QString os_name();
    // The platform of an operating-system name; anything unknown (Linux included) is OTHERS.
    static DevicePlatform platform_from_os_name(const QString& name);

    // The margins for a platform and display; iOS and Android follow the display's safe area,
    // every other platform keeps the initial margins.
    static QVariantMap compute_safe_offset(DevicePlatform platform, const Display& display);
    static QVariantMap initial_safe_offset();

    // The primary screen, in device pixels.
    static Display system_display();

signals:
    // The margins changed (sent by `refresh`).
    void safe_offset_changed(const QVariantMap& safe_offset);

private:
    DisplaySource _display;
};
