# LAME's MP3 encoder as a static library, from the unpacked Debian source.
# Its configure script is slow and probes nothing that MinGW lacks, so the
# handful of settings it would find are written here instead.
set(LAME_SOURCE_DIR "${CANTARO_SOURCE_CACHE}/lame")
if(NOT TARGET thirdparty_lame AND EXISTS "${LAME_SOURCE_DIR}/libmp3lame/lame.c")
    set(lame_config_dir "${CMAKE_BINARY_DIR}/thirdparty/lame")
    set(lame_sse "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        # SSE is part of every 64-bit processor; the 32-bit build keeps the plain code.
        set(lame_sse "#define HAVE_XMMINTRIN_H 1\n#define MIN_ARCH_SSE 1\n")
    endif()
    file(WRITE "${lame_config_dir}/config.h.new"
        "#define STDC_HEADERS 1\n"
        "#define HAVE_STDINT_H 1\n"
        "#define HAVE_INTTYPES_H 1\n"
        "#define HAVE_ERRNO_H 1\n"
        "#define HAVE_FCNTL_H 1\n"
        "#define HAVE_LIMITS_H 1\n"
        "#define HAVE_STRCHR 1\n"
        "#define HAVE_MEMCPY 1\n"
        "#define PROTOTYPES 1\n"
        "#define USE_FAST_LOG 1\n"
        "#define TAKEHIRO_IEEE754_HACK 1\n"
        "#define PACKAGE \"lame\"\n"
        "#define VERSION \"3.100\"\n"
        "${lame_sse}"
        "typedef float ieee754_float32_t;\n"
        "typedef double ieee754_float64_t;\n")
    # Rewritten only when it changed, so a reconfigure rebuilds nothing.
    file(COPY_FILE "${lame_config_dir}/config.h.new" "${lame_config_dir}/config.h" ONLY_IF_DIFFERENT)

    set(lame_sources
        VbrTag.c bitstream.c encoder.c fft.c gain_analysis.c id3tag.c lame.c
        newmdct.c presets.c psymodel.c quantize.c quantize_pvt.c reservoir.c
        set_get.c tables.c takehiro.c util.c vbrquantize.c version.c
        vector/xmm_quantize_sub.c)
    list(TRANSFORM lame_sources PREPEND "${LAME_SOURCE_DIR}/libmp3lame/")
    add_library(thirdparty_lame STATIC ${lame_sources})
    target_compile_definitions(thirdparty_lame PRIVATE HAVE_CONFIG_H)
    target_include_directories(thirdparty_lame
        PRIVATE "${lame_config_dir}" "${LAME_SOURCE_DIR}/libmp3lame" "${LAME_SOURCE_DIR}/mpglib"
        PUBLIC "${LAME_SOURCE_DIR}/include")
    # Not our code: its warnings are not ours to fix, and the checked build's
    # traps for undefined behaviour are meant for our own.
    target_compile_options(thirdparty_lame PRIVATE -w -fno-sanitize=all)
endif()
