// test-label: unit
#include "platform/tablet/fixed_tablet_info.h"
#include "scripts/env.h"
#include "scripts/vx_device_info.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds the expected value with the keys that safe_offset uses: left, top, right and bottom.
QVariantMap offsets(int l, int t, int r, int b) {
    return {{"l", l}, {"t", t}, {"r", r}, {"b", b}};
}
} // namespace

// Checks how a display's size, safe area and scale become the margins the interface keeps free,
// and how platform and tablet are recognised. Each VxDeviceInfo gets its platform and a function
// returning a Display, so no real screen is involved. Constructing one computes the margins and
// also sets Env::PLATFORM; refresh() calls the function again and signals when the margins differ.
// The platform and the installed tablet source are shared by the whole process, so cleanup()
// follows every test and data row.
class TestDeviceInfo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        Env::reload_settings();
        TabletInfo::install(nullptr);
    }

    void platform_from_os_name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("platform");
        QTest::newRow("Windows") << "Windows" << int(DevicePlatform::WINDOWS);
        // The platform travels as an int because the column is declared as int, and QtTest wants
        // the streamed type to match the column exactly.
        QTest::newRow("macOS") << "macOS" << int(DevicePlatform::MAC);
        QTest::newRow("iOS") << "iOS" << int(DevicePlatform::IOS);
        QTest::newRow("Android") << "Android" << int(DevicePlatform::ANDROID);
        QTest::newRow("Linux") << "Linux" << int(DevicePlatform::OTHERS);
        QTest::newRow("unknown") << "Haiku" << int(DevicePlatform::OTHERS);
    }

    void platform_from_os_name() {
        QFETCH(QString, name);
        QFETCH(int, platform);
        QCOMPARE(int(VxDeviceInfo::platform_from_os_name(name)), platform);
    }

    void this_machine_counts_as_others() {
#ifdef Q_OS_LINUX
        // Compiled on Linux only; elsewhere the test has an empty body and passes.
        QCOMPARE(VxDeviceInfo::platform_from_os_name(VxDeviceInfo::os_name()), DevicePlatform::OTHERS);
#endif
    }

    void margins_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("safe_area");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QVariantMap>("expected");
        const QSize phone(1170, 2532);
        // The 100 pixel insets at top and bottom have no effect here: desktop platforms stay at
        // the initial 0, 0, 0, 20.
        QTest::newRow("desktop keeps initial") << int(DevicePlatform::WINDOWS) << phone
                                               << QRect(0, 100, 1170, 2332) << 2.0 << offsets(0, 0, 0, 20);
        QTest::newRow("linux keeps initial")
            << int(DevicePlatform::OTHERS) << phone << QRect() << 1.0 << offsets(0, 0, 0, 20);
        // With no bottom inset 40 pixels are used instead. The divisor is the whole part of the
        // scale times 1.4 on Android and times 0.7 on iOS, and results are cut to whole numbers:
        // 40 / 1.4 = 28.57 gives 28.
        QTest::newRow("android whole display, scale 1: bottom 40/1.4")
            << int(DevicePlatform::ANDROID) << QSize(1080, 2400) << QRect(0, 0, 1080, 2400) << 1.0
            << offsets(0, 0, 0, 28);
        QTest::newRow("ios scale 3: top 141/2.1")
            << int(DevicePlatform::IOS) << phone << QRect(0, 141, 1170, 2391) << 3.0 << offsets(0, 67, 0, 19);
        // The bottom inset is 2532 - 141 - 2289 = 102, and 102 / 2.1 = 48.57 gives 48. The 40 is
        // not added to a real inset.
        QTest::newRow("ios scale 3 with bottom inset")
            << int(DevicePlatform::IOS) << phone << QRect(0, 141, 1170, 2289) << 3.0 << offsets(0, 67, 0, 48);
        // The divisor is 2 * 1.4 = 2.8. Left 28, top 84, right 1000 - 28 - 916 = 56 and bottom
        // 2000 - 84 - 1860 = 56 become 10, 30, 20 and 20.
        QTest::newRow("android all four sides, scale 2.75 floors to 2")
            << int(DevicePlatform::ANDROID) << QSize(1000, 2000) << QRect(28, 84, 916, 1860) << 2.75
            << offsets(10, 30, 20, 20);
        // Scale 1.5 counts as 1: top is 14 / 0.7 = 20, and the substitute bottom is 40 / 0.7 =
        // 57.14, cut to 57.
        QTest::newRow("ios scale 1.x: divisor 0.7")
            << int(DevicePlatform::IOS) << QSize(750, 1334) << QRect(0, 14, 750, 1320) << 1.5
            << offsets(0, 20, 0, 57);
        // A scale of 0.5 has the whole part 0, so the pixels are taken undivided: top 24 and
        // bottom 40.
        QTest::newRow("scale below 1: divisor 0, no division")
            << int(DevicePlatform::ANDROID) << QSize(800, 1280) << QRect(0, 24, 800, 1256) << 0.5
            << offsets(0, 24, 0, 40);
    }

    void margins() {
        QFETCH(int, platform);
        QFETCH(QSize, size);
        QFETCH(QRect, safe_area);
        QFETCH(double, scale);
        QFETCH(QVariantMap, expected);
        const VxDeviceInfo::Display display{size, safe_area, scale};
        QCOMPARE(VxDeviceInfo::compute_safe_offset(DevicePlatform(platform), display), expected);
        // The same display goes through the constructor, which must store what the static function
        // computes.
        VxDeviceInfo info(DevicePlatform(platform), [display] { return display; });
        QCOMPARE(info.safe_offset, expected);
        QCOMPARE(info.screen_size, size);
        QCOMPARE(Env::PLATFORM, DevicePlatform(platform));
    }

    void tablet_flag_data() {
        QTest::addColumn<bool>("plugin"); // the Apple platform plugin is present
        QTest::addColumn<bool>("ipad");
        QTest::addColumn<bool>("is_pad");
        QTest::newRow("an iPad") << true << true << true;
        QTest::newRow("an iPhone") << true << false << false;
        // The source would answer yes here, so a false result together with a count of 0 shows
        // that it was not asked.
        QTest::newRow("no plugin: never asked") << false << true << false;
    }
    void tablet_flag() {
        QFETCH(bool, plugin);
        QFETCH(bool, ipad);
        QFETCH(bool, is_pad);
        auto source = std::make_unique<FixedTabletInfo>(plugin, ipad);
        // Taken before the move, because install() receives the ownership. The pointer is used
        // while the source is still installed, before cleanup() replaces it.
        const FixedTabletInfo* tablet = source.get();
        TabletInfo::install(std::move(source));
        const VxDeviceInfo::Display display{QSize(1640, 2360), QRect(0, 48, 1640, 2272), 2.0};
        VxDeviceInfo info(DevicePlatform::IOS, [display] { return display; });
        QCOMPARE(info.is_pad, is_pad);
        QCOMPARE(tablet->asked, plugin ? 1 : 0);
    }

    void refresh_signals_only_on_change() {
        VxDeviceInfo::Display display{QSize(1080, 2400), QRect(0, 0, 1080, 2400), 1.0};
        // Captured by reference, so that refresh() sees the changes made to display below.
        VxDeviceInfo info(DevicePlatform::ANDROID, [&display] { return display; });
        QSignalSpy spy(&info, &VxDeviceInfo::safe_offset_changed);
        // The constructor has already computed the margins, so an unchanged display is no news.
        QVERIFY(!info.refresh());
        display.safe_area = QRect(0, 70, 1080, 2330); // rotated or a bar appeared
        QVERIFY(info.refresh());
        QVERIFY(!info.refresh());
        QCOMPARE(spy.count(), 1);
        // The new top inset gives 70 / 1.4 = 50. The area still ends at 70 + 2330 = 2400, so the
        // bottom stays 28.
        QCOMPARE(spy.at(0).at(0).toMap(), offsets(0, 50, 0, 28));
    }

    void desktop_never_signals() {
        VxDeviceInfo::Display display{QSize(1920, 1080), QRect(0, 0, 1920, 1040), 1.0};
        VxDeviceInfo info(DevicePlatform::MAC, [&display] { return display; });
        QSignalSpy spy(&info, &VxDeviceInfo::safe_offset_changed);
        display.size = QSize(1280, 720);
        QVERIFY(!info.refresh());
        QCOMPARE(spy.count(), 0);
        // The screen size is updated even though refresh() reports no change, as its result
        // concerns the margins alone.
        QCOMPARE(info.screen_size, QSize(1280, 720));
    }
};

// A core application is enough, since the displays come from lambdas.
QTEST_GUILESS_MAIN(TestDeviceInfo)
#include "tst_device_info.moc"
