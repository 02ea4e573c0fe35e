// test-label: gui
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "test_support.h"
#include "widgets/common/vx_rich_content.h"
#include "widgets/common/vx_rich_markup.h"
#include "widgets/common/vx_rich_text.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A stand-in for the content image: records what it is asked to show.
const char* kEventImage = R"(
import QtQuick
Item {
    property bool is_special: true
    property string src
    property string cache_dir
    implicitHeight: 200
    function set_event_src(s, d) { src = s; cache_dir = d }
}
)";

// Flattens a parse result into one string so that a table row can hold the expected segments: text
// as T:, picture as I:, pair as P:, joined by " | ". Nothing is trimmed or quoted here, so spaces
// in the expected strings count; an empty list gives an empty string.
QString describe(const QList<VxRichMarkup::Segment>& segments) {
    QStringList out;
    for (const auto& s : segments) {
        switch (s.kind) {
        case VxRichMarkup::Segment::Text: out << "T:" + s.text; break;
        case VxRichMarkup::Segment::Image: out << "I:" + s.text; break;
        // A pair segment still carries its sources as one string; pair_sources() splits it, trims
        // each source and keeps at most two, so the expected strings show that result and not the
        // raw text.
        case VxRichMarkup::Segment::Pair: out << "P:" + VxRichMarkup::pair_sources(s.text).join(','); break;
        }
    }
    return out.join(" | ");
}

} // namespace

// Each test works on the real classes; the only global replaced is the link opener, which records
// into _opened instead of starting a browser. The opener captures this object, which lives for the
// whole run.
class TestRichText : public QObject {
    Q_OBJECT
    QStringList _opened;

private slots:
    void initTestCase() {
        VxRichText::set_url_opener([this](const QUrl& url) {
            _opened << url.toString();
            return true;
        });
    }
    // QtTest calls this before each test function and each data row, so the counts of opened links
    // always start at zero.
    void init() { _opened.clear(); }

    // The markup grammar: blocks, their failures, and what stays text.
    void markup_grammar_data() {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("segments");
        const QString too_low = "LOC_VERSION_TOO_LOW_MEDIA_BLOCK"; // untranslated key in tests
        // The source is trimmed but the text around it is not: "Hello " keeps its own space, and
        // with the one from the separator the expected string has two before the bar.
        QTest::newRow("text, picture, text")
            << "Hello [VX_IMG] https://a/1.png [/VX_IMG]bye" << "T:Hello  | I:https://a/1.png | T:bye";
        QTest::newRow("two pictures, nothing between")
            << "[VX_IMG]https://a/1[/VX_IMG][VX_IMG]https://a/2[/VX_IMG]" << "I:https://a/1 | I:https://a/2";
        QTest::newRow("a line break between is a label")
            << "[VX_IMG]https://a/1[/VX_IMG]\n[VX_IMG]https://a/2[/VX_IMG]" << "I:https://a/1 | T:\n | I:https://a/2";
        // The text before the tag is already a segment when the missing end is noticed, so the
        // rest becomes a second text segment and is not joined to the first.
        QTest::newRow("picture without its closing tag is text")
            << "a[VX_IMG]https://a/1 and more" << "T:a | T:[VX_IMG]https://a/1 and more";
        QTest::newRow("pair without its closing tag is text")
            << "[VX_IMG2]https://a/1|https://a/2" << "T:[VX_IMG2]https://a/1|https://a/2";
        // Unlike a picture, another kind of block does not split the text: the notice takes its
        // place and the whole line stays one segment.
        QTest::newRow("other block replaced inside running text")
            << "see [VX_VIDEO]v.mp4[/VX_VIDEO] here" << "T:see " + too_low + " here";
        // The first block without an end stops the replacing for good, so the audio block after it
        // stays as typed although it is complete.
        QTest::newRow("other block without closing tag stays, later ones too")
            << "[VX_VIDEO]v.mp4 [VX_AUDIO]x[/VX_AUDIO]" << "T:[VX_VIDEO]v.mp4 [VX_AUDIO]x[/VX_AUDIO]";
        QTest::newRow("opening tag carrying more than its name stays")
            << "[VX_VIDEO loop]v[/VX_VIDEO]" << "T:[VX_VIDEO loop]v[/VX_VIDEO]";
        QTest::newRow("opening tag without ]") << "x [VX_IMG" << "T:x [VX_IMG";
        QTest::newRow("pair of two") << "[VX_IMG2] https://a/1 | https://a/2 [/VX_IMG2]" << "P:https://a/1,https://a/2";
        QTest::newRow("pair of three shows the first two")
            << "[VX_IMG2]https://a/1|https://a/2|https://a/3[/VX_IMG2]" << "P:https://a/1,https://a/2";
        QTest::newRow("pair with one source is one picture") << "[VX_IMG2]https://a/1[/VX_IMG2]" << "I:https://a/1";
        // The empty part after the bar is no source, which leaves fewer than two. The block then
        // falls back to one picture, whose source is the whole inner text with the bar still in
        // it.
        QTest::newRow("pair with a trailing | is one picture of the whole text")
            << "[VX_IMG2]https://a/1|[/VX_IMG2]" << "I:https://a/1|";
        QTest::newRow("blank picture adds nothing") << "[VX_IMG]   [/VX_IMG]" << "";
        QTest::newRow("lower-case tags are text") << "[vx_img]https://a/1[/vx_img]" << "T:[vx_img]https://a/1[/vx_img]";
        QTest::newRow("empty") << "" << "";
    }
    void markup_grammar() {
        QFETCH(QString, markup);
        QFETCH(QString, segments);
        QCOMPARE(describe(VxRichMarkup::parse(markup)), segments);
    }

