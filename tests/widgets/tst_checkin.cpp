// test-label: gui
// The daily check-in dialog against the fake: a record shown on the seven tiles, the claim with
// its sign-in, failures, a second press, and a claim answered after the dialog closed.
#include "../scenes/scene_test_env.h"
#include "../scripts/network/network_test_env.h"
#include "layout_checks.h"

#include "engine/vx_translations.h"
#include "platform/device_id/fixed_device_id.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/account_handler.h"
#include "prefab/checkin_dialog_factory.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_device_info.h"
#include "widgets/account/checkin_item.h"
#include "widgets/account/dialog_checkin.h"
#include "widgets/vx_button/vx_button.h"

using namespace quorb::test;
using S = CheckinItem::CheckStatus;

// Runs the check-in dialog in a small scene against a fake service and compares its tiles, button
// and stored record after each step. A test builds the FakeEnv, then the SceneEnv, shows the
// dialog through AccountHandler and reads it back as the top dialog of VxModal. A press starts
// work that goes on over later frames, so the tests step frames or wait with run_until before they
// look. VxContext, VxModal and VxDeviceInfo are shared by the whole run, so a test sets, clears or
// restores the values it depends on. The metatype lets a list of tile states be a test data
// column.
Q_DECLARE_METATYPE(QList<S>)

namespace {

// Builds the map the dialog is opened with. With num 3 and today_checkin false, days one to three
// are done and day four can be claimed; with num 4 and true, nothing is left for today.
QVariantMap record(int num, bool today) { return {{"num", num}, {"today_checkin", today}}; }

// Keeps the order of items(), so index 0 is day one and index 6 is day seven.
QList<S> statuses(const DialogCheckin* dialog) {
    QList<S> out;
    for (CheckinItem* tile : dialog->items()) out << tile->status();
    return out;
}

// Reads the property by name, so a misspelt or missing one gives an invalid colour and the
// comparison fails instead of the build.
QColor modulate(QQuickItem* item) { return item->property("modulate").value<QColor>(); }

} // namespace

class TestCheckin : public QObject {
    Q_OBJECT

