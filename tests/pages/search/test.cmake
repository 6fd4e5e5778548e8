# The page's folder work and its search addresses, without a window: the
# sources are built into the test itself.
target_sources(${exe} PRIVATE "${CANTARO_ROOT}/pages/search/SearchFolder.cpp"
    "${CANTARO_ROOT}/pages/search/SearchPartners.cpp")
# The update archives are made with the unzip tests' maker and unpacked with
# the built DLL from dist/.
target_sources(${exe} PRIVATE "${CANTARO_ROOT}/tests/components/dunzip32/ArchiveMaker.cpp")
set(TEST_LIBS thirdparty_minizip)
set(TEST_DEPENDS dunzip32)
