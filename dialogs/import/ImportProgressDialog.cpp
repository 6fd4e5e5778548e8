/*
 * Shows a small window while an import runs and lets the user stop it. The constructor builds the
 * dialog template once, and Open and Close then create and destroy the window from it as often as
 * needed. A caller busy on the window's thread must call KeepAlive regularly, or Cancel gets no
 * response. Cancel only passes the request to CImportContext; the window stays until Close.
 */
#include "dialogs/import/ImportProgressDialog.h"

#include "kits/toolkit/VLGui.h"
#include "library/import/ImportContext.h"

#include <commctrl.h>

namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;
// For controls that are not looked up by ID.
constexpr WORD kNoId = 0xFFFF;
constexpr WORD kFontPoints = 8;
constexpr char kFontName[] = "MS Shell Dlg";
constexpr char kStartText[] = "Importing files...";
constexpr char kHintText[] = "If this import process is taking too long, you can safely hit "
                             "\"Cancel\" and resume importing at a later time.";

// A dialog template in memory: the program's resources hold none for this
// window, and a template keeps it with its code.
class CTemplateWriter
{
public:
    // Writes into the caller's vector, which must outlive the writer; earlier contents are
    // dropped.
    explicit CTemplateWriter(std::vector<WORD>& words) : m_words(words) { m_words.clear(); }

    // The order of the fields is fixed by the dialog template format. The item count must equal
    // the number of Item calls that follow.
    void Header(WORD items, short width, short height)
    {
        // DS_SETFONT obliges the template to carry the point size and font name written at the end
        // of the header.
        Long(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG);
        Long(0);
        m_words.push_back(items);
        for (short value : {short(0), short(0), width, height})
            m_words.push_back(static_cast<WORD>(value));
        m_words.push_back(0); // no menu
        m_words.push_back(0); // the dialog class
        Text("");             // no caption
        m_words.push_back(kFontPoints);
        Text(kFontName);
    }
    void Item(WORD id, WORD atom, DWORD style, short x, short y, short width, short height,
              const char* text)
    {
        Start(id, style, x, y, width, height);
        // 0xFFFF announces a predefined class atom in the next word; otherwise the class is read
        // as a string, as in the other overload.
        m_words.push_back(0xFFFF);
        m_words.push_back(atom);
        Text(text);
        m_words.push_back(0); // no creation data
    }
    void Item(WORD id, const char* className, DWORD style, short x, short y, short width,
              short height)
    {
        Start(id, style, x, y, width, height);
        Text(className);
        Text("");
        m_words.push_back(0);
    }

private:
    void Start(WORD id, DWORD style, short x, short y, short width, short height)
    {
        // The vector counts 16-bit words, so an odd size is off a DWORD boundary. The header here
        // takes 26 words and needs no padding; the first item ends at 39, so one word is added
        // before the second.
        if (m_words.size() % 2)
            m_words.push_back(0); // items start on a DWORD
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        for (short value : {x, y, width, height})
            m_words.push_back(static_cast<WORD>(value));
        m_words.push_back(id);
    }
    // Widens each byte to one UTF-16 unit, which suits the plain ASCII texts used here. The cast
    // to unsigned char prevents sign extension: 0xE9 becomes 0x00E9, not 0xFFE9.
    void Text(const char* text)
    {
        for (; *text; ++text)
            m_words.push_back(static_cast<unsigned char>(*text));
        m_words.push_back(0);
    }
    void Long(DWORD value)
    {
        // Low word first, as a DWORD lies in memory on Windows.
        m_words.push_back(LOWORD(value));
        m_words.push_back(HIWORD(value));
    }

    std::vector<WORD>& m_words;
};

} // namespace

