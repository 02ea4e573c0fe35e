// test-label: gui
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "test_support.h"
#include "widgets/common/vx_video_view.h"

#include <QMediaPlayer>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {
const QString kFirst = QStringLiteral("assets/videos/guide-video.mp4");
const QString kSecond = QStringLiteral("assets/videos/guide-video-2.mp4");
} // namespace

class TestVideoView : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    VxVideoView* _view = nullptr;

    QString source() const { return _view->player()->source().toString(); }

private slots:
    void init() {
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 1000);
        QQuickItem* built = VxLayoutLoader::for_engine(_engine.get())->instantiate(VxVideoView::LAYOUT);
        _view = qobject_cast<VxVideoView*>(built);
        QVERIFY(_view && _view->player());
        vx::add_child(_window->contentItem(), _view);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }
    void cleanup() {
        delete _view;
        _view = nullptr;
        _window.reset();
        _engine.reset();
    }

    // The video box for a frame, by aspect mode (the default video is 750 by 920).
    void fit_size_data() {
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QSizeF>("video");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSizeF>("expected");
        const QSizeF portrait(750, 920);
        QTest::newRow("covered, narrow frame: full height") << QSizeF(300, 400) << portrait << int(VxVideoView::COVERED) << QSizeF(400.0 * 750 / 920, 400);
        QTest::newRow("centered, narrow frame: full width") << QSizeF(300, 400) << portrait << int(VxVideoView::CENTERED) << QSizeF(300, 368);
        QTest::newRow("covered, wide frame: full width") << QSizeF(800, 400) << portrait << int(VxVideoView::COVERED) << QSizeF(800, 800.0 * 920 / 750);
        QTest::newRow("centered, wide frame: full height") << QSizeF(800, 400) << portrait << int(VxVideoView::CENTERED) << QSizeF(400.0 * 750 / 920, 400);
        QTest::newRow("same aspect: the frame") << QSizeF(375, 460) << portrait << int(VxVideoView::COVERED) << QSizeF(375, 460);
    }
    void fit_size() {
        QFETCH(QSizeF, frame);
        QFETCH(QSizeF, video);
        QFETCH(int, mode);
        QFETCH(QSizeF, expected);
        const QSizeF got = VxVideoView::fit_size(frame, video, static_cast<VxVideoView::AspectMode>(mode));
        QVERIFY2(qAbs(got.width() - expected.width()) < 0.01 && qAbs(got.height() - expected.height()) < 0.01,
                 qPrintable(QString("%1 x %2").arg(got.width()).arg(got.height())));
    }

    // The layout follows the view's size, the mode and the video size; a size with a zero part
    // changes nothing; the shadows follow show_shadow.
    void layout_follows_size_and_mode() {
        _view->setSize(QSizeF(300, 400));
        QQuickItem* box = vx::find_node<QQuickItem>(_view, "VideoContent");
        QCOMPARE(qRound(box->width() * 100), 32609);
        QCOMPARE(box->height(), 400.0);
        _view->set_aspect_mode(VxVideoView::CENTERED);
        QCOMPARE(box->size(), QSizeF(300, 368));
        _view->set_video_size(QSizeF(0, 100));
        QCOMPARE(_view->video_size(), QSizeF(750, 920));
        _view->set_video_size(QSizeF(300, 300));
        QCOMPARE(box->size(), QSizeF(300, 300));
        _view->set_show_shadow(false);
        QVERIFY(!vx::find_node<QQuickItem>(_view, "ShadowTop")->isVisible());
        QVERIFY(!vx::find_node<QQuickItem>(_view, "ShadowBottom")->isVisible());
    }

    // A second video replaces the first only with `force`; a missing file warns and keeps it;
    // leaving the tree drops it.
    void change_video_keeps_or_replaces() {
        _view->setY(5000); // off screen: nothing is decoded meanwhile
        _view->update_screen_state();
        _view->change_video(kFirst, QSizeF(750, 920));
        QVERIFY(source().endsWith(kFirst));
        _view->change_video(kSecond);
        QVERIFY(source().endsWith(kFirst));
        _view->change_video(kSecond, QSizeF(), true);
        QVERIFY(source().endsWith(kSecond));
        QTest::ignoreMessage(QtWarningMsg, "Warning: Video file not found: assets/videos/none.mp4");
        _view->change_video("assets/videos/none.mp4", QSizeF(), true);
        QVERIFY(source().endsWith(kSecond));
        vx::free_node(_view);
        QVERIFY(source().isEmpty());
        _view = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Off screen the player stops and the view takes no frame time; back on screen it plays.
    void plays_only_on_screen() {
        _view->setSize(QSizeF(300, 400));
        _view->change_video(kFirst, QSizeF(750, 920));
        _view->update_screen_state();
        QVERIFY(_view->is_on_screen());
        QVERIFY(_view->is_processing());
        _view->setY(5000);
        _view->update_screen_state();
        QVERIFY(!_view->is_on_screen());
        QVERIFY(!_view->is_processing());
        QCOMPARE(_view->player()->playbackState(), QMediaPlayer::StoppedState);
        _view->setY(0);
        _view->update_screen_state();
        QVERIFY(_view->is_on_screen() && _view->is_processing());
    }

    // Inside the window but outside a clipping ancestor (a page parked beside the canvas in a
    // wide window, where the canvas's page layer clips it) the view is off screen.
    void clipped_away_is_off_screen() {
        QQuickItem layer(_window->contentItem());
        layer.setSize(QSizeF(300, 1000));
        layer.setClip(true);
        _view->setParentItem(&layer);
        _view->setSize(QSizeF(300, 400));
        _view->change_video(kFirst, QSizeF(750, 920));
        _view->setX(300); // right of the layer, still inside the 750-wide window
        _view->update_screen_state();
        QVERIFY(!_view->is_on_screen());
        _view->setX(200); // a part shows
        _view->update_screen_state();
        QVERIFY(_view->is_on_screen());
        _view->setParentItem(_window->contentItem());
    }
};

QTEST_MAIN(TestVideoView)
#include "tst_video_view.moc"
