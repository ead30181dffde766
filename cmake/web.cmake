# The browser build (Emscripten only): the game as kestawenna.js + kestawenna.wasm in
# ${CMAKE_BINARY_DIR}/web, which web/build copies beside the page. Included at the end of the
# top-level CMakeLists.txt, once the layer libraries (kw_web among them) exist.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is for Emscripten builds (emcmake cmake ...)")
endif()

# Header-only stb_image_write comes from the host (Debian's libstb-dev), which the Emscripten
# sysroot does not search; a folder holding only a link to it keeps the host's other headers out.
find_path(KW_STB_INCLUDE stb/stb_image_write.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT KW_STB_INCLUDE)
  message(FATAL_ERROR "stb/stb_image_write.h not found: apt-get install libstb-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/webInclude)
file(CREATE_LINK ${KW_STB_INCLUDE}/stb ${CMAKE_BINARY_DIR}/webInclude/stb SYMBOLIC)
target_include_directories(kw_render SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/webInclude)

# The web entry has its own main(), so it is an executable of its own beside kw_app.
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
foreach(layer IN LISTS KW_BUILT_LAYERS)
  get_target_property(type kw_${layer} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND KW_WEB_COMPILED kw_${layer})
  endif()
endforeach()
foreach(target ${KW_WEB_COMPILED} kestawenna_web)
  target_compile_options(${target} PRIVATE
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/backend/web/floatCharconv.h")
endforeach()
