#include "replyparser.h"

#include "linebuffer.h"
#include "messages.h"
#include "replyfilter.h"
#include "skinwindow.h"
#include "statusline.h"
#include "uiservices.h"

using namespace protocol;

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

CReceiveArea* CReplyParser::Area() {
    QWidget* widget = m_wnd.FindControl(QStringLiteral("recv_data"));
    // The layout is rebuilt when the skin changes; the area goes with its widget.
    if (!m_pArea || m_pArea->parent() != widget)
        m_pArea = CReceiveArea::Of(widget);
    return m_pArea;
}

void CReplyParser::Show(const std::string& text) {
    if (CReceiveArea* area = Area())
        area->AddReceived(QString::fromLocal8Bit(text));
}

void CReplyParser::OnBytesSent(const QByteArray& bytes) {
    if (CReceiveArea* area = Area())
        area->AddSent(bytes);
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
        const CReceiveArea* area = Area();
        const bool midLine = area && !area->AtLineStart();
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
