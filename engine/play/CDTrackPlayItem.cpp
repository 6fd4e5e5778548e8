#include "engine/play/CDTrackPlayItem.h"

#include "engine/mixer/Mixer.h"
#include "engine/queue/EventInbox.h"

namespace {

// Bytes per ms of CD audio, times ten: 176.4 bytes a millisecond.
constexpr int64_t kTenthBytesPerMs = 1764;

// The key of the item that started the drive's play: the drive is shared,
// so an item stops it only while it is its own.
std::atomic<ItemKey> g_driveOwner{0};

} // namespace

CCDTrackPlayItem::CCDTrackPlayItem(LONG drive, LONG track, LONG trackId)
    : m_drive(drive), m_track(track)
{
    SetTrackId(trackId);
    const int64_t bytes = m_cd.GetTrackSize(track);
    m_length = bytes > 0 ? static_cast<DWORD>(bytes * 10 / kTenthBytesPerMs) : 0;
}

CCDTrackPlayItem::~CCDTrackPlayItem()
{
    if (OwnsDrive())
        Stop();
}

bool CCDTrackPlayItem::OwnsDrive() const
{
    return GetKey() != 0 && g_driveOwner == GetKey();
}

bool CCDTrackPlayItem::GetCDTrack(LONG* drive, LONG* track) const
{
    if (drive)
        *drive = m_drive;
    if (track)
        *track = m_track;
    return true;
}

HRESULT CCDTrackPlayItem::Play(DWORD)
{
    // The drive plays whole tracks: the start position is not used.
    m_cd.Init();
    if (m_drive >= 0 && m_cd.GetDeviceIndex() != m_drive)
        m_cd.SelectDevice(m_drive);
    m_cd.OpenDevice(false);
    m_cd.SetEventCallback(&CCDTrackPlayItem::OnCDEvent,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(GetKey())));
    g_driveOwner = GetKey();
    const HRESULT result =
        m_following > 0 ? m_cd.PlayTracks(m_track, m_following + 1) : m_cd.PlayTrack(m_track);
    if (result != S_OK) {
        m_cd.SetEventCallback(nullptr, nullptr);
        ItemKey key = GetKey();
        g_driveOwner.compare_exchange_strong(key, 0);
        return result;
    }
    GetMixer().StartLevelMeter();
    return S_OK;
}

void CCDTrackPlayItem::TakeOverRange()
{
    // Only a range that another CD track item started is taken over.
    ItemKey owner = g_driveOwner;
    if (owner == 0 || owner == GetKey())
        return;
    m_cd.SetEventCallback(&CCDTrackPlayItem::OnCDEvent,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(GetKey())));
    g_driveOwner.compare_exchange_strong(owner, GetKey());
}

HRESULT CCDTrackPlayItem::Stop()
{
    if (!OwnsDrive())
        return S_OK;
    m_cd.Stop();
    GetMixer().StopLevelMeter();
    return S_OK;
}

HRESULT CCDTrackPlayItem::Pause()
{
    return OwnsDrive() ? m_cd.Pause() : E_FAIL;
}

HRESULT CCDTrackPlayItem::Resume()
{
    return OwnsDrive() ? m_cd.Resume() : E_FAIL;
}

HRESULT CCDTrackPlayItem::SeekRelative(LONG ms)
{
    return OwnsDrive() ? m_cd.SeekRelative(ms) : E_FAIL;
}

HRESULT CCDTrackPlayItem::SeekTo(DWORD ms)
{
    return OwnsDrive() ? m_cd.SeekTo(static_cast<LONG>(ms)) : E_FAIL;
}

LRESULT CALLBACK CCDTrackPlayItem::OnCDEvent(UINT code, WPARAM wParam, LPARAM lParam, void* user)
{
    // Always through the inbox: a seek raises its event inside the call
    // that the queue is still making.
    CEventInbox::Deliver(reinterpret_cast<ItemKey>(user), code, static_cast<UINT_PTR>(wParam),
                         static_cast<UINT_PTR>(lParam));
    return 0;
}

void CCDTrackPlayItem::OnEvent(UINT code, UINT_PTR a, UINT_PTR b)
{
    PostItemEvent(code, a, b);
    switch (code) {
    case EV_POSITION:
        m_position = static_cast<DWORD>(a);
        PostItemEvent(EV_ITEM_POSITION, a, b);
        break;
    case EV_END_OF_MEDIA:
        PostItemEvent(EV_ITEM_ENDED, 0, m_length);
        break;
    case EV_TRACK_STARTED:
        PostItemEvent(EV_ITEM_CD_TRACK_STARTED, static_cast<UINT_PTR>(m_drive),
                      static_cast<UINT_PTR>(m_track));
        break;
    case EV_SEEK_PAST_END:
        PostItemEvent(EV_ITEM_SKIP_FORWARD, a, m_length);
        break;
    case EV_SEEK_BEFORE_START:
        PostItemEvent(EV_ITEM_SKIP_BACK, a, m_length);
        break;
    case EV_TRACK_INDEX:
        PostItemEvent(EV_ITEM_NEXT_CD_TRACK, a, b);
        break;
    default:
        break;
    }
}
