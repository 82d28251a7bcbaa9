# Helpers shared by every folder.
#
# Build time is a budget: precompiled headers made once and reused by many targets (one copy
# per target cost more than it saved), unity builds in batches (set in the top CMakeLists.txt),
# and moc only on targets that have classes with Q_OBJECT (the MOC option).

# The Qt Core and standard headers nearly every library unit parses, precompiled once in
# tes_pch_core and reused by every static library (tes_library, the data folders). A macro
# defined for the precompiling target must be defined alike in every unit that reuses it, so
# the target carries none of its own. Test executables reuse their test main's (tes_tests).
if(TES_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/PchCore.cpp CONTENT "// precompiled headers only\n")
  add_library(tes_pch_core STATIC ${CMAKE_BINARY_DIR}/pch/PchCore.cpp)
  target_link_libraries(tes_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(tes_pch_core PRIVATE <QByteArray> <QDate> <QDateTime> <QHash>
    <QList> <QMap> <QObject> <QSet> <QString> <QStringList> <QVariant> <algorithm>
    <functional> <memory> <optional> <string> <vector>)
endif()

# tes_reuse_pch(target): a static library's units start from tes_pch_core.
function(tes_reuse_pch target)
  if(TES_PCH)
    target_precompile_headers(${target} REUSE_FROM tes_pch_core)
  endif()
endfunction()

# tes_library(name [MOC] SOURCES ... LIBS ... PUBLIC_LIBS ...): a static library of one folder.
function(tes_library name)
  cmake_parse_arguments(L "MOC" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_LIBS})
  tes_reuse_pch(${name})
  if(L_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# tes_shared_library(name EXPORTS version-script SOURCES ... LIBS ...): a shared library that
# other programs load. Only the symbols that the version script names global are exported, so
# nothing of ours or of the static code we link clashes with the loading program's symbols.
function(tes_shared_library name)
  cmake_parse_arguments(L "" "EXPORTS" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${L_LIBS})
  set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  if(L_EXPORTS)
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/${L_EXPORTS})
    target_link_options(${name} PRIVATE -Wl,--version-script=${script})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()

# tes_test_timeout(var seconds): the ctest time limit of `seconds` as TES_TEST_TIMEOUT_SCALE
# (of the environment that configures the build, as scripts/test does before every run)
# stretches it, a fraction rounded up to the next whole factor; the waits inside the tests
# stretch by the same variable (platform/testing/TestWait.h).
function(tes_test_timeout var seconds)
  set(scale 1)
  if("$ENV{TES_TEST_TIMEOUT_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    set(scale ${CMAKE_MATCH_1})
    if("${CMAKE_MATCH_3}" MATCHES "[1-9]")
      math(EXPR scale "${scale} + 1")
    endif()
    if(scale LESS 1)
      set(scale 1)
    endif()
  endif()
  math(EXPR stretched "${seconds} * ${scale}")
  set(${var} ${stretched} PARENT_SCOPE)
endfunction()

# tes_tests(name [APP core|gui|widgets] [MOC] LABELS unit;db;ui SOURCES ... LIBS ...
#           [RESOURCE_LOCK name] [TIMEOUT seconds] [SHARDS n]): one test executable of a
# folder, registered with ctest as one test carrying the given labels. APP chooses the
# application object of the test main: core (the default) gives the test no Qt Gui or Widgets
# at all, so that a widget include in the code below the programs fails to compile; gui gives
# fonts and colours; widgets is for the dialogs and windows.
# SHARDS n registers a long executable as n ctest tests name_1ofn ... name_nofn, each running
# every n-th of its cases (gtest's own sharding), so that ctest spreads them over the cores.
# COST s: the seconds each of those ctest tests takes in a run on two cores. Without the times
# of an earlier run (a fresh clone, as on CI) ctest starts the highest COST first, so that no
# long one is left to run alone at the end; without COST a part counts as many as its shards.
function(tes_tests name)
  if(NOT TES_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "MOC" "APP;RESOURCE_LOCK;TIMEOUT;SHARDS;COST" "LABELS;SOURCES;LIBS" ${ARGN})
  if(NOT T_APP)
    set(T_APP core)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tes_testmain_${T_APP} ${T_LIBS})
  if(TES_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TES_TEST_UNITY_BATCH_SIZE})
  endif()
  if(T_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(TES_PCH)
    target_precompile_headers(${name} REUSE_FROM tes_testmain_${T_APP})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  tes_test_timeout(T_TIMEOUT ${T_TIMEOUT})
  set(tests)
  if(T_SHARDS GREATER 1)
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR shard "${index} + 1")
      set(test ${name}_${shard}of${T_SHARDS})
      add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}"
        COST ${T_SHARDS})
      list(APPEND tests ${test})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
  if(T_COST)
    set_tests_properties(${tests} PROPERTIES COST ${T_COST})
  endif()
  if(T_RESOURCE_LOCK)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
endfunction()

# tes_bench(name [TEST_TOOL] SOURCES ... LIBS ...): a benchmark, built with TES_BUILD_BENCH and
# never run by ctest. A TEST_TOOL is a program of the bench folder that a test runs: it is built
# with the tests as well, also where the benchmarks are left out (the sanitizer build).
function(tes_bench name)
  cmake_parse_arguments(B "TEST_TOOL" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TES_BUILD_BENCH AND NOT (B_TEST_TOOL AND TES_BUILD_TESTS))
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE tes_testsupport ${B_LIBS})
  if(TES_BUILD_BENCH)
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
  endif()
endfunction()

# tes_fuzz(name SOURCE file LIBS ... CORPUS folder...): the fuzz target of one reader, whose
# LLVMFuzzerTestOneInput is in `file`. With the tests it becomes name_fuzz_replay, a plain
# driver that ctest runs (label unit) over the corpus folders, every seed and crash input once,
# so that an input that ever failed keeps failing the test run if its fault comes back. With
# TES_FUZZ (clang, by hand) it is also name_fuzz, the libFuzzer target.
function(tes_fuzz name)
  cmake_parse_arguments(F "" "SOURCE" "LIBS;CORPUS" ${ARGN})
  if(TES_FUZZ)
    add_executable(${name}_fuzz ${F_SOURCE})
    # Address and undefined-behaviour checks with the fuzzer, whether or not TES_SANITIZE is on.
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
  endif()
  if(TES_BUILD_TESTS)
    add_executable(${name}_fuzz_replay ${F_SOURCE})
    target_link_libraries(${name}_fuzz_replay PRIVATE tes_fuzz_replay ${F_LIBS})
    set(folders)
    foreach(folder ${F_CORPUS})
      list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endforeach()
    add_test(NAME ${name}_fuzz_replay COMMAND ${name}_fuzz_replay ${folders})
    tes_test_timeout(timeout 120)
    set_tests_properties(${name}_fuzz_replay PROPERTIES LABELS unit TIMEOUT ${timeout})
  endif()
endfunction()
