#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

// A text the operator reads, kept as its Chinese source and translated each
// time it is shown. Constants are made before any translator is installed and
// the language can change on the login window while they live, so they cannot
// hold the translated text themselves. The source is Chinese only; its English
// lives in i18n/*_en.ts. Each text carries the context of the class or window
// that shows it, written twice so that lupdate finds it in the mark:
//   inline constexpr UiText kSaved{"Common", QT_TRANSLATE_NOOP("Common", "保存成功！")};
// Where one Chinese text needs two English ones (one output, several), a
// comment tells them apart:
//   UiText kOne{"Ctx", QT_TRANSLATE_NOOP3("Ctx", "输出 %1 已解锁。", "one output")};
// What goes into stored files or the activity log uses Source(): those must
// not change with the language.
class UiText {
public:
    constexpr UiText(const char* context, const char* source) : m_context(context), m_source(source) {}
    // QT_TRANSLATE_NOOP3's {source, comment}.
    constexpr UiText(const char* context, std::pair<const char*, const char*> sourceAndComment)
        : m_context(context), m_source(sourceAndComment.first), m_comment(sourceAndComment.second) {}

    QString Str() const { return QCoreApplication::translate(m_context, m_source, m_comment); }
    operator QString() const { return Str(); }
    QString Source() const { return QString::fromUtf8(m_source); }
    const char* SourceUtf8() const { return m_source; }
    const char* Context() const { return m_context; }

    template <typename... Args> QString arg(Args&&... args) const {
        return Str().arg(std::forward<Args>(args)...);
    }

private:
    const char* m_context;
    const char* m_source;
    const char* m_comment = nullptr;
};

// A text made at run time from a source that is not a constant (a card type
// name read back from a stored file, say): translated when its context has an
// entry for it.
inline QString TranslatedText(const char* context, const QString& source) {
    const QByteArray utf8 = source.toUtf8();
    return QCoreApplication::translate(context, utf8.constData());
}
