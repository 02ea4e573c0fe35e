// test-label: gui
// The edit sheet over a live task detail page (its rows, the rig state, the cover, and the
// animation row's decisions as one table) and the generation details page (its values, the
// prompt, reporting, and a deletion that pops past the detail page). The rig offer and the edit
// pages are test layouts standing in for theirs.
#include "../../scenes/viewer_test_env.h"

#include "scripts/manager/converted_model_files.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/dialog/vx_center_dialog.h"
#include "widgets/home/home_news_item.h"
#include "widgets/settings/setting_item.h"
#include "widgets/task/dialog_edit_task.h"
#include "widgets/task/generation_details.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>

using namespace quorb::test;

// Lets the enum travel in a QVariant, as the step column and the argument recorded from
// anim_flow_done both do. The macro specialises a Qt template and so has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(DialogEditTask::AnimStep)

namespace {

// Layout names as the program asks for them, each with the layout the environment loads instead.
// The two edit pages can share one test page because the tests look only at the route and at the
// parameters passed along.
const QHash<QString, QString> stand_ins{
    {"widgets/edit/dialog_pre_rig", "widgets/task/layouts/dialog_pre_rig.qml"},
    {"widgets/edit/edit_background_list", "widgets/task/layouts/test_page.qml"},
    {"widgets/edit/edit_tex_generation", "widgets/task/layouts/test_page.qml"},
};

// A record with an id and a type but no status, so how far the sub-task has come must be asked
// from the service.
QJsonObject sub(const QString& id, const QString& type) { return {{"task_id", id}, {"sub_type", type}}; }

} // namespace

// Each test builds its own tasks in a fresh environment. The sheet's slots are called directly
// where the outcome matters and not the click, and waiting is done by running the scene until a
// condition holds.
class TestEditSheetAndDetails : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    // Shows the sheet the way the program does and runs two frames before reading its content.
    // Returns null if the sheet or its content is not of the expected type.
    DialogEditTask* open_sheet(const QString& task_id, bool featured = false) {
        auto info = std::make_shared<DialogInfo>();
        info->custom_content = DialogEditTask::LAYOUT;
        info->params = {{"task_id", task_id}, {"is_feature_item", featured}};
        auto* sheet = qobject_cast<VxBottomDialog*>(UtilIO::show_bottom_dialog(info, DialogEditTask::DIALOG_NAME));
        _env->scene->frames(2);
        return sheet ? qobject_cast<DialogEditTask*>(sheet->custom_content()) : nullptr;
    }
    bool sheet_open() const { return VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME); }
    // Pushes the details page of a task and waits until it is filled and has slid in.
    GenerationDetails* open_details(TaskInfo* task, bool featured = false) {
        // QVariant keeps the static type it is given, so the task is stored as a plain QObject
        // pointer.
        QVariantMap params{{"info", QVariant::fromValue(static_cast<QObject*>(task))}};
        if (featured) params.insert("is_feature_item", true);
        _env->scene->route()->push(PageContants::GENERATIONS, params);
        // Two waits, since the current scene is still the previous page until the route has
        // switched. The page then has to be ready and its slide over before a test may read it or
        // act on it.
        if (!_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::GENERATIONS); })) return nullptr;
        auto* page = qobject_cast<GenerationDetails*>(_env->scene->route()->get_current_scene());
        if (!page || !_env->scene->run_until([&] { return page->is_ready() && !page->is_playing(); })) return nullptr;
        return page;
    }
    // Finished sub-tasks of the model at the fake.
    QString fake_sub(const QString& model, const QString& type, const QString& status, const QJsonObject& output = {}) {
        // One body serves all sub-task types: it carries the fields of a rig, a retarget and a
        // conversion together.
        QJsonObject body{{"task_type", type}, {"original_model_task_id", model}, {"rig_type", "biped"},
                         {"animation", "preset:biped:walk"}, {"format", "GLTF"}};
        const QString id = _env->fake.create_task(body);
        if (!output.isEmpty()) {
            // A given output needs a script, here with the wanted status as its single step.
            // Without one, setting the status is enough and the output is left to the fake.
            fake::TaskScript s;
            s.steps = {{status, 0}};
            s.output = output;
            _env->fake.set_task_script(id, s);
        } else {
            _env->fake.set_task_status(id, status);
        }
        return id;
    }

