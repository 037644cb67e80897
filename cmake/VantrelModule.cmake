# One library per folder, with one test program per unit under tests/.
#
# vantrel_module(NAME <target> DEPS <libs...> [TEST_MAIN <lib>])
#   builds every .cpp of the current folder into a static library <target>,
#   and every tests/*_test.cpp into its own GoogleTest program linked with it.
#   Files under tests/ that do not end in _test.cpp (fixtures, helpers) are
#   linked into every test program of the folder.
function(vantrel_module)
    cmake_parse_arguments(M "" "NAME;TEST_MAIN" "DEPS;TEST_DEPS" ${ARGN})
    if(NOT M_TEST_MAIN)
        set(M_TEST_MAIN vantrel_test_main)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        # A folder whose code is still to come: nothing to compile yet.
        add_library(${M_NAME} INTERFACE)
        target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
        target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
        return()
    endif()
    add_library(${M_NAME} STATIC ${sources} ${headers})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    set_target_properties(${M_NAME} PROPERTIES AUTOMOC ON)

    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
                                        ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    list(FILTER support EXCLUDE REGEX "_test\\.cpp$")
    foreach(test_source ${tests})
        get_filename_component(test_name ${test_source} NAME_WE)
        set(target ${M_NAME}_${test_name})
        add_executable(${target} ${test_source} ${support})
        target_link_libraries(${target} PRIVATE ${M_NAME} ${M_TEST_DEPS} ${M_TEST_MAIN} GTest::gtest GTest::gmock)
        target_compile_definitions(${target} PRIVATE VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        set_target_properties(${target} PROPERTIES AUTOMOC ON
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        gtest_discover_tests(${target}
            DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VANTREL_TEST_BIN=${CMAKE_BINARY_DIR}/bin")
    endforeach()
endfunction()
