// CCaptureBuffer: the ring between the analog capture (waveIn) and the reads
// of the encoder. The capture writes whatever arrives; the reader takes whole
// requests or nothing.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <vector>

class CCaptureBuffer
{
public:
    explicit CCaptureBuffer(size_t size);
    CCaptureBuffer(const CCaptureBuffer&) = delete;
    CCaptureBuffer& operator=(const CCaptureBuffer&) = delete;
    ~CCaptureBuffer();

    // Never refuses bytes. Bytes that do not fit overwrite audio not yet read:
    // that is an overrun, which loses audio, so from then on reads take nothing.
    void Write(const void* bytes, size_t count);
    // count bytes, or nothing (0) when fewer are held or an overrun happened.
    size_t Read(void* bytes, size_t count);

    bool HasOverrun() const { return m_overrun; }
    size_t GetHeld() const;
    unsigned long GetTaken() const { return m_taken; }

    // Overruns of every capture buffer since the last one was made.
    static long GetOverrunCount();

private:
    std::vector<BYTE> m_data;
    size_t m_write = 0;
    size_t m_read = 0;
    size_t m_held = 0;
    bool m_overrun = false;
    unsigned long m_taken = 0;
    mutable CRITICAL_SECTION m_section;
};
