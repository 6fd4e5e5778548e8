# The tests load the built DLL from dist/ (copied into a scratch folder).
set(TEST_DEPENDS znetdtct)
