# The include roots, one per top folder: a header is named by its path under its top folder
# ("data/jet/JetEngine.h" is src/data/jet/JetEngine.h, "support/TempDirectory.h" is
# tests/support/TempDirectory.h), or bare from beside its includer. Each top folder names
# the roots it may reach, its own and those of the layers below it, for every target in it;
# no target adds a folder of its own. scripts/check-includes.sh checks both, and keeps each
# library's internal headers to it.
function(orvanta_include_roots)
    foreach(root ${ARGN})
        include_directories(${PROJECT_SOURCE_DIR}/${root})
    endforeach()
endfunction()
