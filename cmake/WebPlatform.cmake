# The browser build (Emscripten): the libraries the desktop finds with
# pkg-config come from scripts/web-deps (Debian sources built for wasm) or from
# the browser itself, under the same target names, so the engine's and the
# game's CMake lists stay as they are.
set(MK_WEB_DEPS_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps installed the wasm libraries")
if(NOT EXISTS "${MK_WEB_DEPS_PREFIX}/lib/libpng16.a")
  message(FATAL_ERROR "No wasm libraries in ${MK_WEB_DEPS_PREFIX}: run scripts/web-deps")
endif()

function(mk_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs)
  foreach(_lib ${ARGN})
    list(APPEND _libs "${MK_WEB_DEPS_PREFIX}/lib/${_lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MK_WEB_DEPS_PREFIX}/include;${MK_WEB_DEPS_PREFIX}/include/freetype2"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

mk_web_library(PkgConfig::ZLIB libz.a)
mk_web_library(PkgConfig::PNG libpng16.a libz.a)
mk_web_library(PkgConfig::FREETYPE libfreetype.a)
mk_web_library(PkgConfig::PUGIXML libpugixml.a)
mk_web_library(PkgConfig::JANSSON libjansson.a)
# WebGL, Web Audio and fetch come with the browser; these stay empty.
foreach(_none PkgConfig::GLES2 PkgConfig::EGL PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::CURL
              JPEG::JPEG Threads::Threads)
  add_library(${_none} INTERFACE IMPORTED GLOBAL)
endforeach()
