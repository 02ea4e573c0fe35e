// test-label: gui
// The reward prompt and the home header's reward entry: the card's scaling into the safe area,
// the prompt's close types, the entry's press paths with their analytics, and the prewarm.
#include "../scenes/scene_test_env.h"
#include "../scripts/manager/reward_test_env.h"
#include "layout_checks.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "scripts/vx_device_info.h"
#include "widgets/account/dialog_reward_ad.h"
#include "widgets/account/reward_ad_entry.h"
#include "widgets/common/vx_label.h"

using namespace quorb::test;
using Reason = MaxAdHandler::RewardPromptReason;

namespace {

// Insets in the order left, top, right, bottom, under the same keys as VxDeviceInfo's safe_offset.
QVariantMap offsets(qreal l, qreal t, qreal r, qreal b) {
    return {{"l", l}, {"t", t}, {"r", r}, {"b", b}};
}

// Copies the click events in the order they were recorded. The prompt's own
// "auto_reward_ad_prompt_show" has another prefix and is left out.
QList<RecordingAnalyticsService::Event> click_events(const RewardEnv& env) {
    QList<RecordingAnalyticsService::Event> out;
    for (const auto& e : env.analytics->events)
        if (e.name.startsWith(QLatin1String("click_reward_ad"))) out << e;
    return out;
}

} // namespace

// Tests the reward prompt, its card geometry and the home entry against a RewardEnv, which holds
// the handler, recorded analytics, scripted ads and a fake service, and a SceneEnv, which holds
// the window and its frames. A test creates the RewardEnv first, sets the local view count, opens
// the prompt or entry, acts, and then runs frames or waits for asynchronous work. The count, its
// time and the safe offsets live in singletons, so they are set in each test that relies on them.
class TestRewardPrompt : public QObject {
    Q_OBJECT

    QVariantMap _saved_offset;

    // Null when no dialog is open and also when the top one is of another type.
    DialogRewardAd* prompt() const {
        return qobject_cast<DialogRewardAd*>(VxModal::inst()->top_dialog());
    }
    // The prompt after its first frame and its show.
    DialogRewardAd* open_prompt(SceneEnv& scene, Reason reason = Reason::MANUAL, const QString& source = {}) {
        // A refusal by the handler gives null here, so a caller's QVERIFY covers both the refusal
        // and a missing dialog.
        if (!MaxAdHandler::inst()->show_rewarded_ad_prompt(reason, source)) return nullptr;
        scene.frames(30);
        return prompt();
    }
    static QList<DialogRewardAd*> prompts_under(QQuickItem* host) {
        // Looks at direct children of the host only.
        QList<DialogRewardAd*> out;
        for (QQuickItem* child : host->childItems())
            if (auto* d = qobject_cast<DialogRewardAd*>(child)) out << d;
        return out;
    }
    RewardAdEntry* make_entry(SceneEnv& scene) {
        // Uses the loader of the scene's own engine, so that the entry and the scene it joins
        // share one engine.
        auto* entry = qobject_cast<RewardAdEntry*>(
            VxLayoutLoader::of(scene.engine.get()).instantiate(QStringLiteral("widgets/account/reward_ad_entry"), {}, false));
        if (!entry) return nullptr;
        // The QObject parent makes the scene root own the entry; add_child then puts it into the
        // visual tree, which is what makes it visible and lets it follow the reward state.
        entry->setParent(scene.root);
        vx::add_child(scene.root, entry);
        return entry;
    }

private slots:
    void initTestCase() {
        VxTranslations::load(QStringLiteral("en"));
        _saved_offset = VxDeviceInfo::inst()->safe_offset;
    }
    // Runs after each row, even a failed one, so that changed offsets do not reach the next
    // layout.
    void cleanup() { VxDeviceInfo::inst()->safe_offset = _saved_offset; }

