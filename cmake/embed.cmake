# Compiles a list of files into a static library as byte arrays, looked up by their
# path relative to the source tree ("Levels/lv_001", "src/content/art/caves.sprites").
function(kw_embed_files target files)
  set(out ${CMAKE_BINARY_DIR}/embedded/${target}.cpp)
  set(list_file ${CMAKE_BINARY_DIR}/embedded/${target}.list)
  string(REPLACE ";" "\n" file_lines "${files}")
  file(WRITE ${list_file}.in "${file_lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DOUT=${out} -DROOT=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/embedWrite.cmake
    DEPENDS ${files} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/embedWrite.cmake
    COMMENT "Embedding ${target} data files")
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
