# Helpers shared by the app, the tests and the benchmarks.

# quorb_add_test(<source>): one test executable per tst_*.cpp file. The file names its ctest label
# on a line of its own: "// test-label: unit" (no window), "gui" (offscreen window) or "gpu"
# (draws shaders or 3D; run under xvfb-run). Extra link libraries may follow after LIBS.
function(quorb_add_test src)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  get_filename_component(name ${src} NAME_WE)
  file(STRINGS ${src} label_line REGEX "^// test-label: ")
  set(label unit)
  if(label_line)
    string(REGEX REPLACE "^// test-label: *([a-z]+).*" "\\1" label "${label_line}")
  endif()
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE quorb_test_support Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "QUORB_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "QT_QUICK_CONTROLS_STYLE=Basic")
  if(NOT label STREQUAL "gpu")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(QUORB_SANITIZE)
    # Any report fails the test. Leaks are checked where no window exists; Mesa, fontconfig and
    # Qt Quick's own caches keep allocations alive until exit in the window tests.
    set(detect_leaks 1)
    if(NOT label STREQUAL "unit")
      set(detect_leaks 0)
    endif()
    list(APPEND env
      "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=${detect_leaks}:detect_stack_use_after_return=1:check_initialization_order=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/sanitize/lsan.supp:print_suppressions=0")
  endif()
  math(EXPR timeout "120 * ${QUORB_TEST_TIMEOUT_FACTOR}")
  set_tests_properties(${name} PROPERTIES LABELS ${label} ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()

# qmltyperegistrar includes each registered header by its bare name, so every folder of a QML
# module's library that holds headers becomes a private include directory of it.
function(quorb_include_header_dirs target)
  set(dirs "")
  foreach(f ${ARGN})
    if(f MATCHES "\\.h$")
      get_filename_component(d ${f} DIRECTORY)
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  if(dirs)
    target_include_directories(${target} PRIVATE ${dirs})
  endif()
endfunction()

# With Ninja, a target's moc step reruns only when a file it has already seen changes, so a new
# header with Q_OBJECT added to a globbed source list would get no moc code until a clean build.
# When the list of sources differs from the last configure, the step's stamp is removed so that
# it runs again.
function(quorb_autogen_follows_sources target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${ARGN}")
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