    void card_layout_data() {
        QTest::addColumn<QSizeF>("viewport");
        QTest::addColumn<QVariantMap>("safe");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("corner");
        // The card measures 613 x 851 and keeps 32 free on each side. The width allows (400 - 64)
        // / 613 = 0.548 and the height (800 - 64) / 851 = 0.865; the smaller one counts. The left
        // edge is then exactly at 32 and the height is centred.
        QTest::newRow("400 x 800") << QSizeF(400, 800) << offsets(0, 0, 0, 0) << 336.0 / 613.0
                                   << QPointF(32, (800 - 851 * 336.0 / 613.0) / 2);
        // There is room for more, but the scale stops at 1: (2000 - 613) / 2 = 693.5 and (3000 -
        // 851) / 2 = 1074.5.
        QTest::newRow("2000 x 3000") << QSizeF(2000, 3000) << offsets(0, 0, 0, 0) << 1.0 << QPointF(693.5, 1074.5);
        // The width would give 236 / 613 = 0.385, which is raised to 0.5. The card is then 306.5
        // wide and starts at -3.25, so the lower limit goes before the margin.
        QTest::newRow("300 x 600: at least half") << QSizeF(300, 600) << offsets(0, 0, 0, 0) << 0.5
                                                  << QPointF((300 - 306.5) / 2, (600 - 425.5) / 2);
        // The bottom inset shortens the area to 980, so the card is centred in that and not in the
        // viewport: (980 - 851) / 2 = 64.5.
        QTest::newRow("750 x 1000 canvas") << QSizeF(750, 1000) << offsets(0, 0, 0, 20) << 1.0
                                           << QPointF(68.5, 64.5);
        // Here the height decides: 750 - 20 - 64 = 666, and 666 / 851 = 0.783. The card touches
        // the 32 margin at the top and is centred across the width.
        QTest::newRow("landscape 1280 x 800 window's canvas") << QSizeF(1200, 750) << offsets(0, 0, 0, 20) << (730.0 - 64) / 851
                                                              << QPointF((1200 - 613 * (666.0 / 851)) / 2, 32);
        // The area runs from 88 to 1682, which is 1594 high. The card leaves 743 of it, half
        // above, so it starts at 88 + 371.5 = 459.5.
        QTest::newRow("750 x 1750 with a notch") << QSizeF(750, 1750) << offsets(0, 88, 0, 68) << 1.0
                                                 << QPointF(68.5, 88 + (1750 - 88 - 68 - 851) / 2.0);
        QTest::newRow("missing offsets count as 0") << QSizeF(2000, 3000) << QVariantMap() << 1.0 << QPointF(693.5, 1074.5);
    }
    void card_layout() {
        QFETCH(QSizeF, viewport);
        QFETCH(QVariantMap, safe);
        QFETCH(qreal, scale);
        QFETCH(QPointF, corner);
        // A static calculation on sizes and offsets, so no window or dialog is needed to test it.
        const auto layout = DialogRewardAd::card_layout(viewport, safe);
        // The scale comes from a division, so it is compared within a tolerance; on a mismatch the
        // message shows the value that was found.
        QVERIFY2(qAbs(layout.scale - scale) < 1e-9, qPrintable(QString::number(layout.scale)));
        QVERIFY2(qAbs(layout.position.x() - corner.x()) < 1e-6 && qAbs(layout.position.y() - corner.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(layout.position.x()).arg(layout.position.y())));
    }

    // Every control of the prompt inside the safe area, none on another, on each canvas.
    void prompt_fits_data() {
        QTest::addColumn<int>("window_height"); // window 375 wide: canvas height = 2 x this
        QTest::addColumn<QVariantMap>("safe");
        QTest::newRow("750 x 1000") << 500 << offsets(0, 0, 0, 20);
        QTest::newRow("750 x 1334") << 667 << offsets(0, 40, 0, 20);
        QTest::newRow("750 x 1750 phone") << 875 << offsets(0, 94, 0, 68);
    }
    void prompt_fits() {
        QFETCH(int, window_height);
        QFETCH(QVariantMap, safe);
        RewardEnv env;
        SceneEnv scene({}, QSize(375, window_height));
        // Set before the prompt opens, so the first layout already uses these offsets.
        VxDeviceInfo::inst()->safe_offset = safe;
        auto* dialog = open_prompt(scene);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const QRectF area = safe_rect(scene.root->size(), safe);
        // The result is a description of the first problem or an empty string, which lets the
        // failure message name what is wrong.
        const QString problem = check_controls(
            dialog, {"BtnWatch", "BtnNoThanks", "BtnClose"}, area, scene.root);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(area.contains(rect_in(dialog->findChild<QQuickItem*>("Card"), scene.root)));
        // A safe-area change lays the card out again at the next idle moment.
        VxDeviceInfo::inst()->safe_offset = offsets(0, 300, 0, 300);
        // Assigning the field tells nobody, so the signal is sent by hand; the next frame provides
        // the idle moment. On the 750 x 1334 canvas, 734 remain between the insets, giving (734 -
        // 64) / 851 = 0.787.
        emit VxDeviceInfo::inst()->safe_offset_changed(VxDeviceInfo::inst()->safe_offset);
        scene.frame();
        const auto expected = DialogRewardAd::card_layout(dialog->size(), VxDeviceInfo::inst()->safe_offset);
        QCOMPARE(dialog->findChild<QQuickItem*>("Card")->scale(), expected.scale);
        // shown_text() still has the underline tags, so the expected text carries them too.
        QCOMPARE(dialog->findChild<VxLabel*>("LabelNoThanks")->shown_text(),
                 QStringLiteral("[u]%1[/u]").arg(qtTrId("LOC_REWARD_AD_NO_THANKS")));
    }

