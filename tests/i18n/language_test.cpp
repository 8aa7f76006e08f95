// The language choice and the translations built into the program.
#include <gtest/gtest.h>

#include "channelfigures.h"
#include "language.h"
#include "uitext.h"

namespace {

using i18n::Language;

// Covers how a language is chosen and how texts follow it. A stored setting or a locale name is
// turned into a Language, and CTranslation::Use then installs it for the program. UiText values
// keep their Chinese source and are looked up each time they are converted or filled in, so the
// same object reads differently after each Use.
TEST(LanguageChoiceTest, StoredValueAndLocale) {
    struct Case {
        const char* stored;
        bool chosen;
        Language language;
    };
    // Case and surrounding spaces are ignored, but only the short codes count: "english" is
    // refused like an unknown language.
    for (const Case& c : {Case{"en", true, Language::English}, Case{" EN ", true, Language::English},
                          Case{"zh", true, Language::Chinese}, Case{"", false, Language::Chinese},
                          Case{"fr", false, Language::Chinese}, Case{"english", false, Language::Chinese}}) {
        Language l = Language::Chinese;
        EXPECT_EQ(i18n::FromSetting(QString::fromUtf8(c.stored), &l), c.chosen) << c.stored;
        if (c.chosen) {
            EXPECT_EQ(l, c.language) << c.stored;
            // What SettingValue writes must be readable by FromSetting and give the same language
            // again.
            EXPECT_TRUE(i18n::FromSetting(i18n::SettingValue(l), &l));
            EXPECT_EQ(l, c.language);
        }
    }
    struct Locale {
        const char* name;
        Language language;
    };
    // Any Chinese region gives Chinese, as do "C" and an empty name, which tell nothing about the
    // user; other locales get English.
    for (const Locale& c : {Locale{"zh_CN", Language::Chinese}, Locale{"zh_TW", Language::Chinese},
                            Locale{"C", Language::Chinese}, Locale{"", Language::Chinese},
                            Locale{"en_US", Language::English}, Locale{"de_DE", Language::English}})
        EXPECT_EQ(i18n::FromLocaleName(QString::fromUtf8(c.name)), c.language) << c.name;
}

TEST(LanguageChoiceTest, EnglishTranslatesAndChineseRestoresTheSource) {
    // QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it untranslated, so it
    // can initialise a constant.
    constexpr UiText kHint{"Common", QT_TRANSLATE_NOOP("Common", "提示")};
    i18n::CTranslation translation;
    EXPECT_EQ(QString(kHint), QStringLiteral("提示"));
    ASSERT_TRUE(translation.Use(Language::English));
    EXPECT_EQ(QString(kHint), QStringLiteral("Note"));
    EXPECT_EQ(kHint.Source(), QStringLiteral("提示"));
    EXPECT_EQ(TranslatedText("Common", QStringLiteral("提示")), QStringLiteral("Note"));
    ASSERT_TRUE(translation.Use(Language::Chinese));
    EXPECT_EQ(QString(kHint), QStringLiteral("提示"));
}

// One Chinese text with two English ones: the comment picks the English, the
// Chinese stays the same for both.
TEST(LanguageChoiceTest, OneChineseTextTwoEnglishOnes) {
    // Both are built before a language is installed, yet arg() below gives English, because the
    // lookup happens there.
    const UiText one{figures::kTextContext, figures::kOnePagePattern};
    const UiText several{figures::kTextContext, figures::kPagesPattern};
    i18n::CTranslation translation;
    ASSERT_TRUE(translation.Use(Language::English));
    EXPECT_EQ(one.arg(1), QStringLiteral("1 page"));
    EXPECT_EQ(several.arg(3), QStringLiteral("3 pages"));
    EXPECT_EQ(UiText(figures::kTextContext, figures::kChannelsPattern).arg(QStringLiteral("Keypad")).arg(32),
              QStringLiteral("Keypad · 32 channels"));
    ASSERT_TRUE(translation.Use(Language::Chinese));
    EXPECT_EQ(one.arg(1), QStringLiteral("共 1 页"));
    EXPECT_EQ(several.arg(3), QStringLiteral("共 3 页"));
    // PagesText has to agree with the pattern filled in by hand above.
    EXPECT_EQ(QString::fromStdString(figures::PagesText(3)), QStringLiteral("共 3 页"));
}

} // namespace
