// test-label: gpu
// Pictures of the scene page's dialogs for a person to look at (they are not compared), at each
// window shape: the model picker with the scene's placed model first and the user's models
// after it, its bookmarks tab, and the scene's options sheet. They go to QUORB_SCREENSHOT_DIR (by
// default "screenshots" in the build directory), one folder per window size; the test only
// checks that each picture is not blank.
#include "../create/create_fixture.h"

#include "scripts/data/task_place_info.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_image.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/place/task_select_models.h"
#include "widgets/task/dialog_generate_options.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"

#include <QImage>
#include <QtTest>

using namespace quorb::test;

namespace {

bool covers_shown(VxListView* list, int count) {
    int shown = 0;
    for (QQuickItem* item : list->get_list_children())
        if (auto* card = qobject_cast<TaskItem*>(item); card && card->cover() && card->cover()->has_texture()) ++shown;
    return shown >= count;
}

} // namespace

class TestPlaceDialogScreens : public QObject {
    Q_OBJECT

    // Finished models of every score kind; the first is in the scene, two are bookmarked.
    static QStringList seed(CreateWorld& w) {
        QStringList ids;
        const QList<QPair<int, int>> inputs{{500000, 2048}, {100000, 1024}, {30000, 512}, {1200000, 2048}, {50000, 2048},
                                            {20000, 1024}, {80000, 512}};
        for (int i = 0; i < inputs.size(); ++i) {
            const QString id = w.fake().create_task({{"task_type", "image_to_model"},
                                                     {"image", QStringLiteral("https://x.example/m%1.png").arg(i)},
                                                     {"face_limit", inputs[i].first},
                                                     {"texture_size", inputs[i].second}});
            w.fake().set_task_status(id, "success", 100);
            TaskManager::inst()->load_data(QVariantList{w.fake().task(id).toVariantMap()});
            ids << id;
        }
        TaskManager::inst()->set_task_marked(ids[0], true);
        TaskManager::inst()->set_task_marked(ids[2], true);
        return ids;
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    void cleanup() { VxDeviceInfo::inst()->is_pad = false; }

    void select_models();
    void options_sheet();
};

void TestPlaceDialogScreens::select_models() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    const QStringList ids = seed(w);
    TaskSelectModels* dialog = TaskSelectModels::open(82, 200, {ids[0]});
    QVERIFY(dialog);
    QVERIFY(w.s().until([&] { return covers_shown(dialog->models_list(), 7); }));
    w.shot("place_select_models");

    dialog->tab(1)->click();
    QVERIFY(w.s().until([&] { return covers_shown(dialog->marks_list(), 2); }));
    w.shot("place_select_marks");
}

void TestPlaceDialogScreens::options_sheet() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    auto* scene = new TaskPlaceInfo(w.s().env->root);
    scene->update_data({{"id", "1700000000001"}});
    QVERIFY(DialogGenerateOptions::open_for_place(scene, 1234567));
    w.s().seconds(1);
    w.shot("place_options");
}

QTEST_MAIN(TestPlaceDialogScreens)
#include "tst_place_dialog_screens.moc"
