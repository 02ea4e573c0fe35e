// test-label: gui
// The small pieces of the create side: the credits display, the settings row, the animation
// player.
#include "create/create_fixture.h"

#include "engine/vx_animation_player.h"
#include "platform/url_opener/url_opener.h"
#include "scripts/data/account_info.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_label.h"
#include "widgets/settings/setting_item.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

// Builds small QML snippets on a CreateStage and checks the credits display, the settings row and
// the animation player through their C++ types. The credit tests change the shared account and
// compare the shown text, while the row tests click and look at events, opened URLs, login signals
// and the scene stack. Animation time moves only as the test advances the stage's driver, so
// values can be compared exactly. The account and the URL opener outlive a stage, so cleanup
// resets both after each test.
class TestCreateKit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        // Drops the recording opener, which also ends the life of the raw pointer that
        // setting_item_actions reads through.
        UrlOpener::install(nullptr);
        VxContext::inst()->account_info->set_credits(0);
    }

    void credit_view_modes();
    void setting_item_actions_data();
    void setting_item_actions();
    void setting_item_look();
    void animation_player();
    void credit_view_inside_a_button();
};

void TestCreateKit::credit_view_inside_a_button() {
    CreateStage stage;
    // The credit view is declared as a child of the Column and handed to the button by id, so it
    // has to be moved out of one item into another.
    auto* host = stage.snippet<QQuickItem>(R"(
Column {
    width: 600
    VxButton { objectName: "Btn"; width: 600; content: "LOC_CREATE"; right_view: credit }
    CreditView { id: credit; objectName: "Credit"; is_price: true; price: 25 }
})");
    stage.frames(3);
    auto* credit = vx::find_node<CreditView>(host, "Credit");
    auto* button = vx::find_node<QQuickItem>(host, "Btn");
    QVERIFY(credit && button);
    // parentItem is the visual parent, so this shows that the button really took the view into its
    // content row.
    QCOMPARE(credit->parentItem(), vx::find_node<QQuickItem>(button, "ContentWrapper"));
    QVERIFY(credit->width() > 0 && credit->height() > 0);
}

void TestCreateKit::credit_view_modes() {
    CreateStage stage;
    AccountInfo* account = VxContext::inst()->account_info;
    // The fraction tells cutting from rounding: 12.9 must show as 12, and 25000.7 further down as
    // 25000, so no credit is shown that the account does not fully have.
    account->set_credits(12.9);
    auto* wallet = stage.snippet<CreditView>("CreditView {}");
    auto* price = stage.snippet<CreditView>("CreditView { is_price: true; price: 120 }");
    QVERIFY(wallet && price);
    QCOMPARE(wallet->shown_text(), QString("12"));
    QCOMPARE(price->shown_text(), QString("120"));
    // One change is checked on both views: the wallet view follows the account, the price view
    // keeps its own number.
    account->set_credits(25000.7);
    QCOMPARE(wallet->shown_text(), QString("25000"));
    QCOMPARE(price->shown_text(), QString("120"));
    price->set_price(35);
    QCOMPARE(price->shown_text(), QString("35"));
    // Out of the tree the wallet view hears nothing.
    vx::remove_child(wallet);
    account->set_credits(3);
    QCOMPARE(wallet->shown_text(), QString("25000"));
    // Once removed from the tree the view is no longer the stage's to delete, so the test frees
    // it.
    delete wallet;
    // Colours reach the coin and the label.
    price->set_coin_color(QColor("#96959f"));
    QCOMPARE(vx::find_node<QQuickItem>(price, "TextureCoin")->property("color").value<QColor>(), QColor("#96959f"));
}

// Each row is a piece of QML spliced into a SettingItem, then the URL it opens, the login signals
// it emits and the page it pushes. An empty string or 0 means that this must not happen.
void TestCreateKit::setting_item_actions_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("logins");
    QTest::addColumn<QString>("pushed");
    QTest::newRow("none") << QByteArray("type: SettingItem.NONE") << "" << 0 << "";
    QTest::newRow("link") << QByteArray("type: SettingItem.LINK; entry: \"https://example.org/x\"") << "https://example.org/x" << 0 << "";
    QTest::newRow("privacy") << QByteArray("type: SettingItem.PRIVACY") << VxConstants::PRIVACY_URL << 0 << "";
    QTest::newRow("terms") << QByteArray("type: SettingItem.TERMS") << VxConstants::TERMS_URL << 0 << "";
    QTest::newRow("user terms") << QByteArray("type: SettingItem.USER_TERMS") << VxConstants::USER_TERMS_URL << 0 << "";
    // The login page is a special case of an inner page: it is asked for by a signal and not
    // pushed as a scene.
    QTest::newRow("inner login") << QByteArray("type: SettingItem.INNER; pressed_page: PageContants.LOGIN") << "" << 1 << "";
    QTest::newRow("inner main") << QByteArray("type: SettingItem.INNER; pressed_page: PageContants.MAIN") << "" << 0 << "";
    QTest::newRow("inner page") << QByteArray("type: SettingItem.INNER; pressed_page: PageContants.PRIVACY") << "" << 0 << "scenes/privacy/privacy";
}

