# vontaro_windows_program(TARGET): the link settings every Windows program of the project
# shares. It lands at the top of the build tree, beside Vontaro.exe, where the tests and the
# benchmarks look for it, and needs only Windows' own DLLs: MinGW links libgcc and libstdc++
# statically (MSVC builds use the static runtime throughout: see the top CMakeLists.txt). Release builds drop the symbols, which are most of
# a MinGW program's size.
function(vontaro_windows_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    if(MINGW)
        target_link_options(${target} PRIVATE -static $<$<CONFIG:Release,MinSizeRel>:-s>)
    endif()
endfunction()
