#include "common/FileObject.h"

#include "common/RuntimeFile.h"

#include <new>

std::unique_ptr<IFileObject> CreateFileObject(int kind)
{
    if (kind != kFileObjectRuntime)
        return nullptr;
    return std::unique_ptr<IFileObject>(new (std::nothrow) CRuntimeFile());
}
