# Run by CPack on the staged tree before it packs it: the manual pages compressed, the
# copyright file and the changelog in the package's document folder, as Debian asks.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
message(STATUS "Debian files in ${root}")
file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(COPY_FILE "${CPACK_BRAVLIN_SOURCE_DIR}/docs/debian/copyright" "${doc}/copyright")
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${CPACK_PACKAGE_VERSION} of the BRAVLIN companion programs.\n\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}\n")
execute_process(COMMAND gzip -9nf "${doc}/changelog")
# 7PLUS.EXE is linked whole on purpose (it starts once per file, often for a small one).
set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(WRITE "${overrides}/${CPACK_PACKAGE_NAME}"
     "# 7PLUS.EXE is linked statically so that its many short runs map and relocate nothing.\n"
     "${CPACK_PACKAGE_NAME}: statically-linked-binary [usr/lib/bravlin/7PLUS.EXE]\n")
