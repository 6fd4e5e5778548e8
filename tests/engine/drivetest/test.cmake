set(TEST_LIBS engine)
set(TEST_DEPENDS mmcdda32 zcdinfo znetdtct zeawave zeamp3 zeasdk zpasdk)
