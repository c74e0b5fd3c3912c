# Installing: every program and stand-in goes into lib/bravlin (an installed program's drive Z:
# is that folder, so PATH=Z:\ finds the stand-ins), each program people start gets a link in
# bin, and the manual pages and documents go to share. A program is an executable built into
# build/bin, so one that lands later is installed without a change here.

# The programs people start; the stand-ins (7PLUS.EXE, COMMAND.COM) are found through Z:.
set(BRAVLIN_COMMANDS kambu kambu17a brvdos brvcc brv7psvr bravlin)

# The executable targets built into build/bin, in a folder and its subfolders.
function(bravlin_programs dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(outputDir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(type STREQUAL "EXECUTABLE" AND outputDir STREQUAL "${CMAKE_BINARY_DIR}/bin")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    bravlin_programs(${subdir} subFound)
    list(APPEND found ${subFound})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

bravlin_programs(${CMAKE_SOURCE_DIR} BRAVLIN_PROGRAM_TARGETS)
foreach(target ${BRAVLIN_PROGRAM_TARGETS})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION lib/bravlin)
  if(name IN_LIST BRAVLIN_COMMANDS)
    # A relative link, so that the installed tree can be moved as a whole.
    install(CODE "
      set(binDir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
      file(MAKE_DIRECTORY \"\${binDir}\")
      file(CREATE_LINK ../lib/bravlin/${name} \"\${binDir}/${name}\" SYMBOLIC)
      message(STATUS \"Installing: \${binDir}/${name} -> ../lib/bravlin/${name}\")")
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/${name}.1)
    install(FILES ${CMAKE_SOURCE_DIR}/docs/man/${name}.1 DESTINATION share/man/man1)
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/station-setup.md DESTINATION share/doc/bravlin)