    // The prompt opens once, with its parameters and its show event; the close types decide
    // whether the watch flow starts.
    void prompt_close_types_data() {
        QTest::addColumn<QString>("control"); // pressed; "mask": a tap beside the card
        QTest::addColumn<bool>("watches");
        QTest::newRow("watch: submit") << "BtnWatch" << true;
        QTest::newRow("close: cancel") << "BtnClose" << false;
        QTest::newRow("decline: cancel") << "BtnNoThanks" << false;
        QTest::newRow("mask: dismissed") << "BtnMask" << false;
    }
    void prompt_close_types() {
        QFETCH(QString, control);
        QFETCH(bool, watches);
        RewardEnv env;
        env.sign_in();
        // The watch row expects the flow to be still active after 40 frames, so the scripted load
        // is the one that stays silent.
        env.ads->script.load = ScriptedRewardedAds::Load::SILENT;
        SceneEnv scene({}, QSize(375, 667));
        VxContext::inst()->rewarded_ad_watch_count = 2;
        // The count goes with the time of the last view, and a current time makes it count towards
        // today's limit. With 2 of 6 used, the show event reports remaining_before as 4.
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        auto* dialog = open_prompt(scene, Reason::INSUFFICIENT_CREDITS, QStringLiteral("src"));
        QVERIFY(dialog);
        QCOMPARE(VxModal::inst()->dialog_names(), QStringList{MaxAdHandler::DIALOG_NAME});
        QCOMPARE(dialog->info()->params,
                 (QVariantMap{{"credits", 25}, {"reason", "insufficient_credits"}, {"source", "src"}}));
        QVERIFY(dialog->info()->mask_closeable);
        QVERIFY(!env.handler()->show_rewarded_ad_prompt()); // never stacked
        // Checked after the refused second call, so the single name also proves that the refusal
        // sent no event.
        QCOMPARE(env.event_names(), QStringList{"auto_reward_ad_prompt_show"});
        QCOMPARE(env.event("auto_reward_ad_prompt_show"),
                 (QVariantMap{{"reason", "insufficient_credits"}, {"placement", "reward_credits"},
                              {"reward_credits", 25}, {"watch_count_before", 2}, {"remaining_before", 4},
                              {"source", "src"}}));
        QPointer<DialogRewardAd> guard(dialog);
        dialog->findChild<VxAbstractButton*>(control)->click();
        QVERIFY(!env.handler()->is_flow_active()); // only once the hide has ended
        // Enough frames for the hide to end and the dialog to be deleted; the flow starts only
        // after that.
        scene.frames(40);
        QVERIFY(!guard);
        QVERIFY(VxModal::inst()->is_empty());
        QCOMPARE(env.handler()->is_flow_active(), watches);
        QCOMPARE(env.event_count("click_reward_ad_prompt_watch"), watches ? 1 : 0);
        if (watches) {
            QCOMPARE(env.event("click_reward_ad_prompt_watch").value("reason").toString(),
                     QStringLiteral("insufficient_credits"));
            // The load is requested some time after the flow turns active, so the test waits for
            // it instead of checking at once.
            QVERIFY(env.run_until([&] { return env.ads->calls.contains("load unit-android"); }));
        }
    }

    // Offered only where the rules allow it: not on iOS, not when none is left.
    void prompt_refused() {
        {
            // The inner block destroys this environment before the next is built, so two never
            // exist together.
            RewardEnv env{DevicePlatform::IOS};
            QVERIFY(!env.handler()->show_rewarded_ad_prompt());
            QVERIFY(VxModal::inst()->dialog_names().isEmpty());
        }
        RewardEnv env;
        // All 6 views used today, which leaves none even on a platform that offers the ads.
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        QVERIFY(!env.handler()->show_rewarded_ad_prompt(Reason::CREDITS_EXHAUSTED_AFTER_GENERATION));
        QVERIFY(env.event_names().isEmpty());
    }

