// test-label: unit
#include "engine/vx_layout.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "fixture_page.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using Status = VxLayoutLoader::Status;

// Follows layouts through VxLayoutLoader: from path to URL, through the asynchronous load with its
// status signal, to instantiate(), which builds the item at once and compiles first if it has to.
// No window is needed, so built pages are ready but never inside a live tree.
class TestLayoutLoader : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    // The engine's shared loader, fetched again in init() for each new engine and never deleted
    // here.
    VxLayoutLoader* _loader = nullptr;

private slots:
    void init() {
        // A fresh engine per case, so nothing is compiled before the case starts.
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _loader = VxLayoutLoader::for_engine(_engine.get());
        _loader->set_base_url(QUrl::fromLocalFile(quorb::test::fixture("layouts/")));
        FixtureNode::log().clear();
    }
    void cleanup() { _engine.reset(); }

    void maps_path_to_url() {
        // A loader made directly, without set_base_url(), so it shows the default base inside the
        // resources. The last check makes sure that it did not replace the engine's shared loader.
        VxLayoutLoader app_like(_engine.get());
        QCOMPARE(app_like.url_of("scenes/startup/startup"), QUrl("qrc:/scenes/startup/startup.qml"));
        QCOMPARE(VxLayoutLoader::for_engine(_engine.get()), _loader);
    }

    // load() only starts the work. The status is Loading right after the call, and the change to
    // Loaded comes once the event loop runs, which QTRY_COMPARE lets it do while it waits.
    void loading_then_loaded() {
        const QString path = "scenes/fixture_page/fixture_page";
        QCOMPARE(_loader->status(path), Status::None);
        QCOMPARE(_loader->progress(path), 0.0);
        QSignalSpy spy(_loader, &VxLayoutLoader::status_changed);
        QVERIFY(_loader->load(path));
        QCOMPARE(_loader->status(path), Status::Loading);
        QTRY_COMPARE(_loader->status(path), Status::Loaded);
        QCOMPARE(_loader->progress(path), 1.0);
        // Only the final state is signalled: going from None to Loading sends nothing, so the
        // count is 1 and not 2.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), path);
        QCOMPARE(spy.at(0).at(1).value<Status>(), Status::Loaded);
        // Asking again changes nothing.
        QVERIFY(_loader->load(path));
        QCOMPARE(_loader->status(path), Status::Loaded);
        QCOMPARE(spy.count(), 1);
    }

    // "starts" is what load() returns. The first two paths are accepted and fail later, while the
    // last two are refused at once and never get a status.
    void failures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("starts");
        QTest::newRow("missing file") << "scenes/nope/nope" << true;
        QTest::newRow("invalid layout") << "scenes/fixture_broken/fixture_broken" << true;
        QTest::newRow("leaves the base") << "../outside" << false;
        QTest::newRow("empty") << "" << false;
    }
    void failures() {
        QFETCH(QString, path);
        QFETCH(bool, starts);
        // Each ignoreMessage() covers one warning and fails the test if that warning does not
        // come. It is therefore set once for load() and its outcome, and again before
        // instantiate().
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VxLayoutLoader: .*"));
        QCOMPARE(_loader->load(path), starts);
        if (starts) {
            QTRY_COMPARE(_loader->status(path), Status::Failed);
            // Progress tells that the work is over, not that it went well, so a failed layout
            // reports 1.0 too.
            QCOMPARE(_loader->progress(path), 1.0);
            QVERIFY(!_loader->error_string(path).isEmpty());
        } else {
            QCOMPARE(_loader->status(path), Status::None);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("VxLayoutLoader: .*"));
        // A failed or refused path gives null, not an empty item.
        QCOMPARE(_loader->instantiate(path), nullptr);
    }

    // Children are readied before their parent and siblings in the order of declaration, so a node
    // can rely on its whole subtree in its own ready step: a1 and a2, then a, and page last.
    void builds_page_class_and_readies_children_first() {
        const QString path = "scenes/fixture_page/fixture_page";
        // Built straight away, without a load first.
        std::unique_ptr<QQuickItem> root(_loader->instantiate(path, {{"handle", "move"}}));
        QVERIFY(root);
        auto* page = qobject_cast<FixturePage*>(root.get());
        QVERIFY(page);
        QCOMPARE(page->property("handle").toString(), "move");
        QCOMPARE(_loader->status(path), Status::Loaded);
        QCOMPARE(FixtureNode::log_with("ready:"),
                 QStringList({"ready:a1", "ready:a2", "ready:a", "ready:panel_child", "ready:panel",
                              "ready:b", "ready:page"}));
        QVERIFY(page->is_ready());
        // Ready and inside the tree are separate states: the page has no window yet but has
        // already been readied.
        QVERIFY(!page->is_inside_tree());

        // The held layout sits inside its holder, sized by it.
        auto* holder = vx::find_node<VxLayout>(page, "holder");
        QVERIFY(holder);
        auto* panel = vx::find_node<FixtureNode>(page, "panel");
        QVERIFY(panel);
        QCOMPARE(panel->parentItem(), holder);
        QCOMPARE(holder->item(), panel);
        QCOMPARE(panel->width(), 300.0);
    }

    // Each row is a change made from inside the signal, while instantiate() is still on the call
    // stack.
    void listener_changes_the_loader_while_a_build_compiles_data() {
        QTest::addColumn<QString>("action"); // what a status_changed listener does at "loaded"
        QTest::addColumn<bool>("built");
        QTest::newRow("loads many other layouts") << "load" << true;
        QTest::newRow("releases the layout") << "release" << true;
        QTest::newRow("points the loader at its base again") << "rebase" << false;
    }
    void listener_changes_the_loader_while_a_build_compiles() {
        // The build of a layout that is not loaded yet compiles it and announces "loaded" at once;
        // whatever the listeners do to the loader then, the build goes on from its own component.
        QFETCH(QString, action);
        // Loading others or releasing the target leaves the build intact; only setting the base
        // makes it come back empty.
        QFETCH(bool, built);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("l"));
        // Writes l0 to l199: l0 is the layout being built, the other 199 are there for the "load"
        // row.
        for (int i = 0; i < 200; ++i) {
            QFile file(dir.filePath(QStringLiteral("l/l%1.qml").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("import QtQuick\nItem {}\n");
        }
        // Given here without a trailing slash, and "l/l0" must still resolve to a file inside the
        // directory.
        _loader->set_base_url(QUrl::fromLocalFile(dir.path()));
        const QString target = "l/l0";
        // Lets the listener act only once, and afterwards proves that it ran at all. No event loop
        // runs in between, so the signal must have come from within instantiate().
        bool acted = false;
        connect(_loader, &VxLayoutLoader::status_changed, this, [&](const QString& path, Status status) {
            if (path != target || status != Status::Loaded || acted) return;
            acted = true;
            if (action == "load") {
                for (int i = 1; i < 200; ++i) // enough for the table to grow and move its entries
                    QVERIFY(_loader->load(QStringLiteral("l/l%1").arg(i)));
            } else if (action == "release") {
                _loader->release(target);
            } else {
                // Even the same URL counts as a new base: the layouts known so far are dropped,
                // the one being built among them.
                _loader->set_base_url(_loader->base_url());
            }
        });
        if (!built) QTest::ignoreMessage(QtWarningMsg, "VxLayoutLoader: layout \"l/l0\" was dropped while it loaded");
        std::unique_ptr<QQuickItem> root(_loader->instantiate(target));
        QVERIFY(acted);
        QCOMPARE(root != nullptr, built);
        if (action == "load") QCOMPARE(_loader->status(target), Status::Loaded);
        // The lambda refers to local variables of this function, so it is disconnected before they
        // go out of scope.
        disconnect(_loader, &VxLayoutLoader::status_changed, this, nullptr);
    }

    // The lookup goes by name and by class. When it finds nothing it returns null and warns with
    // the class of the node searched from, here FixturePage, so a wrong name can be traced to its
    // layout.
    void find_node_logs_class_and_name() {
        std::unique_ptr<QQuickItem> root(_loader->instantiate("scenes/fixture_page/fixture_page"));
        QVERIFY(root);
        QVERIFY(vx::find_node<FixtureNode>(root.get(), "a2"));
        QTest::ignoreMessage(QtWarningMsg, "FixturePage: node 'missing' not found");
        QCOMPARE(vx::find_node<FixtureNode>(root.get(), "missing"), nullptr);
        // A node of another class under that name does not count.
        QTest::ignoreMessage(QtWarningMsg, "FixturePage: node 'holder' not found");
        QCOMPARE(vx::find_node<FixtureNode>(root.get(), "holder"), nullptr);
    }
};

QTEST_MAIN(TestLayoutLoader)
#include "tst_layout_loader.moc"
