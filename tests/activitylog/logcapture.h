/*
 * Swaps in a process-wide Qt message handler for the object's lifetime, keeping messages of one
 * category and passing others to the handler installed before.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <mutex>

// Collects the messages of one logging category, from any thread, while it lives.
class CLogCapture {
public:
    explicit CLogCapture(const char* category) : m_category(category) {
        s_pCurrent = this;
        m_previous = qInstallMessageHandler(&CLogCapture::Handle);
    }
    ~CLogCapture() {
        // Put back before the pointer is cleared, so later messages go straight to the previous
        // handler.
        qInstallMessageHandler(m_previous);
        s_pCurrent = nullptr;
    }
    QStringList Messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        CLogCapture* self = s_pCurrent;
        if (self && context.category && qstrcmp(context.category, self->m_category) == 0) {
            std::lock_guard lock(self->m_mutex);
            self->m_messages << text;
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, text);
    }

    static inline CLogCapture* s_pCurrent = nullptr;
    // Not copied: the string must outlive the capture.
    const char* m_category;
    QtMessageHandler m_previous = nullptr;
    // Mutable so that the const Messages() can lock it.
    mutable std::mutex m_mutex;
    QStringList m_messages;
};
