# The crew masks reach the portable core as a generated source (both builds: the CLI, the tests
# and the program all use the same bytes). Included from src/livery/CMakeLists.txt. The source is
# made when the build is configured, and the build configures itself again whenever a mask file,
# the fingerprints or this script change.
set(VELARIK_CREW_MASK_FOLDER ${CMAKE_SOURCE_DIR}/src/resources/crew_masks)
file(GLOB VELARIK_CREW_MASK_FILES CONFIGURE_DEPENDS ${VELARIK_CREW_MASK_FOLDER}/*.bin)
set(VELARIK_CREW_MASK_SOURCE ${CMAKE_BINARY_DIR}/generated/crew_masks_data.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELARIK_CREW_MASK_FILES}
             ${VELARIK_CREW_MASK_FOLDER}/fingerprints.txt ${VELARIK_CREW_MASK_FOLDER}/embed_crew_masks.cmake)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMASK_FOLDER=${VELARIK_CREW_MASK_FOLDER} -DOUTPUT=${VELARIK_CREW_MASK_SOURCE}
          -P ${VELARIK_CREW_MASK_FOLDER}/embed_crew_masks.cmake
  RESULT_VARIABLE VELARIK_CREW_MASK_RESULT)
if(NOT VELARIK_CREW_MASK_RESULT EQUAL 0)
  message(FATAL_ERROR "The crew masks could not be embedded")
endif()
target_sources(velarik_core PRIVATE ${VELARIK_CREW_MASK_SOURCE})
