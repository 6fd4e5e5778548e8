# A stand-in playback component, built as zpasdk.dll into a folder of its
# own that the tests put on the DLL search path.
set(fake_dir "${CMAKE_CURRENT_BINARY_DIR}/fakeplayback")
add_library(engine_fake_playback SHARED "${CMAKE_CURRENT_LIST_DIR}/fake/FakePlayback.cc")
target_include_directories(engine_fake_playback PRIVATE "${CANTARO_ROOT}")
set_target_properties(engine_fake_playback PROPERTIES PREFIX "" OUTPUT_NAME zpasdk
    RUNTIME_OUTPUT_DIRECTORY "${fake_dir}")
target_link_options(engine_fake_playback PRIVATE -Wl,--kill-at -static)
target_link_libraries(engine_fake_playback PRIVATE win32_libs)
cantaro_windows_path(fake_dir_win "${fake_dir}")
set(TEST_LIBS engine)
# The media-information reads also run against the real component.
set(TEST_DEPENDS engine_fake_playback zpasdk)
set(TEST_ENVIRONMENT "CANTARO_FAKE_PLAYBACK=${fake_dir_win}")
