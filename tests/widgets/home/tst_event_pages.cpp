// test-label: gpu
// The event detail page and the entry form against the fake: a failed detail shown and retried,
// the asset folder's files fetched once and a broken stored table fetched again, the web
// registration address, an id named only in "submissions" turning the next entry into a PUT, the
// photo picker's pick reaching only the slot that opened it last, and a picture tile deleted
// while its upload waits.
#include "home_test_env.h"

#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "scenes/event/event_apply.h"
#include "scenes/event/event_detail.h"
#include "scripts/network/event_network.h"
#include "engine/vx_atomic_file.h"
#include "widgets/vx_button/vx_button.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/event/apply_component_select_item.h"
#include "widgets/event/event_asset_folder.h"
#include "addons/modal/vx_modal.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_input.h"
#include "widgets/edit/dialog_task_my_model.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/task/task_item.h"

#include <QDirIterator>
#include <QImage>

using namespace quorb::test;

namespace {

QString save_picture(const QString& dir, const QString& name, QColor colour) {
    const QString path = dir + QLatin1Char('/') + name;
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path) ? path : QString();
}

} // namespace

class TestEventPages : public QObject {
    Q_OBJECT

    static int count_of(HomeEnv& env, const QString& line) { return env.count_requests(line); }
    static int count_cdn(HomeEnv& env, const QString& tail) {
        int n = 0;
        for (const QString& l : env.request_lines())
            if (l.startsWith(QLatin1String("GET ")) && l.endsWith(tail)) ++n;
        return n;
    }
    static EventDetail* open_detail(HomeEnv& env, const QString& id) {
        auto* page = env.open<EventDetail>(PageContants::EVENT_DETAIL, {{"id", id}});
        // Loaded: its content and button, or its error view.
        if (page) env.until([&] { return !page->is_busy() && (page->actions()->isVisible() || page->is_error_shown()); });
        return page;
    }
    // Pops the current page and waits until it is gone.
    static void back(HomeEnv& env) {
        QPointer<QQuickItem> top = env.route()->get_current_scene();
        env.route()->pop();
        env.until([&] { return !top || env.route()->get_current_scene() != top; });
        env.frames(40);
    }
    // The main page, its home tab a plain one (the pages under test load their own content).
    static QHash<QString, QString> plain_home() {
        return {{QStringLiteral("widgets/home/home"), QStringLiteral("scenes/main_layouts/test_tab_view.qml")}};
    }
    static void start(HomeEnv& env) { QVERIFY(env.launch_main()); }

private slots:
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    void detail_error_retry_and_stored_files() {
        HomeEnv env(QSize(375, 667), plain_home());
        start(env);
        // A detail answer that fails once: the error view, then its retry loads the page.
        env.net->fake.script_reply("GET", QStringLiteral("event/ev-1"), fake::Reply::http_error(503), 1);
        EventDetail* page = open_detail(env, QStringLiteral("ev-1"));
        QVERIFY(page);
        QVERIFY(page->is_error_shown());
        page->retry();
        QVERIFY(env.until([&] { return !page->is_busy() && page->actions()->isVisible(); }));
        QVERIFY(!page->is_error_shown());
        QCOMPARE(count_of(env, QStringLiteral("GET /api/event/ev-1")), 2);
        QCOMPARE(page->preferred_key(), QStringLiteral("en"));
        QCOMPARE(count_cdn(env, QStringLiteral("/event/ev-1/en/content.json")), 1);
        const int covers = count_cdn(env, QStringLiteral("/cover_600x400.webp"));
        QCOMPARE(covers, 1);
        const QString folder = page->folder();
        back(env);

        // Opened again: the stored cover and table are used as they are.
        page = open_detail(env, QStringLiteral("ev-1"));
        QVERIFY(page && page->actions()->isVisible());
        QCOMPARE(count_cdn(env, QStringLiteral("/event/ev-1/en/content.json")), 1);
        QCOMPARE(count_cdn(env, QStringLiteral("/cover_600x400.webp")), covers);
        back(env);

        // A stored table cut off: deleted and fetched once more, and the page shows.
        QDirIterator it(folder + QStringLiteral("/i18n"), {QStringLiteral("content_*.json")});
        QVERIFY(it.hasNext());
        const QString table = it.next();
        QVERIFY(vx::write_file_atomic(table, "{\"ACT_TITLE\": \"cut", vx::Durability::Replaceable));
        page = open_detail(env, QStringLiteral("ev-1"));
        QVERIFY(page);
        QVERIFY(!page->is_error_shown());
        QVERIFY(page->actions()->isVisible());
        QCOMPARE(count_cdn(env, QStringLiteral("/event/ev-1/en/content.json")), 2);
        QCOMPARE(page->tables().value("en").toMap().value("ACT_TITLE").toString(), QStringLiteral("Summer figurine contest"));

        // An unknown event: the error view, and its retry asks once more.
        back(env);
        page = open_detail(env, QStringLiteral("ev-999"));
        QVERIFY(page && page->is_error_shown());
        page->retry();
        QVERIFY(env.until([&] { return count_of(env, QStringLiteral("GET /api/event/ev-999")) == 2 && !page->is_busy(); }));
        QVERIFY(page->is_error_shown());
    }

