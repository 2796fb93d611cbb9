# vontaro_windows_program(TARGET): the link settings every Windows program of the project
# shares. It lands at the top of the build tree, beside Vontaro.exe, where the tests and the
# benchmarks look for it, and needs only Windows' own DLLs: MinGW links libgcc and libstdc++
# statically (MSVC builds use the static runtime throughout: see the top CMakeLists.txt).
# Release builds drop the symbols, which are most of a MinGW program's size.
#
# Every program is marked Terminal-Services-aware: on a Remote Desktop server Windows would
# otherwise give it a Windows directory of each user's own, where setup's locator file is not.
# Linked without a time stamp, the same sources give the same program, byte for byte.
#
# MinGW links hardened: the project's own stack protector canary (the top CMakeLists.txt); an
# image that Windows may load at any address and whose data it never runs (ASLR and DEP, the
# defaults of binutils 2.36 and later, spelt out for older ones); and no automatic import of data
# from DLLs, whose run-time patching would make code pages writable at start-up.
function(vontaro_windows_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    if(MINGW)
        target_link_libraries(${target} PRIVATE vontaro_stack_guard)
        target_link_options(${target} PRIVATE -static $<$<CONFIG:Release,MinSizeRel>:-s>
            -Wl,--dynamicbase -Wl,--nxcompat -Wl,--disable-auto-import
            -Wl,--disable-runtime-pseudo-reloc -Wl,--tsaware -Wl,--no-insert-timestamp)
    elseif(MSVC)
        target_link_options(${target} PRIVATE /TSAWARE)
    endif()
endfunction()
