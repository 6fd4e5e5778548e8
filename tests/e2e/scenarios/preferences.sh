# The Preferences sheet, the drive test, the About dialog and its lists,
# driven through the real windows: settings taken on OK survive a restart,
# Cancel keeps the old ones, the drive test stores its mode or, cancelled,
# nothing, and the module lists show the installed files.

PREFS_MACHINE='HKCR\Software\Ostrane\Cantaro\1.0\Preferences'
PREFS_USER='HKCU\Software\Ostrane\Cantaro\1.0\Preferences'
WM_COMMAND=273
BM_CLICK=245
BM_GETCHECK=240
CB_SETCURSEL=334
LB_SETCURSEL=390
LB_GETCOUNT=395
PSM_SETCURSEL=1125
# The sheet's pages, by index.
PAGE_ENCODING=2
PAGE_NAMING=5
PAGE_LIBRARY=7
# Control ids of the pages.
ID_AUTO_RECORD=1247
ID_EJECT=1417
ID_FORMAT_LIST=1425
ID_FILE_PART3=1096
ID_FILE_PART4=1097
ID_VERSION_INFO=1110
ID_COPYRIGHTS=1125
ID_VERSION_LIST=1257
ID_COPYRIGHTS_TEXT=1435
ID_CREDITS=1126
ID_GROUPING_LIST=1005
NOTIFY_SELCHANGE=65536
LVM_APPROXIMATEVIEWRECT=4160

# top_window <caption> [tries]: the shown dialog with that caption.
top_window() {
    local caption=$1 tries=${2:-100} i hwnd
    for ((i = 0; i < tries; i++)); do
        hwnd=$(probe windows | awk -F'\t' -v c="$caption" '$3 == "#32770" && $4 == 1 && $7 == c { print $1; exit }')
        [ -n "$hwnd" ] && { echo "$hwnd"; return 0; }
        sleep 0.2
    done
    return 1
}

# item <dialog> <id>: the dialog's descendant with that control id.
item() {
    probe children "$1" | awk -F'\t' -v id="$2" '$6 == id { print $1; exit }'
}

item_text() {
    probe children "$1" | awk -F'\t' -v id="$2" '$6 == id { print $7; exit }'
}

close_program() {
    e2e_close
    check "it ends after the sheet" test "$E2E_RC" = 0
}

scenario_preferences_are_kept_across_a_restart() {
    e2e_prepare prefs
    local sheet box
    e2e_start /action:prefs
    sheet=$(top_window Preferences 150)
    check "the Preferences sheet opens" test -n "$sheet"
    shot sheet
    box=$(item "$sheet" $ID_AUTO_RECORD)
    check "the General page shows" test -n "$box"
    probe send "$box" $BM_CLICK 0 0 >/dev/null
    probe send "$(item "$sheet" $ID_EJECT)" $BM_CLICK 0 0 >/dev/null

    probe send "$sheet" $PSM_SETCURSEL $PAGE_NAMING 0 >/dev/null
    sleep 0.5
    local part3
    part3=$(item "$sheet" $ID_FILE_PART3)
    check "the Naming page shows" test -n "$part3"
    # The file name's parts become Album, Artist, Track Name, Track Number.
    probe send "$part3" $CB_SETCURSEL 2 0 >/dev/null
    probe send "$(item "$sheet" $ID_FILE_PART4)" $CB_SETCURSEL 3 0 >/dev/null
    shot naming
    probe post "$sheet" $WM_COMMAND 1 0 >/dev/null
    sleep 1
    check "the sheet closes on OK" test -z "$(top_window Preferences 5)"
    check "AutoRecord is written" test "$(reg_get "$PREFS_USER" AutoRecord)" = 0x1
    check "EjectCDAfterRecord is written" test "$(reg_get "$PREFS_USER" EjectCDAfterRecord)" = 0x1
    check "the file name template is written" \
        test "$(reg_get "$PREFS_MACHINE" TrackNameTemplate)" = "[ALBUM] - [ARTIST] - [TRACKNAME] - [TRACKNUM]"
    close_program

    e2e_start /action:prefs
    sheet=$(top_window Preferences 150)
    check "the sheet opens again" test -n "$sheet"
    check "the ticked box is ticked after the restart" \
        test "$(probe send "$(item "$sheet" $ID_AUTO_RECORD)" $BM_GETCHECK 0 0)" = 1
    probe post "$sheet" $WM_COMMAND 2 0 >/dev/null
    close_program
    check "nothing crashed" no_crash
}

