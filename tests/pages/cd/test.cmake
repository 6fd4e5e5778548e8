# The CD page's rules need no window: only their own source.
target_sources(${exe} PRIVATE "${CANTARO_ROOT}/pages/cd/CDRecordRules.cpp")
