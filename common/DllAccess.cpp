#include "common/DllAccess.h"

#include "common/DllLoad.h"
#include "common/DllPathTable.h"

namespace {
constexpr char kPathListExport[] = "SetDLLAccessPath";
}

DLLAccess::~DLLAccess()
{
    if (m_loaded)
        close();
}

int DLLAccess::Fail(int code, const char* text)
{
    m_errorCode = code;
    m_errorText = text;
    return code;
}

int DLLAccess::open(const char* fileName, WORD kind)
{
    if (m_loaded)
        return Fail(kDllAccessLoadFailed, "DLL already open");
    if (!fileName)
        return Fail(kDllAccessLoadFailed, "Unable to load library");
    std::string path;
    if (kind != kDllNotDef)
        GetDllPathTable()->CopyPath(kind, path);
    path += fileName;

    HMODULE module = LoadDllSafely(path.c_str());
    if (!module)
        return Fail(kDllAccessLoadFailed, "Unable to load library");
    m_module = module;
    m_loaded = true;
    m_errorCode = kDllAccessOk;
    m_errorText.clear();
    m_fileName = path;

    // An optional export: a DLL without it simply does not hear the folders.
    auto receiver = reinterpret_cast<DllPathListCallback>(
        reinterpret_cast<void*>(GetProcAddress(m_module, kPathListExport)));
    if (receiver)
        GetDllPathTable()->PassPathList(receiver);
    return m_errorCode;
}

int DLLAccess::close()
{
    if (!m_loaded)
        return Fail(kDllAccessLoadFailed, "DLL not loaded");
    FreeLibrary(m_module);
    m_module = nullptr;
    m_loaded = false;
    m_errorCode = kDllAccessOk;
    m_errorText.clear();
    m_fileName.clear();
    return m_errorCode;
}

void* DLLAccess::getSymbol(const char* name)
{
    if (!m_loaded) {
        Fail(kDllAccessSymbolFailed, "DLL not loaded");
        return nullptr;
    }
    void* symbol = name ? reinterpret_cast<void*>(GetProcAddress(m_module, name)) : nullptr;
    if (!symbol)
        Fail(kDllAccessSymbolFailed, "Symbol not found");
    return symbol;
}

void DLLAccess::setLastError(const char* text)
{
    if (text)
        m_errorText = text;
}

void DLLAccess::setDLLName(const char* text)
{
    if (text)
        m_fileName = text;
}
