/*
 * Gives each handler its extension, description and playlist flag, and a default import that runs
 * in a context of its own.
 */
#include "library/import/FileTypeHandler.h"

#include "common/BoundedCopy.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportPaths.h"

#include <cstring>

CFileTypeHandler::CFileTypeHandler(const char* description, const char* extension, bool playlist)
    : m_playlist(playlist)
{
    CopyTextCut(m_description, sizeof m_description, description);
    CopyTextCut(m_extension, sizeof m_extension, extension);
}

int CFileTypeHandler::Import(const char* path)
{
    CImportContext context;
    // With tagData false, m_info only receives the information; its old contents are not taken as
    // a tag.
    return context.AddMediaFile(path, &m_info, false);
}

bool CFileTypeHandler::MatchesExtension(const char* path) const
{
    return path && HasExtension(path, m_extension);
}
