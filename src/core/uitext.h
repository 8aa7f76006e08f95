#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

// A text the operator reads, kept as its Chinese source and translated each
// time it is shown. Constants are made before any translator is installed and
// the language can change on the login window while they live, so they cannot
// hold the translated text themselves. Declare them with QT_TRANSLATE_NOOP and
// the context "xbar", so that lupdate finds them:
//   inline constexpr UiText kSaved{QT_TRANSLATE_NOOP("xbar", "保存成功！")};
// What goes into stored files or the activity log uses Source(): those must
// not change with the language.
class UiText {
public:
    static constexpr const char* kContext = "xbar";

    constexpr explicit UiText(const char* source) : m_source(source) {}

    QString Str() const { return QCoreApplication::translate(kContext, m_source); }
    operator QString() const { return Str(); }
    QString Source() const { return QString::fromUtf8(m_source); }
    const char* SourceUtf8() const { return m_source; }

    template <typename... Args>
    QString arg(Args&&... args) const {
        return Str().arg(std::forward<Args>(args)...);
    }

private:
    const char* m_source;
};

// A text made at run time from a source that is not a constant (a card type
// name read back from a stored file, say): translated when it has an entry.
inline QString TranslatedText(const QString& source) {
    const QByteArray utf8 = source.toUtf8();
    return QCoreApplication::translate(UiText::kContext, utf8.constData());
}
