set(TEST_LIBS common filetypescore)
set(TEST_DEPENDS zclsvc)
