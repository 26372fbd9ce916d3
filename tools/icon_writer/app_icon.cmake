# pg_add_app_icon(TARGET): builds the icon writer for the build machine, lets
# it write the application icon as an .ico file and embeds that in TARGET as
# its first icon resource (ID 1), the one the shell shows for the file.
include(ExternalProject)

function(pg_add_app_icon target)
  set(host_dir ${CMAKE_BINARY_DIR}/host/icon_writer)
  set(writer ${host_dir}/pg_icon_writer${CMAKE_HOST_EXECUTABLE_SUFFIX})
  # No toolchain file is passed on: the writer uses the build machine's
  # compiler even in a cross build. It builds every time (a no-op when nothing
  # changed) so that edits to the pictures reach the icon.
  ExternalProject_Add(pg_icon_writer
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/icon_writer
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${writer})

  set(ico ${CMAKE_CURRENT_BINARY_DIR}/pulsegauge.ico)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${writer} ${ico}
    DEPENDS pg_icon_writer ${writer}
    COMMENT "Drawing the application icon")

  set(PG_APP_ICON ${ico})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/icon.rc)
  configure_file(${PROJECT_SOURCE_DIR}/app/res/icon.rc.in ${rc} @ONLY)
  # windres does not report the files a script includes.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
endfunction()
