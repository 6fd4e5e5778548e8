/*
 * Reports which of two file types, CD audio and MP3, appear in the update engine's list. The
 * engine is asked for its list interface, entry names are copied out of their buffers into
 * strings, and the strings are compared with the two known names.
 */
#include "dialogs/config/FileTypeNames.h"

#include "common/Buffer.h"
#include "common/Unknown.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"

#include <string>

namespace {

std::string BufferText(IBuffer* buffer)
{
    BYTE* data = nullptr;
    size_t size = 0;
    if (!buffer || FAILED(buffer->Get(&data, &size)) || !data)
        return {};
    // The text's terminator is counted in the size; a text without one is cut there.
    std::string text(reinterpret_cast<const char*>(data), size);
    // The bytes 'a', 'b', '\0' with size 3 give "ab". Without the cut the counted terminator would
    // stay in the string, and no comparison with a type name would match.
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

} // namespace

HeldFileTypes FindHeldFileTypes(IUpdateEngine* engine)
{
    HeldFileTypes held;
    if (!engine)
        return held;
    IFileTypeList* rawList = nullptr;
    if (FAILED(engine->QueryInterface(IID_IFileTypeList, reinterpret_cast<void**>(&rawList))) ||
        !rawList)
        return held;
    ComPtr<IFileTypeList> list(rawList);
    for (int index = list->GetCount() - 1; index >= 0 && !(held.cdAudio && held.mp3); --index) {
        IBuffer* rawName = nullptr;
        if (FAILED(list->GetEntry(index, &rawName)) || !rawName)
            continue;
        ComPtr<IBuffer> name(rawName);
        const std::string text = BufferText(name.get());
        if (text == kFileTypeCdAudio)
            held.cdAudio = true;
        else if (text == kFileTypeMp3)
            held.mp3 = true;
    }
    return held;
}
