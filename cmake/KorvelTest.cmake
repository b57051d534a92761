# korvel_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# One QtTest executable registered with ctest. Every test runs headless
# (offscreen platform) with a fixed locale and time zone, so results do not
# depend on the machine. Link korvel_testsupport (core) or korvel_testsupport_ui
# (screens) to get temporary data folders and scripted dialogs.
#
# POSTGRES registers the suite a second time, <name>_postgresql, whose
# temporary data folders name a database on the throwaway PostgreSQL cluster
# of the run (the fixture "postgres", tests/CMakeLists.txt). That run fails,
# never skips, when the cluster cannot be reached.
function(korvel_add_test name)
  cmake_parse_arguments(KT "POSTGRES" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE Qt6::Test ${KT_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT KT_TIMEOUT)
    set(KT_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${KT_TIMEOUT}
    ENVIRONMENT "${KORVEL_TEST_ENVIRONMENT}")
  if(KT_POSTGRES)
    add_test(NAME ${name}_postgresql COMMAND ${name})
    set_tests_properties(${name}_postgresql PROPERTIES
      TIMEOUT ${KT_TIMEOUT}
      FIXTURES_REQUIRED postgres
      ENVIRONMENT "${KORVEL_TEST_ENVIRONMENT};KORVEL_TEST_POSTGRES=${KORVEL_POSTGRES_CLUSTER}/address")
  endif()
endfunction()

set(KORVEL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=Asia/Bangkok;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;KORVEL_SETUP=$<TARGET_FILE:korvel-setup>;KORVEL_BIN=$<TARGET_FILE:korvel>;QT_LOGGING_RULES=qt.qpa.*=false")
# The throwaway PostgreSQL cluster of a test run.
set(KORVEL_POSTGRES_CLUSTER ${CMAKE_BINARY_DIR}/postgres-test-cluster)