scenario_cancel_keeps_the_encoder() {
    e2e_prepare prefs-cancel
    reg_set "$PREFS_MACHINE" DefEADll REG_SZ zeasdk.dll
    local sheet list
    e2e_start /action:prefs
    sheet=$(top_window Preferences 150)
    check "the Preferences sheet opens" test -n "$sheet"
    probe send "$sheet" $PSM_SETCURSEL $PAGE_ENCODING 0 >/dev/null
    sleep 0.5
    list=$(item "$sheet" $ID_FORMAT_LIST)
    check "the Encoding Options page shows" test -n "$list"
    probe send "$list" $LB_SETCURSEL 1 0 >/dev/null
    # The page hears of the new format as from the user.
    local page
    page=$(probe children "$sheet" | awk -F'\t' '$3 == "#32770" && $4 == 1 { print $1; exit }')
    probe send "$page" $WM_COMMAND $((NOTIFY_SELCHANGE + ID_FORMAT_LIST)) "$list" >/dev/null
    shot encoding-mp3
    check "picking MP3 makes it the encoder at once" \
        test "$(reg_get "$PREFS_MACHINE" DefEADll)" = zeamp3.dll
    probe post "$sheet" $WM_COMMAND 2 0 >/dev/null
    sleep 1
    check "Cancel puts the encoder back" test "$(reg_get "$PREFS_MACHINE" DefEADll)" = zeasdk.dll
    close_program
    check "nothing crashed" no_crash
}

scenario_about_lists_the_installed_modules() {
    e2e_prepare about
    e2e_start /action:about
    local about list text
    about=$(top_window "About Cantaro" 150)
    check "the About dialog opens" test -n "$about"
    check "it shows the version" test -n "$(probe children "$about" | grep -F '1.0.0.240')"
    shot about
    probe post "$(item "$about" $ID_VERSION_INFO)" $BM_CLICK 0 0 >/dev/null
    local versions
    versions=$(top_window "Cantaro Version Information")
    check "Version Information opens" test -n "$versions"
    list=$(item "$versions" $ID_VERSION_LIST)
    check "it lists the program's modules" test "$(probe send "$list" $LB_GETCOUNT 0 0)" -ge 10
    shot versions
    probe post "$versions" $WM_COMMAND 1 0 >/dev/null
    sleep 0.5
    probe post "$(item "$about" $ID_COPYRIGHTS)" $BM_CLICK 0 0 >/dev/null
    local copyrights
    copyrights=$(top_window Copyrights)
    check "Copyrights opens" test -n "$copyrights"
    text=$(item_text "$copyrights" $ID_COPYRIGHTS_TEXT)
    check "it starts with the program's notice" test "${text:0:8}" = "Cantaro:"
    shot copyrights
    probe post "$copyrights" $WM_COMMAND 2 0 >/dev/null
    sleep 0.5
    probe post "$about" $WM_COMMAND 1 0 >/dev/null
    sleep 0.5
    check "the About dialog closes" test -z "$(top_window "About Cantaro" 5)"
    e2e_close
    check "nothing crashed" no_crash
}

# row_height <list>: the height of one row of a report list, from the
# heights that one and two rows need.
row_height() {
    local one two
    one=$(probe send "$1" $LVM_APPROXIMATEVIEWRECT 1 4294967295)
    two=$(probe send "$1" $LVM_APPROXIMATEVIEWRECT 2 4294967295)
    echo $(((two >> 16) - (one >> 16)))
}

scenario_master_library_keeps_the_checked_groupings() {
    e2e_prepare prefs-library
    reg_set "$PREFS_USER" TrackGrouping REG_DWORD 5
    local sheet list header rect x y
    e2e_start /action:prefs
    sheet=$(top_window Preferences 150)
    check "the Preferences sheet opens" test -n "$sheet"
    probe send "$sheet" $PSM_SETCURSEL $PAGE_LIBRARY 0 >/dev/null
    sleep 0.5
    list=$(probe children "$sheet" | awk -F'\t' -v id=$ID_GROUPING_LIST '$6 == id && $4 == 1 { print; exit }')
    check "the Master Library page shows the groupings" test -n "$list"
    header=$(probe children "$(field 1 "$list")" | awk -F'\t' '$3 == "SysHeader32" { print $5; exit }')
    rect=$(field 5 "$list")
    x=$(($(cut -d, -f1 <<<"$rect") + 10))
    # Album is the second row, under the header.
    y=$(($(cut -d, -f2 <<<"$header") + $(cut -d, -f4 <<<"$header") + $(row_height "$(field 1 "$list")") * 3 / 2))
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
    shot master-library
    probe post "$sheet" $WM_COMMAND 1 0 >/dev/null
    sleep 1
    check "the sheet closes on OK" test -z "$(top_window Preferences 5)"
    check "the ticked Album joins Artist and Genre" \
        test "$(reg_get "$PREFS_USER" TrackGrouping)" = 0x7
    close_program
    check "nothing crashed" no_crash
}

