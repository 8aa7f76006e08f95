#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "matrixsizes.h"
#include "statusline.h"

// Reads every block the matrix sends: the text to show for it and its
// complete CR LF lines, each read once. What it learns (a route reported, card
// presence changed, a malformed status line) goes out as signals; the parser
// knows no window, and the windows that show it decide what to do.
//
// A receiver may run an event loop (a message box does), in which the next
// block arrives and is read at once. Two rules keep that safe whatever the
// receivers do: a line changes what the parser keeps before its first signal,
// and a block read inside a signal takes the lines left after the current one
// (the outer read then stops), so every line is read once and in order.
class CReplyParser : public QObject {
    Q_OBJECT
public:
    explicit CReplyParser(QObject* parent = nullptr);

    void OnLinkData(std::string block);

    // Malformed status lines received so far.
    int MalformedCount() const { return m_nMalformed; }
    // Inputs of the open keyboard window (input1 … inputN); 0 while none is
    // open. A reported route naming another input goes out as inputMissing.
    void SetKeyboardInputs(int count) { m_nKeyboardInputs = count; }
    // Called by a receiver that stopped the operator over the line just
    // reported (a message box): the block's other lines wait for the next block.
    void HoldRest() { m_bHold = true; }

    std::string m_strRxBuffer;
    // One character per card slot, every slot present until the matrix answers.
    std::string m_strInCardPresence = std::string(matrix::kLargestCardSlots, 'Y');
    std::string m_strOutCardPresence = std::string(matrix::kLargestCardSlots, 'Y');

signals:
    // The text the receive area shows for a block, the reply rules applied.
    void textReceived(const QString& text);
    // Every complete non-empty line, as received (without its line end), before
    // it is acted on; `status` holds it read as a routing status line when it is
    // one. The routing model learns from these.
    void lineReceived(const std::string& line, const std::optional<protocol::StatusLine>& status);
    // A well-formed routing status line while a keyboard window is open,
    // naming one of its inputs.
    void routeReported(int input);
    // The same naming an input the open keyboard window lacks.
    void inputMissing(int input);
    // A "QI:" or "QO:" answer replaced a presence text.
    void presenceChanged();
    // A malformed status line, with the count so far and its transformed text.
    void malformedCounted(int count, const std::string& line, const std::string& transformed);

private:
    void ProcessLine(const std::string& line);

    size_t m_nLinePos = 0;      // end of the lines taken out of m_strRxBuffer
    std::uint64_t m_nReads = 0; // blocks read so far: tells a read that another began inside it
    int m_nMalformed = 0;
    int m_nKeyboardInputs = 0;
    bool m_bHold = false;
};
