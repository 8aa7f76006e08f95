/*
 * Passes one parameter to a set of receivers, through two abstract templates and one concrete
 * sender. Attaching stores the receiver and then hands it the sender through AddObserver; a later
 * SendAll or SendAllAlternate calls the stored receivers one after another before it returns.
 * Detaching only drops the stored pointer, so a receiver has to be detached before it is
 * destroyed.
 */
#pragma once

#include <QString>
#include <cstdint>
#include <map>

// Announcement of a new background picture of the main window.
struct SkinChangedParam {
    uint32_t dwBkColor = 0;
    QString strBkImage;
};

template <class TReturn, class TParam> class ObserverImplBase;

template <class TReturn, class TParam> class ReceiverImplBase {
public:
    virtual ~ReceiverImplBase() = default;
    virtual void AddObserver(ObserverImplBase<TReturn, TParam>* observer) = 0;
    virtual void RemoveObserver() = 0;
    virtual TReturn Receive(TParam param) = 0;
    virtual TReturn ReceiveAlternate(TParam param) = 0;
};

template <class TReturn, class TParam> class ObserverImplBase {
public:
    virtual void AttachReceiver(ReceiverImplBase<TReturn, TParam>* receiver) = 0;
    virtual void DetachReceiver(ReceiverImplBase<TReturn, TParam>* receiver) = 0;
    virtual TReturn SendAll(TParam param) = 0;
    virtual TReturn SendAllAlternate(TParam param) = 0;

protected:
    // Protected and not virtual, so a sender cannot be deleted through this interface.
    ~ObserverImplBase() = default;
};

// Delivers each announcement to the receivers in the order they attached.
// Receivers are not owned; keys are never reused, so a re-attached receiver
// goes to the end of the line.
template <class TReturn, class TParam> class ObserverImpl : public ObserverImplBase<TReturn, TParam> {
public:
    using Receiver = ReceiverImplBase<TReturn, TParam>;

    virtual ~ObserverImpl() = default;

    void AttachReceiver(Receiver* receiver) override {
        if (!receiver)
            return;
        m_mapReceivers[m_nNextKey] = receiver;
        receiver->AddObserver(this);
        ++m_nNextKey;
    }

    void DetachReceiver(Receiver* receiver) override {
        if (!receiver)
            return;
        for (auto it = m_mapReceivers.begin(); it != m_mapReceivers.end(); ++it)
            if (it->second == receiver) {
                // Removes one entry and leaves at once, as the iterator is invalid after the
                // erase. RemoveObserver is not called on the receiver.
                m_mapReceivers.erase(it);
                return;
            }
    }

    TReturn SendAll(TParam param) override {
        // A receiver must not detach itself from inside Receive: erasing its entry would
        // invalidate the iterator this loop stands on.
        for (auto& [key, receiver] : m_mapReceivers)
            receiver->Receive(param);
        // The receivers' answers are dropped, so TReturn must be void or default constructible.
        return TReturn();
    }

    TReturn SendAllAlternate(TParam param) override {
        for (auto& [key, receiver] : m_mapReceivers)
            receiver->ReceiveAlternate(param);
        return TReturn();
    }

private:
    std::map<int32_t, Receiver*> m_mapReceivers;
    int32_t m_nNextKey = 0;
};
