// The file of one run: written as an "enc" file in the temporary folder and
// moved to the target only when the run succeeded.
#pragma once

#include "components/eacore/FormatWriter.h"
#include "kits/toolkit/UniqueHandle.h"

#include <string>

namespace ea {

class COutputFile final : public IByteSink
{
public:
    COutputFile() = default;
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;
    ~COutputFile() override;

    // Creates a new "enc" file in folder (trailing backslash) with extension.
    HRESULT Create(const std::string& folder, const std::string& extension);
    const std::string& GetPath() const { return m_path; }

    // Writing more than limit bytes fails as a full disk would (0: no limit).
    void SetLimit(uint64_t limit) { m_limit = limit; }

    HRESULT Write(const void* bytes, size_t count) override;
    HRESULT WriteAt(uint64_t offset, const void* bytes, size_t count) override;

    // Flushes and closes the file, then puts it at target (replacing a file
    // there). Across volumes, and while a player still has the "enc" file
    // open, it is copied beside the target and renamed into place.
    HRESULT Commit(const std::string& target);
    // Closes and deletes the file.
    void Discard();

private:
    UniqueKernelHandle m_file;
    std::string m_path;
    uint64_t m_written = 0;
    uint64_t m_limit = 0;
};

// Puts source at target: renamed when it can be, else copied beside target
// and renamed into place. The target is replaced only by a whole copy.
HRESULT MoveIntoPlace(const std::string& source, const std::string& target);

} // namespace ea
