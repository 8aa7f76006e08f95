#include "replyparser.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>

#include "controls.h"
#include "linebuffer.h"
#include "messages.h"
#include "replyfilter.h"
#include "skinwindow.h"
#include "statusline.h"
#include "uiservices.h"

using namespace protocol;

namespace {
// Breaks runs longer than `maxLine` characters without a line end; `lineLength`
// is the length of the line the text continues and is updated.
QString FoldLongLines(const QString& text, int& lineLength, int maxLine) {
    QString out;
    out.reserve(text.size() + text.size() / maxLine + 1);
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lineLength = 0;
        } else if (++lineLength > maxLine) {
            out += QLatin1Char('\n');
            lineLength = 1;
        }
        out += c;
    }
    return out;
}
} // namespace

CReplyParser::CReplyParser(CSkinWindow& wnd) : m_wnd(wnd) {}

void CReplyParser::OnLinkData(std::string block) {
    m_strRxBuffer.append(BlockText(block));
    Show(DisplayText(VisibleBlock(block), m_strRxBuffer));

    m_nLinePos = 0;
    while (const auto line = NextLine(m_strRxBuffer, m_nLinePos))
        if (!ProcessLine(std::string(*line)))
            break;
    SettleLines();
    BoundPending(m_strRxBuffer);
}

void CReplyParser::SettleLines() {
    m_strRxBuffer.erase(0, m_nLinePos);
    m_nLinePos = 0;
}

void CReplyParser::Show(const std::string& text) {
    QWidget* area = m_wnd.FindControl(QStringLiteral("recv_data"));
    auto* edit = qobject_cast<QPlainTextEdit*>(area);
    if (edit && edit != m_pBoundedArea) {
        edit->setMaximumBlockCount(kMaxReceiveLines);
        edit->document()->setUndoRedoEnabled(false);
        m_pBoundedArea = edit;
    }
    QString wide = QString::fromLocal8Bit(text);
    if (edit) {
        // A paragraph is laid out again on every append: a peer that never ends
        // its line would make each append cost the whole line.
        int lineLength = edit->document()->lastBlock().length() - 1;
        wide = FoldLongLines(wide, lineLength, kMaxReceiveLineChars);
    }
    ui::AppendText(area, wide);
    if (edit && edit->document()->characterCount() > kMaxReceiveChars) {
        // Trim to three quarters so that a stream without line ends is not cut on every block.
        QTextCursor cur(edit->document());
        cur.setPosition(edit->document()->characterCount() - kMaxReceiveChars * 3 / 4, QTextCursor::KeepAnchor);
        cur.removeSelectedText();
    }
}

bool CReplyParser::ProcessLine(std::string line) {
    if (line.empty())
        return true;
    emit lineReceived(line);
    if (IsStatusLine(line)) {
        const StatusLine status = ParseStatusLine(line);
        if (!status.wellFormed)
            return OnMalformed(line, status.transformed);
        line = status.transformed;
        if (m_nKeyboardInputs > 0) {
            SettleLines();
            if (status.input < 1 || status.input > m_nKeyboardInputs) {
                // The line is in the receive area already; without a box nothing
                // holds the reader, so the block's other lines go on.
                if (m_bNoInputBoxOpen || clock() < m_noInputQuietUntil)
                    return true;
                m_bNoInputBoxOpen = true;
                CUiServices::Instance().MessageBox(&m_wnd, msg::kStatusNoInput, QString());
                m_bNoInputBoxOpen = false;
                m_noInputQuietUntil = clock() + kMalformedQuiet;
                return false;
            }
            emit routeReported(status.input);
        }
    }
    if (TakePresence(line, "QI:", m_strInCardPresence))
        AnnouncePresence();
    if (TakePresence(line, "QO:", m_strOutCardPresence))
        AnnouncePresence();
    return true;
}

bool CReplyParser::OnMalformed(const std::string& line, const std::string& transformed) {
    SettleLines();
    ++m_nMalformed;
    emit malformedCounted(m_nMalformed);
    if (m_bMalformedBoxesOpen || clock() < m_malformedQuietUntil) {
        // No box, so nothing holds the reader: the block's other lines go on.
        // On a line of its own, also when the block went on after the line end.
        auto* edit = qobject_cast<QPlainTextEdit*>(m_wnd.FindControl(QStringLiteral("recv_data")));
        const bool midLine = edit && edit->document()->lastBlock().length() > 1;
        Show((midLine ? "\r\n" : "") + std::string(kMalformedMark) + line + "\r\n");
        return true;
    }
    // A block arriving while the boxes are open (their event loop delivers it)
    // is held to the rule above too.
    m_bMalformedBoxesOpen = true;
    CUiServices::Instance().MessageBox(&m_wnd, msg::kStatusMalformed, QString());
    CUiServices::Instance().MessageBox(&m_wnd, QString::fromLocal8Bit(transformed), QString());
    m_bMalformedBoxesOpen = false;
    m_malformedQuietUntil = clock() + kMalformedQuiet;
    return false;
}

void CReplyParser::AnnouncePresence() {
    // A receiver may show a box, whose event loop delivers the next block.
    SettleLines();
    emit presenceChanged();
}
