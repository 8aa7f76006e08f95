#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <string>

#include "receivearea.h"

class CReplyParser;
class CSkinWindow;

// The window's side of the reply parser: the receive area "recv_data" shows
// every received block and every block sent, and message boxes tell the
// operator of a malformed status line or a route naming an input the keyboard
// window lacks, without burying the operator in them.
class CReplyView : public QObject {
    Q_OBJECT
public:
    CReplyView(CSkinWindow& wnd, CReplyParser& parser);

    // A block this console queued for the wire, for the receive area's sent lines.
    void OnBytesSent(const QByteArray& bytes);

    // The receive area's bounds (see CReceiveArea).
    static constexpr int kMaxReceiveLines = CReceiveArea::kMaxLines;
    static constexpr int kMaxReceiveChars = CReceiveArea::kMaxChars;
    static constexpr int kMaxReceiveLineChars = CReceiveArea::kMaxLineChars;

    // A matrix that keeps sending malformed status lines must not bury the
    // operator in message boxes: after the boxes for one such line, further
    // ones within this time of their dismissal go to the receive area, marked.
    static constexpr std::chrono::seconds kMalformedQuiet{10};
    static constexpr const char* kMalformedMark = "[malformed] ";
    using Clock = std::chrono::steady_clock;
    // Tests replace the clock.
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };

private:
    void Show(const QString& text);
    // The receive area of the window; null when its layout has none.
    CReceiveArea* Area();
    void OnMalformed(int count, const std::string& line, const std::string& transformed);
    void OnInputMissing();

    CSkinWindow& m_wnd;
    CReplyParser& m_parser;
    QPointer<CReceiveArea> m_pArea;
    bool m_bMalformedBoxesOpen = false;
    Clock::time_point m_malformedQuietUntil{};
    // The same rule for routing lines naming an input the keyboard window lacks
    // (a matrix larger than the window floods these just as well).
    bool m_bNoInputBoxOpen = false;
    Clock::time_point m_noInputQuietUntil{};
};
