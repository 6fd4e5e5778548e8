# Helpers that give every layer, component and test folder the same shape.

set(CANTARO_ROOT "${CMAKE_SOURCE_DIR}")
set(CANTARO_DIST_DIR "${CMAKE_BINARY_DIR}/dist")

add_library(win32_libs INTERFACE)
target_link_libraries(win32_libs INTERFACE
    comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid winmm version
    wininet ws2_32 advapi32 user32 gdi32 kernel32)

# Windows path of a build-tree path, as a program under Wine sees it.
function(cantaro_windows_path out path)
    string(REPLACE "/" "\\" win "${path}")
    set(${out} "Z:${win}" PARENT_SCOPE)
endfunction()

# cantaro_layer(<target> [DEPENDS <lower targets>...])
# Every .cpp below the calling folder belongs to the layer.
function(cantaro_layer target)
    cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CANTARO_ROOT}")
        target_link_libraries(${target} PUBLIC ${arg_DEPENDS} win32_libs)
        target_precompile_headers(${target} PRIVATE "${CANTARO_ROOT}/cmake/pch.h")
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CANTARO_ROOT}")
        target_link_libraries(${target} INTERFACE ${arg_DEPENDS} win32_libs)
    endif()
endfunction()

# cantaro_component(<name> DLL|EXE|GUI [OUTPUT <file name>] [LIBS ...]
#                   [DESCRIPTION <text>] [NOTICES <text>])
# One module of dist/, from every source below the calling folder.
function(cantaro_component name kind)
    cmake_parse_arguments(arg "" "OUTPUT;DESCRIPTION;NOTICES" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.rc" "${CMAKE_CURRENT_SOURCE_DIR}/*.def")
    if(NOT arg_OUTPUT)
        set(arg_OUTPUT "${name}")
    endif()
    get_filename_component(file_stem "${arg_OUTPUT}" NAME_WE)
    get_filename_component(file_ext "${arg_OUTPUT}" EXT)
    if(NOT arg_DESCRIPTION)
        set(arg_DESCRIPTION "Cantaro ${file_stem}")
    endif()
    set(VERSION_DESCRIPTION "${arg_DESCRIPTION}")
    set(VERSION_NOTICES "${arg_NOTICES}")
    set(VERSION_FILE_NAME "${arg_OUTPUT}")
    set(version_rc "${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc")
    configure_file("${CANTARO_ROOT}/cmake/version.rc.in" "${version_rc}" @ONLY)
    if(kind STREQUAL "DLL")
        add_library(${name} SHARED ${sources} "${version_rc}")
        set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
        if(file_ext)
            set_target_properties(${name} PROPERTIES SUFFIX "${file_ext}")
        endif()
    elseif(kind STREQUAL "GUI")
        add_executable(${name} WIN32 ${sources} "${version_rc}")
    else()
        add_executable(${name} ${sources} "${version_rc}")
    endif()
    set_target_properties(${name} PROPERTIES
        OUTPUT_NAME "${file_stem}"
        RUNTIME_OUTPUT_DIRECTORY "${CANTARO_DIST_DIR}"
        LIBRARY_OUTPUT_DIRECTORY "${CANTARO_DIST_DIR}")
    target_include_directories(${name} PRIVATE "${CANTARO_ROOT}")
    target_link_libraries(${name} PRIVATE ${arg_LIBS} win32_libs)
    if(kind STREQUAL "DLL")
        # Exports are named in the module's .def file, undecorated on both widths.
        target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
    endif()
endfunction()
