// DLLAccess: one DLL loaded from the folder of its kind, with its entry
// points resolved by name and the last failure recorded.
#pragma once

#include <windows.h>

#include <string>

// Error codes.
inline constexpr int kDllAccessOk = 0;
inline constexpr int kDllAccessLoadFailed = 1;
inline constexpr int kDllAccessSymbolFailed = 2;

class DLLAccess
{
public:
    DLLAccess() = default;
    DLLAccess(const DLLAccess&) = delete;
    DLLAccess& operator=(const DLLAccess&) = delete;
    ~DLLAccess();

    // Loads the file from the folder of the kind (kind 0, or a kind without a
    // folder: by its name alone, never from the current directory). A DLL
    // that exports "SetDLLAccessPath" is handed the folder list. Returns the
    // error code.
    int open(const char* fileName, WORD kind);
    int close();
    // Null on failure, with code kDllAccessSymbolFailed.
    void* getSymbol(const char* name);
    // getSymbol as a function pointer type.
    template <class Function> Function getFunction(const char* name)
    {
        return reinterpret_cast<Function>(getSymbol(name));
    }

    // A null text changes nothing.
    void setLastError(const char* text);
    void setDLLName(const char* text);

    int getErrorCode() const { return m_errorCode; }
    // Meaningful only while the error code is not 0.
    const char* getErrorText() const { return m_errorText.c_str(); }
    bool isLoaded() const { return m_loaded; }
    HMODULE getModule() const { return m_module; }
    // The path that was loaded.
    const char* getFileName() const { return m_fileName.c_str(); }

private:
    int Fail(int code, const char* text);

    HMODULE m_module = nullptr;
    int m_errorCode = kDllAccessOk;
    std::string m_errorText;
    bool m_loaded = false;
    std::string m_fileName;
};