    DialogCheckin* open(SceneEnv& scene, const QVariantMap& params) {
        // Goes through AccountHandler, so the factory set up in initTestCase must already be
        // installed when this is called.
        AccountHandler::inst()->show_checkin_dialog(params);
        scene.frames(30);
        // The cast gives null when no dialog is on top or it is of another class, which is why
        // callers verify the result before using it.
        return qobject_cast<DialogCheckin*>(VxModal::inst()->top_dialog());
    }
    // Finds a descendant by its exact object name, searching the QObject tree and not just direct
    // children; a name that matches nothing gives null.
    static QQuickItem* node(QQuickItem* root, const char* name) {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

private slots:
    // Runs once before the first test. What it installs is shared by all the tests here, so none
    // of them installs its own.
    void initTestCase() {
        VxTranslations::load(QStringLiteral("en"));
        DialogCheckin::install_as_checkin_dialog();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        DeviceId::install(std::make_unique<FixedDeviceId>(QStringLiteral("device-checkin")));
    }
    void cleanupTestCase() { CheckinDialogFactory::install(nullptr); }

    // The first num tiles are checked, the next is selected while today is open, and the rest stay
    // default. For num 3 and today open that is three checked, day four selected and three
    // default. The button is on only when a tile is selected.
    void record_to_tiles_data() {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QList<S>>("tiles");
        QTest::addColumn<bool>("button_enabled");
        QTest::addColumn<int>("mark");
        const S D = S::DEFAULT, Sel = S::SELECTED, C = S::CHECKED;
        QTest::newRow("three done, today open") << record(3, false) << QList<S>{C, C, C, Sel, D, D, D} << true
                                               << int(DialogCheckin::DEFAULT);
        QTest::newRow("four done, today too") << record(4, true) << QList<S>{C, C, C, C, D, D, D} << false
                                             << int(DialogCheckin::CHECKED);
        // Today counts as open here, yet no tile is left to select, so the button is off and the
        // mark shows as if today were done.
        QTest::newRow("all seven done") << record(7, false) << QList<S>{C, C, C, C, C, C, C} << false
                                       << int(DialogCheckin::CHECKED);
        QTest::newRow("a new cycle") << record(0, false) << QList<S>{Sel, D, D, D, D, D, D} << true
                                    << int(DialogCheckin::DEFAULT);
        // An empty map must read like num 0 with today open, so a signed-out player still gets a
        // button to press.
        QTest::newRow("no record (signed out)") << QVariantMap() << QList<S>{Sel, D, D, D, D, D, D} << true
                                               << int(DialogCheckin::DEFAULT);
    }
    void record_to_tiles() {
        QFETCH(QVariantMap, record);
        QFETCH(QList<S>, tiles);
        QFETCH(bool, button_enabled);
        QFETCH(int, mark);
        FakeEnv env;
        // Locals are destroyed in reverse order, so the scene goes first, while the fake
        // environment it talks to still exists.
        SceneEnv scene({}, QSize(375, 667));
        auto* dialog = open(scene, record);
        QVERIFY(dialog);
        // Comparing the whole list also proves that no second dialog was opened along with this
        // one.
        QCOMPARE(VxModal::inst()->dialog_names(), QStringList{"dialog_checkin"});
        QVERIFY(!dialog->info()->mask_closeable);
        QCOMPARE(statuses(dialog), tiles);
        QCOMPARE(dialog->checkin_button()->disabled(), !button_enabled);
        QCOMPARE(int(dialog->btn_status()), mark);
        QCOMPARE(node(dialog, "StatusMark")->isVisible(), mark != int(DialogCheckin::DEFAULT));
        if (!button_enabled) QCOMPARE(dialog->checkin_button()->btn_color(), VxBtnConstants::GRAY_BORDER);
        // Tiles shown without animation: the done ones carry their mask at once.
        for (CheckinItem* tile : dialog->items()) {
            QQuickItem* mask = node(tile, "TextureMask");
            // isVisible also depends on the ancestors, so a checked tile passes only while the
            // dialog itself is shown.
            QCOMPARE(mask->isVisible(), tile->status() == S::CHECKED);
            if (tile->status() == S::CHECKED) {
                QCOMPARE(modulate(mask), CheckinItem::MASK_COLOR);
                QCOMPARE(modulate(node(tile, "TextureBg")), CheckinItem::CHECKED_TINT);
                QCOMPARE(tile->scale(), 1.0);
            }
        }
        // The tile of day 7 is the bigger reward.
        QVERIFY(dialog->items().last()->is_more());
        QCOMPARE(node(dialog->items().last(), "TextureCoin")->property("source").toUrl(), CheckinItem::COINS);
    }

    // Claiming from three days done: only day four plays its check-in.
    void claim() {
        FakeEnv env;
        env.sign_in();
        // The fake's own record has to agree with the one given to the dialog: it counts from 3 to
        // 4 and answers with today done. A mismatch gives a refusal, as claim_fails uses.
        env.fake.set_checkin("user-1", 3, false);
        SceneEnv scene({}, QSize(375, 667));
        auto* dialog = open(scene, record(3, false));
        QVERIFY(dialog);
        // Taken before the press, so the time stored by the claim can be equal or later but not
        // earlier.
        const double before = double(UtilTime::now_unix_seconds());
        dialog->checkin_button()->click();
        // No frame runs between the press and this check, so the loading state must be set within
        // the click itself.
        QCOMPARE(int(dialog->btn_status()), int(DialogCheckin::LOADING));
        QVERIFY(node(dialog, "TextureLoading")->isVisible());
        // Stops as soon as the state changes, so the check-in animation has only just begun when
        // the mask and particles are read below.
        QVERIFY(scene.run_until([&] { return dialog->btn_status() == DialogCheckin::CHECKED; }));
        const QList<CheckinItem*> tiles = dialog->items();
        QCOMPARE(statuses(dialog), (QList<S>{S::CHECKED, S::CHECKED, S::CHECKED, S::CHECKED, S::DEFAULT, S::DEFAULT, S::DEFAULT}));
        // Day four fades its mask in and scales; the earlier days keep theirs as they were.
        QQuickItem* mask = node(tiles[3], "TextureMask");
        QVERIFY(modulate(mask).alpha() < CheckinItem::MASK_COLOR.alpha());
        QVERIFY(tiles[3]->findChild<QQuickItem*>("CoinParticles")->property("t").toReal() < 1.0);
        // Ten frames land in the middle of the animation, where the scale is above 1; the forty
        // after the loop let it settle back to exactly 1.
        scene.frames(10);
        QVERIFY(tiles[3]->scale() > 1.0);
        QVERIFY(tiles[3]->findChild<QQuickItem*>("CoinParticles")->property("t").toReal() > 0.0);
        // If the earlier tiles replayed their check-in, their masks would be partly faded or their
        // scale off 1 at this moment.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(modulate(node(tiles[i], "TextureMask")), CheckinItem::MASK_COLOR);
            QCOMPARE(tiles[i]->scale(), 1.0);
        }
        scene.frames(40);
        QCOMPARE(modulate(mask), CheckinItem::MASK_COLOR);
        QCOMPARE(tiles[3]->scale(), 1.0);
        QVERIFY(dialog->checkin_button()->disabled());
        QVERIFY(node(dialog, "TextureChecked")->isVisible());
        // Stored and the balance refreshed.
        QCOMPARE(VxContext::inst()->checkin_data, record(4, true));
        QVERIFY(VxContext::inst()->last_checkin_time >= before);
        // The wallet is asked for after the claim has been answered, so the request has to be
        // waited for and not just counted.
        QVERIFY(scene.run_until([&] { return !env.fake.requests_to("/api/user/wallet").isEmpty(); }));
        // The fake starts this user at 1000, so a single claim leaves 1000 plus one reward.
        QCOMPARE(env.fake.balance("user-1"), 1000 + fake::FakeService::checkin_reward);
        QCOMPARE(env.fake.requests_to("/api/user/checkin").size(), 1);
    }

