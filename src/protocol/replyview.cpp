#include "replyview.h"

#include "messages.h"
#include "replyparser.h"
#include "skinwindow.h"
#include "uiservices.h"

CReplyView::CReplyView(CSkinWindow& wnd, CReplyParser& parser) : m_wnd(wnd), m_parser(parser) {
    connect(&parser, &CReplyParser::textReceived, this, &CReplyView::Show);
    connect(&parser, &CReplyParser::malformedCounted, this, &CReplyView::OnMalformed);
    connect(&parser, &CReplyParser::inputMissing, this, &CReplyView::OnInputMissing);
}

CReceiveArea* CReplyView::Area() {
    QWidget* widget = m_wnd.FindControl(QStringLiteral("recv_data"));
    // The layout is rebuilt when the skin changes; the area goes with its widget.
    if (!m_pArea || m_pArea->parent() != widget)
        m_pArea = CReceiveArea::Of(widget);
    return m_pArea;
}

void CReplyView::Show(const QString& text) {
    if (CReceiveArea* area = Area())
        area->AddReceived(text);
}

void CReplyView::OnBytesSent(const QByteArray& bytes) {
    if (CReceiveArea* area = Area())
        area->AddSent(bytes);
}

void CReplyView::OnMalformed(int, const std::string& line, const std::string& transformed) {
    if (m_bMalformedBoxesOpen || clock() < m_malformedQuietUntil) {
        // No box, so nothing holds the reader: the block's other lines go on.
        // On a line of its own, also when the block went on after the line end.
        const CReceiveArea* area = Area();
        const bool midLine = area && !area->AtLineStart();
        Show(QString::fromLocal8Bit((midLine ? "\r\n" : "") + std::string(kMalformedMark) + line + "\r\n"));
        return;
    }
    // A block arriving while the boxes are open (their event loop delivers it)
    // is held to the rule above too.
    m_bMalformedBoxesOpen = true;
    m_parser.HoldRest();
    CUiServices::Instance().MessageBox(&m_wnd, protocol::msg::kStatusMalformed, QString());
    CUiServices::Instance().MessageBox(&m_wnd, QString::fromLocal8Bit(transformed), QString());
    m_bMalformedBoxesOpen = false;
    m_malformedQuietUntil = clock() + kMalformedQuiet;
}

void CReplyView::OnInputMissing() {
    // The line is in the receive area already; without a box nothing holds the
    // reader, so the block's other lines go on.
    if (m_bNoInputBoxOpen || clock() < m_noInputQuietUntil)
        return;
    m_bNoInputBoxOpen = true;
    m_parser.HoldRest();
    CUiServices::Instance().MessageBox(&m_wnd, protocol::msg::kStatusNoInput, QString());
    m_bNoInputBoxOpen = false;
    m_noInputQuietUntil = clock() + kMalformedQuiet;
}
