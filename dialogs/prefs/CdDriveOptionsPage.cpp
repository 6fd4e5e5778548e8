// The CD Drive Options page: a standard drive or one of the other types the
// CD component knows.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "engine/cd/CDAudio.h"
#include "resources/dialogs/PrefsIds.h"

namespace {

constexpr char kDeviceType[] = "DeviceType";
constexpr LONG kStandardDrive = 0;

// Device type n + 1 is entry n.
constexpr const char* kDriveTypes[] = {
    "IDE - ATAPI",    "SCSI - CYBER",   "SCSI - DEC",     "SCSI - GRUNDIG", "SCSI - HITACHI",
    "SCSI - HP",      "SCSI - IBM",     "SCSI - IMS",     "SCSI - KODAK",   "SCSI - MATSHITA",
    "SCSI - MITSUMI", "SCSI - MP",      "SCSI - MS",      "SCSI - NEC",     "SCSI - PHILIPS",
    "SCSI - PIONEER", "SCSI - PLASMON", "SCSI - PLEXTOR", "SCSI - RICOH",   "SCSI - SONY",
    "SCSI - TOSHIBA", "SCSI - TEAC",    "SCSI - YAMAHA",
};
// There are 23 entries, so this count is also the highest device type the list can show: types run
// from 1 to 23, with 0 kept for the standard drive.
constexpr LONG kDriveTypeCount = sizeof kDriveTypes / sizeof kDriveTypes[0];

void Init(HWND window)
{
    HWND list = GetDlgItem(window, IDC_DRIVE_TYPE_LIST);
    // Rows go in table order, because Init and Apply turn a row into a device type by position
    // alone. The list must keep the order of insertion for that to hold.
    for (const char* type : kDriveTypes)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    CCDAudio cd;
    const LONG type = cd.GetDeviceType();
    // A type outside 1 to 23 is shown as the standard drive. Type 3 counts as another type and
    // selects row 2, "SCSI - DEC".
    const bool other = type > kStandardDrive && type <= kDriveTypeCount;
    SetCheck(window, IDC_DRIVE_STANDARD, !other);
    SetCheck(window, IDC_DRIVE_OTHER, other);
    EnableWindow(list, other ? TRUE : FALSE);
    // Row 0 is selected even while the list is disabled, so that a user who switches to the other
    // types already has a valid entry; left alone, it is applied as type 1.
    SendMessageA(list, CB_SETCURSEL, other ? static_cast<WPARAM>(type - 1) : 0, 0);
}

void Apply(HWND window)
{
    LONG type = kStandardDrive;
    if (!IsChecked(window, IDC_DRIVE_STANDARD)) {
        const LRESULT selection =
            SendDlgItemMessageA(window, IDC_DRIVE_TYPE_LIST, CB_GETCURSEL, 0, 0);
        // Reverses the mapping in Init: row 2 becomes type 3. With no row selected the drive is
        // taken as standard.
        type = selection == CB_ERR ? kStandardDrive : static_cast<LONG>(selection) + 1;
    }
    CCDAudio cd;
    // The type goes both to the CD component and to the user's preferences, so the two have to be
    // written together.
    cd.SetDeviceType(type);
    CApp::SetUserPrefDWORD(kDeviceType, static_cast<DWORD>(type));
}

} // namespace

INT_PTR CALLBACK CdDriveOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_DRIVE_STANDARD:
        case IDC_DRIVE_OTHER:
            // The radio buttons only switch the list on or off. The choice itself is read from the
            // controls at IDOK, so Cancel has nothing to undo.
            EnableItem(window, IDC_DRIVE_TYPE_LIST, LOWORD(wParam) == IDC_DRIVE_OTHER);
            return 1;
        case IDOK:
            Apply(window);
            EndPageIfAlone(window, IDOK);
            return 1;
        case IDCANCEL:
            EndPageIfAlone(window, IDCANCEL);
            return 1;
        default:
            return 0;
        }
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}