    // Signed out: the press signs in first; a failed sign-in sends no claim.
    void claim_signs_in_first_data() {
        QTest::addColumn<bool>("sign_in_works");
        QTest::newRow("sign-in works") << true;
        QTest::newRow("sign-in fails") << false;
    }
    void claim_signs_in_first() {
        QFETCH(bool, sign_in_works);
        FakeEnv env;
        // The failure is scripted before the press because the press is what sends the login.
        if (!sign_in_works) env.fake.script_reply("POST", "user/login", fake::Reply::error(5000));
        SceneEnv scene({}, QSize(375, 667));
        auto* dialog = open(scene, QVariantMap());
        dialog->checkin_button()->click();
        // The submitting flag covers the sign-in and the claim together, so one wait serves both
        // rows.
        QVERIFY(scene.run_until([&] { return !dialog->is_submitting(); }));
        scene.frames(5);
        QCOMPARE(env.fake.requests_to("/api/user/checkin").size(), sign_in_works ? 1 : 0);
        QCOMPARE(int(dialog->btn_status()), int(sign_in_works ? DialogCheckin::CHECKED : DialogCheckin::DEFAULT));
        QCOMPARE(statuses(dialog).first(), sign_in_works ? S::CHECKED : S::SELECTED);
        // The token sits in the shared context and would otherwise leave a later test signed in.
        VxContext::inst()->account_token.clear();
    }

    // A refused claim: the button is back, the unknown-error toast follows the code's own.
    void claim_fails() {
        FakeEnv env;
        env.sign_in();
        // The fake holds today as done while the dialog is told it is open, and that disagreement
        // is what gets the claim refused.
        env.fake.set_checkin("user-1", 2, true);
        // Differs from both the dialog's record and the fake's, so any write to the stored record
        // by the failed claim would show.
        VxContext::inst()->checkin_data = record(1, false);
        SceneEnv scene({}, QSize(375, 667));
        auto* dialog = open(scene, record(2, false));
        // Drops toasts recorded so far, so the list read below holds only those caused by the
        // press.
        VxModal::inst()->clear_records();
        dialog->checkin_button()->click();
        QVERIFY(scene.run_until([&] { return !dialog->is_submitting(); }));
        QCOMPARE(int(dialog->btn_status()), int(DialogCheckin::DEFAULT));
        QVERIFY(!dialog->checkin_button()->disabled());
        QStringList keys;
        for (const auto& t : VxModal::inst()->shown_toasts()) keys << t.key;
        QCOMPARE(keys, (QStringList{"LOC_TOAST_UNKNOWN_ERROR", "LOC_TOAST_UNKNOWN_ERROR"}));
        QCOMPARE(VxModal::inst()->shown_toasts().last().type, VxToast::DEFAULT);
        QCOMPARE(VxContext::inst()->checkin_data, record(1, false));
        QCOMPARE(statuses(dialog)[2], S::SELECTED);
    }

