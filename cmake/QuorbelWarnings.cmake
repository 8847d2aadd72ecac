# Shared compile settings: warnings, development logging switch, sanitizers, fuzzing.
# SPDX-License-Identifier: MIT
add_library(quorbel_settings INTERFACE)
target_compile_options(quorbel_settings INTERFACE -Wall -Wextra)
if(QUORBEL_WERROR)
  target_compile_options(quorbel_settings INTERFACE -Werror)
endif()
if(QUORBEL_DEV_LOGGING)
  target_compile_definitions(quorbel_settings INTERFACE QUORBEL_DEV_LOGGING=1)
endif()
# The browser page packs the assets at a fixed place; desktop programs look for theirs beside
# the executable at run time (engine/AssetPaths.cpp), and only the tests know the source folder.
if(EMSCRIPTEN)
  target_compile_definitions(quorbel_settings INTERFACE
    QUORBEL_SOURCE_ASSET_DIR="${QUORBEL_PROGRAM_ASSET_DIR}")
endif()
if(QUORBEL_SANITIZE)
  target_compile_options(quorbel_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang 14's function-type check emits data its assembler rejects in some coroutines
    # ("Cannot represent a difference across sections").
    target_compile_options(quorbel_settings INTERFACE -fno-sanitize=function)
  endif()
  target_link_options(quorbel_settings INTERFACE -fsanitize=address,undefined)
endif()
if(QUORBEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORBEL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Every library gets coverage counters and the sanitizers, so the fuzzer is guided by, and
  # checks, the readers themselves; the fuzz programs add libFuzzer's own main at link time.
  # -fno-sanitize=function: the clang 14 coroutine trouble noted above.
  target_compile_options(quorbel_settings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-sanitize=function -fno-omit-frame-pointer)
  target_link_options(quorbel_settings INTERFACE -fsanitize=address,undefined)
endif()
