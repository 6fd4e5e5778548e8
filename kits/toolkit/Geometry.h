// Points, sizes and rectangles of the toolkit; they are the system's own
// structures, so they pass straight to the Windows API.
#pragma once

#include <windows.h>

// The constructors set the fields in their bodies: clang-tidy's analyzer
// does not follow a base initialised from a braced list.
struct CVLxPoint : POINT
{
    CVLxPoint() : CVLxPoint(0, 0) {}
    CVLxPoint(long px, long py) : POINT() { Set(px, py); }
    explicit CVLxPoint(const POINT& point) : POINT(point) {}

    void Set(long px, long py)
    {
        x = px;
        y = py;
    }
    void Offset(long dx, long dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const CVLxPoint& other) const { return x == other.x && y == other.y; }
};

struct CVLxSize : SIZE
{
    CVLxSize() : CVLxSize(0, 0) {}
    CVLxSize(long width, long height) : SIZE()
    {
        cx = width;
        cy = height;
    }
    bool operator==(const CVLxSize& other) const { return cx == other.cx && cy == other.cy; }
};

struct CVLxRect : RECT
{
    CVLxRect() : CVLxRect(0, 0, 0, 0) {}
    CVLxRect(long l, long t, long r, long b) : RECT() { Set(l, t, r, b); }
    explicit CVLxRect(const RECT& rect) : RECT(rect) {}

    void Set(long l, long t, long r, long b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    void Offset(long dx, long dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void CopyTo(RECT& target) const { target = *this; }
    // Every edge counts as inside, the right and bottom ones too.
    bool Contains(const POINT& point) const
    {
        return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
    }
    bool operator==(const CVLxRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};
