# Compiling data files into the program with the embedfiles tool (built in tools/embed/).
#
# embed_files(TARGET FUNCTION FILE...): a static library TARGET that defines
#     std::span<const std::uint8_t> FUNCTION(std::size_t index)
# returning the bytes of the index-th FILE (paths relative to the calling folder). The library is
# regenerated whenever one of the files changes.
function(embed_files target function)
  set(files)
  foreach(file IN LISTS ARGN)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${file}")
  endforeach()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  add_custom_command(
    OUTPUT "${source}"
    COMMAND embedfiles "${source}" "${function}" ${files}
    DEPENDS embedfiles ${files}
    COMMENT "Embedding ${target}"
    VERBATIM)
  add_library(${target} STATIC "${source}")
endfunction()
