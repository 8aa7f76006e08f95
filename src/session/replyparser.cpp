#include "replyparser.h"

#include "linebuffer.h"
#include "replyfilter.h"

using namespace protocol;

CReplyParser::CReplyParser(QObject* parent) : QObject(parent) {}

void CReplyParser::OnLinkData(std::string block) {
    const std::uint64_t read = ++m_nReads;
    m_strRxBuffer.append(BlockText(block));
    // The lines taken already are not part of what the display rules look at.
    const std::string_view pending = std::string_view(m_strRxBuffer).substr(m_nLinePos);
    emit textReceived(QString::fromLocal8Bit(DisplayText(VisibleBlock(block), pending)));
    // A block read inside a signal went on from m_nLinePos and settled the
    // buffer: nothing is left to this read.
    if (read != m_nReads)
        return;

    while (const auto line = NextLine(m_strRxBuffer, m_nLinePos)) {
        m_bHold = false;
        ProcessLine(std::string(*line));
        if (read != m_nReads)
            return;
        if (m_bHold)
            break;
    }
    m_bHold = false;
    m_strRxBuffer.erase(0, m_nLinePos);
    m_nLinePos = 0;
    BoundPending(m_strRxBuffer);
}

void CReplyParser::ProcessLine(const std::string& line) {
    if (line.empty())
        return;
    std::optional<StatusLine> status;
    if (IsStatusLine(line))
        status = ParseStatusLine(line);

    // What the line changes, before any signal (see the class comment).
    int malformed = 0;
    bool routed = false, missing = false, inTaken = false, outTaken = false;
    if (status && !status->wellFormed) {
        malformed = ++m_nMalformed;
    } else {
        std::string text = status ? status->transformed : line;
        if (status && m_nKeyboardInputs > 0) {
            missing = status->input < 1 || status->input > m_nKeyboardInputs;
            routed = !missing;
        }
        // A route the keyboard window cannot show is not read any further.
        if (!missing) {
            inTaken = TakePresence(text, "QI:", m_strInCardPresence);
            outTaken = TakePresence(text, "QO:", m_strOutCardPresence);
        }
    }

    emit lineReceived(line, status);
    if (malformed)
        emit malformedCounted(malformed, line, status->transformed);
    if (missing)
        emit inputMissing(status->input);
    if (routed)
        emit routeReported(status->input);
    if (inTaken)
        emit presenceChanged();
    if (outTaken)
        emit presenceChanged();
}
