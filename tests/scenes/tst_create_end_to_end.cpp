// test-label: gui
// The main road of the create page against the fake: a photo chosen in the file dialog (its
// double), create, the card at the top of the list from queued through its progress to the
// finished model's cover; and the request log that took it there.
#include "../widgets/create/create_fixture.h"

#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "prefab/vx_route.h"
#include "scenes/create/page_new_create.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "widgets/common/vx_label.h"
#include "widgets/create/img_create_task_widget.h"
#include "widgets/task/create_task_item.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtTest>

using namespace quorb::test;

namespace {

// A photo-like picture: a lit ball on a soft background, as JPEG.
QString write_photo(const QString& path) {
    QImage image(480, 640, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient bg(0, 0, 0, 640);
    bg.setColorAt(0, QColor("#8aa4c8"));
    bg.setColorAt(1, QColor("#2b2f3a"));
    p.fillRect(image.rect(), bg);
    QRadialGradient ball(QPointF(200, 280), 170, QPointF(170, 250));
    ball.setColorAt(0, QColor("#ffd0a0"));
    ball.setColorAt(1, QColor("#8a4010"));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ball);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(240, 330), 150, 150);
    p.end();
    image.save(path, "JPG", 85);
    return path;
}

} // namespace

class TestCreateEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void picked_photo_to_finished_card();
};

void TestCreateEndToEnd::picked_photo_to_finished_card() {
    CreateWorld w;
    Env::PLATFORM = DevicePlatform::OTHERS;
    ImgPickerHandler::reset();
    auto* chooser = new RecordingImageFileChooser;
    ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
    QTemporaryDir pictures;
    const QString photo = write_photo(pictures.filePath("ball.jpg"));

    w.s().env->route()->push(PageContants::NEW_CREATE);
    PageNewCreate* page = nullptr;
    QVERIFY(w.s().until([&] {
        page = qobject_cast<PageNewCreate*>(w.s().env->route()->get_scene(PageContants::NEW_CREATE));
        return page && page->is_ready() && !page->is_playing();
    }));
    ImgCreateTaskWidget* widget = page->image_widget();

    // The gallery button opens the file dialog; the chosen photo becomes the input.
    vx::find_node<VxAbstractButton>(widget, "BtnImg")->click();
    QCOMPARE(chooser->opens, 1);
    chooser->answer(photo);
    QVERIFY(w.s().until([&] { return vx::find_node<VxImage>(widget, "TextureRoll")->has_texture(); }));
    QVERIFY(!widget->image_bytes().isEmpty());

    w.fake().clear_requests();
    vx::find_node<VxAbstractButton>(widget, "BtnCreate")->click();
    CreateTaskItem* card = nullptr;
    QVERIFY(w.s().until([&] {
        const auto children = page->list()->get_list_children();
        card = children.isEmpty() ? nullptr : qobject_cast<CreateTaskItem*>(children.first());
        return card && card->info();
    }));
    const QString id = card->info()->task_id;
    auto status = [&] { return vx::find_node<VxLabel>(card, "LabelStatus")->text(); };
    QCOMPARE(status(), qtTrId("LOC_QUEUED"));
    // Running, with its progress, and then the finished model's cover.
    QVERIFY(w.s().until([&] { return card->info()->status == "running" && card->info()->progress > 0; }, 1800));
    QCOMPARE(status(), qtTrId("LOC_RUNNING") + "...");
    QVERIFY(vx::find_node<QQuickItem>(card, "ProgressWrapper")->isVisible());
    QVERIFY(w.s().until([&] { return card->cover()->has_texture(); }, 1800));
    QVERIFY(card->info()->is_success());
    QVERIFY(card->cover()->isVisible());
    QVERIFY(!vx::find_node<QQuickItem>(card, "ProgressWrapper")->isVisible());
    QVERIFY(vx::find_node<QQuickItem>(card, "BtnMore")->isVisible());
    // The input was cleared for the next photo.
    QVERIFY(widget->image_bytes().isEmpty());

    // The request log, in order: the upload grant, the upload, the task, its polls, the cover.
    QStringList lines;
    for (const fake::Request& r : w.fake().requests()) lines << r.line();
    auto at = [&](const QString& line, int from = 0) { return lines.indexOf(line, from); };
    const int grant = at("GET /api/task/tmp_token/oss");
    QVERIFY2(grant >= 0, qPrintable(lines.join('\n')));
    int upload = -1;
    for (int i = grant; i < lines.size() && upload < 0; ++i)
        if (lines[i].startsWith("POST /oss")) upload = i;
    QVERIFY(upload > grant);
    const int post = at("POST /api/task", upload);
    QVERIFY(post > upload);
    const int first_poll = at("GET /api/task/" + id, post);
    QVERIFY(first_poll > post);
    QVERIFY(w.fake().requests_to("/api/task/" + id).size() >= 3);
    const int cover = at("GET /cdn/v1/files/" + id + "/rendered.webp", first_poll);
    QVERIFY(cover > first_poll);

    // The photo's bytes went up as they were picked; the body names the object and the settings.
    QCOMPARE(w.fake().uploads().size(), 1);
    QFile again(photo);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(w.fake().uploads().first(), again.readAll());
    const QJsonObject body = w.fake().requests().at(post).json();
    QCOMPARE(body.value("task_type").toString(), QString("image_to_model"));
    QCOMPARE(body.value("image").toString(), w.fake().uploads().firstKey());
    QCOMPARE(body.value("face_limit").toInt(), TaskManager::inst()->get_current_face_limit());
    ImageFileChooser::install(nullptr);
}

QTEST_MAIN(TestCreateEndToEnd)
#include "tst_create_end_to_end.moc"
