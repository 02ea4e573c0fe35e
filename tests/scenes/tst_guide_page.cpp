// test-label: gui
// The onboarding guide's steps: what each shows and plays, the entry events with the first-run
// event only on the installation's first start, and the licence line's links.
#include "scene_test_env.h"

#include "scenes/guide/guide_page.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_rich_text.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/vx_button/vx_button.h"

#include "engine/vx_translations.h"

#include <QMediaPlayer>
#include <QtTest>

using namespace quorb::test;
using namespace PageContants;

// Each data row runs step() once with its own data folder, event recorder and scene environment.
// Rows share the VxContext singleton, so step() sets the fields it depends on before the route
// starts.
class TestGuidePage : public QObject {
    Q_OBJECT

private slots:
    // Headers and buttons are compared as LOC_ keys, but the licence line is searched for English
    // words, so the English texts must be loaded before the first row.
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    void step_data() {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("open_times");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("licence");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QStringList>("events");

        // The list is compared whole and in order, so each name must match the recorded one letter
        // for letter.
        const QStringList first_run = {"enter_guide", "enter_fist_enter_guide"};
        QTest::newRow("no step: the first") << QVariantMap{} << 1 << "LOC_WELCOME_TO_QUORB"
                                            << "LOC_GET_STARTED" << true << "guide-video.mp4" << first_run;
        // The first-run event is expected on steps two and three as well: it depends on open_times
        // being 1, not on which step is opened.
        QTest::newRow("step two") << QVariantMap{{"step", int(GuidePage::TWO)}} << 1 << "LOC_WELCOME_HEADER_2"
                                  << "LOC_CONTINUE" << false << "guide-video-2.mp4"
                                  << QStringList{"enter_guide_2", "enter_fist_enter_guide"};
        QTest::newRow("step three") << QVariantMap{{"step", int(GuidePage::THREE)}} << 1
                                    << "LOC_WELCOME_HEADER_3"
                                    << "LOC_CONTINUE" << false << "guide-video-3.mp4"
                                    << QStringList{"enter_guide_3", "enter_fist_enter_guide"};
        // Left during an earlier start: step one again, no longer the first run.
        QTest::newRow("second start")
            << QVariantMap{} << 2 << "LOC_WELCOME_TO_QUORB"
            << "LOC_GET_STARTED" << true << "guide-video.mp4" << QStringList{"enter_guide"};
    }

    void step() {
        QFETCH(QVariantMap, params);
        QFETCH(int, open_times);
        QFETCH(QString, header);
        QFETCH(QString, button);
        QFETCH(bool, licence);
        QFETCH(QString, video);
        QFETCH(QStringList, events);

        ScopedDataDir dir;
        VxContext::inst()->open_times = open_times;
        VxContext::inst()->guide_show = false;
        // Recording has to begin before the guide is opened, or its entry events would be missed.
        // As locals are destroyed in reverse order, the environment goes first and the data folder
        // last.
        RecordedEvents recorded;
        // A plain first page in place of the start-up page, whose own sequence would run.
        SceneEnv env({{scene_path(STARTUP), QStringLiteral("prefab/route_layouts/test_page.qml")}});
        QVERIFY(env.route()->launch(STARTUP));
        env.route()->replace(GUIDE, params);
        env.frames(40);
        auto* guide = qobject_cast<GuidePage*>(env.route()->get_current_scene());
        QVERIFY(guide);

        QCOMPARE(vx::find_node<VxLabel>(guide, "LabelHeader")->text(), header);
        QCOMPARE(vx::find_node<VxButton>(guide, "BtnStart")->content(), button);
        auto* line = vx::find_node<VxRichText>(guide, "RichPrivacy");
        QCOMPARE(line->isVisible(), licence);
        if (licence) {
            // The hint's two places: the licence first, then the privacy policy.
            const QString text = line->text();
            // indexOf gives -1 for a missing link. With terms at 0 or more, privacy > terms also
            // proves that the second link exists: terms 10 and privacy -1 fails.
            const qsizetype terms = text.indexOf(
                QStringLiteral("[url=%1]End-User Licence Agreement[/url]").arg(VxConstants::USER_TERMS_URL));
            const qsizetype privacy =
                text.indexOf(QStringLiteral("[url=%1]Privacy Policy[/url]").arg(VxConstants::PRIVACY_URL));
            QVERIFY2(terms >= 0 && privacy > terms, qPrintable(text));
        }
        QVERIFY(guide->video_view() && guide->video_view()->player());
        // Only the end of the source is compared, so the scheme and leading folders may vary.
        // "guide-video-2.mp4" does not end in "guide-video.mp4", so the steps cannot be confused.
        QVERIFY2(guide->video_view()->player()->source().toString().endsWith("assets/videos/" + video),
                 qPrintable(guide->video_view()->player()->source().toString()));
        // The filter drops events without "guide" in their name. Comparing the whole list also
        // proves absence: on the second start an extra first-run event would fail the row.
        QCOMPARE(recorded.names().filter("guide"), events);
        // Merely showing a step must leave the flag as it was set above.
        QCOMPARE(VxContext::inst()->guide_show, false);
    }
};

QTEST_MAIN(TestGuidePage)
#include "tst_guide_page.moc"