    // BBCode becomes rich text with everything else escaped; a malformed tag shows as text.
    void bbcode_to_rich_text_data() {
        QTest::addColumn<QString>("bbcode");
        QTest::addColumn<QString>("html");
        QTest::newRow("plain text is escaped") << "a < b & \"c\"" << "a &lt; b &amp; &quot;c&quot;";
        // Single quotes come through unchanged. The attributes the converter writes itself are
        // delimited by double quotes, and those are escaped in text and in values.
        QTest::newRow("html from the server stays text")
            << "<img src='file:///etc/passwd'><b>x</b>" << "&lt;img src='file:///etc/passwd'&gt;&lt;b&gt;x&lt;/b&gt;";
        QTest::newRow("bold") << "[b]x[/b]" << "<b>x</b>";
        QTest::newRow("nested") << "[b][i]x[/i][/b]" << "<b><i>x</i></b>";
        QTest::newRow("unclosed tag is text") << "[b]x" << "[b]x";
        QTest::newRow("stray closing tag is text") << "x[/b]" << "x[/b]";
        // [/b] matches the outer [b] and closes it; the [i] opened in between never gets its end
        // and goes back to being text inside the bold part.
        QTest::newRow("crossed tags: the inner unclosed one is text") << "[b][i]x[/b]" << "<b>[i]x</b>";
        QTest::newRow("unknown tag is text") << "[blink]x[/blink]" << "[blink]x[/blink]";
        QTest::newRow("upper case is text") << "[B]x[/B]" << "[B]x[/B]";
        QTest::newRow("img tag is text, never a picture") << "[img]/etc/passwd[/img]" << "[img]/etc/passwd[/img]";
        QTest::newRow("colour") << "[color=#ff0000]r[/color]" << "<span style=\"color:#ff0000\">r</span>";
        // The alpha byte is the last pair: 0x80 is 128, and 128 / 255 rounds to 0.502. QColor
        // reads eight digits with alpha first, so passing the value on unchanged would give
        // another colour.
        QTest::newRow("colour with alpha last") << "[color=#ff000080]r[/color]"
                                                << "<span style=\"color:rgba(255,0,0,0.502)\">r</span>";
        QTest::newRow("colour value smuggling css is text")
            << "[color=red;background:url(x)]r[/color]" << "[color=red;background:url(x)]r[/color]";
        QTest::newRow("font size") << "[font_size=40]x[/font_size]" << "<span style=\"font-size:40px\">x</span>";
        QTest::newRow("font size not a number is text") << "[font_size=4x]x[/font_size]" << "[font_size=4x]x[/font_size]";
        QTest::newRow("link with a quote in it is escaped")
            << "[url=https://a.b/?q=\"x\"]go[/url]" << "<a href=\"https://a.b/?q=&quot;x&quot;\">go</a>";
        QTest::newRow("bare link") << "[url]https://a.b[/url]" << "<a href=\"https://a.b\">https://a.b</a>";
        // The brackets made by [lb] and [rb] are output and are not scanned again, so the result
        // reads like a bold tag but is plain text.
        QTest::newRow("bracket escapes") << "[lb]b[rb]x[lb]/b[rb]" << "[b]x[/b]";
        QTest::newRow("bracket without end") << "a [b" << "a [b";
        // A bracket that starts no tag costs only itself: the scan goes on behind it and still
        // finds the [b] that follows.
        QTest::newRow("tag found after a stray bracket") << "[x[b]y[/b]" << "[x<b>y</b>";
    }
    void bbcode_to_rich_text() {
        QFETCH(QString, bbcode);
        QFETCH(QString, html);
        QCOMPARE(VxRichMarkup::bbcode_to_html(bbcode), html);
    }

    void plain_mode_escapes_everything() {
        VxRichText label;
        label.set_bbcode_enabled(false);
        // The check below uses contains() and not equality, so html() may put markup of its own
        // around the escaped text.
        label.set_text("[b]<i>x</i>");
        QVERIFY(label.html().contains("[b]&lt;i&gt;x&lt;/i&gt;"));
    }

