// test-label: gpu
// Under Xvfb: end to end, a finished model gets a new texture from a picked picture and the new
// task heads the mine tab's models, running on to its finished model; and pictures of the
// texture page (empty, with a picture, generating) and of the my-models picker (models, and in
// pick mode with a locked model) at each window shape, for a person to look at. They go to
// QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory), one folder per size.
#include "../../scenes/viewer_test_env.h"

#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "scripts/vx_device_info.h"
#include "widgets/edit/dialog_task_my_model.h"
#include "widgets/edit/edit_tex_generation.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/mine/mine.h"
#include "widgets/task/task_item.h"

#include <QFile>
#include <QImage>
#include <QtTest>

using namespace quorb::test;

namespace {

QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A reference picture with something to see in it.
QByteArray reference_picture() {
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(80 + x * 150 / 640, 60 + y * 120 / 480, 200 - ((x / 40 + y / 40) % 2) * 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 90);
    return bytes;
}

TaskItem* card_of(VxListView* list, const QString& task_id) {
    for (QQuickItem* item : list->get_list_children())
        if (auto* c = qobject_cast<TaskItem*>(item); c && c->info() && c->info()->task_id == task_id) return c;
    return nullptr;
}

} // namespace

class TestTextureScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;
    RecordingImageFileChooser* _chooser = nullptr;

    void start() {
        const QSize size = window_size();
        VxDeviceInfo::inst()->is_pad = size == QSize(768, 1024);
        _env = std::make_unique<ViewerEnv>(size);
        _env->scene->route()->restart(PageContants::MAIN);
        _env->scene->frames(2);
        _chooser = new RecordingImageFileChooser;
        ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(_chooser));
    }
    template <class T> T* open_page(int page, const QVariantMap& params) {
        _env->scene->route()->push(page, params);
        T* out = nullptr;
        _env->scene->run_until([&] {
            out = qobject_cast<T*>(_env->scene->route()->get_scene(page));
            return out && out->is_ready() && !out->is_playing();
        });
        _env->scene->frames(10);
        return out;
    }
    void shot(const QString& name) {
        _env->scene->frames(3);
        const QImage image = _env->scene->window->grabWindow();
        const QString path = screenshot_dir(_env->scene->window->size()) + QLatin1Char('/') + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path, 8, 5);
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    void cleanup() {
        _env.reset();
        ImageFileChooser::install(nullptr);
        ImgPickerHandler::reset();
        VxDeviceInfo::inst()->is_pad = false;
    }

    // Model -> texture -> mine tab: the page opened for a finished model, a picture picked, the
    // task started; the main page shows the mine tab with the new task first, which runs on to
    // its finished texture model.
    void model_texture_mine_tab() {
        if (window_size() != QSize(375, 667)) QSKIP("once, at the phone shape");
        start();
        const QString model = _env->finished_task();
        auto* page = open_page<EditTexGeneration>(PageContants::EDIT_TEX_GENERATION,
                                                  {{"task_info", QVariant::fromValue(static_cast<QObject*>(_env->store(model)))}});
        QVERIFY(page);
        page->on_pick();
        _chooser->answer(write_file(_env->data->file("reference.jpg"), reference_picture()));
        QVERIFY(page->has_picture());
        page->on_generate();
        Mine* mine = nullptr;
        QVERIFY(_env->scene->run_until([&] {
            mine = _env->scene->root->findChild<Mine*>();
            return _env->scene->route()->is_current(PageContants::MAIN) && mine && mine->isVisible();
        }));
        VxListView* models = mine->models_list();
        QVERIFY(_env->scene->run_until([&] { return !models->first_show() && !models->is_busy(); }));
        auto* first = qobject_cast<TaskItem*>(models->get_list_children().value(0));
        QVERIFY(first && first->info());
        const QString created = first->info()->task_id;
        QCOMPARE(_env->fake.task(created).value("type").toString(), QStringLiteral("texture_model"));
        QCOMPARE(_env->fake.task(created).value("input").toObject().value("original_model_task_id").toString(), model);
        int copies = 0;
        for (QQuickItem* item : models->get_list_children()) copies += item == card_of(models, created) ? 1 : 0;
        QCOMPARE(copies, 1);
        // The card follows its task to the end.
        QVERIFY(_env->scene->run_until([&] { return first->info() && first->info()->is_success(); }, 3000));
        QVERIFY(!_env->fake.task(created).value("output").toObject().value("model").toString().isEmpty());
        QVERIFY(_env->scene->run_until([&] { return !_env->scene->route()->get_scene(PageContants::EDIT_TEX_GENERATION); }));
        _env->scene->frames(90);
        shot(QStringLiteral("texture_mine_tab"));
    }

    void texture_page() {
        start();
        const QString model = _env->finished_task();
        auto* page = open_page<EditTexGeneration>(PageContants::EDIT_TEX_GENERATION,
                                                  {{"task_info", QVariant::fromValue(static_cast<QObject*>(_env->store(model)))}});
        QVERIFY(page);
        shot(QStringLiteral("texture_page_empty"));
        page->on_pick();
        _chooser->answer(write_file(_env->data->file("reference.jpg"), reference_picture()));
        QVERIFY(page->has_picture());
        shot(QStringLiteral("texture_page_picture"));
        _env->fake.script_reply("POST", "task", fake::Reply::held(fake::Reply::ok()));
        page->on_generate();
        QVERIFY(_env->scene->run_until([&] { return _env->fake.held_count() == 1; }));
        // The loading overlay of the task creator covers the page while it submits.
        shot(QStringLiteral("texture_page_generating"));
        _env->fake.release_held();
    }

    void my_models_page() {
        start();
        QStringList ids;
        for (int i = 0; i < 5; ++i) ids << _env->finished_task(i % 2 == 1);
        auto* page = open_page<DialogTaskMyModel>(PageContants::EDIT_TASK_MY_MODELS, {});
        QVERIFY(page);
        QVERIFY(_env->scene->run_until([&] { return page->models_list()->get_list_children().size() == 5; }));
        _env->scene->frames(60);
        shot(QStringLiteral("my_models_picker"));
        _env->scene->route()->pop();
        QVERIFY(_env->scene->run_until([&] { return !_env->scene->route()->get_scene(PageContants::EDIT_TASK_MY_MODELS); }));
        page = open_page<DialogTaskMyModel>(PageContants::EDIT_TASK_MY_MODELS,
                                            {{"event_apply_pick_mode", true}, {"locked_task_ids", QVariantList{ids.last()}}});
        QVERIFY(page);
        QVERIFY(_env->scene->run_until([&] { return page->models_list()->get_list_children().size() == 5; }));
        _env->scene->frames(60);
        shot(QStringLiteral("my_models_picker_locked"));
    }
};

QTEST_MAIN(TestTextureScreens)
#include "tst_texture_screens.moc"
