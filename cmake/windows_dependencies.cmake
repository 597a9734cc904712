# The third-party code of the Windows cross build, taken from the build
# host's Debian packages without letting the host's /usr/include reach the
# target compiler:
#
# - GoogleTest and GoogleMock are compiled for the target from the sources
#   of Debian's googletest package;
# - nlohmann-json, CLI11 and RapidJSON are header-only: each gets a generated include
#   directory that holds nothing but its own header folder.
#
# find_package() for these names is answered from CMake's redirect
# directory, so the project's find_package() calls stay the same on both
# systems.
include(CMakePackageConfigHelpers)

set(TARVELO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
set(TARVELO_HOST_INCLUDE /usr/include CACHE PATH "Build host's include directory holding the header-only libraries")
set(TARVELO_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)

# Announces `package` at `version` to find_package(); its targets exist already.
function(tarvelo_redirect_package package version)
  string(TOLOWER ${package} name)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}-config.cmake
    "# ${package} is provided by the build itself (cmake/windows_dependencies.cmake).\n")
  write_basic_package_version_file(${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}-config-version.cmake
    VERSION ${version} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
endfunction()

# A header-only library: `folder` of the host's include directory, exposed
# alone through build/.../third_party/<package>/include, as target `target`.
# The version is read from the first of `versionHeaders` (paths inside
# `folder`) that defines the three version macros.
function(tarvelo_header_only package target folder versionHeaders majorMacro minorMacro patchMacro)
  set(source ${TARVELO_HOST_INCLUDE}/${folder})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "${package} headers not found in ${source} (scripts/deps.sh installs them)")
  endif()
  set(include ${TARVELO_THIRD_PARTY}/${package}/include)
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK ${source} ${include}/${folder} SYMBOLIC COPY_ON_ERROR)

  set(version "")
  foreach(header IN LISTS versionHeaders)
    if(version OR NOT EXISTS ${source}/${header})
      continue()
    endif()
    file(READ ${source}/${header} text)
    set(parts "")
    foreach(macro ${majorMacro} ${minorMacro} ${patchMacro})
      if("${text}" MATCHES "#define ${macro} ([0-9]+)")
        list(APPEND parts ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(LENGTH parts count)
    if(count EQUAL 3)
      list(JOIN parts . version)
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "no ${package} version found in ${versionHeaders} under ${source}")
  endif()

  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${include})
  tarvelo_redirect_package(${package} ${version})
endfunction()

tarvelo_header_only(nlohmann_json nlohmann_json::nlohmann_json nlohmann "detail/abi_macros.hpp;json.hpp"
  NLOHMANN_JSON_VERSION_MAJOR NLOHMANN_JSON_VERSION_MINOR NLOHMANN_JSON_VERSION_PATCH)
tarvelo_header_only(CLI11 CLI11::CLI11 CLI Version.hpp
  CLI11_VERSION_MAJOR CLI11_VERSION_MINOR CLI11_VERSION_PATCH)
tarvelo_header_only(RapidJSON RapidJSON::RapidJSON rapidjson rapidjson.h
  RAPIDJSON_MAJOR_VERSION RAPIDJSON_MINOR_VERSION RAPIDJSON_PATCH_VERSION)

if(TARVELO_TESTS)
  if(NOT EXISTS ${TARVELO_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${TARVELO_GOOGLETEST_SOURCE} (scripts/deps.sh installs them)")
  endif()
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # SYSTEM: warnings in GoogleTest's headers are not ours to fix.
  add_subdirectory(${TARVELO_GOOGLETEST_SOURCE} ${TARVELO_THIRD_PARTY}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own build defines GTest::gtest, GTest::gmock and their _main.
  file(READ ${TARVELO_GOOGLETEST_SOURCE}/CMakeLists.txt text)
  string(REGEX MATCH "GOOGLETEST_VERSION ([0-9.]+)" found "${text}")
  tarvelo_redirect_package(GTest ${CMAKE_MATCH_1})
endif()
