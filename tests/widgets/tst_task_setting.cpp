// test-label: gui
// The generation settings page against the fake's task-setting file.
#include "engine/vx_serialized_file.h"
#include "create/create_fixture.h"
#include "../scripts/network/network_test_env.h"

#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/switch_button/switch_button.h"
#include "widgets/task/btn_texture_size.h"
#include "widgets/task/task_setting.h"
#include "widgets/vx_button/btn_model_version.h"
#include "widgets/vx_button/radio_group.h"

#include <QSignalSpy>
#include "engine/vx_serialized_file.h"

#include <QtTest>

using namespace quorb::test;

namespace {

// Used both to script the reply and to count requests, so the two can't drift apart.
const QString kFile = QStringLiteral("/cdn/v1/task_setting.json");

// Builds the reply body, with the settings nested under data, config and task_setting. Its Z8
// range of 1 to 99 differs from the 48 to 20000 that limits() expects, so a page that took the Z8
// range from the file would fail there.
QJsonObject setting_file(int min, int max, const QJsonArray& sizes = {512, 1024, 2048}) {
    return {{"data", QJsonObject{{"config", QJsonObject{{"task_setting", QJsonObject{
        {"face_limit", QJsonObject{{"min", min}, {"max", max}}},
        {"texture_size", sizes},
        {"z8_face_limit", QJsonObject{{"min", 1}, {"max", 99}}}}}}}}}};
}

// Reads the page by node name on every call and caches nothing, so values are current even after
// the page rebuilds its controls. The pointer is not owned: once vx::free_node() has taken the
// page, a new Page is needed.
struct Page {
    TaskSetting* page = nullptr;
    QQuickItem* slider() const { return vx::find_node<QQuickItem>(page, "SliderFaces"); }
    double from() const { return slider()->property("from").toDouble(); }
    double to() const { return slider()->property("to").toDouble(); }
    double step() const { return slider()->property("stepSize").toDouble(); }
    double value() const { return slider()->property("value").toDouble(); }
    // Looks only at direct children of the wrapper; the cast skips children that are not version
    // cards.
    QList<BtnModelVersion*> cards() const {
        QList<BtnModelVersion*> out;
        for (QQuickItem* c : vx::find_node<QQuickItem>(page, "ModelWrapper")->childItems())
            if (auto* b = qobject_cast<BtnModelVersion*>(c)) out << b;
        return out;
    }
    // Null when no card carries the version. The tests dereference the result at once, so the
    // strings they pass must match a listed model version exactly.
    BtnModelVersion* card(const QString& version) const {
        for (auto* c : cards())
            if (c->data().value("model_version") == version) return c;
        return nullptr;
    }
    SwitchButton* sw(const char* name) const { return vx::find_node<SwitchButton>(page, name); }
    RadioGroup* sizes() const { return vx::find_node<RadioGroup>(page, "TextureSizeGroup"); }
    // The size held by the pressed option, or -1 when none is pressed, which equals no size on
    // offer.
    int pressed_size() const {
        for (auto* o : sizes()->options())
            if (o->button_pressed()) return o->property("item_data").toInt();
        return -1;
    }
};

} // namespace

class TestTaskSetting : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. TaskManager is one shared
    // instance, so settings and fetched limits from the previous row would otherwise carry over.
    // The prices loaded here are the ones texture_sizes_and_hd() reads back.
    void init() {
        TaskManager::inst()->reset();
        TaskManager::inst()->deal_price(VxConstants::LocalEntitlement.value("price").toMap());
    }
    // Runs even when a check has failed and returned early, so a platform set by limits() doesn't
    // leak into the next test.
    void cleanup() {
        Env::PLATFORM = DevicePlatform::OTHERS;
        TaskManager::inst()->reset();
    }

    void limits_data();
    void limits();
    void failed_fetch_keeps_built_in_limits();
    void model_versions();
    void texture_sizes_and_hd();
    void leaving_saves_and_announces();
};

void TestTaskSetting::limits_data() {
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("file_min");
    QTest::addColumn<int>("file_max");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::newRow("desktop takes the file") << int(DevicePlatform::OTHERS) << 1000 << 800000 << 50000 << 1000 << 800000 << 50000;
    QTest::newRow("desktop clamps the saved value") << int(DevicePlatform::OTHERS) << 1000 << 800000 << 900000 << 1000 << 800000 << 800000;
    // The phone rows ignore the file's 1000 to 2000000. A saved 1200000 is cut to 1000000 here,
    // but stays as it is under the 1500000 of the next row.
    QTest::newRow("android 500 to 1,000,000") << int(DevicePlatform::ANDROID) << 1000 << 2000000 << 1200000 << 500 << 1000000 << 1000000;
    QTest::newRow("ios 500 to 1,500,000") << int(DevicePlatform::IOS) << 1000 << 2000000 << 1200000 << 500 << 1500000 << 1200000;
}

