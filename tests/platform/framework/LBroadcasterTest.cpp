// Broadcasting: immediate, in order, re-entrant, safe while listeners come and go.

#include "LBroadcaster.h"
#include "LListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests hook ears to a broadcaster, send numbered messages and compare what was heard with the
// exact lines expected. Ears append to this one shared list, so it shows the order across
// listeners, not just who heard what. The fixture clears it before each test, and a test clears it
// again between broadcasts it checks separately. An ear's optional reaction changes the listeners,
// or the broadcaster itself, while a broadcast is still running.
std::vector<std::string> gHeard;

struct Ear : LListener {
    explicit Ear(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void(MessageT)> react;
    void ListenToMessage(MessageT message, void* ioParam) override {
        std::string heard = name;
        heard += ':';
        heard += std::to_string(message);
        // A sender must pass null or a pointer to an SInt32: message 601 with value 1 is heard by
        // ear a as "a:601=1", and without a parameter as "a:601".
        if (ioParam != nullptr) {
            heard += '=';
            heard += std::to_string(*static_cast<SInt32*>(ioParam));
        }
        // Recorded before the reaction runs, so lines from a nested broadcast come after the one
        // that caused them.
        gHeard.push_back(heard);
        if (react) {
            react(message);
        }
    }
};

class BroadcasterTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard.clear(); }
};

TEST_F(BroadcasterTest, DeliversInOrderWithParameterAndNeverTwice) {
    LBroadcaster button;
    Ear a("a");
    Ear b("b");
    button.AddListener(&a);
    button.AddListener(&b);
    button.AddListener(&a);
    EXPECT_EQ(button.CountListeners(), 2);
    SInt32 value = 1;
    button.BroadcastMessage(601, &value);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:601=1", "b:601=1"}));
}

// A broadcast reaches every listener there is, however few: none, one alone, several.
TEST_F(BroadcasterTest, EveryListenerHearsHoweverFewThereAre) {
    for (const size_t count : {size_t(0), size_t(1), size_t(3)}) {
        SCOPED_TRACE(count);
        gHeard.clear();
        LBroadcaster button;
        std::vector<std::unique_ptr<Ear>> ears;
        std::vector<std::string> expected;
        for (size_t i = 0; i < count; ++i) {
            ears.push_back(std::make_unique<Ear>("e" + std::to_string(i)));
            button.AddListener(ears.back().get());
            expected.push_back("e" + std::to_string(i) + ":7");
        }
        button.BroadcastMessage(7, nullptr);
        EXPECT_EQ(gHeard, expected);
    }
}

TEST_F(BroadcasterTest, ListenerRemovingItselfOrAnotherDuringBroadcast) {
    LBroadcaster button;
    Ear a("a");
    Ear b("b");
    Ear c("c");
    for (Ear* e : {&a, &b, &c}) {
        button.AddListener(e);
    }
    // Two entries at or before the current position vanish or are still to come: b must no longer
    // be reached, yet c must not be skipped.
    a.react = [&](MessageT) {
        button.RemoveListener(&a);
        button.RemoveListener(&b);
    };
    button.BroadcastMessage(1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:1", "c:1"}));
    gHeard.clear();
    button.BroadcastMessage(2);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"c:2"}));
}

TEST_F(BroadcasterTest, ListenerDestroyedDuringBroadcastIsSkippedAndUnlinked) {
    LBroadcaster button;
    Ear a("a");
    // On the heap, because a's reaction deletes it in mid-broadcast; the count of 2 afterwards
    // shows that its destruction unlinked it.
    auto* b = new Ear("b");
    Ear c("c");
    for (Ear* e : {&a, b, &c}) {
        button.AddListener(e);
    }
    a.react = [&](MessageT) { delete b; };
    button.BroadcastMessage(1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:1", "c:1"}));
    EXPECT_EQ(button.CountListeners(), 2);
}

TEST_F(BroadcasterTest, ReentrantBroadcastRunsNestedBeforeTheRest) {
    LBroadcaster group;
    Ear a("a");
    Ear b("b");
    group.AddListener(&a);
    group.AddListener(&b);
    a.react = [&](MessageT m) {
        // The nested message reaches a as well, so without this test a would broadcast without
        // end.
        if (m == 1) {
            group.BroadcastMessage(2); // a radio group turning another button off
        }
    };
    group.BroadcastMessage(1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}));
}

TEST_F(BroadcasterTest, BroadcasterDestroyedDuringBroadcastStopsIt) {
    auto* dialog = new LBroadcaster;
    Ear a("a");
    Ear b("b");
    dialog->AddListener(&a);
    dialog->AddListener(&b);
    a.react = [&](MessageT) { delete dialog; };
    dialog->BroadcastMessage(900);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:900"}));
    EXPECT_FALSE(a.HasBroadcaster(dialog));
}

TEST_F(BroadcasterTest, StoppedBroadcasterAndDeafListenerStayQuiet) {
    LBroadcaster button;
    Ear a("a");
    Ear b("b");
    button.AddListener(&a);
    button.AddListener(&b);
    // Cuts off b alone; a still hears message 1, and StopBroadcasting then silences message 2 for
    // both.
    b.StopListening();
    button.BroadcastMessage(1);
    button.StopBroadcasting();
    button.BroadcastMessage(2);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:1"}));
}

} // namespace
