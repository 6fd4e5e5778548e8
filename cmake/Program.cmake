# The program itself, Cantbox.exe in dist/: the windows' layers, linked as
# one group (they reach each other through g_app), and the resource script
# resources/Cantbox.rc, which takes every area's script and the artwork.

set(program_layers "")
foreach(layer app mainwnd pages dialogs)
    if(TARGET ${layer})
        list(APPEND program_layers ${layer})
    endif()
endforeach()

if(TARGET app)
    # Every area's resource script (resources/<area>/*.rc), in one fragment
    # that Cantbox.rc includes; an area that adds a script needs no edit here.
    file(GLOB area_scripts CONFIGURE_DEPENDS "${CANTARO_ROOT}/resources/*/*.rc")
    set(areas_text "// Made by cmake/Program.cmake: every area's resource script.\n")
    foreach(script IN LISTS area_scripts)
        file(RELATIVE_PATH rel "${CANTARO_ROOT}" "${script}")
        if(NOT rel MATCHES "^resources/(dist|help|art)/")
            string(APPEND areas_text "#include \"${rel}\"\n")
        endif()
    endforeach()
    set(areas_rc "${CMAKE_BINARY_DIR}/program/areas.rc")
    file(CONFIGURE OUTPUT "${areas_rc}" CONTENT "${areas_text}")

    set(VERSION_DESCRIPTION "Cantaro")
    set(VERSION_NOTICES "")
    set(VERSION_FILE_NAME "Cantbox.exe")
    set(program_version_rc "${CMAKE_BINARY_DIR}/program/Cantbox_version.rc")
    configure_file("${CANTARO_ROOT}/cmake/version.rc.in" "${program_version_rc}" @ONLY)

    add_executable(Cantbox WIN32 "${CANTARO_ROOT}/resources/Cantbox.rc" "${program_version_rc}")
    set_target_properties(Cantbox PROPERTIES
        OUTPUT_NAME Cantbox
        RUNTIME_OUTPUT_DIRECTORY "${CANTARO_DIST_DIR}")
    target_include_directories(Cantbox PRIVATE "${CANTARO_ROOT}" "${CMAKE_BINARY_DIR}/program")
    target_link_libraries(Cantbox PRIVATE "$<LINK_GROUP:RESCAN,${program_layers}>" win32_libs)
    # The entry point lives in the app layer's library, which the linker
    # searches before the C run-time asks for it: it is asked for up front.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        target_link_options(Cantbox PRIVATE "-Wl,--undefined=WinMain")
    else()
        target_link_options(Cantbox PRIVATE "-Wl,--undefined=_WinMain@16")
    endif()
    set_property(SOURCE "${CANTARO_ROOT}/resources/Cantbox.rc" APPEND PROPERTY
        OBJECT_DEPENDS "${areas_rc}" ${area_scripts})
    if(COMMAND cantaro_use_artwork)
        cantaro_use_artwork(Cantbox "${CANTARO_ROOT}/resources/Cantbox.rc")
    endif()

    # The program is not whole without its components: building it builds them.
    foreach(component vlrs3260 mmcdda32 zeawave zeamp3 zeasdk zpasdk zcdinfo znetdtct zdwnmgr
            dunzip32 wkup3260 zclsvc drconv zsystray)
        if(TARGET ${component})
            add_dependencies(Cantbox ${component})
        endif()
    endforeach()
endif()

if(TARGET zsystray AND COMMAND cantaro_use_artwork)
    cantaro_use_artwork(zsystray "${CANTARO_ROOT}/components/zsystray/zsystray.rc")
endif()

# The help file, from resources/help/ with Debian's halibut, when it is there.
find_program(HALIBUT_EXECUTABLE halibut)
file(GLOB help_sources CONFIGURE_DEPENDS "${CANTARO_ROOT}/resources/help/*.but")
if(HALIBUT_EXECUTABLE AND help_sources)
    set(help_file "${CANTARO_DIST_DIR}/Cantbox.hlp")
    add_custom_command(OUTPUT "${help_file}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CANTARO_DIST_DIR}"
        COMMAND "${HALIBUT_EXECUTABLE}" "--winhelp=${help_file}" ${help_sources}
        DEPENDS ${help_sources}
        COMMENT "Writing the help file"
        VERBATIM)
    add_custom_target(program_help ALL DEPENDS "${help_file}")
    if(TARGET Cantbox)
        add_dependencies(Cantbox program_help)
    endif()
endif()
