# libvorbis (codec and encoder in one library, the file reader beside it) as
# static libraries, from the unpacked Debian source. Needs ogg.cmake first.
set(VORBIS_SOURCE_DIR "${CANTARO_SOURCE_CACHE}/libvorbis")
if(NOT TARGET thirdparty_vorbis AND TARGET thirdparty_ogg
   AND EXISTS "${VORBIS_SOURCE_DIR}/lib/vorbisenc.c")
    set(vorbis_sources
        mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c
        synthesis.c psy.c info.c floor1.c floor0.c res0.c mapping0.c registry.c
        codebook.c sharedbook.c lookup.c bitrate.c vorbisenc.c)
    list(TRANSFORM vorbis_sources PREPEND "${VORBIS_SOURCE_DIR}/lib/")
    add_library(thirdparty_vorbis STATIC ${vorbis_sources})
    target_include_directories(thirdparty_vorbis
        PRIVATE "${VORBIS_SOURCE_DIR}/lib" PUBLIC "${VORBIS_SOURCE_DIR}/include")
    target_link_libraries(thirdparty_vorbis PUBLIC thirdparty_ogg)
    target_compile_options(thirdparty_vorbis PRIVATE -w -fno-sanitize=all)

    add_library(thirdparty_vorbisfile STATIC "${VORBIS_SOURCE_DIR}/lib/vorbisfile.c")
    target_include_directories(thirdparty_vorbisfile PRIVATE "${VORBIS_SOURCE_DIR}/lib")
    target_link_libraries(thirdparty_vorbisfile PUBLIC thirdparty_vorbis)
    target_compile_options(thirdparty_vorbisfile PRIVATE -w -fno-sanitize=all)
endif()
