// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_serialized_file.h"
#include "engine/vx_translations.h"
#include "platform/in_app_review/recording_in_app_review.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "test_support.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_img_model_upgrade.h"
#include "widgets/dialog/dialog_like.h"
#include "widgets/vx_button/btn_model_version.h"
#include "widgets/vx_button/vx_button.h"

#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Delivers the pending deleteLater deletions of all objects in this thread (the null receiver). A
// test function does not go back to the event loop between its statements, so without this call a
// closed dialog would still exist when its QPointer guard is checked.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Runs queued invocations and queued signal deliveries only, leaving other posted events, such as
// deferred deletions, for later.
void flush_calls() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

template <class T>
T* node(QQuickItem* root, const char* name) { return vx::find_node<T>(root, QString::fromLatin1(name)); }

const QString PACKAGE = QStringLiteral("com.example.quorb");
// Both links carry the same identifier as PACKAGE. The tests compare whole URLs, so a change to
// one of the three constants has to be made in the others too.
const QUrl WEB_PAGE(QStringLiteral("https://play.google.com/store/apps/details?id=com.example.quorb"));
const QUrl STORE_APP(QStringLiteral("market://details?id=com.example.quorb"));

} // namespace

// Drives the rating prompt and the model upgrade dialog through real layouts on a modal stage.
// Each test function and data row gets a new stage and a new review recorder from init; a test
// then sets the platform, opens a dialog, clicks, and moves animation time on with the driver.
// Deletions and queued calls have to be flushed by hand in between. The singletons (Env,
// VxContext, TaskManager) outlive a row, so what a test depends on is set at its start or put back
// in cleanup.
class TestRatingDialogs : public QObject {
    Q_OBJECT

    quorb::test::ModalStage _stage;
    // The window and the driver belong to _stage; these are borrowed pointers, valid between init
    // and cleanup.
    QQuickWindow* _window = nullptr;
    VxAnimationDriver* _driver = nullptr;
    // Borrowed as well: InAppReview::install takes the ownership in init.
    RecordingInAppReview* _review = nullptr;

    VxModal* modal() { return VxModal::inst(); }

    template <class T>
    T* open(const char* layout) {
        // The cast gives null when the layout's root is not a T, so callers check the result
        // before using it.
        auto* dialog = qobject_cast<T*>(VxLayoutLoader::inst().instantiate(QString::fromLatin1(layout), {}, false));
        if (!dialog) return nullptr;
        modal()->show_dialog(dialog);
        flush_calls(); // the buttons' right views
        // Half a second outlasts the show: the glare, for one, ends at 180 + 300 = 480 ms.
        _driver->advance_by(500);
        return dialog;
    }

    // Confirms the rating prompt (a new one when none is given); the prompt is gone afterwards.
    void confirm_prompt(DialogLike* dialog = nullptr) {
        if (!dialog) dialog = open<DialogLike>("widgets/dialog/dialog_like");
        QVERIFY(dialog);
        // QPointer turns null when the dialog is destroyed, which is how the last check sees the
        // deletion without touching freed memory.
        QPointer<DialogLike> guard(dialog);
        node<VxAbstractButton>(dialog, "BtnConfirm")->click();
        QVERIFY(dialog->is_closing()); // at once
        // Closing has two stages: the hide animation has to end first, and only then is there a
        // deletion to flush. The order of these two lines matters.
        _driver->advance_by(300);
        flush_deletes();
        QVERIFY(!guard);
    }

private slots:
    void initTestCase() {
        VxTranslations::load("en");
        // With the clock in manual mode, animation time moves by the driver's steps and not by
        // real time, so opacities at given milliseconds can be compared on a slow machine too.
        VxFrameClock::inst().set_manual(true);
    }
    void init() {
        auto review = std::make_unique<RecordingInAppReview>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        _review = review.get();
        InAppReview::install(std::move(review));
        // The default for every test; the "no package configured" row replaces it after init has
        // run.
        Env::ANDROID_PACKAGE_ID = PACKAGE;
        QVERIFY(_stage.open());
        _window = _stage.window;
        _driver = _stage.driver;
    }
    void cleanup() {
        _stage.close();
        _window = nullptr;
        _driver = nullptr;
        // Runs after each row, passed or failed, because tests overwrite Env::PLATFORM and
        // Env::ANDROID_PACKAGE_ID.
        Env::reload_settings();
    }