void TestCreateKit::setting_item_actions() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, opened);
    QFETCH(int, logins);
    QFETCH(QString, pushed);
    CreateStage stage;
    RecordedEvents events;
    auto* opener = new RecordingUrlOpener;
    // The installed opener is owned by UrlOpener from here on; the raw pointer is kept only to
    // read what was opened.
    UrlOpener::install(std::unique_ptr<UrlOpener>(opener));
    QSignalSpy login(VxUISignals::inst(), &VxUISignals::vx_on_login);
    auto* row = stage.snippet<SettingItem>("SettingItem { width: 600; btn_name: \"settings_row\"; " + settings + " }");
    QVERIFY(row);
    row->click();
    stage.frames(2);
    // The event name is click_ followed by btn_name, and it is expected for every type, even the
    // one that does nothing.
    QCOMPARE(events.names(), QStringList{"click_settings_row"});
    // The empty check comes first because first() must not be called on an empty list.
    QCOMPARE(opener->opened.isEmpty() ? QString() : opener->opened.first().toString(), opened);
    QCOMPARE(login.size(), logins);
    QCOMPARE(stage.env->route()->scene_stack().contains(pushed), !pushed.isEmpty());
}

void TestCreateKit::setting_item_look() {
    CreateStage stage;
    auto* row = stage.snippet<SettingItem>("SettingItem { width: 600; content: \"LOC_DELETE\"; show_line: false }");
    QVERIFY(row && row->label());
    QCOMPARE(row->label()->text(), QString("LOC_DELETE"));
    QVERIFY(!vx::find_node<QQuickItem>(row, "Line")->isVisible());
    // The row was given no icon, so the icon item stays hidden until set_left_icon is called
    // below.
    QVERIFY(!vx::find_node<QQuickItem>(row, "TextureIcon")->isVisible());
    row->set_content("Prompt: a cat");
    QCOMPARE(row->label()->text(), QString("Prompt: a cat"));
    row->set_left_icon(QUrl("qrc:/assets/icons/close.svg"));
    QVERIFY(vx::find_node<QQuickItem>(row, "TextureIcon")->isVisible());
}

void TestCreateKit::animation_player() {
    CreateStage stage;
    // In show, a runs over the whole second while b waits until 500 ms and then takes the other
    // half. RESET gives its tracks no duration, so it has no length to play.
    auto* host = stage.snippet<QQuickItem>(R"(
Item {
    id: host
    property real a: 0
    property real b: 0
    AnimationPlayer {
        objectName: "AnimationPlayer"
        VxAnimation { name: "RESET"; VxTrack { target: host; property: "a"; to: 0 } VxTrack { target: host; property: "b"; to: 0 } }
        VxAnimation { name: "show"; VxTrack { target: host; property: "a"; from: 0; to: 1; duration: 1000 } VxTrack { target: host; property: "b"; from: 0; to: 1; start: 500; duration: 500 } }
        VxAnimation { name: "loop"; loops: -1; duration: 400; VxTrack { target: host; property: "a"; from: 0; to: 1; duration: 400 } }
    }
})");
    auto* player = vx::find_node<AnimationPlayer>(host, "AnimationPlayer");
    QVERIFY(player);
    QSignalSpy finished(player, &AnimationPlayer::animation_finished);
    // An unknown name is refused with false and must not count as a start.
    QVERIFY(!player->play("missing"));
    QVERIFY(player->play("show"));
    // The driver counts in milliseconds but position and seek use seconds: 250 of 1000 ms gives a
    // position of 0.25 and a at 0.25, while b has not started.
    stage.env->driver->advance_by(250);
    QCOMPARE(host->property("a").toDouble(), 0.25);
    QCOMPARE(host->property("b").toDouble(), 0.0);
    QCOMPARE(player->position(), 0.25);
    // At 0.75 s, b is 250 ms into its 500 ms, hence 0.5.
    player->seek(0.75);
    QCOMPARE(host->property("b").toDouble(), 0.5);
    // 750 plus 300 ms passes the end at 1000, so a must stop at exactly 1 and the end is signalled
    // once.
    stage.env->driver->advance_by(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QString("show"));
    QCOMPARE(host->property("a").toDouble(), 1.0);
    QVERIFY(!player->is_playing());

    // A looping one never finishes and its position stays inside one loop; stop keeps values.
    player->play("loop");
    // 500 ms is one loop of 400 and 100 more, hence the position of 0.1 s.
    stage.env->driver->advance_by(500);
    QVERIFY(player->is_playing());
    QCOMPARE(player->position(), 0.1);
    player->stop();
    const double kept = host->property("a").toDouble();
    stage.env->driver->advance_by(100);
    QCOMPARE(host->property("a").toDouble(), kept);
    // Still the one signal from show: neither the wrap of the loop nor stop counts as a finish.
    QCOMPARE(finished.size(), 1);

    // A zero-length pose applies at once.
    player->play("RESET");
    QCOMPARE(host->property("a").toDouble(), 0.0);
    // The length comes from the track that ends last; here both end at 1000 ms, the second as 500
    // plus 500.
    QCOMPARE(player->length("show"), 1.0);
}

QTEST_MAIN(TestCreateKit)
#include "tst_create_kit.moc"
