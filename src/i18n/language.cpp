/*
 * Converts languages to and from their stored values, picks one from a locale name, and switches
 * the application's text by exchanging Qt translators. CTranslation owns the translators it
 * installs and withdraws them at each switch and on destruction.
 */
#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace i18n {

QString SettingValue(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

// Case and outer spaces are ignored, so " EN " gives English; on false, *language is left
// untouched.
bool FromSetting(const QString& value, Language* language) {
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("en")) {
        *language = Language::English;
        return true;
    }
    if (v == QLatin1String("zh")) {
        *language = Language::Chinese;
        return true;
    }
    return false;
}

Language FromLocaleName(const QString& localeName) {
    const QString n = localeName.trimmed().toLower();
    if (n.isEmpty() || n == QLatin1String("c") || n == QLatin1String("posix") || n.startsWith(QLatin1String("zh")))
        return Language::Chinese;
    return Language::English;
}

CTranslation::CTranslation() = default;

CTranslation::~CTranslation() { RemoveAll(); }

void CTranslation::RemoveAll() {
    for (auto& t : m_translators)
        QCoreApplication::removeTranslator(t.get());
    m_translators.clear();
}

bool CTranslation::Use(Language language) {
    RemoveAll();
    // Set before loading, so Current() reports the requested language even when Use returns false.
    m_current = language;
    if (language == Language::Chinese)
        return true;
    // Every translation file built into the program for this language: the
    // program's messages, the layouts' texts, and any added later.
    const QString suffix = QStringLiteral("_%1.qm").arg(SettingValue(language));
    bool complete = true;
    const QDir dir(QStringLiteral(":/i18n"));
    // Sorting by name fixes the install order: Qt asks the latest installed translator first, so
    // the later file wins where two translate the same text.
    const QStringList files = dir.entryList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        complete = false;
    for (const QString& file : files) {
        auto translator = std::make_unique<QTranslator>();
        // A file that fails to load is skipped, and the others still take effect.
        if (!translator->load(dir.filePath(file))) {
            complete = false;
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        m_translators.push_back(std::move(translator));
    }
    return complete;
}

} // namespace i18n
