# The wizards' page resources, as the program has them, and the windows'
# layers, which reach each other and link as one group.
target_sources(${exe} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/WizardTest.rc")
cantaro_use_artwork(${exe} "${CMAKE_CURRENT_LIST_DIR}/WizardTest.rc")
set(window_layers "")
foreach(layer pages app mainwnd dialogs)
    if(TARGET ${layer})
        list(APPEND window_layers ${layer})
    endif()
endforeach()
set(TEST_LIBS "$<LINK_GROUP:RESCAN,${window_layers}>")
