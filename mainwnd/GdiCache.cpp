#include "mainwnd/GdiCache.h"

#include "app/App.h"

HPEN CachedPen(COLORREF color)
{
    return g_app ? g_app->GetPen(color) : nullptr;
}

HBRUSH CachedBrush(COLORREF color)
{
    return g_app ? g_app->GetSolidBrush(color) : nullptr;
}
