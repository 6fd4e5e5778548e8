# The tests load the built DLL from dist/ (a copy beside its own components.ini
# for the downloads) and read packages and download through it.
set(TEST_LIBS common)
set(TEST_DEPENDS zdwnmgr)
