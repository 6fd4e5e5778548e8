# The window is built with the test from its own source, with the library
# and the toolkit under it: the rest of the windows is not needed.
set(TEST_LIBS library kits_toolkit)
target_sources(${exe} PRIVATE "${CANTARO_ROOT}/dialogs/import/ImportProgressDialog.cpp")
