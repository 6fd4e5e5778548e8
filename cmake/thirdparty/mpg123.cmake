# libmpg123, the MP3 decoder, as a static library, from the unpacked Debian
# source through the CMake files it ships. Only the decoding library is used:
# the program plays through its own output, so libout123 stays out.
set(MPG123_SOURCE_DIR "${CANTARO_SOURCE_CACHE}/mpg123")
if(NOT TARGET thirdparty_mpg123 AND EXISTS "${MPG123_SOURCE_DIR}/ports/cmake/CMakeLists.txt")
    set(BUILD_LIBOUT123 OFF CACHE BOOL "" FORCE)
    set(BUILD_SHARED_LIBS OFF)
    # Built only as far as the components that link it need.
    add_subdirectory("${MPG123_SOURCE_DIR}/ports/cmake" "${CMAKE_BINARY_DIR}/thirdparty/mpg123"
        EXCLUDE_FROM_ALL)
    # Not our code: its warnings are not ours to fix, and the checked build's
    # traps for undefined behaviour are meant for our own.
    foreach(target libmpg123 compat compat_dl compat_str libsyn123)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE -w -fno-sanitize=all)
        endif()
    endforeach()

    add_library(thirdparty_mpg123 INTERFACE)
    # Its file name handling calls the shell's path helpers.
    target_link_libraries(thirdparty_mpg123 INTERFACE libmpg123 shlwapi)
    # The generated mpg123.h comes with the library; fmt123.h, which it
    # includes, only lies in the source.
    target_include_directories(thirdparty_mpg123 SYSTEM INTERFACE "${MPG123_SOURCE_DIR}/src/libmpg123")
endif()
