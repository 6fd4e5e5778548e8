/*
 * Reports and changes the user's file-type associations and starts the automatic update check.
 * Claiming goes through Claim, which takes one flag per type in the order of GetFileTypes().
 * ChooseFileTypes either claims the ticked types at once or parks the ticks in m_pending, where
 * they wait for CommitChoice or Finish, or are dropped. Attach supplies the manager that
 * ProgramPath asks first and that Finish needs for the check.
 */
#include "components/zclsvc/ClientService.h"

#include "components/filetypescore/FileTypes.h"
#include "components/zclsvc/FileTypesDialog.h"

HMODULE g_module = nullptr;

namespace {

constexpr char kProgramFileName[] = "Cantbox.exe";
constexpr DWORD kPathLength = MAX_PATH;

std::vector<bool> AllTypes(bool value)
{
    return std::vector<bool>(GetFileTypes().size(), value);
}

} // namespace

HRESULT CClientService::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IClientService))
        return HandOut(static_cast<IClientService*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CClientService::Attach(IUnknown* updateManager)
{
    IUpdateManager* manager = nullptr;
    if (updateManager && FAILED(updateManager->QueryInterface(IID_IUpdateManager,
                                                              reinterpret_cast<void**>(&manager))))
        manager = nullptr;
    // A failed Attach, or one with null, also drops the manager of an earlier call.
    m_manager.reset(manager);
    return manager ? S_OK : E_NOINTERFACE;
}

BOOL CClientService::IsAvailable(DWORD question)
{
    if (question == kServiceReady)
        return m_manager != nullptr;
    if (question == kServiceTypesOpen) {
        for (const FileType& type : GetFileTypes()) {
            if (!IsFileTypeHeld(type))
                return TRUE;
        }
    }
    return FALSE;
}

std::string CClientService::ProgramPath()
{
    char path[kPathLength] = {};
    if (m_manager && SUCCEEDED(m_manager->GetProgramPath(path, sizeof path)) && path[0]) {
        std::string program;
        // Quotes are taken out, so ClaimFileType gets the bare path whether or not the manager
        // quotes it.
        for (const char* at = path; *at; ++at) {
            if (*at != '"')
                program += *at;
        }
        return program;
    }
    // The program lies beside this DLL.
    char module[kPathLength] = {};
    const DWORD length = GetModuleFileNameA(g_module, module, sizeof module);
    std::string folder(module, length);
    // The backslash stays. If there is none, npos + 1 wraps to 0, the whole text goes and the bare
    // file name is left.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + kProgramFileName;
}

bool CClientService::Claim(const std::vector<bool>& which)
{
    const std::string program = ProgramPath();
    const std::vector<FileType>& types = GetFileTypes();
    bool ok = true;
    for (size_t i = 0; i < types.size() && i < which.size(); ++i) {
        // A type that cannot be claimed does not stop the ones after it; it only turns the result
        // false.
        if (which[i] && !ClaimFileType(types[i], program))
            ok = false;
    }
    NotifyAssociationsChanged();
    return ok;
}

DWORD CClientService::ChooseFileTypes(HWND owner, const char* title, const char* prompt,
                                      BOOL applyNow)
{
    std::vector<bool> ticks;
    for (const FileType& type : GetFileTypes())
        ticks.push_back(IsFileTypeHeld(type));
    if (!RunFileTypesDialog(g_module, owner, title, prompt, ticks)) {
        m_chosenCount = 0;
        return 0;
    }
    // Counts the ticks, not the claims that succeed. HasChosenFileTypes answers from this number.
    m_chosenCount = 0;
    for (bool tick : ticks)
        m_chosenCount += tick ? 1 : 0;
    if (applyNow) {
        Claim(ticks);
        // An older choice that still waits must go, or Finish would claim it over the one just
        // applied.
        m_pending.clear();
    } else {
        m_pending = ticks;
    }
    return m_chosenCount;
}

HRESULT CClientService::SetNoticeOwner(HWND owner, const char*)
{
    m_noticeOwner = owner;
    return S_OK;
}

HRESULT CClientService::ClaimFileTypes()
{
    return Claim(AllTypes(true)) ? S_OK : E_FAIL;
}

HRESULT CClientService::ReclaimFileTypes()
{
    std::vector<bool> which;
    // Takes only types that the user once chose and that are no longer held, so types never chosen
    // stay as they are.
    for (const FileType& type : GetFileTypes())
        which.push_back(WasFileTypeChosen(type) && !IsFileTypeHeld(type));
    return Claim(which) ? S_OK : E_FAIL;
}

BOOL CClientService::ClaimRemainingFileTypes()
{
    std::vector<bool> which;
    for (const FileType& type : GetFileTypes())
        which.push_back(!IsFileTypeHeld(type));
    Claim(which);
    // The answer comes from looking at the associations afresh, not from the result of Claim.
    return !IsAvailable(kServiceTypesOpen);
}

HRESULT CClientService::ReleaseFileTypes()
{
    bool ok = true;
    for (const FileType& type : GetFileTypes()) {
        if (!ReleaseFileType(type))
            ok = false;
    }
    // Without this, a waiting choice would be claimed again by the next Finish, right after the
    // release.
    m_pending.clear();
    NotifyAssociationsChanged();
    return ok ? S_OK : E_FAIL;
}

BOOL CClientService::HoldsFileTypes()
{
    for (const FileType& type : GetFileTypes()) {
        if (IsFileTypeHeld(type))
            return TRUE;
    }
    return FALSE;
}

HRESULT CClientService::DiscardChoice()
{
    m_pending.clear();
    return S_OK;
}

HRESULT CClientService::CommitChoice()
{
    // Empty means that no choice waits. A choice without a single tick still has one false per
    // type, so it reaches Claim, which claims nothing, and returns S_OK.
    if (m_pending.empty())
        return S_FALSE;
    const bool ok = Claim(m_pending);
    m_pending.clear();
    return ok ? S_OK : E_FAIL;
}

HRESULT CClientService::Finish(BOOL quiet)
{
    // Comes before the manager test, so a waiting choice is claimed even when no update check can
    // start.
    CommitChoice();
    if (!m_manager)
        return S_FALSE;
    return m_manager->StartAutomaticCheck(quiet ? nullptr : m_noticeOwner, quiet);
}
