// The Library page's life: its making, its controls and its end.
#include "pages/library/LibraryPage.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/SkinButton.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/pages/LibraryIds.h"

#include <cstdio>

namespace {

constexpr char kPageTitle[] = "Library Page";
constexpr char kNavTitle[] = "Music Library";
constexpr int kMinWidth = 1;
constexpr int kMinHeight = 135;
constexpr char kSplitterClass[] = "CantaroSplitter";
constexpr char kPrefSplitter[] = "SplitterPos";
constexpr DWORD kDefaultSplitter = 150;
constexpr char kPrefGrouping[] = "TrackGrouping";
constexpr int kButtonSize = 22;
constexpr int kRowImageHeight = 16;
// Magenta is the colour key for the button images. CreateControls passes it to each button before
// that button loads its image.
constexpr COLORREF kImageKey = RGB(255, 0, 255);
// Move Up and Down also raise this while they are held down.
constexpr DWORD kNotifyButtonRepeat = 0x02;
constexpr DWORD kTreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

} // namespace

// Runs before the page has a window, so it does just what needs none: it registers the splitter's
// window class and reads the saved splitter position. CreatePage does the rest.
CLibraryPage::CLibraryPage()
{
    WNDCLASSA splitter = {};
    splitter.style = CS_OWNDC;
    splitter.lpfnWndProc = &CLibraryPage::SplitterWndProc;
    splitter.hInstance = VLGuiGetInstance();
    splitter.lpszClassName = kSplitterClass;
    // A second page registers nothing new: the class is already there.
    RegisterClassA(&splitter);
    // Preset to 150, the same value that is handed over as the preference's default, so the
    // position has a usable value whatever the read does.
    DWORD position = kDefaultSplitter;
    CApp::GetUserPrefDWORD(kPrefSplitter, kDefaultSplitter, &position);
    SetSplitterPosition(static_cast<int>(position));
    // Copied after SetSplitterPosition has run, so a drag starts from the position just set and
    // not from an older one.
    m_dragPosition = m_splitter.left;
}

// Clears the plain pointers before the objects they may point into go. m_trackList points at one
// of the lists in m_lists, so it must be null before the lists are reset. The lists go before the
// tree.
CLibraryPage::~CLibraryPage()
{
    CLibraryNode::FreeChain(m_playingPath);
    m_playingPath = nullptr;
    m_trackList = nullptr;
    m_shownNode = nullptr;
    if (m_ghost)
        DestroyWindow(m_ghost);
    for (auto& list : m_lists)
        list.reset();
    m_tree.reset();
}

std::unique_ptr<CPage> CLibraryPage::Make()
{
    return std::make_unique<CLibraryPage>();
}

// The order matters here. The base window must exist before the controls, which are its children,
// and the controls must exist before they are observed, laid out and filled. On a false return the
// objects made so far stay in their members until the destructor frees them.
bool CLibraryPage::CreatePage(CMainFrame* parent, int x, int y, int width, int height)
{
    if (!CPage::Create(parent, x, y, width, height, kPageStyle, kPageTitle))
        return false;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    SetNavEntry(kNavTitle, IDB_NAV_LIBRARY, IDB_NAV_LIBRARY_SELECTED, IDB_NAV_LIBRARY_HOT);
    SetMinimumSize(kMinWidth, kMinHeight);

    DWORD mask = kDefaultGroupingMask;
    CApp::GetUserPrefDWORD(kPrefGrouping, kDefaultGroupingMask, &mask);
    // Set before BuildRoots makes and expands the first nodes, so the user's grouping is already
    // in force by then.
    CLibraryNode::SetGroupingMask(mask);
    m_splitterCursor = static_cast<HCURSOR>(
        LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDCUR_SPLITTER), IMAGE_CURSOR, 0, 0, 0));

    if (!CreateControls())
        return false;
    // Needs CreateControls to have succeeded: ObserveControls calls AddObserver on the tree and on
    // both lists without checking them for null.
    ObserveControls();
    LayoutControls();
    ApplyState();
    BuildRoots();
    return true;
}

// The 1 by 1 size is a placeholder until LayoutControls runs. Both lists get the same control id,
// so an id cannot tell them apart; OnListNotify compares window handles instead. Unlike the tree,
// a list is created without WS_VISIBLE.
bool CLibraryPage::CreateList(CTrackList& list)
{
    if (!list.Create(IDC_LIBRARY_LIST, this, 0, 0, 1, 1, kStyleTabStop,
                     kTrackListViewStyleSortable))
        return false;
    list.SetFont(GetFont());
    list.SetSmallImageSize(kRowImageHeight);
    list.SetColors(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW),
                   GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT));
    list.EnableSelection(true);
    list.SetEmptyText(kEmptyListText);
    list.SetOwnerPage(this);
    list.SetEditFrame(m_frame);
    return true;
}

