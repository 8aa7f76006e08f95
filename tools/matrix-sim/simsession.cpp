/*
 * Runs one console's conversation: bytes read are split into commands, executed on the shared
 * model, and the replies queued for writing. Reading and writing proceed independently, each with
 * one operation pending at a time. The handlers hold a shared pointer to the session, so it
 * outlives its removal from the owner's map until they finish.
 */
#include "simsession.h"

#include <boost/asio/write.hpp>

#include "matrixmodel.h"

CSimSession::CSimSession(boost::asio::posix::stream_descriptor stream, CMatrixModel& model,
                         Options options, ClosedFn closed, ChangedFn changed)
    : m_stream(std::move(stream)), m_timer(m_stream.get_executor()), m_model(model), m_options(options),
      m_closed(std::move(closed)), m_changed(std::move(changed)) {}

// Kept apart from the constructor because shared_from_this needs an owning shared_ptr to exist
// already.
void CSimSession::Start() { Read(); }

void CSimSession::Read() {
    m_stream.async_read_some(boost::asio::buffer(m_readBuffer), [self = shared_from_this()](
                                                                    boost::system::error_code ec, size_t n) {
        if (ec) {
            self->Close();
            return;
        }
        self->m_splitter.Feed(std::string_view(self->m_readBuffer.data(), n));
        // One read may complete several commands, so this drains the splitter before reading
        // again.
        while (auto command = self->m_splitter.Next()) {
            const std::string reply = self->m_model.Execute(*command);
            self->Queue(reply);
            if (self->m_changed && CMatrixModel::IsChangeReport(reply))
                self->m_changed(self.get(), reply);
        }
        self->Read();
    });
}

void CSimSession::Queue(const std::string& text) {
    if (m_bClosed)
        return;
    m_strOutbox += text;
    // While a write or a pause is pending, text is only appended; WriteNext picks it up later.
    if (!m_bWriting)
        WriteNext();
}

void CSimSession::WriteNext() {
    if (m_strOutbox.empty() || m_bClosed) {
        m_bWriting = false;
        return;
    }
    m_bWriting = true;
    size_t n = m_options.splitBytes ? std::min(m_options.splitBytes, m_strOutbox.size()) : m_strOutbox.size();
    // Asio does not copy the buffer, so the piece sits in its own string while m_strOutbox may
    // grow. With splitBytes 4, "AV: 1->2" plus CR LF goes out as 4, 4 and 2 bytes.
    m_strWriting = m_strOutbox.substr(0, n);
    m_strOutbox.erase(0, n);
    boost::asio::async_write(
        m_stream, boost::asio::buffer(m_strWriting),
        [self = shared_from_this()](boost::system::error_code ec, size_t) {
            if (ec) {
                self->Close();
                return;
            }
            if (!self->m_options.splitBytes) {
                self->WriteNext();
                return;
            }
            // A pause between the pieces makes the console see them in separate reads.
            self->m_timer.expires_after(self->m_options.splitDelay);
            // The error is ignored because a cancelled wait comes from Close, and WriteNext then
            // stops on m_bClosed.
            self->m_timer.async_wait([self](boost::system::error_code) { self->WriteNext(); });
        });
}

void CSimSession::Close() {
    if (m_bClosed)
        return;
    // Set first, because closing the stream fails pending operations whose handlers call Close
    // again.
    m_bClosed = true;
    boost::system::error_code ignored;
    m_timer.cancel();
    m_stream.close(ignored);
    if (m_closed)
        m_closed(this);
}
