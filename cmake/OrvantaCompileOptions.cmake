# Warnings for our own targets; -Werror only where asked (CI), so a newer compiler's
# new warning does not stop a user's build.
add_library(orvanta_warnings INTERFACE)
target_compile_options(orvanta_warnings INTERFACE -Wall -Wextra -Wshadow
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Wold-style-cast>)
if(ORVANTA_WERROR)
    target_compile_options(orvanta_warnings INTERFACE -Werror)
endif()

# The product's own code (src, tools, testing) is held to more: every narrowing and every
# change of sign is written out where it is meant, and a cast that changes nothing is not
# written. The tests keep the common set, where gtest's macros would drown the findings.
add_library(orvanta_product_warnings INTERFACE)
target_link_libraries(orvanta_product_warnings INTERFACE orvanta_warnings)
target_compile_options(orvanta_product_warnings INTERFACE
    -Wconversion -Wsign-conversion
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wuseless-cast>)

if(ORVANTA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' instrumentation makes GCC 12 report uninitialised reads inside the
    # standard library's std::function and std::regex that do not exist; every other
    # warning stays an error.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(orvanta_warnings INTERFACE -Wno-maybe-uninitialized)
    endif()
endif()

# One line per test executable: GoogleTest, discovered by CTest, run headless.
function(orvanta_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} orvanta_warnings GTest::gtest GTest::gmock GTest::gtest_main)
    # The discovery script unescapes the property list at several levels before
    # set_tests_properties sees it; without this escape only the first variable would reach
    # the tests (ORVANTA_SHARED_FIXTURES was lost, so every shared-fixture test skipped).
    if(ORVANTA_REQUIRE_SHARED_FIXTURES)
        set(required 1)
    else()
        set(required 0)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8"
        "ORVANTA_SHARED_FIXTURES=${ORVANTA_SHARED_FIXTURES}"
        "ORVANTA_REQUIRE_SHARED_FIXTURES=${required}")
    string(REPLACE ";" "\\\\\\\\\\\\\\;" environment "${environment}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${environment}"
        DISCOVERY_TIMEOUT 60)
endfunction()
