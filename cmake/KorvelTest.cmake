# korvel_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# One QtTest executable registered with ctest. Every test runs headless
# (offscreen platform) with a fixed locale and time zone, so results do not
# depend on the machine. Link korvel_testsupport (core) or korvel_testsupport_ui
# (screens) to get temporary data folders and scripted dialogs.
function(korvel_add_test name)
  cmake_parse_arguments(KT "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE Qt6::Test ${KT_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT KT_TIMEOUT)
    set(KT_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${KT_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=Asia/Bangkok;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;KORVEL_SETUP=$<TARGET_FILE:korvel-setup>;KORVEL_BIN=$<TARGET_FILE:korvel>;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
