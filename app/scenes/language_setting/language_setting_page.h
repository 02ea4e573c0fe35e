#pragma once

#include "widgets/common/vx_page_base.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The language page: one row per language of the app and a row that follows the device. A
// choice takes effect at once: the translations switch, the choice is stored in the context,
// the user agent is rebuilt with it, the router restarts on the main page (every page is built
// again in the new language) and a toast confirms it. Following the device stores the device's
// language part ("ja"; "zh" on a Chinese (Taiwan) device), so a later change of the device's
// language is not followed. Back restarts on the main page when a language was chosen, else it
// pops the page.
//
// Nodes: the header `Header`, the list `ListWrapper` the language rows go into, the
// follow-system row `BtnFollowSystem`.
class LanguageSettingPage : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString ROW_LAYOUT = QStringLiteral("widgets/settings/setting_item");
    // Row text key and locale code, in the order shown.
    static const QList<QPair<QString, QString>>& languages();

    // The device's locale (tests replace it).
    using LocaleSource = std::function<QLocale()>;
    static void set_device_locale_source(LocaleSource source);
    static QLocale device_locale();

    explicit LanguageSettingPage(QQuickItem* parent = nullptr);

    bool language_changed() const { return _language_changed; }
    // What a row's press does.
    Q_INVOKABLE void choose_language(const QString& code);

    void on_ready() override;

private:
    void _on_back();

    bool _language_changed = false;
};
