# The search callback and the folder walk need no window; the windows'
# layers link as one group.
set(window_layers "")
foreach(layer pages app mainwnd dialogs)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