    // The web registration opens only http(s) addresses.
    void web_registration() {
        HomeEnv env(QSize(375, 667), plain_home());
        start(env);
        EventDetail* page = open_detail(env, QStringLiteral("ev-2"));
        QVERIFY(page && page->actions()->isVisible());
        VxButton* btn = page->register_button();
        QVERIFY(btn && btn->isVisible());
        env.tap(btn);
        QCOMPARE(env.opener->opened.size(), 1);
        QCOMPARE(env.opener->opened.first().scheme(), QStringLiteral("http"));
        for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "", "https://"}) {
            page->info()->registration_web_url = QString::fromLatin1(url);
            env.tap(btn);
            QVERIFY2(env.opener->opened.size() == 1, url);
        }
        page->info()->registration_web_url = QStringLiteral("https://example.org/join");
        env.tap(btn);
        QCOMPARE(env.opener->opened.size(), 2);
    }

    // An entry whose id comes only in "submissions" of the detail answer: the form sends a PUT
    // of that id (as written the refresh erased it, and a second POST was refused).
    void submissions_id_gives_put() {
        HomeEnv env(QSize(375, 667), plain_home());
        start(env);
        const QString task = env.net->fake.create_task({{"task_type", "text_to_model"}, {"prompt", "a fox"}});
        env.net->fake.set_task_status(task, "success");
        const VxResponse entered = run(EventNetwork::apply_event(
            "ev-6", EventNetwork::submission_body({{"model", {task}, {}}}, false, {}, false, {})));
        QVERIFY(entered.success);
        const QString sub = entered.json().value("data").toObject().value("submissions").toArray().first().toObject().value("id").toString();
        QVERIFY(!sub.isEmpty());

        EventDetail* detail = open_detail(env, QStringLiteral("ev-6"));
        QVERIFY(detail && detail->info());
        QCOMPARE(detail->found_submission_id(), sub);
        QCOMPARE(detail->info()->my_submission_id, sub);

        auto* form = env.open<EventApply>(PageContants::EVENT_APPLY, {{"info", QVariant::fromValue(detail->info())}});
        QVERIFY(form);
        QVERIFY(env.until([&] { return !form->is_busy() && form->components().size() == 1; }));
        QCOMPARE(form->components().first()->get_selected_task_ids(), QStringList{task});
        QVERIFY(form->apply_hint()->isVisible());
        QSignalSpy done(form, &EventApply::submitted);
        form->submit();
        QVERIFY(env.until([&] { return done.size() == 1; }));
        QCOMPARE(done.first().first().toBool(), true);
        QCOMPARE(count_of(env, QStringLiteral("PUT /api/event/submission/") + sub), 1);
        QCOMPARE(count_of(env, QStringLiteral("POST /api/event/ev-6/submission")), 1); // the one above
    }

    // The full form of event 1: the checks in order with their toasts, the second of two uploads
    // failing and then only it sent again, a POST and then a PUT, and the entry shown read-only.
    void entry_form_checks_uploads_and_modes() {
        HomeEnv env(QSize(375, 667), plain_home());
        start(env);
        auto* chooser = new RecordingImageFileChooser;
        ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
        const QString task = env.net->fake.create_task({{"task_type", "text_to_model"}, {"prompt", "a fox"}});
        env.net->fake.set_task_status(task, "success");

        EventDetail* detail = open_detail(env, QStringLiteral("ev-1"));
        QVERIFY(detail && detail->actions()->isVisible());
        auto* form = env.open<EventApply>(PageContants::EVENT_APPLY, {{"info", QVariant::fromValue(detail->info())}});
        QVERIFY(form);
        QVERIFY(env.until([&] { return !form->is_busy() && form->components().size() == 3; }));
        QVERIFY(!form->is_readonly());
        ApplyComponentItem* model = form->components()[0];
        ApplyComponentItem* image = form->components()[1];
        QCOMPARE(model->get_display_title(), QStringLiteral("Model (1-2)"));
        QCOMPARE(image->get_display_title(), QStringLiteral("Pictures (1-3)"));

        VxModal* modal = VxModal::inst();
        QSignalSpy done(form, &EventApply::submitted);
        auto last_toast = [&] { return modal->shown_toasts().isEmpty() ? QString() : modal->shown_toasts().last().text; };
        // Each missing part in turn, nothing sent.
        int before = int(env.request_lines().size());
        form->submit();
        QCOMPARE(last_toast(), qtTrId("LOC_CONTESTANT_EMAIL_HINT"));
        form->email_input()->set_text(QStringLiteral(" fox@example.org "));
        form->submit();
        QCOMPARE(last_toast(), qtTrId("LOC_WORK_INFO_HINT"));
        form->detail_input()->set_text(QStringLiteral("A red fox."));
        form->submit();
        QCOMPARE(last_toast(), qtTrId("LOC_CLICK_TO_SELECT_MODEL"));
        // The slot opens the my-models picker in pick mode; a press on the model's card picks it.
        model->on_add();
        QVERIFY(env.until([&] { return env.route()->is_current(PageContants::EDIT_TASK_MY_MODELS); }));
        auto* picker = qobject_cast<DialogTaskMyModel*>(env.route()->get_current_scene());
        QVERIFY(picker);
        QVERIFY(env.until([&] { return picker->is_ready() && !picker->is_playing(); }));
        QVERIFY(picker->models_list());
        TaskItem* card = nullptr;
        QVERIFY(env.until([&] {
            for (QQuickItem* item : picker->models_list()->get_list_children())
                if (auto* c = qobject_cast<TaskItem*>(item); c && c->info() && c->info()->task_id == task) card = c;
            return card != nullptr;
        }, 300));
        QVERIFY(card->event_apply_pick_mode);
        card->click();
        QVERIFY(env.until([&] { return model->get_selected_task_ids() == QStringList{task}; }, 120));
        // The picker went, and the slot stopped waiting; what the picker's lists fetched is no entry.
        QVERIFY(env.until([&] { return env.route()->is_current(PageContants::EVENT_APPLY); }));
        QVERIFY(!model->is_listening_for_model());
        env.frames(40);
        before = int(env.request_lines().size());
        QVERIFY(model->add_item()->isVisible());
        // Filled past its maximum of two: cut to two, and the add tile goes.
        model->set_selected_task_ids({task, QStringLiteral("t-2"), QStringLiteral("t-3")});
        env.frames(2);
        QCOMPARE(model->get_selected_task_ids(), (QStringList{task, QStringLiteral("t-2")}));
        QVERIFY(!model->add_item()->isVisible());
        model->set_selected_task_ids({task});
        env.frames(2);
        QVERIFY(model->add_item()->isVisible());
        form->submit();
        QCOMPARE(last_toast(), qtTrId("LOC_CLICK_TO_SELECT_IMAGE"));
        QCOMPARE(int(env.request_lines().size()), before);
        QCOMPARE(done.size(), 0);

        auto count = [&](const QString& line) { return env.count_requests(line); };
        const QString grant = QStringLiteral("GET /api/task/tmp_token/oss"), upload = QStringLiteral("POST /oss");
        auto pick = [&](const char* name) {
            const int n = int(image->tiles().size());
            image->on_add();
            chooser->answer(save_picture(env.data->path(), QString::fromLatin1(name), Qt::darkCyan));
            return env.until([&] { return image->tiles().size() == n + 1; }, 300);
        };
        // One picture, the entry refused once: the picture stays uploaded.
        QVERIFY(pick("one.png"));
        env.net->fake.script_reply("POST", QStringLiteral("event/ev-1/submission"), fake::Reply::http_error(500), 1);
        form->submit();
        QVERIFY(env.until([&] { return done.size() == 1; }));
        QCOMPARE(done.last().first().toBool(), false);
        QCOMPARE(last_toast(), qtTrId("LOC_EVENT_APPLY_FAILED"));
        QCOMPARE(count(grant), 1);
        QCOMPARE(count(upload), 1);
        QCOMPARE(image->get_pending_image_select_items().size(), 0);

        // A second picture whose upload grant fails: nothing is sent.
        QVERIFY(pick("two.png"));
        env.net->fake.script_reply("GET", QStringLiteral("task/tmp_token/oss"), fake::Reply::http_error(503), 1);
        form->submit();
        QVERIFY(env.until([&] { return done.size() == 2; }));
        QCOMPARE(done.last().first().toBool(), false);
        QCOMPARE(count(grant), 2);
        QCOMPARE(count(upload), 1);
        QCOMPARE(count(QStringLiteral("POST /api/event/ev-1/submission")), 1);
        QCOMPARE(image->get_pending_image_select_items().size(), 1);

        // Again: only the second picture goes up, and the entry is posted with both.
        form->submit();
        QVERIFY(env.until([&] { return done.size() == 3; }));
        QCOMPARE(done.last().first().toBool(), true);
        QCOMPARE(last_toast(), qtTrId("LOC_EVENT_APPLY_SUCCESS"));
        QCOMPARE(count(grant), 3);
        QCOMPARE(count(upload), 2);
        QCOMPARE(count(QStringLiteral("POST /api/event/ev-1/submission")), 2);
        QCOMPARE(image->get_selected_image_urls().size(), 2);
        const QString sub = detail->info()->my_submission_id;
        QVERIFY(!sub.isEmpty());
        QVERIFY(form->apply_hint()->isVisible());

        // A change of the entry is a PUT of its id.
        form->submit();
        QVERIFY(env.until([&] { return done.size() == 4; }));
        QCOMPARE(done.last().first().toBool(), true);
        QCOMPARE(count(QStringLiteral("PUT /api/event/submission/") + sub), 1);
        QCOMPARE(count(QStringLiteral("POST /api/event/ev-1/submission")), 2);
        back(env);

        // Shown read-only: filled from the entry, nothing to send.
        auto* shown = env.open<EventApply>(PageContants::EVENT_APPLY,
                                           {{"info", QVariant::fromValue(detail->info())}, {"show_detail", true}});
        QVERIFY(shown);
        QVERIFY(env.until([&] { return !shown->is_busy() && shown->components().size() == 3; }));
        QVERIFY(shown->is_readonly());
        QVERIFY(!shown->submit_button()->isVisible());
        QCOMPARE(shown->email_input()->text(), QStringLiteral("fox@example.org"));
        QCOMPARE(shown->components()[0]->get_selected_task_ids(), QStringList{task});
        QVERIFY(env.until([&] { return shown->components()[1]->get_selected_image_urls().size() == 2; }));
        const int lines = int(env.request_lines().size());
        shown->submit();
        env.frames(10);
        QCOMPARE(int(env.request_lines().size()), lines);
        ImageFileChooser::install(nullptr);
        ImgPickerHandler::reset();
    }

    // A form of two picture slots: a cancelled pick of the first leaves no pick for it when the
    // second asks next; a tile deleted while its upload grant waits sends nothing.
    void picker_listeners_and_deleted_tile() {
        HomeEnv env(QSize(375, 667), plain_home());
        start(env);
        auto* chooser = new RecordingImageFileChooser;
        ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
        const QString png = env.data->path() + QStringLiteral("/pick.png");
        QImage picture(96, 96, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(png));

        EventInfoPtr info = EventInfo::create(
            {{"id", "ev-8"},
             {"title", "Two picture slots"},
             {"data", QVariantMap{{"i18n", QVariantMap{{"en", env.net->fake.cdn_base() + "/event/ev-8/en/content.json"}}},
                                  {"components", QVariantList{QVariantMap{{"title", "COMP_IMAGE"}, {"type", "image"}, {"max_count", 2}},
                                                              QVariantMap{{"title", "COMP_IMAGE"}, {"type", "image"}, {"max_count", 2}}}},
                                  {"registration", QVariantMap{{"type", "in_app"}}}}}});
        auto* form = env.open<EventApply>(PageContants::EVENT_APPLY, {{"info", QVariant::fromValue(info)}});
        QVERIFY(form);
        QVERIFY(env.until([&] { return !form->is_busy() && form->components().size() == 2; }));
        ApplyComponentItem* first = form->components()[0];
        ApplyComponentItem* second = form->components()[1];

        first->on_add();
        QCOMPARE(chooser->opens, 1);
        chooser->cancel();
        second->on_add();
        QCOMPARE(chooser->opens, 2);
        chooser->answer(png);
        QVERIFY(env.until([&] { return second->tiles().size() == 1; }, 300));
        env.frames(10);
        QCOMPARE(first->tiles().size(), 0);
        QVERIFY(!first->is_listening_for_image());
        QVERIFY(!second->is_listening_for_image());
        QCOMPARE(second->get_pending_image_select_items().size(), 1);

        // The grant is held; the tile goes meanwhile.
        env.net->fake.script_reply("GET", QStringLiteral("task/tmp_token/oss"),
                                   fake::Reply::held(fake::Reply::http_error(503)), 1);
        const int before = env.net->fake.requests().size();
        QSignalSpy done(form, &EventApply::submitted);
        form->submit();
        QTRY_COMPARE(env.net->fake.held_count(), 1);
        vx::free_node(second->tiles().first());
        env.frames(5);
        env.net->fake.release_held();
        QVERIFY(env.until([&] { return done.size() == 1; }));
        // After the grant: no upload, and the entry sent without the picture.
        QStringList after;
        const QList<fake::Request> all = env.net->fake.requests();
        for (int i = before; i < all.size(); ++i) after << all[i].line();
        QVERIFY2(!after.filter(QStringLiteral("POST /oss")).size(), qPrintable(after.join(", ")));
        QCOMPARE(after.filter(QStringLiteral("/api/task/tmp_token/oss")).size(), 1);
        QCOMPARE(after.filter(QStringLiteral("POST /api/event/ev-8/submission")).size(), 1);
        const QJsonObject sent = all.last().json();
        QCOMPARE(all.last().line(), QStringLiteral("POST /api/event/ev-8/submission"));
        for (const QJsonValue& c : sent.value("data").toObject().value("components").toArray())
            QCOMPARE(c.toObject().value("images").toArray().size(), 0);
        ImageFileChooser::install(nullptr);
        ImgPickerHandler::reset();
    }
};

QTEST_MAIN(TestEventPages)
#include "tst_event_pages.moc"
