# The car-set file: its format, saving and loading, and the slot sources every fetch uses.
target_sources(velarik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/carset_checksum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_rle8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_team_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carset_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slot_sources.cpp
)
