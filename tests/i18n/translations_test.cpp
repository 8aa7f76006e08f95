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
    bool operator<(const Message& o) const { return std::tie(context, source) < std::tie(o.context, o.source); }
};

// The messages of a .ts file, each with its translation ("" when unfinished).
std::map<Message, QString> ReadTs(const QString& path) {
    std::map<Message, QString> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            unfinished = type == QLatin1String("unfinished") || type == QLatin1String("obsolete") ||
                         type == QLatin1String("vanished");
            translation = xml.readElementText();
            messages[{context, source}] = unfinished ? QString() : translation;
        }
    }
    return messages;
}

// lupdate run over the sources into a new file: a text added to the code
// without an English translation in one of the tree's .ts files fails here,
// named, wherever its translation was meant to go.
TEST(TranslationsTest, EveryTextTheCodeShowsHasAnEnglishTranslation) {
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
    const std::map<Message, QString> inCode = ReadTs(found);
    // The program's own texts are there (a broken run would find none).
    ASSERT_TRUE(inCode.count({QStringLiteral("xbar"), QStringLiteral("未连接 Link down")}));

    std::map<Message, QString> translated;
    for (const QFileInfo& ts : QDir(kSourceDir + QStringLiteral("/i18n")).entryInfoList({QStringLiteral("*_en.ts")}))
        for (const auto& [message, translation] : ReadTs(ts.absoluteFilePath()))
            if (!translation.isEmpty())
                translated[message] = translation;

    QStringList missing;
    for (const auto& [message, unused] : inCode)
        if (!translated.count(message))
            missing << message.context + QStringLiteral(": ") + message.source;
    EXPECT_TRUE(missing.isEmpty()) << "Texts without an English translation:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// Chinese in a string literal (ideographs, CJK and full-width punctuation).
bool HasChinese(const QString& text) {
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(chinese);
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

// A Chinese literal outside QT_TRANSLATE_NOOP("xbar", …) would be shown in
// Chinese whatever the language; the scan names each one.
TEST(TranslationsTest, NoChineseTextOutsideTranslation) {
    // What may stand before a translatable literal: the mark, or literals
    // joined to it.
    static const QRegularExpression marked(QStringLiteral("QT_TRANSLATE_NOOP\\s*\\(\\s*\"xbar\"\\s*,\\s*$"));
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
            if (!code.left(literals[first].begin).contains(marked))
                found << QDir(kSourceDir).relativeFilePath(file.fileName()) + QStringLiteral(": \"") +
                             literals[n].text + QLatin1Char('"');
        }
    }
    ASSERT_GT(files, 0);
    EXPECT_TRUE(found.isEmpty()) << "Chinese texts outside QT_TRANSLATE_NOOP(\"xbar\", ...):\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
