#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>

// A Videohub client that reads the server as Companion's and TallyArbiter's
// modules do: the bytes are split on LF, a block ends on an empty line, its
// header is its first line with a colon (else its first line: ACK, NAK).
// A CR anywhere is a fault those clients would trip on.
class VideohubClient {
public:
    struct Block {
        QString header;
        QStringList lines;
    };

    explicit VideohubClient(quint16 port) {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { Read(); });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    bool Connected() {
        return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }
    bool Closed(int ms = 5000) {
        return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    void Send(const QByteArray& bytes) { m_socket.write(bytes); }

    // Waits for the next block with `header` after those already taken and takes it.
    std::optional<Block> Next(const QString& header, int ms = 5000) {
        std::optional<Block> found;
        QTest::qWaitFor(
            [&] {
                while (m_next < m_blocks.size()) {
                    const Block& block = m_blocks[m_next++];
                    if (block.header == header) {
                        found = block;
                        return true;
                    }
                }
                return false;
            },
            ms);
        return found;
    }
    // Every block's header, in order, from the start.
    QStringList Headers() const {
        QStringList headers;
        for (const Block& block : m_blocks)
            headers << block.header;
        return headers;
    }
    // Blocks not taken yet.
    QList<Block> Rest() const { return m_blocks.mid(m_next); }
    void Skip() { m_next = m_blocks.size(); }
    bool SawCr() const { return m_bCr; }
    QTcpSocket& Socket() { return m_socket; }

private:
    void Read() {
        m_buffer += m_socket.readAll();
        qsizetype lf;
        while ((lf = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(lf);
            m_buffer.remove(0, lf + 1);
            if (line.contains('\r'))
                m_bCr = true;
            if (!line.isEmpty()) {
                m_lines << QString::fromUtf8(line);
                continue;
            }
            if (m_lines.isEmpty())
                continue;
            Block block;
            qsizetype headerAt = 0;
            for (qsizetype i = 0; i < m_lines.size(); ++i)
                if (m_lines[i].contains(QLatin1Char(':'))) {
                    headerAt = i;
                    break;
                }
            block.header = m_lines[headerAt];
            block.lines = m_lines.mid(headerAt + 1);
            m_blocks << block;
            m_lines.clear();
        }
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QStringList m_lines;
    QList<Block> m_blocks;
    qsizetype m_next = 0;
    bool m_bCr = false;
};
