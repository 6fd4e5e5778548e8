// CRecStatusWnd: the "RecStatus" window of the main frame (control 1017). It
// shows what records: the track, which job of how many, its progress and the
// reading speed; a message while nothing records; and the look-up
// animation while CD information is fetched.
#pragma once

#include "mainwnd/StatusWindow.h"

#include <functional>

class CRecStatusWnd : public CStatusWindow
{
public:
    static constexpr UINT_PTR kLookupMinimumTimer = 2;
    static constexpr UINT_PTR kLookupMaximumTimer = 3;
    static constexpr UINT_PTR kAnimationTimer = 4;
    static constexpr DWORD kLookupMinimumMs = 2000;
    static constexpr DWORD kLookupMaximumMs = 30000;
    static constexpr int kRecordingIcon = 13;

    CRecStatusWnd();
    ~CRecStatusWnd() override;

    bool Create(UINT id, HWND parent, int x, int y, int width, int height,
                const StatusColors& colors);
    // Run when the look-up animation has gone (the frame clears its bit).
    void SetLookupEndedHandler(std::function<void()> handler)
    {
        m_lookupEnded = std::move(handler);
    }

    void SetTrack(long trackId, const char* title, const char* artist, UINT jobLengthMs);
    void SetState(DWORD state);
    void Reset();
    void BeginPreparing();
    void EndPreparing();
    void SetJobTotal(int count) { m_jobTotal = count; }
    void SetPendingCount(int count) { m_pending = count; }
    // Stored without a repaint; beyond the job's length it is ignored.
    void SetJobProgress(UINT ms);
    // Takes every second value, and repaints when it changed.
    void SetSpeed(float speed);
    void ShowLookupAnimation(bool show);
    void SetCompact(bool compact);

    const std::string& GetTitle() const { return m_title; }
    bool IsPreparing() const { return m_preparing; }
    bool IsLookupShown() const { return m_lookupShown; }
    int GetJobTotal() const { return m_jobTotal; }
    int GetPendingCount() const { return m_pending; }
    UINT GetJobProgress() const { return m_jobProgress; }
    UINT GetJobLength() const { return m_jobLength; }
    float GetSpeed() const { return m_speed; }
    DWORD GetState() const { return m_state; }
    // "n of m": the job being recorded (at least 1) of the total.
    std::string FormatJobCount() const;

protected:
    void Paint(CVLDC& dc, const RECT& client) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Animation
    {
        HBITMAP strip = nullptr;
        int frames = 0;
        UINT intervalMs = 0;
        int width = 0;
        int height = 0;
    };

    void HideLookup();
    const Animation& CurrentAnimation() const { return IsCompact() ? m_small : m_large; }
    void PaintAnimation(CVLDC& dc, const RECT& client);
    void PaintRecording(CVLDC& dc, const RECT& client, long x);

    long m_trackId = 0;
    int m_jobTotal = 0;
    int m_pending = 0;
    bool m_preparing = false;
    std::string m_title;
    std::string m_artist;
    UINT m_jobLength = 0;
    UINT m_jobProgress = 0;
    float m_speed = 0.0f;
    bool m_speedTurn = false;
    DWORD m_state = kNoStateYet;
    bool m_lookupShown = false;
    DWORD m_lookupStart = 0;
    int m_frame = 0;
    Animation m_large;
    Animation m_small;
    std::function<void()> m_lookupEnded;
};