    // One claim in flight: a second press does nothing; a close mid-claim keeps the claim.
    void claim_once_and_after_close() {
        FakeEnv env;
        env.sign_in();
        // The reply is held back until release_held, which keeps the claim in flight for the
        // second press and the close.
        env.fake.script("POST", "user/checkin", [](const fake::Request&) {
            return fake::Reply::held(fake::Reply::ok(QJsonObject{{"checkin", QJsonObject{{"num", 1}, {"today_checkin", true}}}}));
        });
        VxContext::inst()->checkin_data.clear();
        // One second after the epoch is a day long past, so the same-day check at the end passes
        // only if the late answer stored a new time.
        VxContext::inst()->last_checkin_time = 1;
        SceneEnv scene({}, QSize(375, 667));
        auto* dialog = open(scene, record(0, false));
        QPointer<DialogCheckin> guard(dialog);
        dialog->checkin_button()->click();
        // Waits until the request has reached the fake, so the second press surely comes while the
        // first claim is pending.
        QVERIFY(scene.run_until([&] { return env.fake.held_count() == 1; }));
        dialog->checkin_button()->click();
        scene.frames(5);
        QCOMPARE(env.fake.requests_to("/api/user/checkin").size(), 1);
        dialog->close();
        scene.frames(40);
        // The pointer clears itself when the dialog is deleted, which proves the answer released
        // next arrives with no dialog left.
        QVERIFY(!guard);
        env.fake.release_held();
        // This request follows a handled claim, so once it is seen the stored record can be
        // checked.
        QVERIFY(scene.run_until([&] { return !env.fake.requests_to("/api/user/wallet").isEmpty(); }));
        QCOMPARE(VxContext::inst()->checkin_data, record(1, true));
        QVERIFY(UtilTime::is_same_day(VxContext::inst()->last_checkin_time));
    }

    // The card, its button, the close button and every tile inside the safe area, apart.
    void fits_data() {
        // The row name is twice the window size: 375 wide and 500 high gives 750 x 1000.
        QTest::addColumn<int>("window_height");
        QTest::addColumn<QVariantMap>("safe");
        QTest::newRow("750 x 1000") << 500 << QVariantMap{{"l", 0}, {"t", 0}, {"r", 0}, {"b", 20}};
        QTest::newRow("750 x 1334") << 667 << QVariantMap{{"l", 0}, {"t", 40}, {"r", 0}, {"b", 20}};
        QTest::newRow("750 x 1750") << 875 << QVariantMap{{"l", 0}, {"t", 94}, {"r", 0}, {"b", 68}};
    }
    void fits() {
        QFETCH(int, window_height);
        QFETCH(QVariantMap, safe);
        FakeEnv env;
        SceneEnv scene({}, QSize(375, window_height));
        // The insets belong to a shared object, so the old ones are kept and put back after the
        // measurement.
        const QVariantMap saved = VxDeviceInfo::inst()->safe_offset;
        VxDeviceInfo::inst()->safe_offset = safe;
        auto* dialog = open(scene, record(2, false));
        const QRectF area = safe_rect(scene.root->size(), safe);
        QStringList names{"BtnCheckin", "BtnClose"};
        for (int i = 0; i < dialog->items().size(); ++i) {
            // Each tile gets its own name, Day1 to Day7, because the layout check looks controls
            // up by name.
            dialog->items()[i]->setObjectName(QStringLiteral("Day%1").arg(i + 1));
            names << QStringLiteral("Day%1").arg(i + 1);
        }
        const QString problem = check_controls(dialog, names, area, scene.root);
        // Restored before the verdict, since a failing QVERIFY2 returns at once and would leave
        // these insets to later tests.
        VxDeviceInfo::inst()->safe_offset = saved;
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TestCheckin)
#include "tst_checkin.moc"
