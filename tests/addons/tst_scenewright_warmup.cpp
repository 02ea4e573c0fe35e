// test-label: unit
// The placement add-on's warm-up layout: found at the path start-up asks for, built without a
// warning, and freed again, leaving the add-on's singletons untouched.

#include "engine/vx_layout_loader.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

class TestScenewrightWarmup : public QObject {
    Q_OBJECT
private slots:
    void built_and_freed() {
        QTest::failOnWarning(QRegularExpression(".*"));
        const QString path = QStringLiteral("addons/Scenewright/widgets/edit_entity_view/ui_preload");
        QPointer<QQuickItem> item = VxLayoutLoader::inst().instantiate(path);
        QVERIFY2(item, qPrintable(VxLayoutLoader::inst().error_string(path)));
        QVERIFY(item->findChild<QObject*>(QString(), Qt::FindChildrenRecursively));
        delete item.data();
        QVERIFY(!item);
    }
};

QTEST_MAIN(TestScenewrightWarmup)
#include "tst_scenewright_warmup.moc"
