#pragma once

#include <QString>
#include <memory>
#include <vector>

class QTranslator;

// The console's languages. Chinese is the program's own text (the sources);
// English comes from the translations built into the program.
namespace i18n {

enum class Language { Chinese, English };

// The value stored for a language ("[Setting] Language": "zh" or "en"), and the language of a stored value (empty
// when the value names none).
QString SettingValue(Language language);
bool FromSetting(const QString& value, Language* language);

// The first start's choice from the system's locale name (QLocale::name(),
// e.g. "zh_CN", "en_GB", "C"): Chinese for Chinese and for no locale at all
// (the program's own language), English for every other language, which an
// operator is likelier to read than Chinese.
Language FromLocaleName(const QString& localeName);

// Owns the installed translators; one per process, kept by main() (and by
// tests that switch the language). Chinese installs none.
class CTranslation {
public:
    CTranslation();
    ~CTranslation();
    CTranslation(const CTranslation&) = delete;
    CTranslation& operator=(const CTranslation&) = delete;

    // Installs the language's translators (sends QEvent::LanguageChange to
    // every widget). False if a translation built into the program is missing.
    bool Use(Language language);
    Language Current() const { return m_current; }

private:
    void RemoveAll();

    std::vector<std::unique_ptr<QTranslator>> m_translators;
    Language m_current = Language::Chinese;
};

} // namespace i18n