    void links_open_only_for_web_addresses_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://quorb.invalid/a" << true;
        QTest::newRow("http") << "http://quorb.invalid/a" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("bare path") << "/etc/passwd" << false;
        QTest::newRow("inner page name") << "main" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // QUrl lowers the scheme when it parses, so a check on the parsed URL would accept this
        // one. The row pins that the scheme is matched as written.
        QTest::newRow("upper-case scheme") << "HTTPS://quorb.invalid" << false;
    }
    void links_open_only_for_web_addresses() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        VxRichText label;
        // The return value and the opener must agree: a refused link gives false and also never
        // reaches the opener.
        QCOMPARE(label.open_link(link), opens);
        QCOMPARE(_opened.size(), opens ? 1 : 0);
    }

    // A tap on a link, delivered through the input router, opens it; a drag over it does not.
    void tapping_a_link_through_the_router() {
        VxWindow window;
        window.resize(400, 200);
        auto* label = new VxRichText();
        label->setWidth(400);
        label->set_text("[url=https://quorb.invalid/event]OPEN THE EVENT PAGE[/url] [url=file:///etc/passwd]LOCAL[/url]");
        vx::add_child(window.contentItem(), label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(label->height() > 10);
        // The label sits at the window's origin, so the same point serves for link_at() and for
        // the mouse. Asking link_at() first makes a change of font or margin fail here and not as
        // a lost click.
        const QPoint on_link(20, 16);
        QCOMPARE(label->link_at(on_link), QString("https://quorb.invalid/event"));

        QSignalSpy clicked(label, &VxRichText::link_clicked);
        QTest::mouseClick(&window, Qt::LeftButton, {}, on_link);
        QCOMPARE(_opened, QStringList{"https://quorb.invalid/event"});

        // The press is on the link but the release is 60 px lower, which makes it a drag; the
        // count of opened links must stay at the one from the click before.
        QTest::mousePress(&window, Qt::LeftButton, {}, on_link);
        QTest::mouseMove(&window, on_link + QPoint(0, 60));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, on_link + QPoint(0, 60));
        QCOMPARE(_opened.size(), 1);

        // The second link is a local file: tapped, it is reported but not opened.
        const QString local = "file:///etc/passwd";
        // Where the second link lies depends on the font and on wrapping, so it is searched on a 4
        // px grid. A null point means not found yet; a found one is moved 2 px inwards and so
        // can't be null.
        QPoint on_local;
        for (int y = 2; y < label->height() && on_local.isNull(); y += 4)
            for (int x = 0; x < 400 && on_local.isNull(); x += 4)
                if (label->link_at(QPointF(x, y)) == local) on_local = QPoint(x + 2, y + 2);
        QVERIFY(!on_local.isNull());
        QTest::mouseClick(&window, Qt::LeftButton, {}, on_local);
        // One signal for each of the two clicks and none for the drag, while the opener was called
        // for the web link only.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(_opened.size(), 1);
        delete label;
    }

    // The rows follow the order of choice: the exact code, then its language part, then the first
    // key that starts with that part, then the first table of all.
    void language_resolution_data() {
        QTest::addColumn<QVariantMap>("i18n");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("picked");
        // Each table holds its own name under "K", so the value read back tells which table was
        // picked.
        const auto table = [](const QString& name) { return QVariantMap{{"K", name}}; };
        QTest::newRow("prefix") << QVariantMap{{"en", table("en")}, {"zh", table("zh")}} << "zh_CN" << "zh";
        QTest::newRow("exact") << QVariantMap{{"zh", table("zh")}, {"zh_CN", table("zh_CN")}} << "zh_CN" << "zh_CN";
        // A QVariantMap is sorted, so "en" comes first here; that "zh-Hans" is picked shows that a
        // key with the prefix goes before the first table.
        QTest::newRow("first key with the prefix")
            << QVariantMap{{"en", table("en")}, {"zh-Hans", table("zh-Hans")}} << "zh_CN" << "zh-Hans";
        QTest::newRow("first table") << QVariantMap{{"fr", table("fr")}} << "zh_CN" << "fr";
        QTest::newRow("empty") << QVariantMap{} << "zh_CN" << "";
    }
    void language_resolution() {
        QFETCH(QVariantMap, i18n);
        QFETCH(QString, code);
        QFETCH(QString, picked);
        QCOMPARE(VxRichText::_resolve_i18n(i18n, code).value("K").toString(), picked);
        // The ordered form keeps the file's order for the "first" rules.
        nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
        // "fr" is put in before "de" and neither fits "ja". A sorted object would answer "de";
        // only one that keeps the order of insertion answers "fr".
        ordered["fr"] = {{"K", "fr"}};
        ordered["de"] = {{"K", "de"}};
        QCOMPARE(QString::fromStdString(VxRichText::_resolve_i18n(ordered, "ja")["K"].get<std::string>()), QString("fr"));
    }

    // The content box builds labels and pictures in order; only web and packaged sources become
    // pictures ("file://" and other local paths never do).
    void content_builds_segments() {
        // The folder becomes the loader's base, so the stub written into it is what the content
        // box loads as its picture. It is declared before the engine and therefore outlives it.
        QTemporaryDir layouts;
        QDir().mkpath(layouts.filePath("widgets/common"));
        QFile f(layouts.filePath("widgets/common/vx_event_image.qml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kEventImage);
        f.close();

        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        VxLayoutLoader::for_engine(&engine)->set_base_url(QUrl::fromLocalFile(layouts.path()));
        QQmlComponent component(&engine);
        component.setData("import Quorb\nVxRichContent { width: 700 }", QUrl::fromLocalFile(layouts.filePath("c.qml")));
        std::unique_ptr<VxRichContent> content(qobject_cast<VxRichContent*>(component.create()));
        QVERIFY2(content, qPrintable(component.errorString()));

        content->set_images_cache_dir("  /cache/event_1/images  ");
        // The two local paths give no segment at all, not even text, so the eight pieces of markup
        // and text end up as six segments.
        content->set_bbcode("Intro [b]bold[/b]\n[VX_IMG]https://cdn/a.png[/VX_IMG]"
                            "[VX_IMG]file:///etc/passwd[/VX_IMG][VX_IMG]/home/u/secret.png[/VX_IMG]"
                            "[VX_IMG2]https://cdn/l.png|qrc:/assets/x.png[/VX_IMG2]"
                            "[VX_IMG2]https://cdn/l.png|https://cdn/r.png[/VX_IMG2]tail [VX_IMG]broken");
        const QList<QQuickItem*> segments = content->segments();
        QStringList kinds;
        for (QQuickItem* s : segments) {
            // Told apart by shape: a label by its type, a row by its one or two child items, and a
            // single picture by having none, which holds because the stub is an Item without
            // children.
            if (auto* label = qobject_cast<VxRichText*>(s)) kinds << "label:" + label->text();
            else if (s->childItems().size() == 2) kinds << "row:" + s->childItems()[0]->property("src").toString() + "," +
                                                               s->childItems()[1]->property("src").toString();
            else if (s->childItems().size() == 1) kinds << "row:" + s->childItems()[0]->property("src").toString();
            else kinds << "picture:" + s->property("src").toString();
        }
        QCOMPARE(kinds, (QStringList{"label:Intro [b]bold[/b]\n", "picture:https://cdn/a.png",
                                     "row:https://cdn/l.png,qrc:/assets/x.png",
                                     "row:https://cdn/l.png,https://cdn/r.png", "label:tail ",
                                     "label:[VX_IMG]broken"}));
        QCOMPARE(segments[1]->property("cache_dir").toString(), QString("/cache/event_1/images"));
        // The stub starts with is_special true, so false here proves that the box set it.
        QCOMPARE(segments[1]->property("is_special").toBool(), false);
        // The two pictures of a row share its width around the gap and are at least 360 high.
        QQuickItem* row = segments[3];
        // 700 wide less a gap of 16 leaves 684, so each picture is 342 wide and the second starts
        // at 358. The stubs are only 200 high, so the row's 360 is the minimum and not their
        // height.
        QCOMPARE(row->childItems()[0]->width(), (700.0 - 16.0) / 2);
        QCOMPARE(row->childItems()[1]->x(), (700.0 - 16.0) / 2 + 16.0);
        QCOMPARE(row->height(), 360.0);
        QVERIFY(segments[4]->y() > row->y() + row->height());

        // Replacing frees the old segments at the end of the frame.
        QPointer<QQuickItem> old = segments[0];
        QPointer<QQuickItem> in_row = row->childItems()[1];
        content->set_bbcode("only text");
        QCOMPARE(content->segments().size(), 1);
        // deleteLater() takes effect only when deferred deletes are delivered, which this forces
        // without an event loop. From here on the raw pointers in segments and row are dangling;
        // only the QPointers may be read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QVERIFY(!in_row);
        content->clear_content();
        QVERIFY(content->segments().isEmpty());
        QCOMPARE(content->implicitHeight(), 0.0);
        // And what the box holds goes with it.
        content->set_bbcode("held");
        QPointer<QQuickItem> held = content->segments().value(0);
        QVERIFY(held);
        // No deferred delete is delivered this time: destroying the box must free its segment at
        // once.
        content.reset();
        QVERIFY(!held);
    }
};

QTEST_MAIN(TestRichText)
#include "tst_rich_text.moc"
