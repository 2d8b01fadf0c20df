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

# zarvo_link_forms_whole(TARGET): links every forms library (src/.../forms) into the
# target, each whole: the forms register themselves by class name from static
# objects, which a plain static link would drop. Call it after all libraries.
# (One option list: CMake drops repeated link options.)
function(zarvo_link_forms_whole target)
    zarvo_all_libraries(libs)
    set(form_libs "")
    foreach(lib IN LISTS libs)
        get_target_property(dir ${lib} ZARVO_DIR)
        if(dir MATCHES "/forms$")
            list(APPEND form_libs $<TARGET_FILE:${lib}>)
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
    if(form_libs)
        target_link_options(${target} PRIVATE LINKER:--whole-archive ${form_libs} LINKER:--no-whole-archive)
    endif()
endfunction()

# zarvo_c_library_first(TARGET): the C library heads the target's libraries. Qt
# WebEngine's library also defines close(), and a program of the libraries that only
# closes files would otherwise load the web engine and its hundred libraries for it,
# at every start. The name is the library's file: -lc is a linker script.
function(zarvo_c_library_first target)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_libraries(${target} PRIVATE -l:libc.so.6)
    endif()
endfunction()
