# Helpers shared by every folder.

# Precompiled headers for Qt and the standard library.
function(tes_pch target)
  target_precompile_headers(${target} PRIVATE
    <QString> <QStringList> <QVector> <QList> <QMap> <QHash> <QByteArray> <QDateTime>
    <memory> <string> <vector> <map> <functional> <algorithm>)
endfunction()

# tes_library(name SOURCES ... LIBS ...): a static library of one folder.
function(tes_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_LIBS})
  tes_pch(${name})
endfunction()

# tes_tests(name LABELS unit;db;ui SOURCES ... LIBS ...): one test executable of a folder,
# registered with ctest as one test carrying the given labels.
function(tes_tests name)
  if(NOT TES_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tes_testmain ${T_LIBS})
  tes_pch(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900)
endfunction()

# tes_bench(name SOURCES ... LIBS ...): a benchmark, built but never run by ctest.
function(tes_bench name)
  if(NOT TES_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark tes_testsupport ${B_LIBS})
endfunction()
