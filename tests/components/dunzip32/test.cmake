# The tests make their archives with minizip's writer and unpack them through
# the built DLL from dist/.
set(TEST_LIBS thirdparty_minizip)
set(TEST_DEPENDS dunzip32)