void TestTaskSetting::limits() {
    QFETCH(int, platform);
    QFETCH(int, file_min);
    QFETCH(int, file_max);
    QFETCH(int, saved);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    FakeEnv net;
    // The delay holds the reply back long enough for the built-in limits to be checked first.
    net.fake.script_reply("GET", kFile, fake::Reply::json(setting_file(file_min, file_max)).with_delay(150));
    CreateStage stage;
    // Platform and saved limit are set before the page is built, so it opens with them in place.
    Env::PLATFORM = DevicePlatform(platform);
    TaskManager::inst()->task_setting.face_limit = saved;

    Page p{stage.layout<TaskSetting>("widgets/task/task_setting")};
    QVERIFY(p.page);
    // The built-in limits until the file comes.
    QCOMPARE(p.from(), 500.0);
    QCOMPARE(p.to(), 1500000.0);
    QCOMPARE(p.step(), 100.0);
    // The config stays empty until a reply has been accepted, so a filled one marks the arrival of
    // the file.
    QVERIFY(stage.until([&] { return !TaskManager::inst()->task_setting_config.isEmpty(); }));
    QCOMPARE(int(p.from()), min);
    QCOMPARE(int(p.to()), max);
    QCOMPARE(int(p.value()), value);
    // The clamped value is written back to the settings, not just shown: a saved 900000 becomes
    // 800000 in both.
    QCOMPARE(TaskManager::inst()->task_setting.face_limit, value);
    // Z8 is 48 to 20000 whatever the file says, in steps of 1.
    const QVariantMap z8 = TaskManager::inst()->task_setting_config.value("z8_face_limit").toMap();
    QCOMPARE(z8.value("min").toInt(), 48);
    QCOMPARE(z8.value("max").toInt(), 20000);

    // A second opening in the run uses the kept limits without a request.
    vx::free_node(p.page);
    stage.frames(2);
    // Drops the first opening's request, so the count below covers the second opening alone.
    net.fake.clear_requests();
    Page again{stage.layout<TaskSetting>("widgets/task/task_setting")};
    QCOMPARE(int(again.to()), max);
    // Gives a late request time to show up before the count is taken.
    stage.frames(5);
    QCOMPARE(net.fake.requests_to(kFile).size(), 0);
}

void TestTaskSetting::failed_fetch_keeps_built_in_limits() {
    FakeEnv net;
    net.fake.script_reply("GET", kFile, fake::Reply::http_error(404));
    CreateStage stage;
    Page p{stage.layout<TaskSetting>("widgets/task/task_setting")};
    QVERIFY(stage.until([&] { return net.fake.requests_to(kFile).size() == 1; }));
    // The request is counted before its 404 is handled; these frames let the failure reach the
    // page.
    stage.frames(10);
    QVERIFY(TaskManager::inst()->task_setting_config.isEmpty());
    QCOMPARE(p.to(), 1500000.0);
    // The next opening asks again.
    vx::free_node(p.page);
    stage.frames(2);
    stage.layout<TaskSetting>("widgets/task/task_setting");
    QVERIFY(stage.until([&] { return net.fake.requests_to(kFile).size() == 2; }));
}

void TestTaskSetting::model_versions() {
    FakeEnv net;
    CreateStage stage;
    // A reference to the live settings, so whatever the page stores shows up in s without another
    // fetch.
    TaskSettingsInfo& s = TaskManager::inst()->task_setting;
    s = TaskSettingsInfo();
    s.face_limit = 120000;
    s.z8_face_limit = 0;
    Page p{stage.layout<TaskSetting>("widgets/task/task_setting")};
    QVERIFY(stage.until([&] { return !TaskManager::inst()->task_setting_config.isEmpty(); }));
    QCOMPARE(p.cards().size(), VxConstants::ModelVersionList.size());
    QVERIFY(p.card("v3.1-20260211")->button_pressed());
    QCOMPARE(p.value(), 120000.0);

    // To Z8: its own limit (5000 when unset) in steps of 1; the other limit is kept.
    p.card("Z8-20260311")->click();
    QCOMPARE(s.model_version, QString("Z8-20260311"));
    QCOMPARE(p.step(), 1.0);
    QCOMPARE(p.value(), 5000.0);
    QCOMPARE(s.z8_face_limit, 5000);
    QCOMPARE(s.face_limit, 120000);
    QVERIFY(!s.pbr);
    QVERIFY(p.sw("BtnPbr")->disabled());
    QVERIFY(p.sw("BtnHDTexture")->disabled());
    QVERIFY(!p.sizes()->isVisible());
    QVERIFY(vx::find_node<QQuickItem>(p.page, "TextureSizeWrapper")->isVisible());

    // Back: the saved face limit again; PBR on for 3.0 and 3.1, off for 2.5.
    p.card("v3.0-20250812")->click();
    QCOMPARE(p.value(), 120000.0);
    QCOMPARE(p.step(), 100.0);
    QVERIFY(s.pbr);
    QVERIFY(!p.sw("BtnPbr")->disabled());
    p.card("v2.5-20250123")->click();
    QVERIFY(!s.pbr);
    // The selected one again: nothing changes.
    p.sw("BtnPbr")->click();
    QVERIFY(s.pbr);
    p.card("v2.5-20250123")->click();
    QVERIFY(s.pbr);

    // The slider stores into the limit of the current version.
    p.slider()->setProperty("value", 64000);
    QCOMPARE(s.face_limit, 64000);
    QCOMPARE(vx::find_node<VxLabel>(p.page, "LabelFaces")->text(), QString("64000"));
}

