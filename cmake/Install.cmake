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

# Installed programs are stripped unless the install is asked otherwise
# (cmake -DCMAKE_INSTALL_DO_STRIP=0 -P build/cmake_install.cmake keeps the symbols).
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
  set(CMAKE_INSTALL_DO_STRIP TRUE)
endif()")

bravlin_programs(${CMAKE_SOURCE_DIR} BRAVLIN_PROGRAM_TARGETS)
# An install (and CPack's) builds nothing itself, so that it never builds the tests; make
# install and make package build the programs first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
# What an install needs built: the programs and nothing else (no test, benchmark or harness).
add_custom_target(programs DEPENDS ${BRAVLIN_PROGRAM_TARGETS})
foreach(target ${BRAVLIN_PROGRAM_TARGETS})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION lib/bravlin)
  if(name IN_LIST BRAVLIN_COMMANDS)
    # A relative link, so that the installed tree can be moved as a whole; made in the build
    # folder and installed as a link, so that the install manifest holds it.
    set(link ${CMAKE_BINARY_DIR}/links/${name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/links)
    file(CREATE_LINK ../lib/bravlin/${name} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION bin)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/docs/man/${name}.1 DESTINATION share/man/man1)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/station-setup.md
  ${CMAKE_SOURCE_DIR}/docs/bravlin-serve.service ${CMAKE_SOURCE_DIR}/docs/bravlin-serve.socket DESTINATION share/doc/bravlin)

# make uninstall: removes every file and link of the last install's manifest, then the folders
# of our own that are left empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing what the install put there")
