# orvane_module(NAME SOURCES ... [DEPS ...] [PKG ...])
# A static library for one folder of the code. DEPS are other targets (public),
# PKG are pkg-config module names found as imported targets PkgConfig::<name>.
function(orvane_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PKG" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE orvane_warnings PUBLIC ${ARG_DEPS})
    foreach(pkg IN LISTS ARG_PKG)
        string(MAKE_C_IDENTIFIER "${pkg}" id)
        if(NOT TARGET PkgConfig::${id})
            pkg_check_modules(${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
        endif()
        target_link_libraries(${name} PUBLIC PkgConfig::${id})
    endforeach()
endfunction()

# orvane_test(NAME SOURCES ... DEPS ...)
# A GoogleTest executable; every case runs in its own process under CTest, and the whole binary runs once
# more as one process with its cases shuffled.
function(orvane_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ORVANE_SANITIZE)
        target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/LsanSuppressions.cpp")
    endif()
    target_link_libraries(${name} PRIVATE orvane_warnings ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               ORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
    # The same cases once more in one process, in a random order: no case may leave state for another.
    add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle)
    set_tests_properties(${name}.whole PROPERTIES TIMEOUT 900)
endfunction()
