#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;
class QWidget;

// The receive area "recv_data" as the reply parser and the console fill it.
// Text waits here and goes into the widget in one append: the first text after
// a quiet spell at once, everything after it together, at most once per turn
// of the event loop and once per kAppendGapMs (longer after an append that
// took long). A matrix flooding the link then costs one insertion, one layout
// pass and one repaint per gap, not per block, and lines the area would drop
// at once are never inserted.
// Attached to its widget as a child, so the parser and the console share it and
// it goes with the widget when the skin is rebuilt.
class CReceiveArea : public QObject {
    Q_OBJECT
public:
    // The area of `widget`, attached on first use; null unless it is a plain text edit.
    static CReceiveArea* Of(QWidget* widget);

    // Lines kept; older ones are dropped so that a console left on for days
    // keeps a flat memory footprint.
    static constexpr int kMaxLines = 5000;
    // Characters kept in all (2 MiB of text, as much again waiting at most),
    // whatever the lines' length.
    static constexpr int kMaxChars = 1 << 20;
    // The longest line shown; the rest of a longer one is left out behind a
    // mark, so that a peer's 60 KB lines neither fill the area nor make each
    // append lay out a huge paragraph.
    static constexpr int kMaxLineChars = 4096;
    // Under a flood the area is appended to and repainted at most this often:
    // two frames at 60 Hz, faster than anyone reads scrolling text, and each
    // append is an insertion, a layout pass and a repaint of the whole area.
    static constexpr int kAppendGapMs = 33;
    // What marks the two directions when the lines carry their time.
    static constexpr const char* kReceivedMark = "\u2190 ";
    static constexpr const char* kSentMark = "\u2192 ";

    // Received text of one block, as the display rules made it; any line end
    // (CR LF, CR, LF) ends a line, a CR LF split over two blocks included.
    void AddReceived(const QString& text);
    // A block this console queued for the wire. Shown only while lines carry
    // their time: printable text as it was sent, other bytes as hexadecimal
    // values, each on a line of its own marked as sent.
    void AddSent(const QByteArray& bytes);

    // Time and sent lines: each line then starts with its arrival time
    // (hh:mm:ss.zzz) and a mark of its direction.
    void SetStamped(bool on) { m_bStamped = on; }
    bool Stamped() const { return m_bStamped; }

    // True when the next received character starts a line.
    bool AtLineStart() const { return m_bAtLineStart; }
    // Empties the widget, the text still waiting included.
    void Clear();
    // Appends what waits now.
    void Flush();
    bool HasPending() const { return !m_strPending.isEmpty(); }

private:
    explicit CReceiveArea(QPlainTextEdit* edit);
    void Schedule();
    void BreakLine();
    void Put(QChar c);
    // Keeps the newest kMaxLines lines and kMaxChars characters of what waits.
    void BoundPending();
    // Drops all but the last `lines` line ends of what waits, and the text after them.
    void KeepLastLines(int lines);

    QPlainTextEdit* m_pEdit;
    QString m_strPending;
    int m_nPendingLines = 0;         // line ends in m_strPending
    bool m_bPendingReplaces = false; // m_strPending lost its start: it replaces the area's text
    bool m_bStamped = false;
    bool m_bAtLineStart = true;
    bool m_bAfterCR = false; // the last received character was a CR
    int m_nLineLength = 0;   // characters of the last line, what waits included
    bool m_bLineCut = false; // the last line reached kMaxLineChars: its rest is left out
    bool m_bFlushQueued = false;
    QTimer m_gapTimer;
    QElapsedTimer m_sinceAppend;
    qint64 m_nGapMs = kAppendGapMs;
};
