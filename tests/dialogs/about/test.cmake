# The pages' own resources and the string table come with the test; the
# windows' layers reach each other, so they link as one group. The encoders
# and the resource-string DLL are loaded from dist/.
target_sources(${exe} PRIVATE
    "${CANTARO_ROOT}/resources/dialogs/prefs.rc"
    "${CANTARO_ROOT}/resources/dialogs/recording.rc"
    "${CANTARO_ROOT}/resources/dialogs/about.rc")
set(window_layers "")
foreach(layer dialogs pages mainwnd app)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
set(TEST_DEPENDS vlrs3260 zeasdk zeamp3 zeawave)