scenario_credits_open_the_page_beside_the_program() {
    e2e_prepare credits
    local browser=$E2E_DIR/browser.sh about
    cat >"$browser" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >>"$0.log"
exit 0
SH
    chmod +x "$browser"
    reg_set 'HKCU\Software\Wine\WineBrowser' Browsers REG_SZ "$browser"
    e2e_start /action:about
    about=$(top_window "About Cantaro" 150)
    check "the About dialog opens" test -n "$about"
    probe post "$(item "$about" $ID_CREDITS)" $BM_CLICK 0 0 >/dev/null
    local i
    for ((i = 0; i < 50; i++)); do
        [ -s "$browser.log" ] && break
        sleep 0.2
    done
    check "the browser is given the credits page of this copy" \
        grep -qxF "file://$E2E_DIR/dist/credits.htm" "$browser.log"
    probe post "$about" $WM_COMMAND 1 0 >/dev/null
    e2e_close
    check "nothing crashed" no_crash
}

ID_RECORDING_OPTIONS=40053
ID_RUN_TEST=1039

# run_test_from_options: opens CD Recording Options from the frame and
# presses Run Test; prints the Examining System dialog once it shows.
run_test_from_options() {
    local main options
    main=$(field 1 "$(main_window 40000)")
    [ -n "$main" ] || return 1
    probe post "$main" $WM_COMMAND $ID_RECORDING_OPTIONS 0 >/dev/null
    options=$(top_window "CD Recording Options" 100) || return 1
    probe post "$(item "$options" $ID_RUN_TEST)" $BM_CLICK 0 0 >/dev/null
    top_window "Examining System" 100
}

# gone <caption> [tenths]: no shown dialog has that caption any more.
gone() {
    local caption=$1 tries=${2:-600} i
    for ((i = 0; i < tries; i++)); do
        [ -z "$(top_window "$caption" 1)" ] && return 0
        sleep 0.1
    done
    return 1
}

scenario_drive_test_runs_to_its_end() {
    e2e_prepare drive-test
    e2e_start
    local examining
    examining=$(run_test_from_options)
    check "the drive test shows its progress" test -n "$examining"
    check "the test ends by itself" gone "Examining System"
    check "the test's mode is stored" test -n "$(reg_get "$PREFS_MACHINE" ExtractMode)"
    check "the test is marked as done" test "$(reg_get "$PREFS_USER" AskedToTest)" = 0x1
    check "and as finished" test "$(reg_get "$PREFS_USER" FinishedTest)" = 0x1
    probe post "$(top_window "CD Recording Options" 5)" $WM_COMMAND 2 0 >/dev/null
    e2e_close
    check "nothing crashed" no_crash
}

scenario_drive_test_can_be_cancelled() {
    e2e_prepare drive-test-cancel
    # A drive that reads in real time keeps the test running long enough.
    sed -i 's/^speed1=0/speed1=1/' "$E2E_DIR/dist/components.ini"
    reg_set "$PREFS_MACHINE" ExtractMode REG_DWORD 2
    e2e_start
    local examining
    examining=$(run_test_from_options)
    check "the drive test shows its progress" test -n "$examining"
    sleep 1
    shot drive-test
    probe post "$examining" $WM_COMMAND 2 0 >/dev/null
    check "a cancelled test ends" gone "Examining System"
    check "the stored mode is kept" test "$(reg_get "$PREFS_MACHINE" ExtractMode)" = 0x2
    check "the test is not marked as done" test -z "$(reg_get "$PREFS_USER" AskedToTest)"
    probe post "$(top_window "CD Recording Options" 5)" $WM_COMMAND 2 0 >/dev/null
    e2e_close
    check "nothing crashed" no_crash
}
