# The main window's resources and artwork, as the program has them; the
# page base comes from pages/, the error texts from the resource-string DLL.
# The windows' layers reach each other, so they link as one group.
target_sources(${exe} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/MainWndTest.rc")
cantaro_use_artwork(${exe} "${CMAKE_CURRENT_LIST_DIR}/MainWndTest.rc")
set(window_layers "")
foreach(layer pages app mainwnd dialogs)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
set(TEST_DEPENDS vlrs3260)
