// test-label: gui
// The design canvas: 750 units wide, scaled by min(window width / 750, window height / 1000),
// centred, as tall as the window over that scale, with the page background at the sides and
// the dims of the modal layer reaching them; and pages laid out against that real height at
// every window shape.
#include "../scenes/scene_test_env.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_translations.h"
#include "scripts/data/page_contants.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_theme.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/dialog/dialog_alert.h"
#include "widgets/dialog/dialog_info.h"

#include <QImage>
#include <QPointer>
#include <QtTest>
#include <memory>

using namespace quorb::test;
using namespace PageContants;

namespace {

// A node's rectangle in its page's coordinates.
QRectF rect_in(QQuickItem* page, const char* name) {
    auto* node = vx::find_node<QQuickItem>(page, QString::fromLatin1(name));
    if (!node) return {};
    return node->mapRectToItem(page, QRectF(0, 0, node->width(), node->height()));
}

} // namespace

class TestAppShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    void fit_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("origin_x");
        QTest::addColumn<double>("side");
        QTest::newRow("375x667 phone") << QSizeF(375, 667) << 0.5 << 1334.0 << 0.0 << 0.0;
        QTest::newRow("390x844 phone") << QSizeF(390, 844) << 0.52 << 844 / 0.52 << 0.0 << 0.0;
        QTest::newRow("21:9 phone") << QSizeF(360, 840) << 0.48 << 1750.0 << 0.0 << 0.0;
        QTest::newRow("768x1024 tablet: exactly 1000 tall") << QSizeF(768, 1024) << 1.024 << 1000.0 << 0.0 << 0.0;
        QTest::newRow("1280x800 desktop: centred") << QSizeF(1280, 800) << 0.8 << 1000.0 << 340.0 << 425.0;
        QTest::newRow("1024x768 landscape tablet") << QSizeF(1024, 768) << 0.768 << 1000.0 << 224.0 << (1024 / 0.768 - 750) / 2;
        QTest::newRow("ultra-wide") << QSizeF(2560, 1080) << 1.08 << 1000.0 << 875.0 << (2560 / 1.08 - 750) / 2;
        QTest::newRow("square") << QSizeF(1000, 1000) << 1.0 << 1000.0 << 125.0 << 125.0;
        QTest::newRow("no size yet") << QSizeF(0, 0) << 1.0 << 0.0 << 0.0 << 0.0;
    }
    void fit() {
        QFETCH(QSizeF, window);
        QFETCH(double, scale);
        QFETCH(double, height);
        QFETCH(double, origin_x);
        QFETCH(double, side);
        const AppShell::Fit fit = AppShell::fit_for(window);
        QCOMPARE(fit.scale, scale);
        QCOMPARE(fit.size, QSizeF(AppShell::CANVAS_WIDTH, height));
        QCOMPARE(fit.origin, QPointF(origin_x, 0));
        QCOMPARE(fit.side, side);
        if (window.isEmpty()) return;
        // The canvas and its sides fill the window exactly.
        QCOMPARE((fit.size.width() + 2 * fit.side) * fit.scale, window.width());
        QCOMPARE(fit.size.height() * fit.scale, window.height());
    }

    // The root in a real window follows it through resizes; pointer positions map into design
    // units, the pages' layer is clipped to the canvas and the sides show the page background.
    void follows_the_window() {
        SceneEnv env({}, QSize(375, 667));
        QCOMPARE(env.window->color(), VxTheme::inst()->bg());
        QQuickItem* pages = env.root->pages();
        QVERIFY(pages && pages->clip());
        QVERIFY(!env.root->clip()); // the dialogs' dim reaches the sides
        QPointer<QQuickItem> page = VxRoute::inst()->launch(PRIVACY);
        QVERIFY(page);
        QCOMPARE(page->parentItem(), pages);
        QSignalSpy canvas_changed(VxCanvas::inst(), &VxCanvas::changed);

        for (const QSize size : {QSize(1280, 800), QSize(768, 1024), QSize(390, 844), QSize(375, 667)}) {
            env.window->resize(size);
            QTRY_COMPARE(env.window->contentItem()->size(), QSizeF(size));
            const AppShell::Fit fit = AppShell::fit_for(QSizeF(size));
            QCOMPARE(env.root->scale(), fit.scale);
            QCOMPARE(env.root->position(), fit.origin);
            QCOMPARE(env.root->size(), fit.size);
            QCOMPARE(pages->size(), fit.size);
            QCOMPARE(VxCanvas::inst()->side(), fit.side);
            QCOMPARE(VxCanvas::inst()->height(), fit.size.height());
            // The window's middle is the canvas's middle; its bottom-right corner is the
            // canvas's bottom edge, `side` units beyond its right edge.
            QCOMPARE(env.root->mapFromScene(QPointF(size.width() / 2.0, size.height() / 2.0)),
                     QPointF(375, fit.size.height() / 2));
            QCOMPARE(env.root->mapFromScene(QPointF(size.width(), size.height())),
                     QPointF(750 + fit.side, fit.size.height()));
            // The page fills the canvas, whatever its layout's own default.
            QCOMPARE(page->size(), fit.size);
        }
        QVERIFY(canvas_changed.count() >= 4);
    }

    // In a desktop window the dim of a dialog, of the loading overlay and of the page-load
    // alert covers the sides beside the canvas as it covers the canvas.
    void dims_reach_the_sides() {
        SceneEnv env({}, QSize(1280, 800));
        QVERIFY(VxRoute::inst()->launch(PRIVACY));
        env.frames(4);
        // A point on the side and one on the canvas's page background, both far from any text.
        const QPoint side(60, 700), canvas(360, 700);
        auto dimmed_alike = [&](const char* what) {
            const QImage image = env.window->grabWindow();
            const QColor s = image.pixelColor(side), c = image.pixelColor(canvas);
            const QColor bg = VxTheme::inst()->bg();
            QVERIFY2(qAbs(s.red() - c.red()) + qAbs(s.green() - c.green()) + qAbs(s.blue() - c.blue()) <= 3,
                     qPrintable(QStringLiteral("%1: side %2, canvas %3").arg(what, s.name(), c.name())));
            QVERIFY2(s.lightness() < bg.lightness(), what);
        };

        auto info = std::make_shared<DialogInfo>();
        info->title = QStringLiteral("Delete?");
        QPointer<QQuickItem> dialog = UtilIO::show_center_dialog(info, QStringLiteral("dim"));
        QVERIFY(dialog);
        env.frames(40);
        dimmed_alike("centre dialog");
        UtilIO::close_dialog(QStringLiteral("dim"));
        env.frames(40);
        QVERIFY(!dialog);

        VxModal::inst()->show_loading();
        env.frames(2);
        dimmed_alike("loading overlay");
        VxModal::inst()->hide_loading();
        env.frames(2);

        auto* alert = qobject_cast<DialogAlert*>(
            VxLayoutLoader::inst().instantiate(QStringLiteral("widgets/dialog/dialog_alert"), {}, false));
        QVERIFY(alert);
        QSignalSpy shown(alert, &VxDialogBase::on_anim_finished);
        UtilIO::show_dialog(alert);
        QVERIFY(env.run_until([&] { return !shown.isEmpty(); }, 60));
        env.frames(2);
        dimmed_alike("page-load alert");
        alert->toggle_show(false);
        env.frames(30);
    }

    // Each page's parts keep their order top to bottom and stay inside the canvas, at every
    // window shape (the guide's texts once hid behind its button on a tablet, and the start-up's
    // bar crossed its title in a desktop window).
    void pages_use_the_real_height_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("step");
        for (const QSize size : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800), QSize(360, 840)})
            for (int step : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 step %3").arg(size.width()).arg(size.height()).arg(step + 1)))
                    << size << step;
    }
    void pages_use_the_real_height() {
        QFETCH(QSize, window);
        QFETCH(int, step);
        ScopedDataDir dir;
        VxContext::inst()->open_times = 2;
        // A plain first page in place of the start-up page, and a video view that decodes nothing.
        SceneEnv env({{scene_path(STARTUP), QStringLiteral("prefab/route_layouts/test_page.qml")},
                      {VxVideoView::LAYOUT, QStringLiteral("scenes/screen_layouts/still_video_view.qml")}},
                     window);
        QTest::ignoreMessage(QtWarningMsg, "VxVideoView: node 'VideoPlayer' not found");
        const qreal h = env.root->height();
        QVERIFY(env.route()->launch(STARTUP));
        env.route()->replace(GUIDE, {{QStringLiteral("step"), step}});
        env.frames(40);
        QQuickItem* guide = env.route()->get_current_scene();
        QVERIFY(guide && guide->size() == env.root->size());

        const QRectF video = rect_in(guide, "VideoView");
        const QRectF header = rect_in(guide, "LabelHeader");
        const QRectF desc = rect_in(guide, "LabelDesc");
        const QRectF button = rect_in(guide, "BtnStart");
        const QRectF licence = rect_in(guide, "RichPrivacy");
        QVERIFY(video.height() > 300);
        QVERIFY(video.top() >= 0 && video.left() >= 0 && video.right() <= 750);
        QVERIFY2(video.bottom() < header.top(), "the video runs into the header");
        QVERIFY(header.height() > 0 && header.bottom() <= desc.top());
        QVERIFY2(desc.height() > 0 && desc.bottom() < button.top(), "the description hides behind the button");
        QVERIFY(button.bottom() <= licence.top());
        QVERIFY2(licence.height() > 0 && licence.bottom() <= h, "the licence line leaves the canvas");

    }

    // The start-up layout, as built (not run): the mark, name and tagline well above the bar.
    void startup_uses_the_real_height_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize size : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800), QSize(360, 840)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void startup_uses_the_real_height() {
        QFETCH(QSize, window);
        SceneEnv env({}, window);
        std::unique_ptr<QQuickItem> startup(VxLayoutLoader::inst().instantiate(scene_path(STARTUP), {}, false));
        QVERIFY(startup);
        startup->setParentItem(env.root->pages());
        startup->setSize(env.root->size());
        env.frames(2);
        const QRectF brand = rect_in(startup.get(), "Brand");
        const QRectF bar = rect_in(startup.get(), "ProgressLoading");
        QVERIFY(brand.height() > 200);
        QVERIFY(brand.top() > 0);
        QVERIFY2(brand.bottom() + 48 <= bar.top(), "the bar crosses the tagline");
        QVERIFY(bar.bottom() < env.root->height() - 100);
    }
};

QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
