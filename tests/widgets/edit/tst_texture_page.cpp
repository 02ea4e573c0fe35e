// test-label: gui
// The texture generation page against the fake: the redraw and check tables, the upload's
// declared format against the picked bytes' real type, a Z8 model's long signed address sent as
// it is (its preview under a short cache id), the new task announced once after leaving and
// shown once on the mine tab, a short balance (4017) and other refusals, a second press, and
// picks reaching the page only when it asked for them.
#include "../../scenes/viewer_test_env.h"

#include "addons/modal/vx_modal.h"
#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "prefab/task/task_creator.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/edit/edit_tex_generation.h"
#include "widgets/task/task_item.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/mine/mine.h"
#include "widgets/vx_button/vx_button.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>

using namespace quorb::test;

namespace {

QStringList toast_keys() {
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << (t.key.isEmpty() ? t.text : t.key);
    return keys;
}

QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The task of a model card; empty for anything else.
QString card_task(QQuickItem* item) {
    auto* card = qobject_cast<TaskItem*>(item);
    return card && card->info() ? card->info()->task_id : QString();
}

} // namespace

class TestTexturePage : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;
    RecordingImageFileChooser* _chooser = nullptr;

    EditTexGeneration* open_page(const QVariantMap& params) {
        _env->scene->route()->push(PageContants::EDIT_TEX_GENERATION, params);
        EditTexGeneration* page = nullptr;
        _env->scene->run_until([&] {
            page = qobject_cast<EditTexGeneration*>(_env->scene->route()->get_scene(PageContants::EDIT_TEX_GENERATION));
            return page && page->is_ready() && !page->is_playing();
        });
        return page;
    }
    EditTexGeneration* open_for(const QString& model, QVariantMap extra = {}) {
        extra.insert("task_info", QVariant::fromValue(static_cast<QObject*>(_env->store(model))));
        return open_page(extra);
    }
    // A gallery pick through the page's picker button (the file chooser answers with the file).
    void pick(EditTexGeneration* page, const QByteArray& bytes, const QString& name) {
        page->on_pick();
        _chooser->answer(write_file(_env->data->file(name), bytes));
    }
    QList<fake::Request> posts() {
        QList<fake::Request> out;
        for (const fake::Request& r : _env->fake.requests_to("/api/task"))
            if (r.method == "POST") out << r;
        return out;
    }
    template <class T> T* node(QQuickItem* page, const char* name) {
        return vx::find_node<T>(page, QString::fromLatin1(name));
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        // The main page as the app's start leaves it: the bottom of the page stack.
        _env->scene->route()->restart(PageContants::MAIN);
        _env->scene->frames(2);
        _chooser = new RecordingImageFileChooser;
        ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(_chooser));
        VxModal::inst()->clear_records();
    }
    void cleanup() {
        _env.reset();
        ImageFileChooser::install(nullptr);
        ImgPickerHandler::reset();
    }

    // The redraw: labels, button, picture or empty state, and the price's colours.
    void redraw_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("generating");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("picture_shown");
        QTest::newRow("no picture") << "none" << false << false << false;
        QTest::newRow("picked picture") << "picked" << false << true << true;
        QTest::newRow("an address, before its preview") << "address" << false << true << true;
        QTest::newRow("generating") << "generating" << true << false << true;
        QTest::newRow("deleted") << "deleted" << false << false << false;
    }
    void redraw() {
        QFETCH(QString, state);
        QFETCH(bool, generating);
        QFETCH(bool, enabled);
        QFETCH(bool, picture_shown);
        const QString model = _env->finished_task();
        QVariantMap extra;
        if (state == "address") extra.insert("image_url", _env->fake.cdn_base() + "/img/held_64x64.png");
        if (state == "address") _env->fake.script_reply("GET", "^/cdn/v1/img/held", fake::Reply::held(fake::Reply::raw("", "image/png")));
        EditTexGeneration* page = open_for(model, extra);
        QVERIFY(page);
        if (state == "picked" || state == "generating" || state == "deleted") {
            pick(page, fake::FakeService::make_image("png"), "ref.png");
            QVERIFY(page->has_picture());
        }
        if (state == "generating") {
            _env->fake.script_reply("POST", "task", fake::Reply::held(fake::Reply::ok()));
            page->on_generate();
            QVERIFY(_env->scene->run_until([&] { return _env->fake.held_count() == 1; }));
        }
        if (state == "deleted") page->on_delete();
        _env->scene->frames(2);

        auto* button = node<VxButton>(page, "BtnGenerate");
        QCOMPARE(page->is_generating(), generating);
        QCOMPARE(node<QQuickItem>(page, "LabelGenerate")->isVisible(), !generating);
        QCOMPARE(node<QQuickItem>(page, "LabelGenerating")->isVisible(), generating);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->btn_color(), enabled ? VxBtnConstants::COLORFUL : VxBtnConstants::GRAY);
        QCOMPARE(node<QQuickItem>(page, "ImageWrapper")->isVisible(), picture_shown);
        QCOMPARE(node<QQuickItem>(page, "EmptyGroup")->isVisible(), !picture_shown);
        const QColor ink = enabled ? EditTexGeneration::BLACK : EditTexGeneration::GREY;
        QCOMPARE(node<VxLabel>(page, "LabelCoin")->color(), ink);
        auto* credit = node<CreditView>(page, "CreditView");
        QCOMPARE(credit->coin_color(), ink);
        QCOMPARE(credit->label_color(), ink);
        QCOMPARE(credit->price(), TaskManager::inst()->get_price("task", "texture_model"));
        _env->fake.release_held();
    }

    // The generate press refuses in this order, each with its toast, and sends nothing.
    void generate_checks_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("model");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no picture, no model") << false << false << false << "LOC_PLEASE_SELECT_AN_IMAGE_FIRST";
        QTest::newRow("no model") << true << false << false << "LOC_NO_MODEL_SELECTED";
        QTest::newRow("model without texture tasks") << true << true << false << "LOC_TEXTURE_MODEL_NOT_SUPPORTED";
    }
    void generate_checks() {
        QFETCH(bool, picture);
        QFETCH(bool, model);
        QFETCH(bool, supported);
        QFETCH(QString, toast);
        QVariantMap params;
        if (picture) params.insert("image_url", QStringLiteral("https://img.example/ref.png"));
        if (model) {
            TaskInfo* info = _env->store(_env->finished_task());
            if (!supported) info->supported_sub_task_type = QJsonArray{"convert_model"};
            params.insert("task_info", QVariant::fromValue(static_cast<QObject*>(info)));
        }
        EditTexGeneration* page = open_page(params);
        QVERIFY(page);
        VxModal::inst()->clear_records();
        page->on_generate();
        QCOMPARE(toast_keys(), QStringList{toast});
        QVERIFY(!page->is_generating());
        QCOMPARE(posts().size(), 0);
    }

    // The upload declares what the bytes are; the grant, the stored object and the task agree.
    void upload_declares_the_bytes_type_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("declared");
        QTest::newRow("png") << QByteArray("png") << "ref.png" << "png";
        QTest::newRow("jpeg") << QByteArray("jpg") << "ref.jpg" << "jpeg";
        QTest::newRow("webp") << QByteArray("webp") << "ref.webp" << "webp";
    }
    void upload_declares_the_bytes_type() {
        QFETCH(QByteArray, format);
        QFETCH(QString, file);
        QFETCH(QString, declared);
        const QString model = _env->finished_task();
        EditTexGeneration* page = open_for(model);
        const QByteArray bytes = fake::FakeService::make_image(format, 96, 80);
        pick(page, bytes, file);
        QCOMPARE(page->image_bytes(), bytes);
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return !page || !page->is_generating(); }));
        const auto grants = _env->fake.requests_to("/api/task/tmp_token/oss");
        QCOMPARE(grants.size(), 1);
        QCOMPARE(grants.first().query.queryItemValue("format"), declared);
        const auto uploads = _env->fake.upload_types();
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().declared, declared);
        QCOMPARE(uploads.first().real, declared);
        QCOMPARE(_env->fake.uploads().value(uploads.first().key), bytes);
        QCOMPARE(posts().size(), 1);
        const QJsonObject body = posts().first().json();
        QCOMPARE(body.value("task_type").toString(), QStringLiteral("texture_model"));
        QCOMPARE(body.value("original_model_task_id").toString(), model);
        QCOMPARE(body.value("image").toString(), uploads.first().key);
    }

    // A Z8 model from the task detail page: its signed address (over 255 bytes) is the picture
    // at once, its preview is cached under one short file name, and the task carries the
    // address itself; a gallery pick afterwards replaces it and is uploaded instead.
    void signed_address_is_the_picture() {
        const QString model = _env->fake.seed_z8_signed_input();
        const QString url = _env->fake.signed_input_address();
        QVERIFY(url.size() > 255);
        const QString id = EditTexGeneration::preview_id(url);
        QCOMPARE(id, QStringLiteral("tex_") + UtilStr::md5_hex(url));
        QCOMPARE(EditTexGeneration::preview_id("https://a.example/b c.png"),
                 QStringLiteral("tex_") + QString::fromLatin1(QUrl::toPercentEncoding("https://a.example/b c.png")));

        EditTexGeneration* page = open_for(model, {{"image_url", url}, {"from_task_detail", true}});
        QVERIFY(page);
        QVERIFY(node<VxButton>(page, "BtnGenerate")->isEnabled());
        auto* picture = node<VxImage>(page, "Picture");
        QVERIFY(_env->scene->run_until([&] { return picture->has_texture(); }));
        const QString cached = AssetManager::inst()->get_info(url, id, AssetManager::RECOMMEND_COVER).save_to;
        QVERIFY2(QFileInfo::exists(cached), qPrintable(cached));
        QVERIFY(QFileInfo(cached).fileName().size() < 100);

        // With the address: no upload, the address as the image.
        _env->fake.script_reply("POST", "task", fake::Reply::error(5000, "busy"), 1);
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return !page->is_generating(); }));
        QCOMPARE(posts().size(), 1);
        QCOMPARE(posts().first().json().value("image").toString(), url);
        QCOMPARE(_env->fake.requests_to("/api/task/tmp_token/oss").size(), 0);
        QVERIFY(toast_keys().contains("LOC_FAILED_TO_START_TEXTURE_GENERATION"));

        // A pick drops the address; then the bytes go up.
        pick(page, fake::FakeService::make_image("png"), "ref.png");
        QCOMPARE(page->image_url(), QString());
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return posts().size() == 2; }));
        QCOMPARE(posts().last().json().value("image").toString(), _env->fake.upload_types().value(0).key);
    }

    // Success: the page leaves first, then the task is announced once and the mine tab shows it
    // on top of its models, once. From the task detail page the detail page goes as well.
    void success_announces_once_data() {
        QTest::addColumn<bool>("from_detail");
        QTest::newRow("from the edit header") << false;
        QTest::newRow("from the task detail page") << true;
    }
    void success_announces_once() {
        QFETCH(bool, from_detail);
        const QString model = _env->finished_task();
        if (from_detail) QVERIFY(_env->open(model));
        EditTexGeneration* page = open_for(model, {{"from_task_detail", from_detail}});
        QPointer<EditTexGeneration> guard(page);
        pick(page, fake::FakeService::make_image("jpg"), "ref.jpg");
        VxUISignals* bus = VxUISignals::inst();
        QStringList order;
        bool left_first = false;
        QString created;
        connect(bus, &VxUISignals::vx_task_created, page, [&](const QVariantMap& data) {
            order << "created";
            created = data.value("task_id").toString();
            left_first = !_env->scene->route()->is_current(PageContants::EDIT_TEX_GENERATION);
        });
        connect(bus, &VxUISignals::vx_change_main_tab, page, [&](int index) { order << QStringLiteral("tab %1").arg(index); });
        connect(bus, &VxUISignals::vx_mine_show_models, page, [&] { order << "show models"; });
        connect(bus, &VxUISignals::vx_mine_scroll_top, page, [&] { order << "scroll top"; });
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return !order.isEmpty(); }));
        QCOMPARE(order, (QStringList{"created", "tab 3", "show models", "scroll top"}));
        QVERIFY(left_first);
        QVERIFY(toast_keys().contains("LOC_TEXTURE_GENERATION_STARTED"));
        QVERIFY(_env->scene->run_until([&] { return !guard; }));
        QVERIFY(_env->scene->route()->is_current(PageContants::MAIN));
        QVERIFY(!_env->scene->route()->get_scene(PageContants::TASK_DETAIL));

        // The mine tab: the new card once, on top, also after its first load from the service.
        Mine* mine = _env->scene->root->findChild<Mine*>();
        QVERIFY(mine);
        VxListView* models = mine->models_list();
        QVERIFY(_env->scene->run_until([&] { return !models->first_show() && !models->is_busy(); }));
        _env->scene->frames(5);
        int cards = 0;
        for (QQuickItem* item : models->get_list_children()) cards += card_task(item) == created ? 1 : 0;
        QCOMPARE(cards, 1);
        QCOMPARE(card_task(models->get_list_children().value(0)), created);
    }

    // Refusals: a short balance shows the service's answer only; another refusal adds the page's
    // toast; the page stays with its picture either way. A second press while one runs sends
    // nothing more.
    void refusals_and_second_press() {
        const QString model = _env->finished_task();
        EditTexGeneration* page = open_for(model);
        pick(page, fake::FakeService::make_image("png"), "ref.png");

        _env->fake.script_reply("POST", "task", fake::Reply::error(4017, "insufficient balance"), 1);
        VxModal::inst()->clear_records();
        page->on_generate();
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return !page->is_generating(); }));
        QCOMPARE(posts().size(), 1);
        QVERIFY(!toast_keys().contains("LOC_FAILED_TO_START_TEXTURE_GENERATION"));
        QVERIFY(page->has_picture());
        QVERIFY(_env->scene->route()->is_current(PageContants::EDIT_TEX_GENERATION));

        _env->fake.script_reply("POST", "task", fake::Reply::error(4000, "refused"), 1);
        VxModal::inst()->clear_records();
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return !page->is_generating(); }));
        QCOMPARE(toast_keys().count("LOC_FAILED_TO_START_TEXTURE_GENERATION"), 1);
        QVERIFY(page->has_picture());
    }

    // Only the page's own picks reach it; a picker error is toasted once, by the picker.
    void picks_reach_the_page_only_when_it_asked() {
        EditTexGeneration* page = open_for(_env->finished_task());
        QObject other;
        ImgPickerHandler::inst()->on_gallery(false, &other);
        _chooser->answer(write_file(_env->data->file("other.png"), fake::FakeService::make_image("png")));
        QVERIFY(!page->has_picture());
        VxModal::inst()->clear_records();
        page->on_pick();
        _chooser->answer(_env->data->file("missing.png"));
        QCOMPARE(toast_keys(), QStringList{"file not exist"});
        QVERIFY(!page->has_picture());
        pick(page, fake::FakeService::make_image("webp"), "ref.webp");
        QVERIFY(page->has_picture());
        QCOMPARE(page->image_ext(), QStringLiteral("webp"));
    }
};

QTEST_MAIN(TestTexturePage)
#include "tst_texture_page.moc"
