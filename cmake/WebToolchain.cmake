# The browser build's toolchain: the system's Emscripten, finding libraries only in the library
# stack scripts/web-libs.sh built (its folder in QUORBEL_WEB_LIBS, from the environment or -D).
# SPDX-License-Identifier: MIT
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT QUORBEL_WEB_LIBS AND DEFINED ENV{QUORBEL_WEB_LIBS})
  set(QUORBEL_WEB_LIBS "$ENV{QUORBEL_WEB_LIBS}")
endif()
if(NOT QUORBEL_WEB_LIBS OR NOT EXISTS "${QUORBEL_WEB_LIBS}/.complete")
  message(FATAL_ERROR "QUORBEL_WEB_LIBS must name the library stack scripts/web-libs.sh built (is: '${QUORBEL_WEB_LIBS}')")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORBEL_WEB_LIBS)
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORBEL_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${QUORBEL_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUORBEL_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Threads everywhere: a threaded program cannot link single-threaded objects.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")
set(THREADS_PREFER_PTHREAD_FLAG ON)
