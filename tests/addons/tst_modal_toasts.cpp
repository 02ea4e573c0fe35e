// test-label: unit
#include "addons/modal/vx_loading_mask.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_qml.h"
#include "test_support.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// Stands in for the app's .qm files: a fixed table of "LOC_" keys.
class TableTranslator : public QTranslator {
public:
    // The table is handed over by value and moved in, so each case can pass a short literal list
    // of keys and their texts.
    explicit TableTranslator(QHash<QString, QString> table) : _table(std::move(table)) {}
    // The base class reports itself empty when no .qm data has been loaded into it, and Qt then
    // answers installTranslator with false and sends no language change. This translator has its
    // table from construction, so it says it is not empty.
    bool isEmpty() const override { return false; }
    // Looks up by source text alone; context, disambiguation and plural count are ignored. A
    // missing key gives a null string, which Qt takes as no translation here, so it asks any other
    // translator and finally returns the source itself. That is why LOC_NOT_THERE comes back as
    // LOC_NOT_THERE.
    QString translate(const char*, const char* source, const char*, int) const override {
        return _table.value(QString::fromUtf8(source));
    }

private:
    QHash<QString, QString> _table;
};

// deleteLater takes effect when control returns to an event loop, which does not happen inside a
// test body. Sending the deferred-delete events by hand lets a case check that an object is really
// gone.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Searches the QObject children at any depth and gives null when there is no mask, so the result
// is checked before its first use.
VxLoadingMask* loading_mask(VxModal* modal) { return modal->findChild<VxLoadingMask*>(); }

} // namespace

// The cases share the one VxModal::inst() object and run without a window. No case here runs the
// event loop, so the end of a toast's time is brought about by calling expire_toast.
class TestModalToasts : public QObject {
    Q_OBJECT

    VxModal* modal() { return VxModal::inst(); }

private slots:
    // Runs before each test function and again before each data row. Checks on absolute counts,
    // such as one entry in shown_toasts, depend on this fresh start.
    void init() { VxModal::reset(); }
    // Runs once after the last case, while the application object still exists.
    void cleanupTestCase() { VxModal::reset(); }

