#include "receivearea.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <algorithm>

#include "controls.h"
#include "linecut.h"
#include "replyfilter.h"

namespace {
QString Stamp(const char* mark) {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + QString::fromUtf8(mark);
}
} // namespace

CReceiveArea* CReceiveArea::Of(QWidget* widget) {
    auto* edit = qobject_cast<QPlainTextEdit*>(widget);
    if (!edit)
        return nullptr;
    if (auto* area = edit->findChild<CReceiveArea*>(QString(), Qt::FindDirectChildrenOnly))
        return area;
    return new CReceiveArea(edit);
}

CReceiveArea::CReceiveArea(QPlainTextEdit* edit) : QObject(edit), m_pEdit(edit) {
    // The bound is kept by Flush(), not by the document's maximum block count:
    // the document drops its surplus lines by walking a cursor over them, which
    // lays out every line dropped.
    edit->document()->setUndoRedoEnabled(false);
    m_nLineLength = edit->document()->lastBlock().length() - 1;
    m_bAtLineStart = m_nLineLength == 0;
    m_gapTimer.setSingleShot(true);
    // A coarse timer may fire a little early; the gap is a floor.
    m_gapTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_gapTimer, &QTimer::timeout, this, &CReceiveArea::Flush);
}

void CReceiveArea::AddReceived(const QString& text) {
    if (text.isEmpty())
        return;
    // One time for the whole block: its lines arrived together.
    const QString stamp = m_bStamped ? Stamp(kReceivedMark) : QString();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' && m_bAfterCR) {
            m_bAfterCR = false;
            continue;
        }
        m_bAfterCR = u == u'\r';
        if (u == u'\r' || u == u'\n') {
            BreakLine();
            continue;
        }
        if (m_bAtLineStart && !stamp.isEmpty())
            for (QChar s : stamp)
                Put(s);
        Put(c);
    }
    BoundPending();
    Schedule();
}

void CReceiveArea::AddSent(const QByteArray& bytes) {
    if (!m_bStamped)
        return;
    const auto lines = protocol::SentLines(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (lines.empty())
        return;
    // A received line still open is continued on a line of its own, after this.
    if (!m_bAtLineStart)
        BreakLine();
    const QString stamp = Stamp(kSentMark);
    for (const std::string& line : lines) {
        for (QChar c : stamp + QString::fromLatin1(line))
            Put(c);
        BreakLine();
    }
    BoundPending();
    Schedule();
}

void CReceiveArea::BreakLine() {
    m_strPending += QLatin1Char('\n');
    ++m_nPendingLines;
    m_bAtLineStart = true;
    m_nLineLength = 0;
    m_bLineCut = false;
}

void CReceiveArea::Put(QChar c) {
    if (m_bLineCut)
        return;
    if (++m_nLineLength > kMaxLineChars) {
        m_strPending += linecut::kMark;
        m_bLineCut = true;
        return;
    }
    m_strPending += c;
    m_bAtLineStart = false;
}

void CReceiveArea::KeepLastLines(int lines) {
    qsizetype cut = m_strPending.size();
    for (int ends = 0; ends <= lines; ++ends)
        cut = m_strPending.lastIndexOf(QLatin1Char('\n'), cut - 1);
    m_strPending.remove(0, cut + 1);
    m_nPendingLines = lines;
    // The lines dropped may have ended the area's last line.
    m_bPendingReplaces = true;
}

void CReceiveArea::BoundPending() {
    // Cut in steps of kMaxLines lines so that a long flood scans each line once.
    if (m_nPendingLines > 2 * kMaxLines)
        KeepLastLines(kMaxLines);
    if (m_strPending.size() > kMaxChars) {
        const qsizetype cut = m_strPending.size() - kMaxChars * 3 / 4;
        m_nPendingLines -= int(QStringView(m_strPending).left(cut).count(QLatin1Char('\n')));
        m_strPending.remove(0, cut);
        m_bPendingReplaces = true;
    }
}

void CReceiveArea::Schedule() {
    if (m_bFlushQueued)
        return;
    const qint64 since = m_sinceAppend.isValid() ? m_sinceAppend.elapsed() : m_nGapMs;
    if (since >= m_nGapMs) {
        Flush();
        return;
    }
    m_bFlushQueued = true;
    m_gapTimer.start(int(m_nGapMs - since));
}

void CReceiveArea::Flush() {
    m_bFlushQueued = false;
    m_gapTimer.stop();
    if (m_strPending.isEmpty())
        return;
    QElapsedTimer took;
    took.start();
    // What the area would drop at once is never inserted.
    if (m_nPendingLines >= kMaxLines)
        KeepLastLines(kMaxLines - 1);
    QString text;
    text.swap(m_strPending);
    m_nPendingLines = 0;
    QTextDocument* doc = m_pEdit->document();
    // What waits fills the area on its own: nothing shown now stays, not even
    // the start of an open last line that the dropped lines would have ended.
    int cut = m_bPendingReplaces ? doc->characterCount() - 1 : 0;
    m_bPendingReplaces = false;
    ui::AppendText(m_pEdit, text);
    if (const int surplus = doc->blockCount() - kMaxLines; surplus > 0)
        cut = std::max(cut, doc->findBlockByNumber(surplus).position());
    // Trim to three quarters so that a stream without line ends is not cut on every append.
    if (doc->characterCount() - cut > kMaxChars)
        cut = doc->characterCount() - kMaxChars * 3 / 4;
    if (cut > 0) {
        QTextCursor cur(doc);
        cur.setPosition(cut, QTextCursor::KeepAnchor);
        cur.removeSelectedText();
    }
    // An append that took long (thousands of lines) buys a longer gap before the
    // next, so that appending never takes more than a third of the window's time.
    m_nGapMs = std::max<qint64>(kAppendGapMs, 2 * took.elapsed());
    m_sinceAppend.start();
}

void CReceiveArea::Clear() {
    m_strPending.clear();
    m_nPendingLines = 0;
    m_bPendingReplaces = false;
    m_gapTimer.stop();
    m_bFlushQueued = false;
    ui::SetText(m_pEdit, QString());
    m_bAtLineStart = true;
    m_nLineLength = 0;
    m_bLineCut = false;
}
