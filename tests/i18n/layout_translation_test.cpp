// Every text of every generated layout, and every text the windows of the
// skin layer set from code, has a finished English translation built into
// the program. One skin folder is enough: all are written by one generator.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "cframewindowwnd.h"
#include "loginmessages.h"
#include "skinwindow.h"

namespace {

struct Text {
    QString context;
    QString source;
    QString where;
};

// The translatable strings of a form as lupdate and the loader see them: every
// <string> not marked notr, in the context of the form's <class>.
std::vector<Text> FormTexts(const QString& path) {
    std::vector<Text> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return texts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("class") && context.isEmpty()) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("string")) {
            const bool notr = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
            const QString s = xml.readElementText();
            if (!notr && !s.isEmpty())
                texts.push_back({context, s, QFileInfo(path).fileName()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return texts;
}

bool HasChinese(const QString& s) {
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return s.contains(cjk);
}

class LayoutTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& name : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*_en.qm")})) {
            auto t = std::make_unique<QTranslator>();
            ASSERT_TRUE(t->load(QStringLiteral(":/i18n/") + name)) << name.toStdString();
            m_translators.push_back(std::move(t));
        }
        ASSERT_FALSE(m_translators.empty());
    }

    // The finished translation, or an empty string when there is none.
    QString English(const QString& context, const QString& source) const {
        const QByteArray ctx = context.toUtf8(), src = source.toUtf8();
        for (const auto& t : m_translators)
            if (QString e = t->translate(ctx.constData(), src.constData()); !e.isEmpty())
                return e;
        return {};
    }

    // A Chinese text must read differently in English; a text already in
    // English is listed with its translation (equal or not), so none is missed.
    void ExpectTranslated(const Text& t) const {
        const QString e = English(t.context, t.source);
        EXPECT_FALSE(e.isEmpty()) << t.where.toStdString() << " [" << t.context.toStdString()
                                  << "] has no translation: " << t.source.toStdString();
        if (HasChinese(t.source)) {
            EXPECT_NE(e, t.source) << t.where.toStdString() << ": " << t.source.toStdString();
            EXPECT_FALSE(HasChinese(e)) << t.where.toStdString() << ": " << e.toStdString();
        }
    }

    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

TEST_F(LayoutTranslationTest, EveryLayoutTextHasAnEnglishTranslation) {
    QStringList forms;
    QDirIterator it(QStringLiteral(XBAR_SKIN_DIR), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        forms << it.next();
    ASSERT_TRUE(forms.contains(QStringLiteral(XBAR_SKIN_DIR "/login.xml"))) << XBAR_SKIN_DIR;
    ASSERT_TRUE(forms.contains(QStringLiteral(XBAR_SKIN_DIR "/main_ui/keyboard_control.xml"))) << XBAR_SKIN_DIR;
    for (const QString& form : forms) {
        const std::vector<Text> texts = FormTexts(form);
        EXPECT_FALSE(texts.empty()) << form.toStdString();
        for (const Text& t : texts)
            ExpectTranslated(t);
    }
}

TEST_F(LayoutTranslationTest, TextsTheWindowsSetHaveAnEnglishTranslation) {
    for (const UiText& t : {CSkinWindow::kLayoutFaultText, CFrameWindowWnd::kNoSkinText,
                            login::msg::kChooseType, login::msg::kWrongLogin, login::msg::kEnterName}) {
        ExpectTranslated({QString::fromLatin1(t.Context()), t.Source(), QStringLiteral("code")});
        // A text with a place for a path keeps it in English.
        if (t.Source().contains(QLatin1String("%1"))) {
            EXPECT_TRUE(English(QString::fromLatin1(t.Context()), t.Source()).contains(QLatin1String("%1")))
                << t.SourceUtf8();
        }
    }
}

} // namespace
