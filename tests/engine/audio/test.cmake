set(TEST_LIBS engine)
