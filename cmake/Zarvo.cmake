# Helpers that keep the per-folder CMake files short: every library, test suite,
# runner, benchmark and fuzz target takes the sources of its folder.

set_property(GLOBAL PROPERTY ZARVO_LIBRARIES "")

# zarvo_library(NAME DIR [DEPS lib...]): static library of the .cpp files in src/DIR.
function(zarvo_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES ZARVO_DIR ${dir})
    set_property(GLOBAL APPEND PROPERTY ZARVO_LIBRARIES ${name})
endfunction()

function(zarvo_all_libraries out)
    get_property(libs GLOBAL PROPERTY ZARVO_LIBRARIES)
    set(${out} ${libs} PARENT_SCOPE)
endfunction()
