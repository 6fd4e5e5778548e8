# Packages are read back through the built download manager from dist/.
set(TEST_LIBS library)
set(TEST_DEPENDS zdwnmgr)
