set(TEST_LIBS engine)
set(TEST_DEPENDS zeawave zeamp3)
