# The browser build's libraries, from the prefix that scripts/web-deps.sh fills, under the same
# target names the desktop build gets from pkg-config and find_package. Nothing here looks at
# the host's libraries: pkg-config and find_package under emcmake would find them.
set(HD_WEB_PREFIX "$ENV{HOME}/.cache/hordedash/web-deps" CACHE PATH "Where scripts/web-deps.sh put the libraries")
if(NOT EXISTS ${HD_WEB_PREFIX}/lib/libSDL2.a OR NOT EXISTS ${HD_WEB_PREFIX}/lib/libfreetype.a)
  message(FATAL_ERROR "No web libraries in ${HD_WEB_PREFIX}: run scripts/web-deps.sh (make web does)")
endif()

function(hd_web_library name)
  cmake_parse_arguments(A "" "" "LIBS;DEFS;OPTS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(l ${A_LIBS})
    list(APPEND paths ${HD_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HD_WEB_PREFIX}/include
    INTERFACE_LINK_LIBRARIES "${paths}" INTERFACE_COMPILE_DEFINITIONS "${A_DEFS}" INTERFACE_LINK_OPTIONS "${A_OPTS}")
  set_property(TARGET ${name} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${HD_WEB_PREFIX}/include)
endfunction()

hd_web_library(PkgConfig::SDL2 LIBS SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${HD_WEB_PREFIX}/include/SDL2)
hd_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer)
hd_web_library(PkgConfig::EPOXY)  # WebGL 2 through <GLES3/gl3.h>: no loader
hd_web_library(PkgConfig::SQLITE3 LIBS sqlite3)
hd_web_library(PkgConfig::CURL LIBS curl)  # only its URL parser: requests go through fetch
# Pictures and fonts from outside, built from Debian's source like SDL2.
hd_web_library(PkgConfig::PNG LIBS png16 z)
hd_web_library(PkgConfig::JPEG LIBS jpeg)
hd_web_library(PkgConfig::FREETYPE LIBS freetype z)
set_property(TARGET PkgConfig::FREETYPE APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${HD_WEB_PREFIX}/include/freetype2)
set_property(TARGET PkgConfig::FREETYPE APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${HD_WEB_PREFIX}/include/freetype2)
hd_web_library(fmt::fmt DEFS FMT_HEADER_ONLY)
hd_web_library(nlohmann_json::nlohmann_json)
hd_web_library(glm::glm)
hd_web_library(GTest::gtest LIBS gtest)
hd_web_library(GTest::gmock LIBS gmock)
hd_web_library(GTest::gtest_main LIBS gtest_main)
find_package(Threads REQUIRED)

# libc++ 13 has coroutines only as <experimental/coroutine>; clang 14 takes them into std.
set(HD_WEB_SHIMS ${CMAKE_SOURCE_DIR}/web/shims)
add_compile_options(-fexceptions -isystem ${HD_WEB_SHIMS} -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
