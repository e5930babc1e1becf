# The car-set file's encoding: its format, identifiers, pictures, run-length codec and checksum.
target_sources(velarik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/carset_checksum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_rle8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_placement.cpp
)
