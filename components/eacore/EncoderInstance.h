// One encoder instance: its settings, and the run that pulls audio through
// the program's callbacks and writes one file.
#pragma once

#include "components/eacore/FormatWriter.h"
#include "components/eacore/OutputFile.h"
#include "kits/toolkit/UniqueHandle.h"

#include <atomic>
#include <mutex>
#include <string>

namespace ea {

class CEncoderInstance
{
public:
    explicit CEncoderInstance(const EncoderDescription& description);
    CEncoderInstance(const CEncoderInstance&) = delete;
    CEncoderInstance& operator=(const CEncoderInstance&) = delete;
    ~CEncoderInstance();

    // The bytes asked of the sample callbacks at a time: ten CD frames.
    static constexpr LONG kBlockBytes = 23520;
    // Progress is told once per this many blocks (about a second of CD audio).
    static constexpr int kBlocksPerProgress = 8;
    // Empty blocks in a row that end a run: a source that delivers nothing
    // must not keep the encoder going for ever.
    static constexpr int kMaxEmptyBlocks = 1000;

    HRESULT Start(const char* outputPath, bool ownThread);
    HRESULT Stop();
    bool IsRunning() const { return m_running; }

    HRESULT SetProperties(LONG channels, LONG rate, LONG bits);
    HRESULT SetTotalTime(LONG ms);
    void SetFirstSample(EAGetFirstSampleFn callback) { m_first = callback; }
    void SetNextSample(EAGetNextSampleFn callback) { m_next = callback; }
    void SetCurrentTime(EAGetTimeFn callback) { m_time = callback; }
    HRESULT SetClip(const EAClipProperties* clip);
    void SetEventSink(EAEventFn callback, void* user);
    void SetUserData(void* user) { m_user = user; }
    HRESULT SetTempPath(const char* folder);
    HRESULT SetThreadPriority(LONG priority);
    HRESULT SetCodec(DWORD codecId, LONG flavor);
    HRESULT GetCodecInfo(DWORD codecId, LONG flavor, EACodecInfo* info) const;
    LONG GetFlavorCount(DWORD codecId) const;

    // Writing more than this many bytes fails as a full disk does (0: no limit).
    void SetOutputLimit(uint64_t bytes) { m_outputLimit = bytes; }

private:
    static DWORD WINAPI ThreadMain(void* self);
    HRESULT Prepare(const char* outputPath);
    void Run();
    // sourceFailed: the failure came from a sample callback.
    HRESULT Encode(bool& sourceFailed);
    void Send(LONG code, UINT_PTR wParam, INT_PTR lParam);
    std::string TempFolder() const;

    const EncoderDescription& m_description;
    mutable std::mutex m_lock; // guards the settings against a run starting
    PcmFormat m_format;
    LONG m_totalMs = 0;
    EAGetFirstSampleFn m_first = nullptr;
    EAGetNextSampleFn m_next = nullptr;
    EAGetTimeFn m_time = nullptr;
    EAClipProperties m_clip{};
    EAEventFn m_sink = nullptr;
    void* m_sinkUser = nullptr;
    void* m_user = nullptr;
    std::string m_tempFolder;
    LONG m_priority = THREAD_PRIORITY_NORMAL;
    const Flavor* m_flavor = nullptr;
    uint64_t m_outputLimit = 0;

    // The run.
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    UniqueKernelHandle m_thread;
    DWORD m_threadId = 0;
    std::string m_target;
    COutputFile m_output;
    std::unique_ptr<IFormatWriter> m_writer;
};

} // namespace ea
