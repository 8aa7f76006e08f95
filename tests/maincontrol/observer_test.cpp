/*
 * Checks who gets a broadcast, in what order and how often, using receivers that write each
 * delivery to a shared log. Attaching, detaching and sending are interleaved, and the log's final
 * contents prove the order.
 */
#include <gtest/gtest.h>

#include "observerimpl.h"

namespace {

struct Recorder : ReceiverImplBase<int, SkinChangedParam> {
    Recorder(std::vector<QString>& log, QString name) : log(log), name(std::move(name)) {}
    void AddObserver(ObserverImplBase<int, SkinChangedParam>*) override { ++attached; }
    void RemoveObserver() override {}
    int Receive(SkinChangedParam p) override {
        log.push_back(name + ":" + p.strBkImage);
        return 7;
    }
    int ReceiveAlternate(SkinChangedParam) override {
        log.push_back(name + ":alt");
        return 7;
    }
    // A reference, so the log must be declared before the recorders that write to it.
    std::vector<QString>& log;
    QString name;
    int attached = 0;
};

TEST(ObserverTest, DeliversInAttachOrderAndReattachGoesLast) {
    std::vector<QString> log;
    Recorder a(log, "A"), b(log, "B");
    ObserverImpl<int, SkinChangedParam> obs;
    EXPECT_EQ(obs.SendAll({}), 0);  // nobody listening

    obs.AttachReceiver(&a);
    obs.AttachReceiver(&b);
    obs.AttachReceiver(nullptr);
    SkinChangedParam p;
    p.strBkImage = "x.png";
    // Still 0 although both receivers return 7: their results are not passed on.
    EXPECT_EQ(obs.SendAll(p), 0);
    obs.DetachReceiver(&a);
    obs.AttachReceiver(&a);
    obs.SendAll(p);
    // The first send gives A, B; the reattached A then follows B. The null receiver adds nothing.
    EXPECT_EQ(log, (std::vector<QString>{"A:x.png", "B:x.png", "B:x.png", "A:x.png"}));
    EXPECT_EQ(a.attached, 2);
}

TEST(ObserverTest, TwiceAttachedReceivesTwiceAndDetachRemovesOne) {
    std::vector<QString> log;
    Recorder a(log, "A");
    ObserverImpl<int, SkinChangedParam> obs;
    obs.AttachReceiver(&a);
    obs.AttachReceiver(&a);
    obs.SendAllAlternate({});
    obs.DetachReceiver(&a);
    obs.SendAllAlternate({});
    // Two entries from the first send, one from the second.
    EXPECT_EQ(log, (std::vector<QString>{"A:alt", "A:alt", "A:alt"}));
}

} // namespace
