// test-label: gui
// The image task widget, the prompt panel and the optimisation dialog on the create page,
// against the fake: the input is always the picture shown, one paid task per tap, the 1.5 s
// minimum of a creation, the guide's counts, and the request bodies of image generation.
#include "create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/img_picker_handler.h"
#include "prefab/vx_route.h"
#include "scenes/create/page_new_create.h"
#include "scripts/data/page_contants.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_input.h"
#include "widgets/create/btn_for_optimize.h"
#include "widgets/create/create_img_widget.h"
#include "widgets/create/dialog_optimize.h"
#include "widgets/create/img_create_task_widget.h"
#include "widgets/task/dialog_img_models.h"
#include "widgets/task/img_model_item.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

// Encodes a 320 by 240 blue field with a yellow ellipse in memory, so the tests carry real image
// bytes without fixture files. A format Qt has no writer for leaves the array empty, so the WEBP
// case needs that image plugin present.
QByteArray picture(const char* format = "PNG", int w = 320, int h = 240) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 220));
    QPainter p(&image);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    // The painter has to let go of the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Makes missing parent folders first, since QFile creates the file but not its directory. The file
// is closed, and so flushed, when `f` goes out of scope; the returned path can be handed straight
// to a loader.
QString write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Builds the body of the gallery file: two urls give {"gallery": [{"image": url1}, {"image":
// url2}]}. The tests read the same "image" key back from selected_sample().
QJsonObject gallery(const QStringList& images) {
    QJsonArray list;
    for (const QString& i : images) list.append(QJsonObject{{"image", i}});
    return {{"gallery", list}};
}

// The page, ready, with its widget and panel.
struct Create {
    // Held by reference, so a Create must not outlive its world; each test declares the world
    // first, and reverse destruction keeps that order.
    CreateWorld& w;
    PageNewCreate* page = nullptr;
    ImgCreateTaskWidget* widget() const { return page->image_widget(); }
    CreateImgWidget* panel() const { return page->prompt_panel(); }
    // Looks a button up by its base class, which is enough for click() and disabled(). Tests that
    // need is_loading() or btn_name() find the same node as a VxButton instead.
    VxAbstractButton* node(const char* name) const { return vx::find_node<VxAbstractButton>(widget(), name); }
    // Filters the fake's request log afresh on each call, so it can be polled inside until().
    // Model creation and image generation both post to this path; the body's "task_type" tells
    // them apart.
    QList<fake::Request> task_posts() const {
        QList<fake::Request> out;
        for (const auto& r : w.fake().requests())
            if (r.method == "POST" && r.path == "/api/task") out << r;
        return out;
    }
    // Stands in for the system picker by emitting its completion signal with a single entry. Bytes
    // and extension are passed separately, so a test can make them disagree.
    void pick(const QByteArray& bytes, const QString& ext) {
        emit ImgPickerHandler::inst()->on_complete({QVariantMap{{"data", bytes}, {"ext", ext}}});
    }
    // Tells whether a texture is on screen, which can lag behind the input: a URL is the input at
    // once, its picture after the download. A missing node counts as no picture.
    bool shows_picture() const {
        auto* pic = vx::find_node<VxImage>(widget(), "TextureRoll");
        return pic && pic->has_texture();
    }
};

// Pushes the create page and waits until it exists, is ready and has stopped playing its
// transition. Replies that the page or its widget may ask for early have to be scripted before
// this call.
Create open(CreateWorld& w) {
    w.s().env->route()->push(PageContants::NEW_CREATE);
    Create c{w};
    w.s().until([&] {
        // Looked up again on each poll, because the scene may not exist yet right after the push.
        c.page = qobject_cast<PageNewCreate*>(w.s().env->route()->get_scene(PageContants::NEW_CREATE));
        return c.page && c.page->is_ready() && !c.page->is_playing();
    });
    return c;
}

} // namespace

class TestImageTaskWidget : public QObject {
    Q_OBJECT
private slots:
    // The picker handler is a shared instance that outlives each test's world, so it is reset
    // after every test function and every data row.
    void cleanup() { ImgPickerHandler::reset(); }

    void roll_reaches_every_sample();
    void roll_without_samples();
    void the_input_is_the_picture_shown();
    void unusable_urls_change_nothing();
    void picks_while_hidden_are_ignored();
    void creation_lasts_at_least_one_and_a_half_seconds();
    void guide_opens_itself_at_most_three_times();
    void optimisation_is_one_paid_task();
    void optimisation_dialog_sends_one_choice();
    void generation_request_bodies_data();
    void generation_request_bodies();
    void image_model_is_remembered();
};

void TestImageTaskWidget::roll_reaches_every_sample() {
    CreateWorld w;
    const QString base = w.fake().cdn_base() + "/img/";
    const QStringList images{base + "s1_100x100.png", base + "s2_100x100.png", base + "s3_100x100.png", base + "s4_100x100.png"};
    w.fake().script_reply("GET", "/cdn/v1/gallery_new.json", fake::Reply::json(gallery(images)));
    Create c = open(w);
    // A fixed seed makes the order of samples the same on each run, so the loop below cannot fail
    // by chance.
    c.widget()->seed_random(7);
    QSet<QString> seen;
    auto* roll = c.node("BtnRoll");
    // Stops as soon as all four samples have been seen. With even draws, the chance that 40 taps
    // miss one of the four is about 4 × 0.75^40, or 0.00004, so running out points to a sample
    // that cannot be reached.
    for (int i = 0; i < 40 && seen.size() < images.size(); ++i) {
        roll->click();
        QVERIFY(w.s().until([&] { return !c.widget()->selected_sample().isEmpty(); }));
        // The roll button waits for the picture.
        QVERIFY(w.s().until([&] { return !roll->disabled(); }));
        seen.insert(c.widget()->selected_sample().value("image").toString());
    }
    QCOMPARE(seen.size(), images.size());
    // The list is fetched once for the life of the widget.
    QCOMPARE(w.fake().requests_to("/cdn/v1/gallery_new.json").size(), 1);
    // With a sample as the input, the create button carries a name of its own for that case.
    QCOMPARE(vx::find_node<VxButton>(c.widget(), "BtnCreate")->btn_name(), QString("btn_create_bty_gallery"));
}

void TestImageTaskWidget::roll_without_samples() {
    {
        // The inner scope destroys this world before `w2` is built, so the two never exist side by
        // side.
        CreateWorld w;
        w.fake().script_reply("GET", "/cdn/v1/gallery_new.json", fake::Reply::http_error(404));
        Create c = open(w);
        c.node("BtnRoll")->click();
        QVERIFY(w.s().until([&] { return w.net.toast_keys().contains("LOC_FAIL_TO_LOAD_DATA"); }));
        // The failed fetch must leave no half-chosen sample behind the toast.
        QVERIFY(c.widget()->selected_sample().isEmpty());
    }
    // A one-entry file always gives its entry.
    CreateWorld w2;
    const QString only = w2.fake().cdn_base() + "/img/only_100x100.png";
    w2.fake().script_reply("GET", "/cdn/v1/gallery_new.json", fake::Reply::json(gallery({only})));
    Create c2 = open(w2);
    for (int i = 0; i < 3; ++i) {
        c2.node("BtnRoll")->click();
        QVERIFY(w2.s().until([&] { return c2.widget()->selected_sample().value("image") == only; }));
    }
}

void TestImageTaskWidget::the_input_is_the_picture_shown() {
    CreateWorld w;
    Create c = open(w);
    const QString slow = w.fake().cdn_base() + "/img/slow_120x120.png";
    const QString fast = w.fake().cdn_base() + "/img/fast_120x120.png";
    // The 400 ms delay opens a window in which the URL is already the input while its picture is
    // still on the way.
    w.fake().script_reply("GET", "/cdn/v1/img/slow_120x120.png",
                          fake::Reply::raw(picture(), "image/png").with_delay(400));
    // A picked photo first, then a URL whose download is slow: the URL is the input at once.
    c.pick(picture("JPG"), "jpg");
    QVERIFY(w.s().until([&] { return c.shows_picture(); }));
    c.widget()->load_url(slow);
    // Checked without waiting: load_url() has to drop the photo's bytes before it returns, or a
    // quick tap would still send them.
    QVERIFY(c.widget()->image_bytes().isEmpty());
    QCOMPARE(c.widget()->selected_sample().value("image").toString(), slow);
    // A tap meanwhile creates from the URL, never from the earlier bytes.
    c.node("BtnCreate")->click();
    QVERIFY(w.s().until([&] { return c.task_posts().size() == 1; }));
    QCOMPARE(c.task_posts().first().json().value("image").toString(), slow);
    // A URL goes into the task body as it stands, so nothing may be uploaded on this path.
    QVERIFY(w.fake().requests_to("/oss").isEmpty());
    // Outlasts the 1.5 s minimum, so the first creation is over before the next inputs are set.
    w.s().seconds(2);

    // A later input wins over a late download of an earlier one.
    const QString late = w.fake().cdn_base() + "/img/late_120x120.png";
    // This picture is 50 by 50 while the fast one is expected at 120 by 120, so the size shown at
    // the end tells which download won.
    w.fake().script_reply("GET", "/cdn/v1/img/late_120x120.png",
                          fake::Reply::raw(picture("PNG", 50, 50), "image/png").with_delay(500));
    c.widget()->toggle_roll_show(true);
    c.widget()->load_url(late);
    c.widget()->load_url(fast);
    QVERIFY(w.s().until([&] { return c.shows_picture(); }));
    // Waits in real time past the 500 ms delay, so the late reply has arrived; the frames after it
    // give the widget the chance to apply it wrongly.
    QTest::qWait(700);
    w.s().frames(10);
    QCOMPARE(c.widget()->selected_sample().value("image").toString(), fast);
    const QImage shown = vx::find_node<VxImage>(c.widget(), "TextureRoll")->texture_layer()->image();
    QCOMPARE(shown.size(), QSize(120, 120));
    // The prompt panel has to follow the same input, since image generation sends it too.
    QCOMPARE(c.panel()->input_url(), fast);
}

void TestImageTaskWidget::unusable_urls_change_nothing() {
    CreateWorld w;
    Create c = open(w);
    c.pick(picture("JPG"), "jpg");
    // Kept as the baseline: each refused input below must leave exactly these bytes in place.
    const QByteArray bytes = c.widget()->image_bytes();
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir elsewhere;
    const QString outside = write(elsewhere.filePath("x.png"), picture());
    // Four kinds of refusal: an empty string, a plain path outside the app's folders, a file URL
    // and a scheme the widget does not load.
    for (const QString& url : {QString(), outside, QString("file:///etc/passwd"), QString("ftp://h/x.png")}) {
        // Cleared on each pass, so the exact comparison below proves one toast for this URL and
        // not a leftover from the one before.
        VxModal::inst()->clear_records();
        c.widget()->load_url(url);
        QCOMPARE(w.net.toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
        QCOMPARE(c.widget()->image_bytes(), bytes);
        QVERIFY(c.widget()->selected_sample().isEmpty());
    }
    // The edit action of a generated image without a picture, too.
    VxModal::inst()->clear_records();
    // An empty URL that comes through the signal bus must end just as a direct load_url() does:
    // one toast and the old input kept.
    emit VxUISignals::inst()->vx_create_change_img(QString());
    QCOMPARE(w.net.toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
    QCOMPARE(c.widget()->image_bytes(), bytes);
    // A local file outside the app's folders is no input either.
    VxModal::inst()->clear_records();
    c.widget()->load_local_image(outside);
    QCOMPARE(w.net.toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
    QCOMPARE(c.widget()->image_bytes(), bytes);
    // This file lies under the data folder, which is what makes it acceptable where the one
    // outside was refused.
    const QString inside = write(vx::data_path("my_task_cover/in.png"), picture("PNG", 200, 200));
    c.widget()->load_local_image(inside);
    QVERIFY(c.widget()->is_place_photo());
    // The bytes equal the file's own, so a local image is taken as it is and not encoded again.
    QCOMPARE(c.widget()->image_bytes(), UtilIO::get_file_data(inside));
}

void TestImageTaskWidget::picks_while_hidden_are_ignored() {
    CreateWorld w;
    Create c = open(w);
    // The pick signal is shared, so a page that is not visible must not take a photo meant for
    // another screen.
    c.page->setVisible(false);
    c.pick(picture("JPG"), "jpg");
    QVERIFY(c.widget()->image_bytes().isEmpty());
    c.page->setVisible(true);
    // Good JPEG bytes under an extension that is not accepted, then an accepted extension over
    // bytes that do not decode: both the name and the content have to pass.
    c.pick(picture("JPG"), "heic");
    c.pick(QByteArray("not a picture"), "png");
    QVERIFY(c.widget()->image_bytes().isEmpty());
    // The upper-case extension shows that the match ignores case.
    c.pick(picture("WEBP"), "WEBP");
    QVERIFY(!c.widget()->image_bytes().isEmpty());
    // A picked photo is not a placed one; load_local_image() is what sets that flag in the test
    // above.
    QVERIFY(!c.widget()->is_place_photo());
}

void TestImageTaskWidget::creation_lasts_at_least_one_and_a_half_seconds() {
    CreateWorld w;
    Create c = open(w);
    auto* create = vx::find_node<VxButton>(c.widget(), "BtnCreate");
    // Attached before the tap, so the first record is the start of the creation and the last one
    // its end.
    QSignalSpy busy(c.widget(), &ImgCreateTaskWidget::busy_changed);
    c.pick(picture("JPG"), "jpg");
    // The final argument limits the scripted error to one request; later posts get whatever is
    // scripted next, or the fake's normal answer.
    w.fake().script_reply("POST", "task", fake::Reply::error(5001), 1);
    c.node("BtnCreate")->click();
    QVERIFY(w.s().until([&] { return c.task_posts().size() == 1; }));
    w.s().frames(20);
    // The answer is there, the 1.5 s are not: still loading, no creation toast yet.
    QVERIFY(create->is_loading());
    QVERIFY(c.widget()->creator()->is_submitting());
    QVERIFY(!w.net.toast_keys().contains("LOC_FAIL_TO_CREATE"));
    c.node("BtnCreate")->click(); // nothing starts meanwhile
    // Together with the 20 frames above this passes the 1.5 s minimum, so the held-back failure
    // may now end the loading state.
    w.s().seconds(1.6);
    QVERIFY(!create->is_loading());
    QVERIFY(!c.widget()->creator()->is_submitting());
    QCOMPARE(c.task_posts().size(), 1);
    QVERIFY(!c.widget()->image_bytes().isEmpty()); // the input stays for another try
    QCOMPARE(busy.first().first().toBool(), true);
    QCOMPARE(busy.last().first().toBool(), false);

    // A short balance: no creation toast of the widget's.
    VxModal::inst()->clear_records();
    w.fake().script_reply("POST", "task", fake::Reply::error(4017), 1);
    // No new pick comes before this tap: it works because the failed creation kept its input.
    c.node("BtnCreate")->click();
    w.s().seconds(2);
    QVERIFY(!w.net.toast_keys().contains("LOC_FAIL_TO_CREATE"));

    // Success clears the input, and the card arrives through the bus.
    c.node("BtnCreate")->click();

    // Both scripted errors are used up, so this tap succeeds. The bytes and the loading state are
    // awaited together, because success has to clear the one and end the other.
    QVERIFY(w.s().until([&] { return c.widget()->image_bytes().isEmpty() && !create->is_loading(); }));
}

void TestImageTaskWidget::guide_opens_itself_at_most_three_times() {
    CreateWorld w;
    VxContext* context = VxContext::inst();
    // Starting at 1 leaves two openings before the limit of 3: the first raises the count to 2,
    // the next run's to 3, and the run after that gets none.
    context->optimize_guide_times = 1;
    context->loaded_dialog = {ImgCreateTaskWidget::OPTIMIZE_DIALOG_KEY}; // no warm-up
    Create c = open(w);
    // A URL input never opens it.
    c.widget()->load_url(w.fake().cdn_base() + "/img/u_100x100.png");
    // An absence can be shown only by waiting, so a full second passes before the check.
    w.s().seconds(1);
    QVERIFY(!VxModal::inst()->is_dialog_show("dialog_optimize"));
    // A picked photo does, once in this run.
    c.pick(picture("JPG"), "jpg");
    QVERIFY(w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    QCOMPARE(context->optimize_guide_times, 2);
    auto* dialog = qobject_cast<DialogOptimize*>(VxModal::inst()->top_dialog());
    QVERIFY(dialog);
    QCOMPARE(dialog->current_status(), DialogOptimize::GUIDE);
    // The copy of the optimise button lies exactly over the real one.
    w.s().seconds(1);
    // Compared after a second, when the opening animation has settled. Both top-left corners are
    // mapped to scene coordinates because the two buttons have different parents.
    auto* copy = vx::find_node<BtnForOptimize>(dialog, "BtnOptimize");
    auto* real = vx::find_node<BtnForOptimize>(c.widget(), "BtnOptimize");
    QCOMPARE(copy->mapToScene(QPointF(0, 0)), real->mapToScene(QPointF(0, 0)));
    VxModal::inst()->close_dialog("dialog_optimize");
    w.s().seconds(1);
    c.pick(picture("PNG"), "png");
    w.s().seconds(1);
    QVERIFY(!VxModal::inst()->is_dialog_show("dialog_optimize"));
    // A new run: once more, then never again (three times over all runs).
    context->optimize_guide_shown_this_session = false;
    c.pick(picture("JPG"), "jpg");
    QVERIFY(w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    QCOMPARE(context->optimize_guide_times, 3);
    VxModal::inst()->close_dialog("dialog_optimize");
    w.s().seconds(1);
    // With the flag cleared again, the count of 3 is the sole thing left to hold the guide back.
    context->optimize_guide_shown_this_session = false;
    c.pick(picture("JPG"), "jpg");
    w.s().seconds(1);
    QVERIFY(!VxModal::inst()->is_dialog_show("dialog_optimize"));
    QCOMPARE(context->optimize_guide_times, 3);
}

void TestImageTaskWidget::optimisation_is_one_paid_task() {
    CreateWorld w;
    // At the limit of 3 the guide stays closed, so picking a photo does not put a dialog over the
    // test.
    VxContext::inst()->optimize_guide_times = 3;
    Create c = open(w);
    c.pick(picture("JPG"), "jpg");
    QSignalSpy busy(c.widget(), &ImgCreateTaskWidget::busy_changed);
    // Sends what the dialog would: a style index and a map whose "type" says where the picture is,
    // "data" with "img_data" or "url" with "url".
    emit VxUISignals::inst()->vx_optimize_image_to_image(0, {{"type", "data"}, {"img_data", c.widget()->image_bytes()}});
    QVERIFY(c.widget()->is_optimizing());
    QVERIFY(w.s().until([&] { return c.task_posts().size() == 1; }));
    QCOMPARE(c.task_posts().first().json().value("task_type").toString(), QString("generate_image"));
    // Through the closing animation nothing else starts: neither a model nor a second run.
    for (int i = 0; i < 40 && c.widget()->is_optimizing(); ++i) {
        w.s().seconds(0.2);
        // Checked again after the time step: a tap made once the run has ended would rightly start
        // a second task and spoil the count.
        if (!c.widget()->is_optimizing()) break;
        c.node("BtnCreate")->click();
        emit VxUISignals::inst()->vx_optimize_image_to_image(1, {{"type", "data"}, {"img_data", c.widget()->image_bytes()}});
    }
    QVERIFY(!c.widget()->is_optimizing());
    QCOMPARE(c.task_posts().size(), 1);
    QVERIFY(w.net.toast_keys().contains("LOC_START_OPTIMIZE"));
    QCOMPARE(busy.last().first().toBool(), false);

    // Early ends undo the optimising look.
    for (const QVariantList& run : {QVariantList{99, QVariantMap{{"type", "url"}, {"url", "https://x.example/a.png"}}},
                                    QVariantList{0, QVariantMap{{"type", "data"}}}}) {
        // The first run has style index 99 with a complete URL, the second a good index but no
        // "img_data". Both must end within the emit itself, as the checks follow without a wait.
        emit VxUISignals::inst()->vx_optimize_image_to_image(run[0].toInt(), run[1].toMap());
        QVERIFY(!c.widget()->is_optimizing());
        QVERIFY(!c.widget()->creator()->is_submitting());
        QCOMPARE(busy.last().first().toBool(), false);
    }
    QCOMPARE(c.task_posts().size(), 1);
}

void TestImageTaskWidget::optimisation_dialog_sends_one_choice() {
    CreateWorld w;
    VxContext::inst()->optimize_guide_times = 3;
    Create c = open(w);
    c.widget()->load_url(w.fake().cdn_base() + "/img/opt_100x100.png");
    // Listens on the bus rather than the dialog, so the record outlives each dialog that is closed
    // and freed.
    QSignalSpy sent(VxUISignals::inst(), &VxUISignals::vx_optimize_image_to_image);
    auto open_dialog = [&]() -> DialogOptimize* {
        c.node("BtnOptimize");
        QMetaObject::invokeMethod(vx::find_node<BtnForOptimize>(c.widget(), "BtnOptimize"), "click");
        w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); });
        return qobject_cast<DialogOptimize*>(VxModal::inst()->top_dialog());
    };
    // Warmed once (the loading overlay), then opened; a URL input is no guide.
    c.widget()->findChild<QObject*>(); // the optimise button shows only for bytes inputs, so open directly
    auto* optimize_button = vx::find_node<BtnForOptimize>(c.widget(), "BtnOptimize");
    optimize_button->click();
    QVERIFY(w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    QCOMPARE(VxModal::inst()->loading_shows(), 1);
    QVERIFY(VxContext::inst()->loaded_dialog.contains(ImgCreateTaskWidget::OPTIMIZE_DIALOG_KEY));
    auto* dialog = qobject_cast<DialogOptimize*>(VxModal::inst()->top_dialog());
    QCOMPARE(dialog->current_status(), DialogOptimize::OPTIMIZE);
    // A URL input needs no upload, so its uploaded path is the URL itself.
    QCOMPARE(dialog->image_data().value("uploaded_path").toString(), dialog->image_data().value("url").toString());
    // The cost line names the gemini price for every style.
    const int price = TaskManager::inst()->get_price("generate_image", DialogOptimize::PRICE_MODEL);
    QVERIFY(vx::find_node<VxLabel>(dialog, "LabelHint")->text().contains(QString::number(price)));
    w.s().seconds(1);
    // Two taps in a row on different styles: the first one, 6, must win and the second be ignored,
    // which the single signal below confirms.
    dialog->style_buttons().at(6)->click();
    dialog->style_buttons().at(2)->click();
    w.s().seconds(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).toInt(), 6);
    QVERIFY(w.s().until([&] { return !VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    // The choice also starts the widget's own optimisation; this lets it run out before the dialog
    // is opened again.
    w.s().seconds(5);

    // A tap beside it during the wait: nothing is sent, and the freed dialog is never touched.
    sent.clear();
    // Also drops the loading overlay recorded at the first opening, so the count of 0 below
    // belongs to the second.
    VxModal::inst()->clear_records();
    optimize_button->click();
    QVERIFY(w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    QCOMPARE(VxModal::inst()->loading_shows(), 0); // warmed before
    dialog = qobject_cast<DialogOptimize*>(VxModal::inst()->top_dialog());
    w.s().seconds(1);
    // A QPointer turns null when its object is destroyed, so the check below can prove the dialog
    // is gone without touching the stale raw pointer.
    QPointer<DialogOptimize> alive(dialog);
    dialog->style_buttons().at(0)->click();
    // A few frames put the next tap between choosing a style and sending it, the gap in which a
    // close must cancel the choice.
    w.s().frames(6);
    vx::find_node<VxAbstractButton>(dialog, "BtnBg")->click();
    w.s().seconds(2);
    QVERIFY(!alive);
    QCOMPARE(sent.size(), 0);
    // Cancel sends nothing either.
    optimize_button->click();
    QVERIFY(w.s().until([&] { return VxModal::inst()->is_dialog_show("dialog_optimize"); }));
    dialog = qobject_cast<DialogOptimize*>(VxModal::inst()->top_dialog());
    vx::find_node<VxAbstractButton>(dialog, "BtnClose")->click();
    w.s().seconds(2);
    QVERIFY(!VxModal::inst()->is_dialog_show("dialog_optimize"));
    QCOMPARE(sent.size(), 0);
    Q_UNUSED(open_dialog)
}

// Each row runs the test below from scratch with its own world, covering the three places the
// "image" field can come from.
void TestImageTaskWidget::generation_request_bodies_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("bytes: the upload's key") << "bytes";
    QTest::newRow("url: the url") << "url";
    QTest::newRow("neither: no image") << "none";
}

void TestImageTaskWidget::generation_request_bodies() {
    QFETCH(QString, input);
    CreateWorld w;
    VxContext::inst()->optimize_guide_times = 3;
    Create c = open(w);
    const QString url = w.fake().cdn_base() + "/img/gen_100x100.png";
    // The "none" row matches neither line, so the widget stays without an input.
    if (input == "bytes") c.pick(picture("JPG"), "jpg");
    if (input == "url") c.widget()->load_url(url);
    c.widget()->btn_generate_image()->click();
    QVERIFY(c.panel()->is_open());
    auto* create = vx::find_node<VxAbstractButton>(c.panel(), "BtnCreate");
    // An empty prompt asks for one first.
    create->click();
    QCOMPARE(w.net.toast_keys(), QStringList{"LOC_NO_INPUT_NO_T_POSE"});
    c.panel()->input()->set_text("a blue fox");
    vx::find_node<VxAbstractButton>(c.panel(), "BtnTPose")->click();
    create->click();
    // Reaching exactly one post also shows that the tap with the empty prompt sent nothing.
    QVERIFY(w.s().until([&] { return c.task_posts().size() == 1; }));
    const QJsonObject body = c.task_posts().first().json();
    QCOMPARE(body.value("task_type").toString(), QString("generate_image"));
    QCOMPARE(body.value("prompt").toString(), QString("a blue fox"));
    QCOMPARE(body.value("t_pose").toBool(), true);
    QCOMPARE(body.value("model_version").toString(), c.panel()->current_model().value("model_version").toString());
    if (input == "bytes") {
        // Checked first because firstKey() must not be called on an empty map.
        QVERIFY(!w.fake().uploads().isEmpty());
        // Just the end is compared, as the body may put something in front of the upload's key.
        QVERIFY(body.value("image").toString().endsWith(w.fake().uploads().firstKey()));
    } else if (input == "url") {
        QCOMPARE(body.value("image").toString(), url);
    } else {
        // The key has to be absent altogether; an empty string would fail here.
        QVERIFY(!body.contains("image"));
    }
    // Success clears the prompt and the T-pose choice after the minimum time.
    QVERIFY(w.s().until([&] { return c.panel()->input()->text().isEmpty(); }));
    // Read without a further wait, so the T-pose choice must be cleared no later than the prompt.
    QVERIFY(!vx::find_node<VxButton>(c.panel(), "BtnTPose")->button_pressed());
}

void TestImageTaskWidget::image_model_is_remembered() {
    CreateWorld w;
    Create c = open(w);
    // With nothing chosen before, the panel falls back to the first entry of the list.
    const QVariantMap first = VxConstants::ImageModels.first().toMap();
    QCOMPARE(c.panel()->current_model(), first);
    const int price = TaskManager::inst()->get_price("generate_image", first.value("model_version").toString());
    QCOMPARE(vx::find_node<CreditView>(c.panel(), "CreditView")->price(), price);
    QSignalSpy changed(VxUISignals::inst(), &VxUISignals::vx_change_img_model);
    vx::find_node<VxAbstractButton>(c.panel(), "BtnModel")->click();
    w.s().frames(30);
    auto* picker = qobject_cast<DialogImgModels*>(VxModal::inst()->top_dialog());
    QVERIFY(picker);
    QCOMPARE(picker->rows().size(), VxConstants::ImageModels.size());
    QVERIFY(picker->rows().first()->button_pressed());
    QCOMPARE(changed.size(), 0); // the first selection sends nothing
    // The rows follow the order of ImageModels, so row 2 is the third entry.
    picker->rows().at(2)->click();
    QCOMPARE(changed.size(), 1);
    const QVariantMap third = VxConstants::ImageModels.at(2).toMap();
    // The context keeps the version string alone, while the panel gives back the whole entry that
    // belongs to it.
    QCOMPARE(VxContext::inst()->img_create_model, third.value("model_version").toString());
    QCOMPARE(c.panel()->current_model(), third);
    w.s().frames(30);
    // The selected row again: closes and sends once more.
    vx::find_node<VxAbstractButton>(c.panel(), "BtnModel")->click();
    w.s().frames(30);
    // Fetched anew, because the first picker closed after its choice and the old pointer must not
    // be used.
    picker = qobject_cast<DialogImgModels*>(VxModal::inst()->top_dialog());
    QVERIFY(picker->rows().at(2)->button_pressed());
    picker->rows().at(2)->click();
    // The count rises from 1 to 2 although the model is the same, so listeners have to cope with a
    // repeated signal.
    QCOMPARE(changed.size(), 2);
    w.s().frames(30);
    QVERIFY(VxModal::inst()->is_empty());
}

QTEST_MAIN(TestImageTaskWidget)
#include "tst_image_task_widget.moc"
