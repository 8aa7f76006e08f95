#include "filetext.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace text {

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

namespace {

// glibc's converter is strict: an invalid or cut sequence is an error, never a
// replacement character (Qt's decoders substitute silently).
std::optional<QByteArray> Gb18030ToUtf8(const QByteArray& bytes) {
    const iconv_t cd = ::iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A GB18030 character takes 1 to 4 bytes and becomes at most 4 UTF-8 bytes.
    QByteArray out(bytes.size() * 2 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* to = out.data();
    size_t toLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (::iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
            ok = false;  // EILSEQ, EINVAL (cut at the end); E2BIG cannot happen with this size
            break;
        }
    }
    ::iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(out.size() - static_cast<qsizetype>(toLeft));
    return out;
}

} // namespace

std::optional<QByteArray> SettingsTextToUtf8(const QByteArray& bytes) {
    if (IsValidUtf8(bytes))
        return bytes;
    return Gb18030ToUtf8(bytes);
}

} // namespace text
