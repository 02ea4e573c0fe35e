// test-label: gui
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "test_support.h"
#include "widgets/common/vx_label.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace {

// The width of a text at a size, measured as the label measures it (its widest line).
qreal width_at(const VxLabel& label, const QString& text, int size) {
    const QFontMetricsF metrics(label.font_at(size));
    qreal widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

class TestFittingLabel : public QObject {
    Q_OBJECT

private slots:
    // The size the fitting picks for a parent exactly as wide as the text at `fits_at` (0: as
    // wide as can be).
    void fitting_sizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("fits_at");
        QTest::addColumn<int>("expected");
        const QString t = QStringLiteral("Generate a model from a photo");
        QTest::newRow("fits at the maximum") << t << 16 << 40 << 0 << 40;
        QTest::newRow("fits at 30") << t << 16 << 40 << 30 << 30;
        QTest::newRow("fits at 18, the last size tried") << t << 16 << 40 << 18 << 18;
        QTest::newRow("fits only at the minimum: left alone") << t << 16 << 40 << 16 << 28;
        QTest::newRow("odd range tries 41 .. 17") << t << 16 << 41 << 17 << 17;
        QTest::newRow("odd range: 31 fits") << t << 16 << 41 << 31 << 31;
        QTest::newRow("maximum not above minimum: nothing tried") << t << 20 << 20 << 0 << 28;
        QTest::newRow("several lines: by the widest") << QStringLiteral("Go\nGenerate a model\nNow") << 16 << 40 << 26 << 26;
    }

    void fitting_sizes() {
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, fits_at);
        QFETCH(int, expected);
        QQuickItem parent;
        auto* label = new VxLabel(&parent);
        label->set_text(text);
        label->set_adaptive_font_size_min(min);
        label->set_adaptive_font_size_max(max);
        label->set_adaptive_font_size(true);
        QCOMPARE(label->font_size(), 28);
        parent.setWidth(fits_at > 0 ? width_at(*label, text, fits_at) : 100000);
        label->fit();
        QCOMPARE(label->font_size(), expected);
    }

    void fitting_is_off_by_default() {
        QQuickItem parent;
        parent.setWidth(1);
        VxLabel label(&parent);
        label.set_text("Too long for one pixel");
        label.fit();
        QCOMPARE(label.font_size(), 28);
    }

    // Each fitting starts from the maximum; it uses the parent's width, not the label's.
    void label_that_widens_grows_again() {
        QQuickItem parent;
        auto* label = new VxLabel(&parent);
        const QString text = QStringLiteral("Recommended for you");
        label->set_text(text);
        label->set_adaptive_font_size(true);
        vx::ready_tree(&parent);
        label->setWidth(5); // the label's own width does not matter
        parent.setWidth(width_at(*label, text, 24));
        label->fit();
        QCOMPARE(label->font_size(), 24);
        parent.setWidth(10000);
        label->setWidth(6); // a resize runs the fitting
        QCOMPARE(label->font_size(), 40);
    }

    void material_gets_the_width_data() {
        QTest::addColumn<qreal>("label_width");
        QTest::addColumn<qreal>("parent_width");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("the label's width") << 50.0 << 120.0 << 50.0;
        QTest::newRow("zero width: the parent's") << 0.0 << 120.0 << 120.0;
        QTest::newRow("both zero: at least 1") << 0.0 << 0.0 << 1.0;
    }

    void material_gets_the_width() {
        QFETCH(qreal, label_width);
        QFETCH(qreal, parent_width);
        QFETCH(qreal, expected);
        QQuickItem parent;
        parent.setWidth(parent_width);
        VxLabel label(&parent);
        label.setWidth(label_width);
        QObject material;
        material.setProperty("label_width", -1.0);
        label.set_material(&material);
        label.fit();
        QCOMPARE(material.property("label_width").toReal(), expected);
    }

    // Settings apply the moment they are set; bold is an outline in the text's colour.
    void bold_outline_follows_the_colour() {
        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        QQmlComponent component(&engine);
        component.setData("import Quorb\nVxLabel { text: \"LOC_CONFIRM\"; bold: true }", QUrl("qrc:/test_label.qml"));
        std::unique_ptr<QObject> object(component.create());
        auto* label = qobject_cast<VxLabel*>(object.get());
        QVERIFY2(label, qPrintable(component.errorString()));
        QQuickItem* text = label->childItems().value(0);
        QVERIFY(text);
        QCOMPARE(text->property("style").toInt(), 1); // outline
        label->set_color(QColor("#F9CF00"));
        QCOMPARE(text->property("color").value<QColor>(), QColor("#F9CF00"));
        QCOMPARE(text->property("styleColor").value<QColor>(), QColor("#F9CF00"));
        label->set_bold(false);
        QCOMPARE(text->property("style").toInt(), 0);
        label->set_font_size(36);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 36);
    }

    // An eliding label cuts its text at the right end to its width; any other label never cuts
    // it (its inner text once took the other way round: elide left for plain labels, none when
    // asked to elide).
    void elide_data() {
        QTest::addColumn<bool>("elide");
        QTest::newRow("eliding") << true;
        QTest::newRow("plain") << false;
    }
    void elide() {
        QFETCH(bool, elide);
        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import Quorb\nVxLabel { width: 60; text: \"A title far too long for its place\"; elide: ") +
                              (elide ? "true" : "false") + " }",
                          QUrl("qrc:/test_label.qml"));
        std::unique_ptr<QObject> object(component.create());
        auto* label = qobject_cast<VxLabel*>(object.get());
        QVERIFY2(label, qPrintable(component.errorString()));
        QQuickItem* text = label->childItems().value(0);
        QVERIFY(text);
        QCOMPARE(text->property("elide").toInt(), int(elide ? Qt::ElideRight : Qt::ElideNone));
        QCOMPARE(text->width(), 60.0);
    }

    // A label's text is plain, or BBCode escaped before it becomes styled text: markup of any
    // other kind shows as the characters it is made of. There is no mode that passes styled
    // text through unescaped.
    void markup_stays_text_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("styled"); // the inner text's text; empty: the label is not built
        QTest::addColumn<int>("format");
        QTest::newRow("plain") << QByteArray() << kHostile << 0;
        QTest::newRow("bbcode") << QByteArray("bbcode: true")
                                << "&lt;img src=&quot;file:///etc/hosts&quot;&gt;<b>bold</b> &amp;amp;" << 2;
        QTest::newRow("no raw styled-text mode") << QByteArray("rich: true") << QString() << -1;
    }
    void markup_stays_text() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, styled);
        QFETCH(int, format);
        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        QQmlComponent component(&engine);
        component.setData("import Quorb\nVxLabel { " + setting + " }", QUrl("qrc:/test_label.qml"));
        if (styled.isEmpty()) {
            QVERIFY(component.isError());
            return;
        }
        std::unique_ptr<QObject> object(component.create());
        auto* label = qobject_cast<VxLabel*>(object.get());
        QVERIFY2(label, qPrintable(component.errorString()));
        label->set_text(kHostile);
        QQuickItem* text = label->childItems().value(0);
        QVERIFY(text);
        QCOMPARE(text->property("textFormat").toInt(), format);
        QCOMPARE(text->property("text").toString(), styled);
    }

private:
    static inline const QString kHostile = QStringLiteral("<img src=\"file:///etc/hosts\">[b]bold[/b] &amp;");
};

QTEST_MAIN(TestFittingLabel)
#include "tst_fitting_label.moc"
