/*
 * Checks how events reach listeners in a tree of three nodes: the order of the phases, how a
 * handler stops an event or its default, what makes two registrations the same, and what happens
 * when listeners, nodes or handler objects change or end around a dispatch. Probes write their
 * name and the phase into the fixture's log, so the order of delivery can be compared as a list of
 * strings. A handler does not keep its object alive, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/display/node.hpp"

using namespace pg;

namespace {

// Writes one "name:phase" entry per call. The log is borrowed and must outlive the probe.
struct Probe : Object {
    std::vector<std::string>* log;
    std::string name;
    Probe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void on(Event& e) {
        const char* phase = e.phase() == Phase::Capture ? "capture" : e.phase() == Phase::Target ? "target" : "bubble";
        log->push_back(name + ":" + phase);
    }
};

// Builds root > mid > leaf. The fixture holds a reference to each node besides the parent's, so a
// node ends only when both are gone.
struct Tree : ::testing::Test {
    pgtest::Harness h;
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::shared_ptr<Container> mid = std::make_shared<Container>();
    std::shared_ptr<Node> leaf = std::make_shared<Node>();
    std::vector<std::string> log;
    Tree() {
        root->addChild(mid);
        mid->addChild(leaf);
    }
};

}  // namespace

TEST_F(Tree, EventsTravelCaptureTargetBubble) {
    Probe r(&log, "root"), m(&log, "mid"), l(&log, "leaf");
    root->listen("ping", Handler(&r, &Probe::on), true);
    root->listen("ping", Handler(&r, &Probe::on));
    mid->listen("ping", Handler(&m, &Probe::on), true);
    mid->listen("ping", Handler(&m, &Probe::on));
    leaf->listen("ping", Handler(&l, &Probe::on));
    leaf->listen("ping", Handler(&l, &Probe::on), true);   // capture on the target is not called at the target

    // The second argument makes the event bubble. Without it, as in the second half, the capture
    // and target phases still run and only the way back up is left out.
    Event bubbling("ping", true);
    leaf->emit(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"root:capture", "mid:capture", "leaf:target", "mid:bubble", "root:bubble"}));

    log.clear();
    Event plain("ping", false);
    leaf->emit(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"root:capture", "mid:capture", "leaf:target"}));
}

TEST_F(Tree, StopPropagationFinishesTheObjectStopImmediateDoesNot) {
    struct Stopper : Object {
        std::vector<std::string>* log;
        bool immediate;
        void stop(Event& e) {
            log->push_back("stopper");
            immediate ? e.stopImmediatePropagation() : e.stopPropagation();
        }
        void after(Event&) { log->push_back("after"); }
    };
    // The root's listener has to stay silent in both rounds: a "root:bubble" entry would mean that
    // the event got past mid.
    Probe r(&log, "root");
    root->listen("ping", Handler(&r, &Probe::on));
    for (bool immediate : {false, true}) {
        log.clear();
        Stopper s;
        s.log = &log;
        s.immediate = immediate;
        mid->listen("ping", Handler(&s, &Stopper::stop));
        mid->listen("ping", Handler(&s, &Stopper::after));
        Event e("ping", true);
        leaf->emit(e);
        if (immediate)
            EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
        else
            EXPECT_EQ(log, (std::vector<std::string>{"stopper", "after"}));
        // The handlers point at this round's Stopper, which ends here, so the next round starts
        // with no listeners on mid.
        mid->unlistenAll();
    }
}

TEST_F(Tree, PreventDefaultOnlyForCancelableEvents) {
    struct P : Object {
        void on(Event& e) { e.preventDefault(); }
    } p;
    leaf->listen("x", Handler(&p, &P::on));
    // The third argument makes the event cancelable. emit() returns false when the default was
    // prevented, so the fixed event still gives true.
    Event cancelable("x", false, true), fixed("x", false, false);
    EXPECT_FALSE(leaf->emit(cancelable));
    EXPECT_TRUE(leaf->emit(fixed));
}

TEST_F(Tree, SameHandlerTwiceRegistersOnceAndIdentityIsObjectPlusMember) {
    Probe a(&log, "a"), b(&log, "b");
    leaf->listen("x", Handler(&a, &Probe::on));
    leaf->listen("x", Handler(&a, &Probe::on));
    leaf->listen("x", Handler(&b, &Probe::on));
    leaf->listen("x", Handler(&a, &Probe::on), true);   // another capture flag is another registration
    leaf->emit("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:target", "b:target"}));
    // Removes just the registration without capture. The one with capture is still there, but it
    // is not called at the target, so "b" alone answers.
    leaf->unlisten("x", Handler(&a, &Probe::on));
    log.clear();
    leaf->emit("x");
    EXPECT_EQ(log, (std::vector<std::string>{"b:target"}));
    auto tok = Handler::token(&a, "t", [&](Event&) { log.push_back("token"); });
    leaf->listen("y", tok);
    // A token is identified by its object and name, not by its function: this second one counts as
    // a duplicate and the first function stays.
    leaf->listen("y", Handler::token(&a, "t", [&](Event&) { log.push_back("twice"); }));
    log.clear();
    leaf->emit("y");
    EXPECT_EQ(log, (std::vector<std::string>{"token"}));
}

TEST_F(Tree, ListenersRemovedOrAddedDuringDispatch) {
    // Registered ahead of the victim, so it runs first and can take the victim out before its turn
    // comes.
    struct Remover : Object {
        std::shared_ptr<Node> target;
        Probe* victim;
        Probe* late;
        void on(Event&) {
            target->unlisten("x", Handler(victim, &Probe::on));
            target->listen("x", Handler(late, &Probe::on));
        }
    };
    Probe victim(&log, "victim"), late(&log, "late");
    Remover r;
    r.target = leaf;
    r.victim = &victim;
    r.late = &late;
    leaf->listen("x", Handler(&r, &Remover::on));
    leaf->listen("x", Handler(&victim, &Probe::on));
    leaf->emit("x");
    EXPECT_TRUE(log.empty());   // removed: not called; added: waits for the next event
    // The remover runs again and adds "late" a second time, but the same handler registers once,
    // so there is a single entry.
    leaf->emit("x");
    EXPECT_EQ(log, (std::vector<std::string>{"late:target"}));
}

TEST_F(Tree, HandlerOfADeadObjectIsSkippedAndRemovalInsideAHandlerIsSafe) {
    auto probe = std::make_unique<Probe>(&log, "gone");
    leaf->listen("x", Handler(probe.get(), &Probe::on));
    // The registration stays on the leaf while its object is gone; the emit below must skip it
    // rather than call into freed memory.
    probe.reset();
    leaf->emit("x");
    EXPECT_TRUE(log.empty());

    struct SelfRemover : Object {
        Container* parent;
        void on(Event& e) {
            auto* n = static_cast<Node*>(e.currentTarget());
            parent->removeChild(n);
            // Touches the node after the tree has dropped it, which works only because the running
            // dispatch still holds a reference.
            n->setName("still valid");
        }
    } s;
    s.parent = mid.get();
    leaf->listen("x", Handler(&s, &SelfRemover::on));
    Node* raw = leaf.get();
    // Gives up the fixture's own reference, so removeChild drops the last one outside the
    // dispatch. The raw pointer must not be used after the emit.
    leaf.reset();
    raw->emit("x");   // the tree held the only reference; dispatch keeps it alive
    EXPECT_EQ(mid->childCount(), 0u);
}

TEST_F(Tree, ANewObjectAtADeadOnesAddressCanListen) {
    // Storage of the right size and alignment lets the test put two probes at one address, one
    // after the other. Placement new leaves the destructor calls to the test.
    alignas(Probe) unsigned char slot[sizeof(Probe)];
    auto* first = new (slot) Probe(&log, "first");
    leaf->listen("x", Handler(first, &Probe::on));
    first->~Probe();
    auto* second = new (slot) Probe(&log, "second");   // same address, same member: same key
    leaf->listen("x", Handler(second, &Probe::on));
    leaf->emit("x");
    // The dead probe's registration has the same key, but it must neither turn the new one away as
    // a duplicate nor cause a second call.
    EXPECT_EQ(log, (std::vector<std::string>{"second:target"}));
    leaf->unlisten("x", Handler(second, &Probe::on));
    second->~Probe();
}
