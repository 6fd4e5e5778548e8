/*
 * Reads the tag into m_info, cleared first so that nothing remains of an earlier file, then adds
 * the track.
 */
#include "library/readers/Mp3FileHandler.h"

#include "library/import/ImportContext.h"
#include "library/readers/Id3v1Tag.h"

#include <cstring>

int CMp3FileHandler::Import(const char* path)
{
    std::memset(&m_info, 0, sizeof m_info);
    if (path)
        ReadId3v1Tag(path, m_info);
    CImportContext context;
    return context.AddMediaFile(path, &m_info, true);
}
