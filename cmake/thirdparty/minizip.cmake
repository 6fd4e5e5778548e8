# zlib and its minizip reader and writer as static libraries, from the
# unpacked Debian source. The writer is only for the tests, which make their
# own archives with it.
set(ZLIB_SOURCE_DIR "${CANTARO_SOURCE_CACHE}/zlib")
set(MINIZIP_SOURCE_DIR "${ZLIB_SOURCE_DIR}/contrib/minizip")
if(NOT TARGET thirdparty_minizip AND EXISTS "${MINIZIP_SOURCE_DIR}/unzip.c")
    set(zlib_sources
        adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c
        inftrees.c trees.c uncompr.c zutil.c)
    list(TRANSFORM zlib_sources PREPEND "${ZLIB_SOURCE_DIR}/")
    add_library(thirdparty_zlib STATIC ${zlib_sources})
    target_include_directories(thirdparty_zlib PUBLIC "${ZLIB_SOURCE_DIR}")
    # Not our code: its warnings are not ours to fix, and the checked build's
    # traps for undefined behaviour are meant for our own.
    target_compile_options(thirdparty_zlib PRIVATE -w -fno-sanitize=all)

    # Archives are opened through the Windows file functions; nothing
    # encrypted is read or written.
    add_library(thirdparty_minizip STATIC
        "${MINIZIP_SOURCE_DIR}/ioapi.c" "${MINIZIP_SOURCE_DIR}/iowin32.c"
        "${MINIZIP_SOURCE_DIR}/unzip.c" "${MINIZIP_SOURCE_DIR}/zip.c")
    target_compile_definitions(thirdparty_minizip PUBLIC NOUNCRYPT NOCRYPT)
    target_include_directories(thirdparty_minizip PUBLIC "${MINIZIP_SOURCE_DIR}")
    target_link_libraries(thirdparty_minizip PUBLIC thirdparty_zlib)
    target_compile_options(thirdparty_minizip PRIVATE -w -fno-sanitize=all)
endif()
