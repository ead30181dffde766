# The browser build (Emscripten only): the game as kestawenna.js + kestawenna.wasm in
# ${CMAKE_BINARY_DIR}/web, which web/build copies beside the page. Meant to be included at the end
# of the top-level CMakeLists.txt; given as CMAKE_PROJECT_INCLUDE instead, it runs too early,
# before the game's libraries exist, and so defers itself to the end of the top-level directory.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is for Emscripten builds (emcmake cmake ...)")
endif()
if(TARGET kestawenna_web)
  return()
endif()
if(NOT TARGET kw_app)
  # Deferred arguments are expanded when the call runs, so the path is written in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL include \"${CMAKE_CURRENT_LIST_FILE}\")")
  return()
endif()

# The web entry has its own main(): it belongs to the web executable, not to the app library.
get_target_property(kw_app_sources kw_app SOURCES)
list(FILTER kw_app_sources EXCLUDE REGEX "/mainWeb\\.cpp$")
set_property(TARGET kw_app PROPERTY SOURCES ${kw_app_sources})

# Header-only stb_image_write comes from the host (Debian's libstb-dev), which the Emscripten
# sysroot does not search; a folder holding only a link to it keeps the host's other headers out.
find_path(KW_STB_INCLUDE stb/stb_image_write.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT KW_STB_INCLUDE)
  message(FATAL_ERROR "stb/stb_image_write.h not found: apt-get install libstb-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/webInclude)
file(CREATE_LINK ${KW_STB_INCLUDE}/stb ${CMAKE_BINARY_DIR}/webInclude/stb SYMBOLIC)
target_include_directories(kw_platform SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/webInclude)

file(GLOB KW_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/*.cpp)
add_library(kw_web STATIC ${KW_WEB_SOURCES})
target_link_libraries(kw_web PUBLIC kw_platform)

add_executable(kestawenna_web ${CMAKE_SOURCE_DIR}/src/app/mainWeb.cpp)
target_link_libraries(kestawenna_web PRIVATE kw_app kw_web)
set_target_properties(kestawenna_web PROPERTIES
  OUTPUT_NAME kestawenna
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
target_link_options(kestawenna_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap")

# This libc++ lacks the floating-point std::from_chars; every game library gets a stand-in.
foreach(target kw_platform kw_headless kw_game kw_harness kw_app kw_web kestawenna_web)
  target_compile_options(${target} PRIVATE
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/backend/web/floatCharconv.h")
endforeach()