    void text_and_key_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        // An empty key column means that the message is expected to be taken as plain text.
        QTest::addColumn<QString>("key");
        QTest::newRow("ready text") << "Saved to album" << "Saved to album" << "";
        QTest::newRow("key") << "LOC_SAVED" << "Saved!" << "LOC_SAVED";
        QTest::newRow("key without a translation") << "LOC_NOT_THERE" << "LOC_NOT_THERE" << "LOC_NOT_THERE";
        // The LOC_ prefix alone does not make a key: with further words behind it the whole
        // message is shown unchanged and the key stays empty.
        QTest::newRow("text that starts like a key") << "LOC_SAVED is a key" << "LOC_SAVED is a key" << "";
    }

    void text_and_key() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        TableTranslator tr({{"LOC_SAVED", "Saved!"}});
        QCoreApplication::installTranslator(&tr);
        modal()->show_toast(given);
        // Taken out before the first check, so the comparisons below see what show_toast stored
        // and not a translation made on reading.
        QCoreApplication::removeTranslator(&tr);
        QVERIFY(modal()->is_toast_showing());
        QCOMPARE(modal()->current_toast()->text(), shown);
        QCOMPARE(modal()->current_toast()->key(), key);
        QCOMPARE(modal()->shown_toasts().size(), 1);
        QCOMPARE(modal()->shown_toasts().first().text, shown);
        QCOMPARE(modal()->shown_toasts().first().key, key);
    }

    // The same key is shown under two languages in turn. The record of the first toast must keep
    // its English text after the second is shown in German, so the text is fixed at the moment of
    // showing.
    void key_is_translated_when_shown() {
        TableTranslator en({{"LOC_SAVED", "Saved!"}});
        TableTranslator de({{"LOC_SAVED", "Gespeichert!"}});
        QCoreApplication::installTranslator(&en);
        modal()->show_toast("LOC_SAVED");
        QCoreApplication::removeTranslator(&en);
        QCoreApplication::installTranslator(&de);
        modal()->show_toast("LOC_SAVED");
        QCoreApplication::removeTranslator(&de);
        QCOMPARE(modal()->shown_toasts()[0].text, "Saved!");
        QCOMPARE(modal()->shown_toasts()[1].text, "Gespeichert!");
    }

    void types_icons_and_duration_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("duration");
        QTest::newRow("default") << int(VxToast::DEFAULT) << "" << 0 << VxModal::TOAST_MS;
        QTest::newRow("success") << int(VxToast::SUCCESS) << "" << 0 << VxModal::TOAST_MS;
        QTest::newRow("error with icon") << int(VxToast::ERROR) << "assets/icons/x.svg" << 0 << VxModal::TOAST_MS;
        // Any difference in duration in this table comes from the extra column: a value of 1
        // selects TOAST_LONG_MS, while type and icon leave TOAST_MS in place.
        QTest::newRow("extra keeps it longer") << int(VxToast::DEFAULT) << "" << 1 << VxModal::TOAST_LONG_MS;
    }

    void types_icons_and_duration() {
        QFETCH(int, type);
        QFETCH(QString, icon);
        QFETCH(int, extra);
        QFETCH(int, duration);
        modal()->show_toast("hello", VxToast::ToastType(type), icon, extra);
        VxToast* toast = modal()->current_toast();
        QCOMPARE(int(toast->type()), type);
        QCOMPARE(toast->icon(), icon);
        // A toast without an icon has an empty URL, not a bare qrc:/ prefix. With an icon,
        // assets/icons/x.svg becomes qrc:/assets/icons/x.svg.
        QCOMPARE(toast->icon_url(), icon.isEmpty() ? QUrl() : QUrl("qrc:/" + icon));
        const auto record = modal()->shown_toasts().first();
        QCOMPARE(int(record.type), type);
        QCOMPARE(record.extra, extra);
        QCOMPARE(modal()->toast_duration_ms(), duration);
    }

    void new_toast_replaces_the_showing_one() {
        // Listening starts before the first toast, so two shows must give exactly two signals: a
        // replacement is one change, not a hide followed by a show.
        QSignalSpy changed(modal(), &VxModal::toast_changed);
        modal()->show_toast("first", VxToast::ERROR);
        // A QPointer turns null when its object is destroyed, which is what the check after the
        // flush relies on.
        QPointer<VxToast> first = modal()->current_toast();
        modal()->show_toast("second", VxToast::SUCCESS);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(modal()->current_toast()->text(), "second");
        // The replaced toast leaves the layer at once, hidden and without a parent item, but its
        // object is still alive here because its deletion is deferred.
        QVERIFY(!first->isVisible() && !first->parentItem());
        flush_deletes();
        QVERIFY(first.isNull());
        QCOMPARE(modal()->current_toast()->parentItem(), modal());
        QCOMPARE(modal()->shown_toasts().size(), 2);
    }

    void hide_and_expiry_data() {
        QTest::addColumn<bool>("by_timer");
        QTest::newRow("hide_toast") << false;
        QTest::newRow("time is up") << true;
    }

    void hide_and_expiry() {
        QFETCH(bool, by_timer);
        modal()->show_toast("LOC_SAVED");
        // Created after the toast is shown, so it counts the hiding alone.
        QSignalSpy changed(modal(), &VxModal::toast_changed);
        if (by_timer)
            modal()->expire_toast();
        else
            modal()->hide_toast();
        QVERIFY(!modal()->is_toast_showing());
        // With no toast showing the duration reads -1.
        QCOMPARE(modal()->toast_duration_ms(), -1);
        QCOMPARE(changed.count(), 1);
        // Hiding with nothing showing is harmless and silent: the count stays at 1.
        modal()->hide_toast();
        QCOMPARE(changed.count(), 1);
    }

    void blank_toast_is_not_shown() {
        // A null string is neither shown nor added to the record.
        modal()->show_toast(QString());
        QVERIFY(!modal()->is_toast_showing());
        QVERIFY(modal()->shown_toasts().isEmpty());
    }

    void loading_shows_and_hides() {
        // There is no window to give the layer a size, so it is set by hand; the mask must then
        // take the same size.
        modal()->setSize(QSizeF(750, 1334));
        QSignalSpy changed(modal(), &VxModal::loading_changed);
        modal()->show_loading();
        QVERIFY(modal()->is_loading());
        VxLoadingMask* mask = loading_mask(modal());
        QVERIFY(mask && mask->isVisible());
        QCOMPARE(mask->size(), QSizeF(750, 1334));
        // The mask has to accept both mouse and touch, otherwise input would pass through it to
        // the items beneath.
        QVERIFY(mask->acceptedMouseButtons() != Qt::NoButton && mask->acceptTouchEvents());
        // Not counted: one hide ends any number of shows.
        modal()->show_loading();
        QCOMPARE(changed.count(), 1);
        // A repeated show while loading adds nothing to the number of shows.
        QCOMPARE(modal()->loading_shows(), 1);
        modal()->hide_loading();
        QVERIFY(!modal()->is_loading());
        // The pointer taken earlier is used again, so the mask must outlive its hiding.
        QVERIFY(!mask->isVisible());
        modal()->hide_loading();
        // Two signals for two shows and two hides: one when loading began and one when it ended.
        QCOMPARE(changed.count(), 2);
    }

    void added_child_covers_the_layer() {
        modal()->setSize(QSizeF(750, 1334));
        QSignalSpy changed(modal(), &VxModal::on_dialog_changed);
        auto* dialog = new QQuickItem();
        modal()->show_dialog(dialog);
        // This item lives on the stack and belongs to the case, so the layer must not delete it.
        QQuickItem blocker;
        modal()->add_child(&blocker);
        QCOMPARE(blocker.parentItem(), modal());
        QCOMPARE(blocker.size(), QSizeF(750, 1334));
        // Above the dialogs, below the loading overlay and the toast.
        modal()->show_loading();
        modal()->show_toast("hi");
        QVERIFY(blocker.z() > dialog->z());
        QVERIFY(loading_mask(modal())->z() > blocker.z());
        QVERIFY(modal()->current_toast()->z() > loading_mask(modal())->z());
        // Not a dialog.
        QCOMPARE(modal()->dialog_names().size(), 1);
        // The one signal came from show_dialog; adding the blocker is not reported as a dialog
        // change.
        QCOMPARE(changed.count(), 1);

        modal()->setSize(QSizeF(750, 1624));
        QCOMPARE(blocker.size(), QSizeF(750, 1624));
        // Its owner takes it away; the layer forgets it.
        blocker.setParentItem(nullptr);
        modal()->setSize(QSizeF(750, 1000));
        // The layer has shrunk to 1000 but the blocker keeps 1624, which shows that its size is no
        // longer tied to the layer.
        QCOMPARE(blocker.size(), QSizeF(750, 1624));
    }

    // Layouts reach the same layer through the QML singleton.
    void qml_sees_the_same_layer() {
        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Quorb
            QtObject {
                property bool empty_before: VxModal.is_empty
                Component.onCompleted: VxModal.show_toast("from qml", VxToast.SUCCESS)
            }
        )", QUrl("qrc:/probe.qml"));
        std::unique_ptr<QObject> object(component.create());
        // create returns null when the QML does not compile or an import is missing, and the
        // component's error text then says why.
        QVERIFY2(object, qPrintable(component.errorString()));
        // Read after Component.onCompleted has already shown the toast, and still expected to be
        // true.
        QVERIFY(object->property("empty_before").toBool());
        QVERIFY(modal()->is_toast_showing());
        QCOMPARE(modal()->current_toast()->text(), "from qml");
        QCOMPARE(modal()->current_toast()->type(), VxToast::SUCCESS);
    }
};

// Creates the application object and runs the private slots. The .moc include after it is needed
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestModalToasts)
#include "tst_modal_toasts.moc"
