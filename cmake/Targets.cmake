# The sources that stand directly in a folder, except a program's entry point.
function(folder_sources result folder)
    cmake_path(ABSOLUTE_PATH folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# add_layer(<target> <folder> [<library>...]): one folder as a static library.
function(add_layer target folder)
    folder_sources(sources ${folder})
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# add_program(<name> <folder> <destination> <library>): the folder's main.cpp as a program. build/bin and the installed
# folder have the same shape, in which it lies at <destination>.
function(add_program name folder destination library)
    add_executable(${name} WIN32 ${folder}/main.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/${destination})
    install(TARGETS ${name} DESTINATION ${destination})
endfunction()

# add_driver(<name> [<library>...]): <name>.cpp as a measuring program in build/bench.
function(add_driver name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
