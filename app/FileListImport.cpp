#include "app/FileListImport.h"

#include "app/CommandLine.h"
#include "library/import/ImportContext.h"

#include <vector>

namespace {

constexpr int kProgressFrom = 2;

} // namespace

void ImportFileList(const std::string& list, HWND owner, bool selectAndPlay)
{
    const int count = CountFileListEntries(list.c_str());
    if (count < 1)
        return;
    std::vector<char> text(list.begin(), list.end());
    text.push_back('\0');
    CImportContext context;
    const bool progress = count >= kProgressFrom;
    if (progress)
        CImportContext::ShowProgress(owner, count);
    char* cursor = text.data();
    // As many entries as the list counts: text after the last tab is no entry.
    for (int i = 0; i < count; ++i) {
        char* entry = NextFileListEntry(&cursor);
        if (!entry)
            break;
        const std::string path = FileListEntryPath(entry);
        if (path.empty())
            continue;
        int trackId = -1;
        int playlistId = -1;
        context.ImportFile(path.c_str(), &trackId, &playlistId, selectAndPlay);
    }
    if (progress)
        CImportContext::HideProgress();
}
