# The page's folder work and its search addresses, without a window: the
# sources are built into the test itself.
target_sources(${exe} PRIVATE "${CANTARO_ROOT}/pages/search/SearchFolder.cpp"
    "${CANTARO_ROOT}/pages/search/SearchPartners.cpp")
