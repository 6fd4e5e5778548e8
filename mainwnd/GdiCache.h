// The application's caches of solid pens and brushes, as the drawing of the
// main window uses them: null when there is no application object or its
// cache is full. The handles stay the cache's.
#pragma once

#include <windows.h>

HPEN CachedPen(COLORREF color);
HBRUSH CachedBrush(COLORREF color);