    // Confirm asks the platform's own review and closes at once; the icons are the buttons'
    // right views except on Android.
    void confirm_per_platform_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("listeners");
        QTest::addColumn<bool>("icons");
        // The platform is stored as an int and cast back to DevicePlatform in the test.
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << QStringList{"ios"} << 0 << true;
        QTest::newRow("Android") << int(DevicePlatform::ANDROID) << QStringList{"android"} << 1 << false;
        // With no review to ask for, the request list stays empty, yet the prompt has to close all
        // the same.
        QTest::newRow("other") << int(DevicePlatform::OTHERS) << QStringList{} << 0 << true;
    }
    void confirm_per_platform() {
        QFETCH(int, platform);
        QFETCH(QStringList, requests);
        QFETCH(int, listeners);
        QFETCH(bool, icons);
        // Set before the dialog is built, so that the icons checked below are those of this
        // platform.
        Env::PLATFORM = DevicePlatform(platform);
        auto* dialog = open<DialogLike>("widgets/dialog/dialog_like");
        QVERIFY(dialog);
        auto* confirm = node<VxButton>(dialog, "BtnConfirm");
        auto* icon = node<QQuickItem>(dialog, "IconConfirm");
        QCOMPARE(confirm->right_view(), icon);
        QVERIFY(confirm->isAncestorOf(icon));
        QCOMPARE(icon->isVisible(), icons);
        QCOMPARE(node<QQuickItem>(dialog, "IconCancel")->isVisible(), icons);
        // Destroys the dialog, so confirm and icon must not be used after this line.
        confirm_prompt(dialog);
        QCOMPARE(_review->requests, requests);
        QCOMPARE(_review->failure_listener_count(), listeners);
        QVERIFY(modal()->is_empty());
    }

    // A failed Android review opens the store page: the web page without the store app (code 2),
    // else the store app's link, and the web page when that link cannot be opened.
    void android_review_failure_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("package");
        // "refused" lists URL schemes the recorder declines to open, "asked" the URLs tried in
        // order, and "opened" those that were accepted.
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QList<QUrl>>("asked");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("store app missing") << 2 << PACKAGE << QStringList{} << QList<QUrl>{WEB_PAGE} << QList<QUrl>{WEB_PAGE};
        QTest::newRow("other code") << 1 << PACKAGE << QStringList{} << QList<QUrl>{STORE_APP} << QList<QUrl>{STORE_APP};
        // Code 3 leads to the market link first; the recorder refuses that scheme, so the web page
        // follows. Two URLs are asked for and one is opened.
        QTest::newRow("store link cannot be opened") << 3 << PACKAGE << QStringList{"market"}
                                                     << QList<QUrl>{STORE_APP, WEB_PAGE} << QList<QUrl>{WEB_PAGE};
        QTest::newRow("no package configured") << 2 << QString() << QStringList{} << QList<QUrl>{} << QList<QUrl>{};
    }
    void android_review_failure() {
        QFETCH(int, code);
        QFETCH(QString, package);
        QFETCH(QStringList, refused);
        QFETCH(QList<QUrl>, asked);
        QFETCH(QList<QUrl>, opened);
        Env::PLATFORM = DevicePlatform::ANDROID;
        Env::ANDROID_PACKAGE_ID = package;
        _review->refused_schemes = refused;
        confirm_prompt();
        // The confirm alone must not lead to the store; that waits for the failure reported below.
        QVERIFY(_review->asked_urls.isEmpty());
        // An expected message has to be registered before the call that logs it, and the test
        // fails if it never arrives. The text must match exactly, including the code.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("In-app review failed (%1): no service, falling back to Play Store page").arg(code)));
        // Registered for the empty package only, because in the other rows this warning would not
        // come and the test would fail.
        if (package.isEmpty()) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no store package identifier"));
        _review->fail(code, "no service");
        QCOMPARE(_review->asked_urls, asked);
        QCOMPARE(_review->opened_urls, opened);
    }

    // Both prompts use the same recorder, so a listener added by each confirm would pile up. With
    // two of them, one failure would open the web page twice and the list below would hold two
    // entries.
    void second_confirm_keeps_one_failure_listener() {
        Env::PLATFORM = DevicePlatform::ANDROID;
        confirm_prompt();
        confirm_prompt();
        // The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(_review->requests, (QStringList{"android", "android"}));
        QCOMPARE(_review->failure_listener_count(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("In-app review failed"));
        _review->fail(2, "missing");
        QCOMPARE(_review->opened_urls, QList<QUrl>{WEB_PAGE}); // handled once
    }

    // The glare fades in after 0.18 s over 0.3 s at the start of the show, out over 0.1 s at the
    // start of the hide; its material follows its size.
    void glare_follows_the_show() {
        // Built by hand because open() would advance 500 ms and skip the whole fade.
        auto* dialog = qobject_cast<DialogLike*>(VxLayoutLoader::inst().instantiate("widgets/dialog/dialog_like", {}, false));
        QVERIFY(dialog);
        modal()->show_dialog(dialog);
        auto* glare = node<QQuickItem>(dialog, "TextureGlare");
        QCOMPARE(glare->opacity(), 0.0);
        _driver->advance_by(170);
        QCOMPARE(glare->opacity(), 0.0);
        // Now at 330 ms, 150 ms into the 300 ms fade that began at 180 ms. The next step reaches
        // 490 ms, past its end at 480 ms.
        _driver->advance_by(160);
        QVERIFY(glare->opacity() > 0.0 && glare->opacity() < 1.0);
        _driver->advance_by(160);
        QCOMPARE(glare->opacity(), 1.0);
        auto* material = glare->property("material").value<QObject*>();
        QCOMPARE(material->property("size").toSizeF(), glare->size());
        // A resize after the show proves that the material's size is kept in step and not just set
        // once.
        glare->setHeight(glare->height() + 10);
        QCOMPARE(material->property("size").toSizeF(), glare->size());

        node<VxAbstractButton>(dialog, "BtnCancel")->click();
        // Halfway through the 100 ms fade out; the next 60 ms make it 110 ms, past the end.
        _driver->advance_by(50);
        QVERIFY(glare->opacity() > 0.0 && glare->opacity() < 1.0);
        _driver->advance_by(60);
        QCOMPARE(glare->opacity(), 0.0);
        QVERIFY(_review->requests.isEmpty());
    }

    // Change switches the saved model version, cancel does not; both mark the prompt as shown,
    // save the context and close.
    void model_upgrade_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("change") << "BtnChange" << "v3.0-20250812" << QStringList{"LOC_SWITCH_MODEL_SUCCESS_HINT"};
        // Cancel expects the version that a newly built TaskSettingsInfo holds, since the test
        // resets the settings to one.
        QTest::newRow("cancel") << "BtnClose" << "v3.1-20260211" << QStringList{};
    }
    void model_upgrade() {
        QFETCH(QString, button);
        QFETCH(QString, version);
        QFETCH(QStringList, toasts);
        quorb::test::ScopedDataDir data_dir;
        TaskManager::inst()->task_setting = TaskSettingsInfo{};
        // Both singletons keep their values between rows. Without the reset, the flag left true by
        // the first row would satisfy the check in the second.
        VxContext::inst()->model_change_dialog_show = false;
        auto* dialog = open<DialogImgModelUpgrade>("widgets/dialog/dialog_img_model_upgrade");
        QVERIFY(dialog);
        QPointer<DialogImgModelUpgrade> guard(dialog);
        // The lookup goes through the card first, because both cards have children with the same
        // names.
        QCOMPARE(node<VxLabel>(node<QQuickItem>(dialog, "BtnVersionOld"), "LabelVersion")->shown_text(), qtTrId("LOC_VERSION_2_5"));
        QCOMPARE(node<VxLabel>(node<QQuickItem>(dialog, "BtnVersionNew"), "LabelDesc")->shown_text(), qtTrId("LOC_VERSION_3_0_DESC"));
        QCOMPARE(node<VxLabel>(node<QQuickItem>(dialog, "BtnClose"), "LabelContent")->text(),
                 QStringLiteral("[center][u]%1[/u][/center]").arg(qtTrId("LOC_CANCEL")));

        // The temporary byte array lives until the end of the whole statement, so the name pointer
        // stays valid during the lookup.
        node<VxAbstractButton>(dialog, button.toLatin1().constData())->click();
        QCOMPARE(TaskManager::inst()->task_setting.model_version, version);
        QVERIFY(VxContext::inst()->model_change_dialog_show);
        // The file is read before any time passes, so the saving has to happen within the click
        // and not after the hide.
        const auto saved = vx::read_serialized(VxContext::file_path());
        QCOMPARE(saved.status, vx::SerializedStatus::Ok);
        QCOMPARE(saved.data.value("model_change_dialog_show").toBool(), true);
        QCOMPARE(saved.data.value("task_setting").toMap().value("model_version").toString(), version);
        QStringList shown;
        // For cancel no toast is recorded and the body does not run; the comparison of the key
        // lists after the loop is what proves that none was shown.
        for (const auto& toast : modal()->shown_toasts()) {
            shown << toast.key;
            QCOMPARE(toast.type, VxToast::SUCCESS);
            QCOMPARE(toast.text, QString("Model version switched"));
        }
        QCOMPARE(shown, toasts);
        QVERIFY(dialog->is_closing());
        _driver->advance_by(300);
        flush_deletes();
        QVERIFY(!guard);
        QVERIFY(modal()->is_empty());
    }

    // The card's look: grey without the mask when disabled, else the mask exactly while pressed.
    void model_card_look_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<QColor>("bg");
        QTest::newRow("pressed") << true << false << true << BtnModelVersion::BG_PRESSED;
        QTest::newRow("not pressed") << false << false << false << BtnModelVersion::BG_NORMAL;
        // Both flags are set here to fix the precedence: disabled wins over pressed for the colour
        // as well as the mask.
        QTest::newRow("disabled, pressed") << true << true << false << BtnModelVersion::BG_DISABLED;
    }
    void model_card_look() {
        QFETCH(bool, pressed);
        QFETCH(bool, disabled);
        QFETCH(bool, mask);
        QFETCH(QColor, bg);
        auto* dialog = open<DialogImgModelUpgrade>("widgets/dialog/dialog_img_model_upgrade");
        QVERIFY(dialog);
        auto* card = node<BtnModelVersion>(dialog, "BtnVersionNew");
        card->set_button_pressed(pressed);
        card->set_disabled(disabled);
        QCOMPARE(node<QQuickItem>(card, "TextureMask")->isVisible(), mask);
        // Read through the property system, so the test needs no C++ type for the background item.
        QCOMPARE(node<QQuickItem>(card, "TextureBg")->property("color").value<QColor>(), bg);
    }

    // Both cards are as tall as the longer description needs: no text runs past a card's edge.
    void model_cards_hold_their_texts() {
        auto* dialog = open<DialogImgModelUpgrade>("widgets/dialog/dialog_img_model_upgrade");
        QVERIFY(dialog);
        auto fits = [&](const char* name) {
            auto* card = node<QQuickItem>(dialog, name);
            auto* desc = node<QQuickItem>(card, "LabelDesc");
            // Label coordinates are relative to its own parent, so the rectangle is mapped into
            // the card before the edges are compared.
            const QRectF text = desc->mapRectToItem(card, QRectF(0, 0, desc->width(), desc->height()));
            // Keeps 8 units free below the text: in a card 100 high the text may end at 92 but not
            // at 93. The height check stops a label that was never laid out from passing.
            return text.height() > 0 && text.bottom() <= card->height() - 8;
        };
        // The columns settle their heights when the window polishes a frame.
        _window->grabWindow();
        QVERIFY(fits("BtnVersionOld"));
        QVERIFY(fits("BtnVersionNew"));
        QCOMPARE(node<QQuickItem>(dialog, "BtnVersionOld")->height(), node<QQuickItem>(dialog, "BtnVersionNew")->height());
    }
};

// Supplies main with an application object; the moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRatingDialogs)
#include "tst_rating_dialogs.moc"
