// Precompiled for every layer: the system headers that nearly every file includes.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#ifdef __cplusplus
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#endif
