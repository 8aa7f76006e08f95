// Every text the code shows has its English translation, and no Chinese text
// in the sources escapes translation.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const QString kSourceDir = QStringLiteral(XBAR_SOURCE_DIR);

struct Message {
    QString context;
    QString source;
    QString comment; // tells apart two texts with the same source
    bool operator<(const Message& o) const {
        return std::tie(context, source, comment) < std::tie(o.context, o.source, o.comment);
    }
};

// The messages of a .ts file, each with its translation ("" when unfinished).
std::map<Message, QString> ReadTs(const QString& path) {
    std::map<Message, QString> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context, source, comment, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            comment.clear();
        } else if (xml.name() == QLatin1String("comment")) {
            comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            unfinished = type == QLatin1String("unfinished") || type == QLatin1String("obsolete") ||
                         type == QLatin1String("vanished");
            translation = xml.readElementText();
            messages[{context, source, comment}] = unfinished ? QString() : translation;
        }
    }
    return messages;
}

// The texts of the code as lupdate finds them, run over the sources into a
// new file.
void FindTextsInCode(std::map<Message, QString>* inCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString found = dir.filePath(QStringLiteral("found_en.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(XBAR_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent"),
                   kSourceDir + QStringLiteral("/src"), QStringLiteral("-ts"), found});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    *inCode = ReadTs(found);
    // The program's own texts are there (a broken run would find none).
    ASSERT_TRUE(inCode->count({QStringLiteral("Link"), QStringLiteral("未连接"), QString()}));
}

// A text added to the code without an English translation in one of the
// tree's .ts files fails here, named, wherever its translation was meant to go.
TEST(TranslationsTest, EveryTextTheCodeShowsHasAnEnglishTranslation) {
    std::map<Message, QString> inCode;
    ASSERT_NO_FATAL_FAILURE(FindTextsInCode(&inCode));

    std::map<Message, QString> translated;
    for (const QFileInfo& ts : QDir(kSourceDir + QStringLiteral("/i18n")).entryInfoList({QStringLiteral("*_en.ts")}))
        for (const auto& [message, translation] : ReadTs(ts.absoluteFilePath()))
            if (!translation.isEmpty())
                translated[message] = translation;

    QStringList missing;
    for (const auto& [message, unused] : inCode)
        if (!translated.count(message))
            missing << message.context + QStringLiteral(": ") + message.source +
                           (message.comment.isEmpty() ? QString()
                                                      : QStringLiteral(" (") + message.comment + u')');
    EXPECT_TRUE(missing.isEmpty()) << "Texts without an English translation:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// Chinese in a string literal (ideographs, CJK and full-width punctuation).
bool HasChinese(const QString& text) {
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(chinese);
}

// A Chinese source that carries its English along ("中文\nEnglish", "未连接 Link
// down") shows both in Chinese mode and leaves the translation a copy: its
// English belongs in the .ts file. Told by an English line of its own, two
// English words in a row, or a capitalised English word; technical words
// (file names, "channel,side,label", a lone "input", key names) pass.
bool MixesLanguages(const QString& source) {
    if (!HasChinese(source))
        return false;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression word(QStringLiteral("^[A-Za-z']+[.,:;!?]?$"));
    static const QRegularExpression capitalised(QStringLiteral("(?<![A-Za-z])[A-Z][a-z]{2,}(?![A-Za-z])"));
    static const QStringList keyNames = {QStringLiteral("Enter"), QStringLiteral("Esc"),
                                         QStringLiteral("Tab")};
    for (const QString& line : source.split(u'\n'))
        if (!HasChinese(line) && line.contains(latin))
            return true;
    bool previousIsWord = false;
    for (const QString& token :
         source.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const bool isWord = token.contains(word);
        if (isWord && previousIsWord)
            return true;
        previousIsWord = isWord;
    }
    for (auto it = capitalised.globalMatch(source); it.hasNext();)
        if (!keyNames.contains(it.next().captured()))
            return true;
    return false;
}

TEST(TranslationsTest, MixedLanguageRule) {
    struct Case {
        const char* source;
        bool mixed;
    };
    for (const Case& c : {
             // The forms this console once had.
             Case{"确定清除已存储的场景 %1？\nClear stored scene %1?", true},
             Case{"未连接 Link down", true},
             Case{"未连接 Link down：%1", true},
             Case{"连接被拒绝 connection refused", true},
             Case{"输出 Out", true},
             Case{"取消 Clear the selection (Esc)", true},
             Case{"已导出 %1 条记录 · %1 entries exported", true},
             Case{"输入 %1 (键 %1 Key %1)", true},
             Case{"正在连接… Connecting", true},
             Case{"时间格式应为 yyyy-MM-dd HH:mm:ss\nTimes are written yyyy-MM-dd HH:mm:ss", true},
             // Chinese with the technical words it needs.
             Case{"键入输出号；Enter 切换", false},
             Case{"键入输入号；Tab 或 → 转到输出", false},
             Case{"上一页 (PgUp)", false},
             Case{"方向“%1”不是 input 或 output", false},
             Case{"第一行应为表头 channel,side,label", false},
             Case{"时间格式应为 yyyy-MM-dd HH:mm:ss（可省略时间）", false},
             Case{"锁定保护文件 protected_outputs.ini 无法读取", false},
             Case{"请选择user用户", false},
             Case{"通道权限 %1 · XBAR_DESK", false},
             Case{"EDID 复制完成 · %1/%2", false},
             Case{"无法读取该文件：\n%1", false},
             // English alone is one language.
             Case{"CSV: channel, side (input/output), label", false},
             Case{"last known", false},
         })
        EXPECT_EQ(MixesLanguages(QString::fromUtf8(c.source)), c.mixed) << c.source;
}

// Every text of the code has one source language, and the texts are grouped
// by the class or window that shows them, not all under one name.
TEST(TranslationsTest, SourcesAreChineseOnlyAndContextsNameTheirWindow) {
    std::map<Message, QString> inCode;
    ASSERT_NO_FATAL_FAILURE(FindTextsInCode(&inCode));
    QStringList mixed;
    std::set<QString> contexts;
    for (const auto& [message, unused] : inCode) {
        contexts.insert(message.context);
        if (MixesLanguages(message.source))
            mixed << message.context + QStringLiteral(": ") + message.source;
    }
    EXPECT_TRUE(mixed.isEmpty()) << "Sources with their English inside (move it to the .ts file):\n"
                                 << mixed.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(contexts.count(QStringLiteral("xbar"))) << "a text still in the one shared context";
    EXPECT_TRUE(contexts.count(QStringLiteral("CSwitchPanel")) &&
                contexts.count(QStringLiteral("CKeyControl")) && contexts.count(QStringLiteral("Common")));
}

struct Literal {
    qsizetype begin; // at the opening quote
    QString text;
};

// The string literals of a C++ file, comments and character literals skipped.
std::vector<Literal> Literals(const QString& code) {
    std::vector<Literal> literals;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'/') {
            i = code.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'*') {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype begin = i;
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == u'\\')
                    ++i;
            if (c == u'"')
                literals.push_back({begin, code.mid(begin + 1, i - begin - 1)});
        }
    }
    return literals;
}

