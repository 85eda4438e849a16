# Builds instrumented with AddressSanitizer and UndefinedBehaviorSanitizer (tools/test --sanitize), and the
# libFuzzer targets of fuzz/ (tools/fuzz), which need clang. Any report ends the program: nothing recovers.
option(NORVVAULT_SANITIZE "Instrument everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NORVVAULT_FUZZ "Build the libFuzzer targets of fuzz/ (clang; implies NORVVAULT_SANITIZE)" OFF)

if(NORVVAULT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NORVVAULT_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(NORVVAULT_SANITIZE ON CACHE BOOL "" FORCE)
  # Coverage feedback for the fuzzer in every library; the fuzz targets link the fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(NORVVAULT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang 14 cannot place its function-type check in front of coroutines ("cannot represent a
    # difference across sections"); the other checks of `undefined` stay.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
