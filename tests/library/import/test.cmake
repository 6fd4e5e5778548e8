set(TEST_LIBS library)
