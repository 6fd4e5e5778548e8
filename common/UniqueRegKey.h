// Scoped owners of registry keys and loaded modules.
#pragma once

#include "kits/toolkit/UniqueHandle.h"

namespace handle_traits {

struct RegKey
{
    using pointer = HKEY;
    static constexpr HKEY Invalid() { return nullptr; }
    static void Close(HKEY key) { RegCloseKey(key); }
};

struct Module
{
    using pointer = HMODULE;
    static constexpr HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE module) { FreeLibrary(module); }
};

} // namespace handle_traits

// Never holds a predefined root such as HKEY_CLASSES_ROOT.
using UniqueRegKey = UniqueHandle<handle_traits::RegKey>;
using UniqueModule = UniqueHandle<handle_traits::Module>;
