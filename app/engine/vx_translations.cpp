/*
 * Loads .qm files in two layers, English first and the chosen language above it, and keeps the
 * installed translators in one process-wide state. A load begins by dropping the previous set,
 * then rebuilds the translators, the file list and the language in effect together. The English
 * files decide which names are looked for, so a language file without an English counterpart is
 * not loaded.
 */
#include "engine/vx_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

struct State {
    std::vector<std::unique_ptr<QTranslator>> translators;
    QString language;
    QStringList files;
};

State& state() {
    static State s;
    return s;
}

bool install(const QString& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) return false;
    // Qt keeps just the raw pointer, so the state must own the translator for as long as it is
    // installed.
    QCoreApplication::installTranslator(translator.get());
    state().translators.push_back(std::move(translator));
    state().files << file;
    return true;
}

} // namespace

QLocale VxTranslations::locale_of(const QString& language) {
    if (language.isEmpty() || language == QStringLiteral("automatic")) return QLocale::system();
    return QLocale(language);
}

void VxTranslations::unload() {
    for (auto& t : state().translators)
        QCoreApplication::removeTranslator(t.get());
    state().translators.clear();
    state().files.clear();
    state().language.clear();
}

QString VxTranslations::load(const QString& language, const QString& dir) {
    unload();
    const QLocale locale = locale_of(language);
    const QString code = locale.language() == QLocale::C ? QStringLiteral("en") : locale.name();
    QDir folder(dir);
    const QStringList english = folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name);
    bool any_local = false;
    // Installed later means asked first, so the English base goes in before the language.
    for (const QString& file : english)
        install(folder.filePath(file));
    if (locale.language() != QLocale::English && locale.language() != QLocale::C) {
        for (const QString& file : english) {
            // For "app_en.qm" the 6 characters of the suffix are cut from 9, which leaves "app".
            const QString base = file.left(file.size() - int(qstrlen("_en.qm")));
            // The locale's own language list may include English; such a match is refused below,
            // as that file is already in the base layer.
            auto translator = std::make_unique<QTranslator>();
            // Tries <base>_de_DE.qm, <base>_de.qm, ... for the locale's languages.
            if (translator->load(locale, base, QStringLiteral("_"), dir, QStringLiteral(".qm")) &&
                !translator->filePath().endsWith(QStringLiteral("_en.qm"))) {
                QCoreApplication::installTranslator(translator.get());
                state().files << translator->filePath();
                state().translators.push_back(std::move(translator));
                any_local = true;
            }
        }
    }
    // One local file is enough to report the language: "de_DE" gives "de", and with no local file
    // the result is "en".
    state().language = any_local ? code.section(QLatin1Char('_'), 0, 0) : QStringLiteral("en");
    return state().language;
}

QString VxTranslations::language() {
    return state().language;
}

QStringList VxTranslations::loaded_files() {
    return state().files;
}
