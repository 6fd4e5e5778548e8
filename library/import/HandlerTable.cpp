/*
 * Builds the file-type handlers once, on first use, and picks one for a path by its extension. The
 * look-up tries them in table order, so an earlier handler wins if two share an extension, and it
 * falls back to a default rather than answering null.
 */
#include "library/import/HandlerTable.h"

#include "library/export/PackageFileHandler.h"
#include "library/import/FileTypeHandler.h"
#include "library/readers/M3uFileHandler.h"
#include "library/readers/Mp3FileHandler.h"
#include "library/readers/PlsFileHandler.h"

#include <new>

namespace {

// Index into the list in At, where 1 is vellMedia; it has to follow if that list is reordered.
constexpr std::size_t kDefaultHandler = 1;

struct HandlerTable
{
    CMp3FileHandler mp3;
    CVellMediaFileHandler vellMedia;
    CVellAudioFileHandler vellAudio;
    CWaveFileHandler wave;
    CM3uFileHandler m3u;
    CPlsFileHandler pls;
    CPackageFileHandler vqp{".vqp"};
    CPackageFileHandler med{".med"};

    CFileTypeHandler* At(std::size_t index)
    {
        CFileTypeHandler* handlers[kFileTypeHandlerCount] = {&mp3, &vellMedia, &vellAudio, &wave,
                                                             &m3u, &pls,       &vqp,       &med};
        return index < kFileTypeHandlerCount ? handlers[index] : nullptr;
    }
};

// Never destroyed: the download manager holds the package sink of the ".vqp"
// handler and may release it after static destruction has begun.
HandlerTable& Table()
{
    alignas(HandlerTable) static unsigned char storage[sizeof(HandlerTable)];
    // Placement into static storage means no destructor is registered for the table; only the
    // pointer is a static object.
    static HandlerTable* table = new (storage) HandlerTable();
    return *table;
}

} // namespace

CFileTypeHandler* GetFileTypeHandler(std::size_t index)
{
    return Table().At(index);
}

CFileTypeHandler* FindFileTypeHandler(const char* path)
{
    for (std::size_t index = 0; index < kFileTypeHandlerCount; ++index) {
        CFileTypeHandler* handler = Table().At(index);
        if (handler->MatchesExtension(path))
            return handler;
    }
    return Table().At(kDefaultHandler);
}

CPackageFileHandler& GetVqpPackageHandler()
{
    return Table().vqp;
}
