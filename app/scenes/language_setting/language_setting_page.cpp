/*
 * Builds one row per entry of languages() and sends each press, as well as the follow-system
 * button, through choose_language(). That call loads the translations, stores the choice, rebuilds
 * the user agent and restarts the app's pages at the main page, in this order, so that what is
 * built afterwards already meets the new language. The header's back button is rerouted to this
 * page, which decides by _language_changed whether going back needs a restart too.
 */
#include "scenes/language_setting/language_setting_page.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/vx_context.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_label.h"
#include "widgets/settings/setting_item.h"

#include <QQmlEngine>

namespace {

// Shared by all instances of the page; while it is empty, device_locale() asks the system, so
// setting an empty source restores that.
LanguageSettingPage::LocaleSource g_locale_source;

// The operating system's name for the user agent: the platform's own where the app knows it.
QString os_name_for_agent() {
    switch (Env::PLATFORM) {
    case DevicePlatform::ANDROID: return QStringLiteral("Android");
    case DevicePlatform::IOS: return QStringLiteral("iOS");
    case DevicePlatform::WINDOWS: return QStringLiteral("Windows");
    case DevicePlatform::MAC: return QStringLiteral("macOS");
    default: return VxDeviceInfo::os_name();
    }
}

} // namespace

// Pairs of a translation key for the row's text and the language code that is loaded and stored.
// The rows appear in this order, and the code also ends up in each row's object name and button
// name.
const QList<QPair<QString, QString>>& LanguageSettingPage::languages() {
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("LOC_LANGUAGE_ENGLISH"), QStringLiteral("en")},
        {QStringLiteral("LOC_LANGUAGE_CHINESE_SIMPLE"), QStringLiteral("zh_CN")},
        {QStringLiteral("LOC_LANGUAGE_CHINESE"), QStringLiteral("zh_TW")},
        {QStringLiteral("LOC_LANGUAGE_SPANISH"), QStringLiteral("es")},
        {QStringLiteral("LOC_LANGUAGE_PORTUGUESE"), QStringLiteral("pt")},
        {QStringLiteral("LOC_LANGUAGE_JAPANESE"), QStringLiteral("ja")},
        {QStringLiteral("LOC_LANGUAGE_KOREAN"), QStringLiteral("ko")},
        {QStringLiteral("LOC_LANGUAGE_FRENCH"), QStringLiteral("fr")},
        {QStringLiteral("LOC_LANGUAGE_GERMAN"), QStringLiteral("de")},
    };
    return table;
}

void LanguageSettingPage::set_device_locale_source(LocaleSource source) { g_locale_source = std::move(source); }

QLocale LanguageSettingPage::device_locale() { return g_locale_source ? g_locale_source() : QLocale::system(); }

LanguageSettingPage::LanguageSettingPage(QQuickItem* parent) : VxPageBase(parent) {}

void LanguageSettingPage::on_ready() {
    VxPageBase::on_ready();
    QQuickItem* list = vx::find_node<QQuickItem>(this, QStringLiteral("ListWrapper"));
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    for (const auto& [text, code] : languages()) {
        if (!list) break;
        auto* row = qobject_cast<SettingItem*>(loader.instantiate(ROW_LAYOUT, {}, false));
        // A layout that fails to load, or whose root is not a SettingItem, costs only its own row.
        if (!row) continue;
        row->setParent(list);
        row->setObjectName(QStringLiteral("BtnLanguage_%1").arg(code));
        row->set_content(text);
        row->set_btn_name(QStringLiteral("btn_language_%1").arg(code));
        // The handler captures this copy by value, as it runs long after the loop has moved on.
        const QString chosen = code;
        connect(row, &VxAbstractButton::pressed, this, [this, chosen] { choose_language(chosen); });
        vx::add_child(list, row);
        // Comes last, when the row already has its text, name, handler and place in the list.
        vx::ready_tree(row);
    }
    if (auto* follow = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnFollowSystem")))
        connect(follow, &VxAbstractButton::pressed, this, [this] { choose_language(QStringLiteral("automatic")); });
    if (auto* header = vx::find_node<VxHeader>(this, QStringLiteral("Header"))) {
        if (auto* front = vx::find_node<VxAbstractButton>(header, QStringLiteral("BtnBackFront"))) {
            // Without this the header's own handler would run beside the page's on each press;
            // _on_back() below calls it when it is wanted.
            disconnect(front, &VxAbstractButton::pressed, header, &VxHeader::_on_back);
            connect(front, &VxAbstractButton::pressed, this, &LanguageSettingPage::_on_back);
        }
    }
    _language_changed = false;
}

void LanguageSettingPage::choose_language(const QString& code) {
    _language_changed = true;
    QString language = code;
    // The device's language part, stored as such: "ja_JP" gives "ja", "zh_TW" gives "zh".
    if (language == QLatin1String("automatic")) language = device_locale().name().section(QLatin1Char('_'), 0, 0);
    // Loaded before the restart and the toast, as both the rebuilt pages and the qtTrId() call
    // below take their texts from the loaded translations.
    VxTranslations::load(language);
    VxContext* context = VxContext::inst();
    // Stores the resolved code, so the word "automatic" is not what gets saved.
    context->language = language;
    context->save();
    // The agent string contains the language, so it is formatted anew here, ahead of the main
    // page's restart.
    Env::USER_AGENT = Env::format_user_agent(os_name_for_agent(), context->app_version, language);
    VxRoute::inst()->restart(PageContants::MAIN);
    VxModal::inst()->show_toast(qtTrId("LOC_LANGUAGE_CHANGED_SUCCESSFULLY"), VxToast::SUCCESS);
}

void LanguageSettingPage::_on_back() {
    // After a change the pages are started afresh instead of returning to one built in the former
    // language; otherwise the header's normal back action runs.
    if (_language_changed) {
        VxRoute::inst()->restart(PageContants::MAIN);
        return;
    }
    if (auto* header = vx::find_node<VxHeader>(this, QStringLiteral("Header"))) header->_on_back();
}