bool CLibraryPage::CreateControls()
{
    HFONT font = GetFont();
    m_tree = std::make_unique<CLibraryTree>();
    HIMAGELIST nodes = m_frame ? m_frame->GetSmallImageList() : nullptr;
    if (!m_tree->Create(IDC_LIBRARY_TREE, this, 0, 0, 1, 1,
                        WS_VISIBLE | kStyleTabStop | kStyleClientEdge, kTreeStyle, nodes))
        return false;
    m_tree->SetFont(font);
    m_tree->SetEditFrame(m_frame);

    for (auto& list : m_lists) {
        // The slot in m_lists owns the list before its window is created, so a failure in
        // CreateList leaks nothing.
        list = std::make_unique<CTrackList>();
        if (!CreateList(*list))
            return false;
    }
    m_lists[kAllTracksList]->SetKind(LIST_ALL_TRACKS);
    m_lists[kEntriesList]->SetKind(LIST_ENTRIES);
    // Points at the list in use but does not own it; m_lists does. The page starts with the
    // entries list, and code that works on rows goes through this pointer.
    m_trackList = m_lists[kEntriesList].get();
    m_pairIndex = 0;

    // One row of the button table. The button is held by reference, so the loop below sets up the
    // page's own members and not copies. A button has either a tip (picture alone) or a text, and
    // the other is null.
    struct ButtonSpec
    {
        CVLImageButton& button;
        UINT id;
        UINT image;
        const char* tip;
        const char* text;
        bool enabled;
    };
    const ButtonSpec buttons[] = {
        {m_cut, IDC_LIBRARY_CUT, IDB_BUTTON_CUT, "Cut", nullptr, false},
        {m_copy, IDC_LIBRARY_COPY, IDB_BUTTON_COPY, "Copy", nullptr, false},
        {m_paste, IDC_LIBRARY_PASTE, IDB_BUTTON_PASTE, "Paste", nullptr, false},
        {m_delete, IDC_LIBRARY_DELETE, IDB_BUTTON_DELETE, "Delete", nullptr, false},
        {m_moveUp, IDC_LIBRARY_MOVE_UP, IDB_BUTTON_MOVE_UP, "Move Track Up", nullptr, false},
        {m_moveDown, IDC_LIBRARY_MOVE_DOWN, IDB_BUTTON_MOVE_DOWN, "Move Track Down", nullptr,
         false},
        {m_newPlaylist, IDC_LIBRARY_NEW_PLAYLIST, IDB_BUTTON_NEW_PLAYLIST, nullptr, "New Playlist",
         true},
        {m_addTracks, IDC_LIBRARY_ADD_TRACKS, IDB_NODE_ALL_TRACKS, nullptr, "Add Tracks...", true},
    };
    for (const ButtonSpec& info : buttons) {
        info.button.Create(info.id, this, 0, 0, kButtonSize, kButtonSize, WS_VISIBLE, info.text);
        info.button.SetFont(font, false);
        info.button.SetImageTransparentColor(kImageKey);
        info.button.LoadButtonImage(info.image);
        if (info.tip)
            info.button.SetToolTip(info.tip);
        // The six edit buttons start disabled, as nothing is selected yet; New Playlist and Add
        // Tracks start enabled.
        info.button.Enable(info.enabled);
    }
    return true;
}

// Subscribes the page twice over: to button notifications, which HandleEvent turns into commands,
// and to lost focus, which HandleEvent passes to OnFocusLost.
void CLibraryPage::ObserveControls()
{
    for (CVLImageButton* button :
         {&m_cut, &m_copy, &m_paste, &m_delete, &m_newPlaylist, &m_addTracks})
        button->AddObserver(this, kEventNotify, kNotifyClicked);
    // Move Up and Down repeat while held: both their notifications count.
    for (CVLImageButton* button : {&m_moveUp, &m_moveDown})
        button->AddObserver(this, kEventNotify, kNotifyClicked | kNotifyButtonRepeat);

    std::vector<CVLWindow*> watched;
    for (auto& list : m_lists)
        watched.push_back(list.get());
    watched.push_back(m_tree.get());
    // These buttons are held by pointer and may be null, so each is checked before it joins the
    // list.
    for (CSkinButton* button : {m_playButton, m_pauseButton, m_stopButton, m_previousButton,
                                m_nextButton, m_continuousButton, m_shuffleButton})
        if (button)
            watched.push_back(button);
    for (CVLImageButton* button :
         {&m_cut, &m_copy, &m_paste, &m_delete, &m_moveUp, &m_moveDown, &m_addTracks})
        watched.push_back(button);
    for (CVLWindow* window : watched)
        window->AddObserver(this, kEventWindow, kWindowFocusLost);
}

// Puts the two fixed top-level nodes in the tree. The library goes in first and the playlists
// second, and GetLibraryRoot and GetPlaylistsRoot find them by that order alone.
void CLibraryPage::BuildRoots()
{
    auto library =
        CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0);
    auto playlists = CLibraryNode::Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists,
                                        kPlaylistsName, nullptr, 0);
    // Taken before the std::move calls below, which hand the nodes over and leave both unique_ptrs
    // empty.
    CLibraryNode* libraryNode = library.get();
    CLibraryNode* playlistsNode = playlists.get();
    m_tree->InsertNode(std::move(library), nullptr, false);
    m_tree->ExpandNode(libraryNode);
    m_tree->InsertNode(std::move(playlists), nullptr, false);
    m_tree->ExpandNode(playlistsNode);
    m_tree->SelectNode(libraryNode, true);
    OnTreeSelChanged();
    // The tree opens as the user left it at the last close.
    m_refreshing = true;
    RestoreTreeState();
    m_refreshing = false;
}

CLibraryNode* CLibraryPage::GetLibraryRoot() const
{
    return m_tree ? m_tree->GetRelatedNode(nullptr, TVGN_ROOT) : nullptr;
}

// The playlists node is the library node's next sibling, so this breaks if BuildRoots changes its
// order or puts another root between them. A non-null first also proves that m_tree exists.
CLibraryNode* CLibraryPage::GetPlaylistsRoot() const
{
    CLibraryNode* first = GetLibraryRoot();
    return first ? m_tree->GetRelatedNode(first, TVGN_NEXT) : nullptr;
}

// A null name is stored as an empty one. A name too long for the buffer is cut to fit and still
// ends in a terminator.
void CLibraryPage::SetNewPlaylistName(const char* name)
{
    std::snprintf(m_newPlaylistName, sizeof m_newPlaylistName, "%s", name ? name : "");
}
