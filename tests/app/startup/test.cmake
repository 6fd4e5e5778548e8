# The start-up parts of the application layer.
set(TEST_LIBS app)
