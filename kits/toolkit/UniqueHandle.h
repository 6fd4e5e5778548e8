// One owner template for every system handle: the handle is closed exactly once,
// when its owner ends or is reset, and ownership only moves.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

template <typename Traits> class UniqueHandle
{
public:
    using pointer = typename Traits::pointer;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(pointer handle) noexcept : m_handle(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    pointer get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Traits::Invalid(); }

    void reset(pointer handle = Traits::Invalid()) noexcept
    {
        pointer old = std::exchange(m_handle, handle);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }
    [[nodiscard]] pointer release() noexcept { return std::exchange(m_handle, Traits::Invalid()); }

    // For functions that hand a new handle out through a pointer.
    pointer* put() noexcept
    {
        reset();
        return &m_handle;
    }

private:
    pointer m_handle = Traits::Invalid();
};

namespace handle_traits {

template <typename T> struct GdiObject
{
    using pointer = T;
    static constexpr T Invalid() { return nullptr; }
    static void Close(T handle) { DeleteObject(handle); }
};

struct Menu
{
    using pointer = HMENU;
    static constexpr HMENU Invalid() { return nullptr; }
    static void Close(HMENU handle) { DestroyMenu(handle); }
};

struct Icon
{
    using pointer = HICON;
    static constexpr HICON Invalid() { return nullptr; }
    static void Close(HICON handle) { DestroyIcon(handle); }
};

struct Cursor
{
    using pointer = HCURSOR;
    static constexpr HCURSOR Invalid() { return nullptr; }
    static void Close(HCURSOR handle) { DestroyCursor(handle); }
};

struct ImageList
{
    using pointer = HIMAGELIST;
    static constexpr HIMAGELIST Invalid() { return nullptr; }
    static void Close(HIMAGELIST handle) { ImageList_Destroy(handle); }
};

// A device context made by CreateCompatibleDC or CreateDC.
struct CreatedDC
{
    using pointer = HDC;
    static constexpr HDC Invalid() { return nullptr; }
    static void Close(HDC handle) { DeleteDC(handle); }
};

struct Window
{
    using pointer = HWND;
    static constexpr HWND Invalid() { return nullptr; }
    static void Close(HWND handle) { DestroyWindow(handle); }
};

struct Kernel
{
    using pointer = HANDLE;
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

} // namespace handle_traits

using UniquePen = UniqueHandle<handle_traits::GdiObject<HPEN>>;
using UniqueBrush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using UniqueFont = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using UniqueBitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using UniqueRegion = UniqueHandle<handle_traits::GdiObject<HRGN>>;
using UniqueMenu = UniqueHandle<handle_traits::Menu>;
using UniqueIcon = UniqueHandle<handle_traits::Icon>;
using UniqueCursor = UniqueHandle<handle_traits::Cursor>;
using UniqueImageList = UniqueHandle<handle_traits::ImageList>;
using UniqueCreatedDC = UniqueHandle<handle_traits::CreatedDC>;
using UniqueWindow = UniqueHandle<handle_traits::Window>;
using UniqueKernelHandle = UniqueHandle<handle_traits::Kernel>;

// A DC from GetDC or GetWindowDC, given back to its window.
class UniqueWindowDC
{
public:
    UniqueWindowDC() = default;
    UniqueWindowDC(HWND window, HDC dc) : m_window(window), m_dc(dc) {}
    UniqueWindowDC(const UniqueWindowDC&) = delete;
    UniqueWindowDC& operator=(const UniqueWindowDC&) = delete;
    UniqueWindowDC(UniqueWindowDC&& other) noexcept
        : m_window(other.m_window), m_dc(std::exchange(other.m_dc, nullptr))
    {}
    UniqueWindowDC& operator=(UniqueWindowDC&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_window = other.m_window;
            m_dc = std::exchange(other.m_dc, nullptr);
        }
        return *this;
    }
    ~UniqueWindowDC() { reset(); }

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }
    void reset()
    {
        if (m_dc)
            ReleaseDC(m_window, std::exchange(m_dc, nullptr));
    }

private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
};
