# The tree's tests share the list's fixture (a library of their own and a
# window with a track list) and its resources.
target_sources(${exe} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../list/ListFixture.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/../list/ListTest.rc")
cantaro_use_artwork(${exe} "${CMAKE_CURRENT_LIST_DIR}/../list/ListTest.rc")
set(window_layers "")
foreach(layer pages app mainwnd dialogs)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
