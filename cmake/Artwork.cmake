# Cantaro's artwork, drawn at build time by resources/art/make_art.py into
# ${CANTARO_ART_DIR}, with the resource-script fragments art.rc (the program)
# and art_tray.rc (the tray companion). The start-up sound goes into dist/.
#
# A program's resource script takes the fragment with #include "art.rc" after
#     cantaro_use_artwork(<target> <script.rc>)

set(CANTARO_ART_DIR "${CMAKE_BINARY_DIR}/art")
set(CANTARO_ART_SOURCE "${CMAKE_SOURCE_DIR}/resources/art")

# The drawing needs Pillow, which Debian installs for its own interpreter; the
# first python3 on the PATH may be another one.
if(NOT CANTARO_ART_PYTHON)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    foreach(candidate "${Python3_EXECUTABLE}" /usr/bin/python3)
        if(candidate AND EXISTS "${candidate}")
            execute_process(COMMAND "${candidate}" -c "import PIL.ImageFont"
                RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
            if(missing EQUAL 0)
                set(CANTARO_ART_PYTHON "${candidate}" CACHE FILEPATH
                    "Python 3 with Pillow, for drawing the artwork")
                break()
            endif()
        endif()
    endforeach()
endif()
if(NOT CANTARO_ART_PYTHON)
    message(FATAL_ERROR "Drawing the artwork needs Python 3 with Pillow (Debian: python3-pil)")
endif()

file(GLOB art_scripts CONFIGURE_DEPENDS "${CANTARO_ART_SOURCE}/*.py")
set(CANTARO_ART_STAMP "${CANTARO_ART_DIR}/art.stamp")
add_custom_command(
    OUTPUT "${CANTARO_ART_STAMP}" "${CANTARO_ART_DIR}/art.rc" "${CANTARO_ART_DIR}/art_tray.rc"
    COMMAND "${CANTARO_ART_PYTHON}" "${CANTARO_ART_SOURCE}/make_art.py" "${CANTARO_ART_DIR}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CANTARO_DIST_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CANTARO_ART_DIR}/CANTBEQ1.WAV"
        "${CANTARO_DIST_DIR}/CANTBEQ1.WAV"
    COMMAND ${CMAKE_COMMAND} -E touch "${CANTARO_ART_STAMP}"
    DEPENDS ${art_scripts} "${CANTARO_ART_SOURCE}/ArtIds.h" "${CANTARO_ART_SOURCE}/inventory.md"
    COMMENT "Drawing the artwork"
    VERBATIM)
add_custom_target(artwork DEPENDS "${CANTARO_ART_STAMP}")

# Contact sheet and mock-ups of both modes and every scheme, for looking at.
add_custom_target(artwork_preview
    COMMAND "${CANTARO_ART_PYTHON}" "${CANTARO_ART_SOURCE}/make_art.py" "${CANTARO_ART_DIR}"
        --preview "${CMAKE_BINARY_DIR}/art-preview"
    DEPENDS ${art_scripts}
    COMMENT "Drawing the artwork previews"
    VERBATIM)

# cantaro_use_artwork(<target> <script.rc>): the script includes "art.rc".
function(cantaro_use_artwork target script)
    add_dependencies(${target} artwork)
    target_include_directories(${target} PRIVATE "${CANTARO_ART_DIR}" "${CMAKE_SOURCE_DIR}")
    # The target may live in another folder than the caller: set the property where it looks.
    set_property(SOURCE "${script}" TARGET_DIRECTORY ${target} APPEND PROPERTY
        OBJECT_DEPENDS "${CANTARO_ART_STAMP}")
endfunction()

# The Music Search start page is drawn the same way.
if(EXISTS "${CMAKE_SOURCE_DIR}/resources/search/MSearch.cmake")
    include("${CMAKE_SOURCE_DIR}/resources/search/MSearch.cmake")
endif()