void TestTaskSetting::texture_sizes_and_hd() {
    FakeEnv net;
    net.fake.script_reply("GET", kFile, fake::Reply::json(setting_file(500, 1500000, {512, 1024, 2048})));
    CreateStage stage;
    TaskSettingsInfo& s = TaskManager::inst()->task_setting;
    s = TaskSettingsInfo();
    // 1024 is the second option, so it can't be mistaken for the third one, which the rebuild
    // selects first.
    s.texture_size = 1024;
    Page p{stage.layout<TaskSetting>("widgets/task/task_setting")};
    QVERIFY(stage.until([&] { return !TaskManager::inst()->task_setting_config.isEmpty(); }));
    stage.frames(3);
    // The saved size survives the rebuild, which first selects the third option.
    QCOMPARE(p.pressed_size(), 1024);
    QCOMPARE(s.texture_size, 1024);
    p.sizes()->options().at(0)->click();
    QCOMPARE(s.texture_size, 512);

    // The extra costs of the built-in tables, and their colours.
    auto* hd_price = vx::find_node<CreditView>(p.page, "PriceHD");
    QCOMPARE(hd_price->price(), 10);
    QCOMPARE(vx::find_node<CreditView>(p.page, "PriceUltra")->price(), 15);
    QCOMPARE(hd_price->coin_color(), TaskSetting::PRICE_OFF);
    p.sw("BtnHDTexture")->click();
    QVERIFY(s.hd_texture);
    QCOMPARE(hd_price->coin_color(), TaskSetting::PRICE_ON_COIN);
    QVERIFY(p.sizes()->options().at(1)->disabled());
    // HD on keeps the choice disabled through version changes.
    p.card("v3.0-20250812")->click();
    p.card("v3.1-20260211")->click();
    QVERIFY(p.sizes()->options().at(1)->disabled());

    // A saved size the file does not offer selects the last one offered.
    vx::free_node(p.page);
    stage.frames(2);
    // Changed while no page is open, so the next one starts from these values. 4096 is not among
    // 512, 1024 and 2048, so 2048 is selected and also stored.
    s.hd_texture = false;
    s.texture_size = 4096;
    Page other{stage.layout<TaskSetting>("widgets/task/task_setting")};
    stage.frames(3);
    QCOMPARE(other.pressed_size(), 2048);
    QCOMPARE(s.texture_size, 2048);
}

void TestTaskSetting::leaving_saves_and_announces() {
    ScopedDataDir dir;
    FakeEnv net;
    CreateStage stage;
    RecordedEvents events;
    // Both recorders exist before the page does, so events and signals sent while it is being
    // built are caught too.
    QSignalSpy changed(VxUISignals::inst(), &VxUISignals::vx_task_setting_changed);
    Page p{stage.layout<TaskSetting>("widgets/task/task_setting")};
    stage.frames(3);
    // The HD switch event comes with every build of the view.
    QVERIFY(events.names().contains("switch_btn_hd_texture"));
    QVERIFY(!QFileInfo::exists(VxContext::file_path()));
    QCOMPARE(changed.size(), 0);
    // The signal is counted right after this call with no frame in between, so it must be sent
    // while the page is being freed.
    vx::free_node(p.page);
    QCOMPARE(changed.size(), 1);
    // Waits for the pending write of this path to finish; checking for the file earlier could miss
    // it.
    vx::SerializedWriter::inst().wait_for(VxContext::file_path());
    QVERIFY(QFileInfo::exists(VxContext::file_path()));
}

QTEST_MAIN(TestTaskSetting)
#include "tst_task_setting.moc"
