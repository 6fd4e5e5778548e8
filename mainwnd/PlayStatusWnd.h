// CPlayStatusWnd: the "PlayStatus" window of the main frame (control 1016).
// It shows what plays: the state icon and label, the track, its format and
// bit rate or a level meter, and the elapsed and total time; or a message
// instead, or the progress of preparing to play while recording.
#pragma once

#include "mainwnd/StatusWindow.h"

class CMixer;

class CPlayStatusWnd : public CStatusWindow
{
public:
    // What the area after the track shows.
    static constexpr int kDisplayIndicator = 1;
    static constexpr int kDisplayLevel = 2;
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr UINT kBlinkMs = 175;

    CPlayStatusWnd();
    ~CPlayStatusWnd() override;

    bool Create(UINT id, HWND parent, int x, int y, int width, int height,
                const StatusColors& colors);
    // The source of the level meter (may be null).
    void SetMixer(CMixer* mixer) { m_mixer = mixer; }

    void SetTrack(long trackId, const char* title, const char* artist, UINT lengthMs);
    // icon: the format kind (3 for a CD track); label: the bit rate, at most 20 characters.
    void SetIndicator(int icon, const char* label, bool mark);
    // Ignored beyond the track's length and when already shown.
    void SetTime(UINT ms);
    void ResetTime();
    void BeginPreparing();
    void SetPrepareProgress(int percent);
    void EndPreparing();
    void SetState(DWORD state);
    void ToggleDisplayMode();

    long GetTrackId() const { return m_trackId; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetArtist() const { return m_artist; }
    UINT GetLength() const { return m_length; }
    UINT GetTime() const { return m_elapsed; }
    bool IsPreparing() const { return m_preparing; }
    int GetPreparePercent() const { return m_preparePercent; }
    int GetDisplayMode() const { return m_displayMode; }
    DWORD GetState() const { return m_state; }
    // The state icon now shown (the blink alternates it with none).
    HBITMAP GetStateIcon() const { return m_stateIcon; }
    // The time text as the window shows it.
    std::string FormatTime() const;
    int GetIndicatorIcon() const { return m_indicatorIcon; }
    const std::string& GetIndicatorLabel() const { return m_indicatorLabel; }

protected:
    void Paint(CVLDC& dc, const RECT& client) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool IsPaused() const;
    bool IsPlaying() const;
    int CurrentLevel() const;
    void PaintPreparing(CVLDC& dc, const RECT& client, long x);
    void PaintTrack(CVLDC& dc, const RECT& client, long x);

    long m_trackId = 0;
    std::string m_title;
    std::string m_artist;
    UINT m_length = 0;
    UINT m_elapsed = 0;
    int m_trackIcon = 0;
    int m_indicatorIcon = 0;
    std::string m_indicatorLabel;
    bool m_mark = false;
    DWORD m_state = kNoStateYet;
    int m_displayMode = kDisplayIndicator;
    bool m_preparing = false;
    int m_preparePercent = 0;
    HBITMAP m_stateIcon = nullptr;
    CMixer* m_mixer = nullptr;
};
