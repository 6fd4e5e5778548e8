# The track list draws with the program's artwork and opens its sort dialog
# from the test's own resources; the windows' layers link as one group.
target_sources(${exe} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/ListTest.rc")
cantaro_use_artwork(${exe} "${CMAKE_CURRENT_LIST_DIR}/ListTest.rc")
set(window_layers "")
foreach(layer pages app mainwnd dialogs)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
