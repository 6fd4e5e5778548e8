/*
 * Checks how CVLRouter picks the observers for an event and what happens when the list changes
 * during a round. Each test registers Recorders with a kind mask and a code filter, routes an
 * event by hand and looks at what was recorded. A table covers the filter rules. The other tests
 * cover order, the returned answer, and observers or the router itself ending inside a handler. No
 * window is needed, as the router works by itself.
 */
#include "kits/toolkit/Router.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

#include <memory>

using toolkit_test::Recorder;

namespace {

// One registration (kindMask, codeFilter) set against one event (kind, code), with the answer
// expected.
struct FilterCase
{
    DWORD kindMask;
    DWORD codeFilter;
    DWORD kind;
    DWORD code;
    bool delivered;
};

class RouterFilter : public testing::TestWithParam<FilterCase>
{};

// A fresh router with a single observer, so the count recorded is 1 or 0 and comes from the filter
// alone.
TEST_P(RouterFilter, PassesWhatTheRegistrationAsksFor)
{
    const FilterCase& c = GetParam();
    CVLRouter router;
    Recorder observer;
    router.AddObserver(&observer, c.kindMask, c.codeFilter);
    CVLEvent event(c.kind, c.code, &router);
    router.RouteToObservers(event);
    EXPECT_EQ(observer.events.size(), c.delivered ? 1u : 0u)
        << std::hex << c.kindMask << " " << c.codeFilter << " " << c.kind << " " << c.code;
}

// The filter means different things by kind. For kEventNotify it is a bit mask, so 7 & 4 passes
// and 7 & 8 does not; for the other kinds here it is compared as a whole value, and 0 takes any
// code.
INSTANTIATE_TEST_SUITE_P(
    Filters, RouterFilter,
    testing::Values(
        // Commands: kind 8 with filter 200.
        FilterCase{kEventRouter, kRouterCommand, kEventRouter, kRouterCommand, true},
        FilterCase{kEventRouter, kRouterCommand, kEventRouter, kRouterMenuOpen, false},
        // Notification codes are a set of bits: 7 takes 1, 2 and 4, not 8.
        FilterCase{kEventNotify, 7, kEventNotify, 1, true},
        FilterCase{kEventNotify, 7, kEventNotify, 4, true},
        FilterCase{kEventNotify, 7, kEventNotify, 8, false},
        FilterCase{kEventNotify, 1, kEventNotify, 2, false},
        FilterCase{kEventNotify, 256, kEventNotify, 256, true},
        // Other kinds take exactly the code named, or all with 0.
        FilterCase{kEventWindow, kWindowFocusLost, kEventWindow, kWindowFocusLost, true},
        FilterCase{kEventWindow, kWindowFocusLost, kEventWindow, kWindowFocusGained, false},
        FilterCase{kEventKeyboard, kKeyTabOrEnter, kEventKeyboard, kKeyTabOrEnter, true},
        FilterCase{kEventMouse, 0, kEventMouse, kMouseLeave, true},
        // The kind mask decides first.
        FilterCase{kEventMouse, 0, kEventKeyboard, kKeyDown, false},
        FilterCase{kEventMouse | kEventWindow, 0, kEventWindow, kWindowPaint, true}));

// The first observer is registered twice and both registrations match the event, yet it must run
// once, at the place of its earlier registration.
TEST(Router, CallsEachObserverOnceInOrder)
{
    CVLRouter router;
    std::vector<int> order;
    Recorder first, second;
    first.onEvent = [&](CVLEvent&) {
        order.push_back(1);
        return false;
    };
    second.onEvent = [&](CVLEvent&) {
        order.push_back(2);
        return true;
    };
    router.AddObserver(&first, kEventNotify, 1);
    router.AddObserver(&second, kEventNotify, 0);
    router.AddObserver(&first, kEventAllKinds, 0);
    CVLEvent event(kEventNotify, 1, &router);
    // One true among the answers is enough for the round to count as handled.
    EXPECT_TRUE(router.RouteToObservers(event));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Router, AnObserverThatEndedIsNotCalled)
{
    CVLRouter router;
    auto observer = std::make_unique<Recorder>();
    router.AddObserver(observer.get(), kEventAllKinds, 0);
    // The observer ends without RemoveObserver being called. Its registration must go with it, or
    // the router would call through a dangling pointer.
    observer.reset();
    CVLEvent event(kEventNotify, 1, &router);
    EXPECT_FALSE(router.RouteToObservers(event));
}

TEST(Router, HandlersMayRemoveObserversOrEndTheRouter)
{
    auto router = std::make_unique<CVLRouter>();
    Recorder remover, removed, last;
    auto doomed = std::make_unique<Recorder>();
    // Runs first and changes the list while the router is walking it: one later observer is
    // removed, another is destroyed. Neither may be called, and the walk must still get to the
    // last one.
    remover.onEvent = [&](CVLEvent&) {
        router->RemoveObserver(&removed);
        doomed.reset();
        return false;
    };
    router->AddObserver(&remover, kEventAllKinds, 0);
    router->AddObserver(&removed, kEventAllKinds, 0);
    router->AddObserver(doomed.get(), kEventAllKinds, 0);
    router->AddObserver(&last, kEventAllKinds, 0);
    CVLEvent event(kEventNotify, 1, router.get());
    router->RouteToObservers(event);
    EXPECT_TRUE(removed.events.empty());
    EXPECT_EQ(last.events.size(), 1u);

    // An observer that deletes the router it is called from ends the round.
    Recorder killer, after;
    // After the reset the router's memory is gone while RouteToObservers is still on the stack, so
    // the router may not touch its members once the handler returns.
    killer.onEvent = [&](CVLEvent&) {
        router.reset();
        return true;
    };
    router->AddObserver(&killer, kEventAllKinds, 0);
    router->AddObserver(&after, kEventAllKinds, 0);
    // With these two gone, killer is the first observer called and after is the one that must be
    // missed.
    router->RemoveObserver(&remover);
    router->RemoveObserver(&last);
    CVLEvent second(kEventNotify, 1, router.get());
    // The killer's answer still has to come back, although the router that carries it no longer
    // exists.
    EXPECT_TRUE(router->RouteToObservers(second));
    EXPECT_EQ(router, nullptr);
    EXPECT_TRUE(after.events.empty());
}

TEST(Router, ObserverCanDeleteItselfWhileHandling)
{
    CVLRouter router;
    struct SelfDeleting : CVLObserver
    {
        bool HandleEvent(CVLEvent&) override
        {
            // The answer is a constant, so nothing of the object is read after the delete.
            delete this;
            return true;
        }
    };
    Recorder after;
    router.AddObserver(new SelfDeleting, kEventAllKinds, 0);
    router.AddObserver(&after, kEventAllKinds, 0);
    CVLEvent event(kEventNotify, 1, &router);
    EXPECT_TRUE(router.RouteToObservers(event));
    // A true answer does not stop the round: the next observer is still called.
    EXPECT_EQ(after.events.size(), 1u);
    // The observer that ended must not leave an entry that matches a null pointer.
    EXPECT_FALSE(router.HasObserver(nullptr));
}

} // namespace