// Texts that stay as they are in every language, each with its reason.
const std::map<QString, const char*> kUntranslated = {
    // The login's language choice names each language in its own words.
    {QStringLiteral("中文"), "src/xbar_desk/cframewindowwnd.cpp: the language choice"},
};

// A Chinese literal outside QT_TRANSLATE_NOOP(context, …) would be shown in
// Chinese whatever the language; the scan names each one. A UiText names its
// context again for the run time: the two must agree, or the text would be
// looked up where it is not and stay Chinese in English.
TEST(TranslationsTest, NoChineseTextOutsideTranslation) {
    // What may stand before a translatable literal: the mark, or literals
    // joined to it; and before the mark, the context the UiText is given.
    static const QRegularExpression marked(
        QStringLiteral("QT_TRANSLATE_NOOP3?\\s*\\(\\s*\"([^\"]*)\"\\s*,\\s*$"));
    static const QRegularExpression given(QStringLiteral("\"([^\"]*)\"\\s*,\\s*$"));
    QStringList found;
    int files = 0;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString code = QString::fromUtf8(file.readAll());
        ++files;
        const std::vector<Literal> literals = Literals(code);
        for (size_t n = 0; n < literals.size(); ++n) {
            if (!HasChinese(literals[n].text) || kUntranslated.count(literals[n].text))
                continue;
            // Back over adjacent literals to what the first of them follows.
            size_t first = n;
            while (first > 0 && code.mid(literals[first - 1].begin + literals[first - 1].text.size() + 2,
                                         literals[first].begin - literals[first - 1].begin -
                                             literals[first - 1].text.size() - 2)
                                        .trimmed()
                                        .isEmpty())
                --first;
            const QString before = code.left(literals[first].begin);
            const QRegularExpressionMatch mark = marked.match(before);
            const QRegularExpressionMatch context = given.match(before.left(mark.capturedStart()));
            if (!mark.hasMatch())
                found << QDir(kSourceDir).relativeFilePath(file.fileName()) + QStringLiteral(": \"") +
                             literals[n].text + QLatin1Char('"');
            else if (context.hasMatch() && context.captured(1) != mark.captured(1))
                found << QDir(kSourceDir).relativeFilePath(file.fileName()) + QStringLiteral(": \"") +
                             literals[n].text + QStringLiteral("\" given \"") + context.captured(1) +
                             QStringLiteral("\", marked \"") + mark.captured(1) + QLatin1Char('"');
        }
    }
    ASSERT_GT(files, 0);
    EXPECT_TRUE(found.isEmpty())
        << "Chinese texts outside QT_TRANSLATE_NOOP(context, ...) or in another context:\n"
        << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
