#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Id-based translations of the "LOC_" keys (qtTrId / qsTrId). Every <name>_en.qm under the
// translations folder is installed as the English base, and <name>_<language>.qm (if any) above
// it, so a key missing in a language shows its English text and an unknown key shows itself.
// "automatic" (or an empty language) follows the system locale.
class VxTranslations {
public:
    static constexpr const char* kDefaultDir = ":/assets/translations";

    // Replaces the installed translations. Returns the language in effect ("en", "de", ...).
    static QString load(const QString& language, const QString& dir = QString::fromLatin1(kDefaultDir));
    static QString language();
    // The .qm files installed by the last load, English first.
    static QStringList loaded_files();
    // Removes everything installed by load().
    static void unload();

    // The locale a saved language setting means.
    static QLocale locale_of(const QString& language);
};
