# The tests load the built DLL from dist/.
set(TEST_DEPENDS drconv)