private slots:
    void init() {
        // The toast records live in the modal layer, not in the environment, so they are cleared
        // once the environment stands. The tests compare whole toast lists and would trip over a
        // leftover.
        _env = std::make_unique<ViewerEnv>(QSize(375, 667), stand_ins);
        VxModal::inst()->clear_records();
    }
    // Ends the old environment before the next init() builds another, so that two are never alive
    // together.
    void cleanup() { _env.reset(); }

    // The animation row: the first rule that applies decides.
    void animation_row_data() {
        // The setup string steers animation_row(), partly by its prefix ("rig ", "check "), so
        // rows must keep to that wording. offer_has_data is looked at only where the step is
        // RIG_OFFER.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<DialogEditTask::AnimStep>("step");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("offer_has_data");
        using S = DialogEditTask::AnimStep;
        QTest::newRow("rigged: no request") << "rigged" << S::ANIM_MODE << QStringList() << false;
        QTest::newRow("an animation listed, rig not done") << "retarget listed" << S::ANIM_MODE << QStringList() << false;
        QTest::newRow("rig succeeded") << "rig success" << S::ANIM_MODE << QStringList() << false;
        QTest::newRow("rig running: the offer with its task") << "rig running" << S::RIG_OFFER << QStringList() << true;
        QTest::newRow("rig detail failing: the offer with the record") << "rig unreachable" << S::RIG_OFFER << QStringList() << true;
        QTest::newRow("check: a biped") << "check biped" << S::RIG_OFFER << QStringList() << true;
        QTest::newRow("check: another rig type") << "check quadruped" << S::NOT_RIGGABLE << QStringList{"LOC_RIG_NOT_SUPPORT"} << false;
        QTest::newRow("check: not riggable") << "check not riggable" << S::NOT_RIGGABLE << QStringList{"LOC_RIG_NOT_SUPPORT"} << false;
        QTest::newRow("check still running") << "check running" << S::RIG_OFFER << QStringList() << true;
        // The list counts as loaded and is empty, so the offer comes up without a task: both its
        // id and its data are empty.
        QTest::newRow("no sub-tasks, loaded") << "none" << S::RIG_OFFER << QStringList() << false;
        QTest::newRow("list not loadable") << "unloadable" << S::LOAD_FAILED << QStringList{"LOC_TOAST_UNKNOWN_ERROR"} << false;
        // The model is rigged, but the page on the route shows another task. The decision is then
        // NONE: that page must not go into animation mode and the sheet stays.
        QTest::newRow("rigged, detail page of another task") << "other page" << S::NONE << QStringList() << false;
    }

    void animation_row() {
        QFETCH(QString, setup);
        QFETCH(DialogEditTask::AnimStep, step);
        QFETCH(QStringList, toasts);
        QFETCH(bool, offer_has_data);
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        const QString shown = setup == "other page" ? _env->finished_task() : model;
        if (setup == "other page") _env->store(shown);
        TaskDetail* page = _env->open(shown);
        QVERIFY(page);
        // The page's own loading is over before the task is set up.
        QVERIFY(_env->until_revealed(page->task_model()));
        // Back to a list that is empty and not loaded, whatever opening the page has filled in;
        // each setup below changes just what its row is about.
        task->subs_loaded = false;
        task->sub_tasks = QJsonArray();
        QString listed;
        if (setup == "rigged" || setup == "other page") task->rig_status = "success";
        if (setup == "retarget listed") {
            // The rig status still says loading here, so the listed retarget task alone has to
            // lead to animation mode.
            task->rig_status = "loading";
            task->sub_tasks = {sub("r", "animate_retarget")};
        }
        // The blank in the prefix matters: without it the "rigged" row would match as well and be
        // given a rig sub-task.
        if (setup.startsWith("rig ")) {
            // The unreachable rig also starts as running, but its detail request is answered with
            // 503, so the sheet does not learn the status and has the listed record to go by.
            listed = fake_sub(model, "animate_rig", setup == "rig success" ? "success" : "running");
            task->sub_tasks = {sub(listed, "animate_rig")};
            if (setup == "rig unreachable") _env->fake.script_reply("GET", "task/" + listed, fake::Reply::http_error(503));
        }
        if (setup.startsWith("check ")) {
            // Stays empty for the biped and for the running check, so fake_sub() leaves their
            // output to the fake.
            QJsonObject out;
            // This and the next setup each fail one of two conditions: riggable but not a biped,
            // and a biped but not riggable. Either one is enough for NOT_RIGGABLE.
            if (setup == "check quadruped") out = {{"riggable", true}, {"rig_type", "quadruped"}};
            if (setup == "check not riggable") out = {{"riggable", false}, {"rig_type", "biped"}};
            listed = fake_sub(model, "animate_prerigcheck", setup == "check running" ? "running" : "success", out);
            task->sub_tasks = {sub(listed, "animate_prerigcheck")};
        }
        if (setup == "none") task->subs_loaded = true;
        // The list is not loaded and the request for the model's own detail fails, so there is
        // nothing to decide from.
        if (setup == "unloadable") _env->fake.script_reply("GET", "task/" + model, fake::Reply::http_error(503));
        // Placed after the setup and before the sheet opens, so the count further down includes
        // requests sent by the opening itself.
        _env->fake.clear_requests();

        DialogEditTask* sheet = open_sheet(model);
        QVERIFY(sheet);
        QSignalSpy decided(sheet, &DialogEditTask::anim_flow_done);
        sheet->on_animation();
        QVERIFY(_env->scene->run_until([&] { return decided.size() == 1; }));
        QCOMPARE(decided.first().first().value<DialogEditTask::AnimStep>(), step);
        // The whole list is compared, so a row without an expected toast also proves that none was
        // shown.
        QCOMPARE(shown_toast_keys(), toasts);
        int api_requests = 0;
        // Only paths under /api/ count; a picture fetched for the sheet's cover is not a question
        // to the service.
        for (const auto& r : _env->fake.requests()) api_requests += r.path.startsWith("/api/") ? 1 : 0;
        // These two rows are decided from what the task already holds, so a single service request
        // would be one too many.
        if (setup == "rigged" || setup == "retarget listed") QCOMPARE(api_requests, 0);
        if (step == DialogEditTask::AnimStep::ANIM_MODE) {
            // The viewer must be in animation mode as soon as the decision is reported, while the
            // sheet may still take some frames to close.
            QVERIFY(page->task_model()->_is_anim);
            QVERIFY(_env->scene->run_until([&] { return !sheet_open(); }));
        } else {
            // Whatever else is decided, the sheet stays open beneath the toast or the offer and
            // the viewer keeps its mode.
            QCOMPARE(sheet_open(), true);
            QVERIFY(!page->task_model()->_is_anim);
        }
        if (step == DialogEditTask::AnimStep::RIG_OFFER) {
            QVERIFY(VxModal::inst()->is_dialog_show(AnimFlow::PRE_RIG_KEY));
            // In the row without sub-tasks both sides are empty; in the others this is the rig or
            // check task just created at the fake.
            QCOMPARE(sheet->offered_task_id(), listed);
            QCOMPARE(!sheet->offered_task_data().isEmpty(), offer_has_data);
            auto* offer = qobject_cast<VxDialogBase*>(VxModal::inst()->top_dialog());
            QVERIFY(offer && offer->info());
            // The dialog gets the same id through its parameters as the sheet reports, so the two
            // cannot drift apart unnoticed.
            QCOMPARE(offer->info()->params.value("task_id").toString(), listed);
            QCOMPARE(offer->info()->params.value("from_task_detail").toBool(), true);
            QVERIFY(offer->info()->mask_closeable);
        }
    }

    // The rig offer is warmed under the loading overlay on its first opening only.
    void rig_offer_warmed_once() {
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        // With the list marked as loaded the decision does not have to wait for a request, which
        // leaves the warming as the thing under test.
        task->subs_loaded = true;
        DialogEditTask* sheet = open_sheet(model);
        QSignalSpy decided(sheet, &DialogEditTask::anim_flow_done);
        sheet->on_animation();
        QVERIFY(_env->scene->run_until([&] { return decided.size() == 1; }));
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
        QVERIFY(VxContext::inst()->loaded_dialog.contains(AnimFlow::PRE_RIG_KEY));
        VxModal::inst()->close_dialog(AnimFlow::PRE_RIG_KEY);
        // The first offer has to be gone before the second press, otherwise that press would meet
        // a dialog that is still closing.
        _env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(AnimFlow::PRE_RIG_KEY); });
        sheet->on_animation();
        QVERIFY(_env->scene->run_until([&] { return decided.size() == 2; }));
        // The counter runs on over both openings: still 1 means that the second one showed no
        // loading overlay.
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
    }

    // The rows, the rig state and the cover.
    void rows_and_rig_state() {
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        DialogEditTask* sheet = open_sheet(model);
        auto* binding = vx::find_node<QQuickItem>(sheet, QStringLiteral("binding_group"));
        auto* icon = vx::find_node<QQuickItem>(sheet, QStringLiteral("icon_rig"));
        QVERIFY(!binding->isVisible() && !icon->isVisible());
        QCOMPARE(vx::find_node<VxLabel>(sheet, QStringLiteral("label_binding"))->text(), qtTrId("LOC_BONE_BINDING") + "...");
        task->rig_status = "loading";
        task->rig_progress = 40;
        // The fields are set directly, so the sheet learns of the change through this signal. The
        // checks follow without a frame in between, which means the rows must be updated within
        // the emit.
        emit task->on_anim_changed();
        QVERIFY(binding->isVisible());
        QCOMPARE(vx::find_node<QQuickItem>(sheet, QStringLiteral("binding_progress"))->property("value").toInt(), 40);
        // The progress is left at 40 on purpose: the success status alone has to hide the progress
        // group and show the icon.
        task->rig_status = "success";
        emit task->on_anim_changed();
        QVERIFY(!binding->isVisible() && icon->isVisible());
        // The cover arrives from the task's rendered image.
        auto* cover = vx::find_node<VxImage>(sheet, QStringLiteral("cover"));
        QVERIFY(_env->scene->run_until([&] { return cover->status() == VxImage::LOADED; }));
        QVERIFY(cover->has_texture());

        // The rows are the home's news rows, each with its texts and icon.
        for (const QString& name : {QStringLiteral("background"), QStringLiteral("texture"), QStringLiteral("animation")}) {
            auto* row = vx::find_node<HomeNewsItem>(sheet, QStringLiteral("row_") + name);
            // The name goes into the failure message, since the loop would otherwise not tell
            // which row is missing.
            QVERIFY2(row && row->info(), qPrintable(name));
            // Node, title and icon are all derived from one name: background gives row_background,
            // LOC_EDIT_BACKGROUND and edit_background.svg.
            QCOMPARE(row->info()->title, QStringLiteral("LOC_EDIT_") + name.toUpper());
            QCOMPARE(vx::find_node<QObject>(row, QStringLiteral("TextureIcon"))->property("source").toUrl(),
                     QUrl(QStringLiteral("qrc:/assets/icons/edit_%1.svg").arg(name)));
        }

        // The texture row: a task without texture generation gets the toast, the sheet stays.
        task->supported_sub_task_type = QJsonArray{"convert_model"};
        // A real click on the row, so the connection from the row to its handler is covered along
        // with the toast.
        vx::find_node<HomeNewsItem>(sheet, QStringLiteral("row_texture"))->click();
        QCOMPARE(shown_toast_keys(), QStringList{"LOC_TEXTURE_MODEL_NOT_SUPPORTED"});
        QVERIFY(sheet_open());
    }

    // The texture row opens its page; a Z8 task's web address goes along, an object key does not.
    void texture_row_data() {
        // Both rows use the same kind of task and differ only in the image value, so the form of
        // the address alone decides about image_url.
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("has_url");
        QTest::newRow("web address") << "https://img.example/a.png" << true;
        QTest::newRow("object key") << "uploads/a.png" << false;
    }

    void texture_row() {
        QFETCH(QString, image);
        QFETCH(bool, has_url);
        const QString model = _env->finished_task(true);
        TaskInfo* task = _env->store(model);
        // Put into the task before the sheet opens and the page is pushed, because the parameters
        // are built from the task's input.
        task->input.insert("image", image);
        DialogEditTask* sheet = open_sheet(model);
        sheet->on_texture();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::EDIT_TEX_GENERATION); }));
        auto* page = qobject_cast<VxPageBase*>(_env->scene->route()->get_current_scene());
        // Asks for the key and not for its value: with an object key the parameter is left out
        // altogether, not passed empty.
        QCOMPARE(page->params().contains("image_url"), has_url);
        QCOMPARE(page->params().value("from_task_detail").toBool(), true);
        QVERIFY(_env->scene->run_until([&] { return !sheet_open(); }));
    }

    // The background row: its page opens; a picture picked on the bus lands on the viewer, the
    // page pops back to the detail page and the sheet closes.
    void background_row() {
        const QString model = _env->finished_task();
        _env->store(model);
        TaskDetail* detail = _env->open(model);
        DialogEditTask* sheet = open_sheet(model);
        QPointer<DialogEditTask> guard(sheet);
        sheet->on_background();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::EDIT_BACKGROUND_LIST); }));
        QCOMPARE(qobject_cast<VxPageBase*>(_env->scene->route()->get_current_scene())->params().value("task_id").toString(), model);
        // The sheet closed as the page opened; one still open hears the pick.
        DialogEditTask* again = open_sheet(model);
        auto* bg_page = qobject_cast<VxPageBase*>(_env->scene->route()->get_current_scene());
        // The page is popped once its slide has ended, so the pop does not run into a transition
        // that is still playing.
        QVERIFY(_env->scene->run_until([&] { return !bg_page->is_playing(); }));
        _env->scene->route()->pop();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::TASK_DETAIL); }));
        // A picture made in memory, so the pick depends on no file and no request.
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The test page has no picture to choose, so the test emits the pick itself. By now the
        // detail page is current again and the sheet opened last is there to hear it.
        emit VxUISignals::inst()->vx_on_background_pick(picture);
        QVERIFY(_env->scene->run_until([&] { return !sheet_open(); }));
        QVERIFY(detail->task_model()->image_bg());
        Q_UNUSED(again)
    }

    // A featured model's sheet cannot use the animation row.
    void featured_model() {
        const QString model = _env->finished_task();
        _env->store(model);
        DialogEditTask* sheet = open_sheet(model, true);
        // The sheet was opened with is_feature_item set; the task itself is an ordinary finished
        // one, so the parameter alone disables the row.
        auto* row = vx::find_node<HomeNewsItem>(sheet, QStringLiteral("row_animation"));
        QVERIFY(row->disabled());
        QCOMPARE(row->opacity(), 0.4);
    }

    // --- the generation details page ---

    void details_values_data() {
        // "<cut>" in the name column stands for the shortened fallback name. It contains the
        // model's id, which does not exist yet while the rows are made, so details_values() works
        // it out.
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("faces");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("prompt");
        // "<cdn>" stands for the fake's content network.
        const QJsonObject image{{"task_type", "image_to_model"}, {"image", "<cdn>/img/in.png"}};
        QJsonObject named = image;
        // Twenty characters is the longest name shown in full, so this row sits right on the limit
        // and must come out without dots.
        named.insert("name", "exactly_twenty_chars");
        named.insert("format", "fbx");
        // A fractional limit must be shown as a whole number: 20000.4 becomes 20000.
        named.insert("face_limit", 20000.4);
        QTest::newRow("no name") << image << "<cut>" << "glb" << "0" << true << false;
        QTest::newRow("twenty characters") << named << "exactly_twenty_chars" << "fbx" << "20000" << true << false;
        QTest::newRow("text") << QJsonObject{{"task_type", "text_to_model"}, {"prompt", "a red fox"}} << "<cut>" << "glb" << "0" << false << true;
        // Here the picture lies deeper, under texture_prompt, and there is no top-level image. The
        // page has to find it there and still show the picture section.
        QTest::newRow("texture") << QJsonObject{{"task_type", "texture_model"},
                                                {"texture_prompt", QJsonObject{{"image", QJsonObject{{"url", "<cdn>/img/ref.png"}}}}}}
                                 << "<cut>" << "glb" << "0" << true << false;
    }

    void details_values() {
        QFETCH(QJsonObject, input);
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(QString, faces);
        QFETCH(bool, picture);
        QFETCH(bool, prompt);
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        const QString cdn = _env->fake.cdn_base();
        for (auto it = input.begin(); it != input.end(); ++it)
            if (it.key() == "image") it.value() = it.value().toString().replace("<cdn>", cdn);
        // The loop above reaches top-level values only. Nested JSON objects are handed out as
        // copies, so the inner address is set by building the object anew.
        if (input.contains("texture_prompt"))
            input["texture_prompt"] = QJsonObject{{"image", QJsonObject{{"url", cdn + "/img/ref.png"}}}};
        // Replaced before the page is pushed, because the labels and sections are filled from the
        // input as the page opens.
        task->input = input;
        GenerationDetails* page = open_details(task);
        QVERIFY(page);
        auto text = [&](const char* node) { return vx::find_node<VxLabel>(page, QString::fromLatin1(node))->text(); };
        // Without a name the page falls back to task_model_ and the id, cut to 20 characters and
        // followed by three dots. The prefix takes 11 of them, so the first 9 characters of the id
        // remain visible.
        if (name == "<cut>") name = ("task_model_" + model).left(20) + "...";
        QCOMPARE(text("label_name"), name);
        QCOMPARE(text("label_format"), format);
        QCOMPARE(text("label_face_limit"), faces);
        // The title is the translated version text without "v2.5" and without blanks.
        QCOMPARE(text("label_model_title"), qtTrId("LOC_VERSION_2_5").remove("v2.5").remove(' '));
        QCOMPARE(vx::find_node<QQuickItem>(page, QStringLiteral("picture_section"))->isVisible(), picture);
        QCOMPARE(vx::find_node<QQuickItem>(page, QStringLiteral("prompt_section"))->isVisible(), prompt);
        if (picture) {
            auto* image = vx::find_node<VxImage>(page, QStringLiteral("img_input"));
            QVERIFY(_env->scene->run_until([&] { return image->status() == VxImage::LOADED; }));
            // A row without a top-level image is the texture row, whose address comes from the
            // reference picture; the others show their own image.
            QCOMPARE(page->picture_url(), input.value("image").toString().isEmpty()
                                              ? cdn + "/img/ref.png" : input.value("image").toString());
        }
        if (prompt) {
            page->on_copy_prompt();
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a red fox"));
            // Looks at the last toast, since the one about copying is the newest at this point.
            QCOMPARE(shown_toast_keys().last(), QStringLiteral("LOC_COPY_PROMPT_SUCCESSFULLY"));
        }
        // Reporting sends nothing.
        _env->fake.clear_requests();
        // Reported twice: a second report is neither blocked nor merged, so two toasts are
        // expected and still no request.
        page->on_report();
        page->on_report();
        QCOMPARE(shown_toast_keys().filter("LOC_REPORT_SUCCESSFUL").size(), 2);
        QCOMPARE(_env->fake.requests().size(), 0);
    }

    // Deleting: confirmed, the task goes, and the pop lands below the detail page.
    void details_delete() {
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        // The detail page has to lie beneath the details page here, otherwise there would be
        // nothing for the pop to skip.
        QVERIFY(_env->open(model));
        GenerationDetails* page = open_details(task);
        QVERIFY(page);
        QVERIFY(vx::find_node<SettingItem>(page, QStringLiteral("row_delete"))->isVisible());
        page->on_delete();
        _env->scene->frames(2);
        auto* confirm = qobject_cast<VxCenterDialog*>(VxModal::inst()->top_dialog());
        QVERIFY(confirm && VxModal::inst()->is_dialog_show("delete model"));
        QCOMPARE(confirm->info()->txt_submit, QStringLiteral("LOC_DELETE"));
        // Runs the dialog's submit action in place of a press on its button. on_delete() by itself
        // has only asked for confirmation.
        confirm->info()->run_submit();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::MAIN); }));
        // The last request for this task must be the deletion: after it, nothing may ask for the
        // task again.
        QCOMPARE(_env->fake.requests_to("/api/task/" + model).last().method, QByteArray("DELETE"));
        QVERIFY(shown_toast_keys().contains("LOC_MODEL_DELETED_SUCCESSFULLY"));
        // The stack holds scene paths and not page names, hence the conversion. Being on the main
        // page is not enough; the deleted task's page must not be left on the stack either.
        QVERIFY(!_env->scene->route()->scene_stack().contains(PageContants::scene_path(PageContants::TASK_DETAIL)));
    }

    // A featured model's page has no delete row; a refused deletion shows the service's message.
    void details_featured_and_refused() {
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        // Pushed without a detail page beneath it, as this test does not get as far as a pop.
        GenerationDetails* page = open_details(task, true);
        QVERIFY(page);
        QVERIFY(!vx::find_node<SettingItem>(page, QStringLiteral("row_delete"))->isVisible());
        // Scripted for DELETE on this one task, so the other requests are answered as usual.
        _env->fake.script_reply("DELETE", "task/" + model, fake::Reply::error(4000, "not yours"));
        // Called directly although the row is hidden for a featured model; the second half of the
        // test is about the refusal, not about the row.
        page->on_delete();
        _env->scene->frames(2);
        qobject_cast<VxCenterDialog*>(VxModal::inst()->top_dialog())->info()->run_submit();
        // The service's wording has no translation key, so the toast is listed by its text.
        QVERIFY(_env->scene->run_until([&] { return shown_toast_keys().contains("not yours"); }));
        // A refused deletion must not pop the page: the task still exists and its details stay on
        // screen.
        QVERIFY(_env->scene->route()->is_current(PageContants::GENERATIONS));
    }
};

QTEST_MAIN(TestEditSheetAndDetails)
#include "tst_edit_sheet_and_details.moc"
