# The tests load the built DLL from dist/ and read packages through it.
set(TEST_LIBS common)
set(TEST_DEPENDS zdwnmgr)