CImportProgressDialog::CImportProgressDialog()
{
    CTemplateWriter writer(m_template);
    writer.Header(5, 220, 96);
    // Must stay the first item: it has no ID of its own, and InitDialog finds it as the dialog's
    // first child.
    writer.Item(kNoId, kStaticAtom, SS_ICON, 7, 7, 20, 20, "");
    writer.Item(IDC_IMPORT_STATUS, kStaticAtom, SS_LEFT | SS_NOPREFIX, 35, 10, 178, 10, kStartText);
    writer.Item(IDC_IMPORT_ANIMATION, ANIMATE_CLASSA, ACS_TRANSPARENT | ACS_CENTER, 35, 22, 160,
                32);
    writer.Item(kNoId, kStaticAtom, SS_LEFT, 7, 58, 206, 18, kHintText);
    writer.Item(IDCANCEL, kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP, 85, 78, 50, 14, "&Cancel");
}

CImportProgressDialog& GetImportProgressDialog()
{
    static CImportProgressDialog dialog;
    return dialog;
}

// Opening an open dialog succeeds without a second window and keeps the first owner. False means
// that the window could not be created.
bool CImportProgressDialog::Open(HWND owner)
{
    if (IsOpen())
        return true;
    CVLWindow* parent = FromHandle(owner);
    if (!Create(reinterpret_cast<const DLGTEMPLATE*>(m_template.data()), parent))
        return false;
    // An owner that is not a toolkit window still owns the dialog.
    if (!parent && owner)
        SetWindowLongPtrA(GetWindowHandle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    Center();
    Show(SW_SHOWNORMAL);
    // Paints now, because the import may keep the thread from its message loop for a while.
    UpdateWindow(GetWindowHandle());
    return true;
}

bool CImportProgressDialog::InitDialog()
{
    HWND window = GetWindowHandle();
    // A null module asks for the system's own icon, which is shared and must not be destroyed.
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32516)); // IDI_INFORMATION
    SendMessageA(GetWindow(window, GW_CHILD), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    HWND animation = GetDlgItem(window, IDC_IMPORT_ANIMATION);
    // The program's animation resource; without it the control stays empty.
    if (SendMessageA(animation, ACM_OPENA, reinterpret_cast<WPARAM>(VLGuiGetInstance()),
                     reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(IDR_IMPORT_PROGRESS_ANIMATION))))
        SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF));
    return true;
}

void CImportProgressDialog::Close()
{
    if (!IsOpen())
        return;
    SendDlgItemMessageA(GetWindowHandle(), IDC_IMPORT_ANIMATION, ACM_STOP, 0, 0);
    Destroy();
}

// Does nothing while the dialog is closed; null text clears the line.
void CImportProgressDialog::SetText(const char* text)
{
    HWND window = GetWindowHandle();
    if (!window)
        return;
    SetDlgItemTextA(window, IDC_IMPORT_STATUS, text ? text : "");
    // Only the status line is repainted at once, without waiting for the next KeepAlive.
    UpdateWindow(GetDlgItem(window, IDC_IMPORT_STATUS));
}

// Handles all messages waiting for the thread, not just the dialog's, and returns when none are
// left.
void CImportProgressDialog::KeepAlive()
{
    MSG message;
    // IsOpen is asked again each round, since a message just dispatched may have closed the
    // window.
    while (IsOpen() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // For the loop that ends the thread; the import stops with it.
            PostQuitMessage(static_cast<int>(message.wParam));
            CImportContext::Cancel();
            return;
        }
        // Gives the dialog its keyboard handling, such as Tab, Enter and Escape; a message used up
        // here must not be dispatched again.
        if (IsDialogMessageA(GetWindowHandle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool CImportProgressDialog::OnEvent(CVLEvent& event)
{
    // A button press can arrive as a router command or as a raw WM_COMMAND, and both are reduced
    // to one ID. For other events it stays 0, and the base class handles them.
    UINT id = 0;
    if (event.GetKind() == kEventRouter && event.GetCode() == kRouterCommand)
        id = event.GetCommandId();
    else if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_COMMAND &&
             HIWORD(event.GetWParam()) == BN_CLICKED)
        id = LOWORD(event.GetWParam());
    if (id == IDOK || id == IDCANCEL) {
        // The import sees it before its next file; the window stays until
        // the import hides it.
        CImportContext::Cancel();
        // Reported as handled, so the base class does not act on the button as well.
        return true;
    }
    return CVLDialog::OnEvent(event);
}
