#include "common/MessageTarget.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kEventCode = 3524;

TEST(MessageTargetTest, PostsToAThread)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // gives the thread a queue
    CThreadMessageTarget target(GetCurrentThreadId());
    EXPECT_TRUE(target.Post(kEventCode, 7, 9));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, kEventCode, kEventCode, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 9);
}

TEST(MessageTargetTest, PostsToAWindowWithPointerSizedParameters)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    CWindowMessageTarget target(window);
    const LPARAM pointer = reinterpret_cast<LPARAM>(&target);
    EXPECT_TRUE(target.Post(kEventCode, 1, pointer));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window, kEventCode, kEventCode, PM_REMOVE));
    EXPECT_EQ(msg.lParam, pointer);
    DestroyWindow(window);
}

} // namespace
