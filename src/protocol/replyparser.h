#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <string>

#include "receivearea.h"

class CSkinWindow;

// Handles every block the matrix sends: shows it in the receive area
// "recv_data" and reads its complete CR LF lines. What it learns (a route
// reported, card presence changed, a malformed status line) goes out as
// signals; the windows that show it decide what to do.
class CReplyParser : public QObject {
    Q_OBJECT
public:
    explicit CReplyParser(CSkinWindow& wnd);

    void OnLinkData(std::string block);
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

    // Malformed status lines received since the window was created.
    int MalformedCount() const { return m_nMalformed; }
    // Inputs of the open keyboard window (input1 … inputN); 0 while none is
    // open. A reported route naming another input raises the box below.
    void SetKeyboardInputs(int count) { m_nKeyboardInputs = count; }
    // Tests replace the clock.
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };

    std::string m_strRxBuffer;
    std::string m_strInCardPresence = std::string(40, 'Y');
    std::string m_strOutCardPresence = std::string(40, 'Y');

signals:
    // Every complete non-empty line, as received (without its line end), before
    // it is acted on; the routing model learns from these.
    void lineReceived(const std::string& line);
    // A well-formed routing status line while a keyboard window is open,
    // naming one of its inputs.
    void routeReported(int input);
    // A "QI:" or "QO:" answer replaced a presence text.
    void presenceChanged();
    // A malformed status line, with the count so far.
    void malformedCounted(int count);

private:
    void Show(const std::string& text);
    // The receive area of the window; null when its layout has none.
    CReceiveArea* Area();
    // Acts on a malformed status line; false stops the line processing of this block.
    bool OnMalformed(const std::string& line, const std::string& transformed);
    // Acts on one line; false stops the line processing of this block.
    bool ProcessLine(std::string line);
    void AnnouncePresence();
    // Removes the lines taken so far. Runs before anything that may show a box
    // or call into a window, since either may deliver the next block.
    void SettleLines();

    CSkinWindow& m_wnd;
    QPointer<CReceiveArea> m_pArea;
    size_t m_nLinePos = 0;  // end of the lines taken out of m_strRxBuffer
    int m_nMalformed = 0;
    int m_nKeyboardInputs = 0;
    bool m_bMalformedBoxesOpen = false;
    Clock::time_point m_malformedQuietUntil{};
    // The same rule for routing lines naming an input the keyboard window lacks
    // (a matrix larger than the window floods these just as well).
    bool m_bNoInputBoxOpen = false;
    Clock::time_point m_noInputQuietUntil{};
};