    // A press: with a view left it watches at once; with none it syncs first, then watches or
    // shows the daily-limit toast. Both events carry the entry's parameters.
    void entry_press_data() {
        QTest::addColumn<int>("used");          // local count (of 6)
        // The local count and the service's count are set apart, so that a row can tell whether
        // the press relied on the local one or synced first.
        QTest::addColumn<int>("server_used");   // the service's count
        QTest::addColumn<bool>("watches");
        QTest::addColumn<QVariantMap>("params");
        // has_quota_after_sync and can_watch_ad share one argument, since they agree in all three
        // rows.
        auto params = [](int before, int remaining_before, int remaining_after, bool quota_before, bool after,
                         bool synced) {
            return QVariantMap{{"reason", "manual"}, {"placement", "reward_credits"}, {"reward_credits", 25},
                               {"watch_count_before", before}, {"remaining_before", remaining_before},
                               {"remaining_after", remaining_after}, {"has_quota_before", quota_before},
                               {"has_quota_after_sync", after}, {"can_watch_ad", after}, {"quota_synced", synced},
                               {"source", "home_entry"}};
        };
        // 6 - 4 = 2 views remain, so no sync is made: quota_synced is false and remaining_after is
        // still 2.
        QTest::newRow("a view left") << 4 << 4 << true << params(4, 2, 2, true, true, false);
        // The local count says 0 are left, but the sync brings the service's 3, so 6 - 3 = 3
        // remain and the press goes on to watch.
        QTest::newRow("none left, the service has some") << 6 << 3 << true << params(6, 0, 3, false, true, true);
        QTest::newRow("none left anywhere") << 6 << 6 << false << params(6, 0, 0, false, false, true);
    }
    void entry_press() {
        QFETCH(int, used);
        QFETCH(int, server_used);
        QFETCH(bool, watches);
        QFETCH(QVariantMap, params);
        RewardEnv env;
        env.sign_in();
        env.ads->script.load = ScriptedRewardedAds::Load::SILENT;
        env.fake.set_reward_paid_views("user-1", server_used);
        SceneEnv scene({}, QSize(375, 667));
        VxContext::inst()->rewarded_ad_watch_count = used;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        auto* entry = make_entry(scene);
        QVERIFY(entry);
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->size(), QSizeF(168, 38));
        QCOMPARE(entry->findChild<VxLabel*>("LabelReward")->text(), QStringLiteral("AD +25"));
        QCOMPARE(entry->opacity(), used == 6 ? 0.4 : 1.0);
        // Drops the records made so far, so the toast count below covers this press alone.
        VxModal::inst()->clear_records();
        entry->click();
        const QStringList expected_names = watches
            ? QStringList{"click_reward_ad_entry", "click_reward_ad_prompt_watch"} : QStringList{"click_reward_ad_entry"};
        // When a sync comes first, the events are recorded only after its answer, so the test
        // waits for the expected number.
        QVERIFY(env.run_until([&] { return click_events(env).size() == expected_names.size(); }));
        const auto events = click_events(env);
        for (int i = 0; i < events.size(); ++i) {
            QCOMPARE(events[i].name, expected_names[i]);
            // Both events must carry the same values, remaining_after included, so the entry's
            // event too is sent after the sync and not at the moment of the press.
            QCOMPARE(events[i].params, params);
        }
        if (watches) {
            // Opaque again before the flow starts, when the sync left views.
            QCOMPARE(entry->opacity(), 1.0);
            QVERIFY(env.run_until([&] { return env.ads->calls.contains("load unit-android"); }));
            QCOMPARE(env.handler()->is_flow_active(), true);
        } else {
            // Lets outstanding work finish first, so that a second toast or a late change of the
            // opacity would still be seen.
            env.settle();
            QCOMPARE(VxModal::inst()->shown_toasts().size(), 1);
            QCOMPARE(VxModal::inst()->shown_toasts().first().key, QStringLiteral("LOC_REWARD_AD_DAILY_LIMIT"));
            QCOMPARE(entry->opacity(), 0.4);
            QVERIFY(!entry->disabled()); // greyed, still pressable
        }
    }

    // Hidden where rewarded ads are not offered; it follows the reward state while in the tree.
    void entry_follows_reward_state() {
        {
            RewardEnv env{DevicePlatform::IOS};
            SceneEnv scene({}, QSize(375, 667));
            auto* entry = make_entry(scene);
            QVERIFY(entry && !entry->isVisible());
        }
        RewardEnv env;
        SceneEnv scene({}, QSize(375, 667));
        auto* entry = make_entry(scene);
        QCOMPARE(entry->opacity(), 1.0);
        // The first number is the used views and the second the limit, so 6 of 6 greys the entry
        // out.
        env.handler()->apply_quota(6, 6);
        QCOMPARE(entry->opacity(), 0.4);
        vx::remove_child(entry);
        // This would make the entry opaque if it were still connected; the unchanged 0.4 shows
        // that leaving the tree ends the listening.
        env.handler()->apply_quota(0, 6);
        QCOMPARE(entry->opacity(), 0.4); // no longer listening
        vx::add_child(scene.root, entry);
        // Back in the tree the entry hears the signal again and shows the 0 of 6 that was applied
        // while it was out.
        env.handler()->emit_reward_limit_changed();
        QCOMPARE(entry->opacity(), 1.0);
        // Deleted while the handler and the scene are alive. The destructor also takes the entry
        // off its parent, so the scene does not delete it again.
        delete entry;
    }

    // Pressed and released: drawn pressed while held.
    void entry_pressed_look() {
        RewardEnv env;
        SceneEnv scene({}, QSize(375, 667));
        auto* entry = make_entry(scene);
        QVERIFY(!entry->pressing());
        // The signals are sent directly, so the look is tested without mouse events.
        emit entry->button_down();
        QVERIFY(entry->pressing());
        emit entry->button_up();
        QVERIFY(!entry->pressing());
        QCOMPARE(entry->tooltip(), qtTrId("LOC_REWARD_AD_ENTRY"));
    }

    // Built once per run under a live host, Android only, and freed again.
    void prewarm_once() {
        RewardEnv env;
        SceneEnv scene({}, QSize(375, 667));
        auto* host = new QQuickItem(scene.root);
        MaxAdHandler* handler = env.handler();
        // A null host is ignored and does not use up the single prewarm: the next call, with a
        // real host, still builds the prompt.
        handler->prewarm_reward_ad_prompt(nullptr);
        handler->prewarm_reward_ad_prompt(host);
        handler->prewarm_reward_ad_prompt(host); // already under way
        // The calls only schedule the work; the prompt exists after a frame has run, and just one
        // of them in spite of the two calls with a host.
        scene.frame();
        auto built = prompts_under(host);
        QCOMPARE(built.size(), 1);
        QVERIFY(!built.first()->isVisible());
        // Hidden and deaf to the mouse, the temporary prompt cannot be pressed while it is under
        // the host.
        QCOMPARE(built.first()->findChild<VxAbstractButton*>("BtnWatch")->acceptedMouseButtons(), Qt::NoButton);
        scene.frames(3);
        QVERIFY(prompts_under(host).isEmpty());
        QVERIFY(handler->is_prompt_prewarmed());
        // Once prewarmed, the handler builds nothing more, even though the first prompt has
        // already been freed.
        handler->prewarm_reward_ad_prompt(host);
        scene.frame();
        QVERIFY(prompts_under(host).isEmpty());
        // The temporary prompt goes under the host directly and not through the modal, so it does
        // not count as an open dialog.
        QVERIFY(VxModal::inst()->dialog_names().isEmpty());
        Env::PLATFORM = DevicePlatform::IOS;
        // The old handler already counts as prewarmed and would do nothing on any platform, so a
        // new one is needed to test iOS. The local handler pointer still refers to the old one;
        // the lines below go through inst().
        MaxAdHandler::install(std::make_unique<MaxAdHandler>());
        MaxAdHandler::inst()->prewarm_reward_ad_prompt(host);
        scene.frame();
        QVERIFY(prompts_under(host).isEmpty());
        // The refusal also leaves the flag unset, so on iOS the prewarm does not pass for done.
        QVERIFY(!MaxAdHandler::inst()->is_prompt_prewarmed());
    }
};

QTEST_MAIN(TestRewardPrompt)
#include "tst_reward_prompt.moc"
