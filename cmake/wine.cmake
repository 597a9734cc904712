# Running the Windows build's programs on the build host: every test runs
# under wine through build/windows/wine-run, which keeps wine's prefix
# inside the build tree (build/windows/wineprefix) and needs no display.
find_program(TARVELO_WINE wine)
if(NOT TARVELO_WINE)
  message(STATUS "wine not found: the Windows tests cannot run here (scripts/deps.sh installs it)")
  set(TARVELO_WINE wine)
endif()
set(TARVELO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)

# Tests run through the wrapper; tests are listed when ctest runs, not at
# build time, so that building needs no wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
