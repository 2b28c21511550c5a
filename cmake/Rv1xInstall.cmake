# What `cmake --install` puts where, in the GNU layout: the two programs in
# bin/, every library a run loads in a private folder of lib/ (the
# deliverables are loaded by file name, not found by the system's loader),
# the test template beside the plug-in, where its setup looks for it. The
# pictures, language tables and registration data are compiled into the
# libraries. Benchmarks, test programs and their fixtures have no install
# rule and stay out.
#
# The tree is relocatable: each binary finds its libraries through a RUNPATH
# relative to $ORIGIN, and the programs find everything else from where
# their libraries lie, never through a path fixed at build time.

set(RV1X_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/rv1x)
file(RELATIVE_PATH rv1x_bin_to_libs /${CMAKE_INSTALL_BINDIR} /${RV1X_INSTALL_PRIVATE_LIBDIR})

# The libraries a run needs: the platform and host stand-ins, the graph's
# drawing, the host's two control libraries, the three deliverables and the
# host program proper.
set(rv1x_installed_libraries rv1xplatform rv1xchart rv1xhost orvanView orvanTGCL2 orvanRV1Xvti
    orvanRV1Xtst orvanRV1X rv1xhostprogram)
set(rv1x_installed_programs rv1x-host rv1x-sim)

# The libraries other binaries link by name carry the release as their
# version; the component servers and the ones loaded by file name stay
# unversioned, as plug-ins are.
set_target_properties(rv1xplatform rv1xhost PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

set_target_properties(${rv1x_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(${rv1x_installed_programs} PROPERTIES
  INSTALL_RPATH "$ORIGIN/${rv1x_bin_to_libs}")

# The release the program prints with --version.
target_compile_definitions(rv1xhostprogram PRIVATE RV1X_VERSION="${PROJECT_VERSION}")

install(TARGETS ${rv1x_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Shared libraries are read, not run: no executable bit.
install(TARGETS ${rv1x_installed_libraries}
  LIBRARY DESTINATION ${RV1X_INSTALL_PRIVATE_LIBDIR} NAMELINK_SKIP
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PROJECT_SOURCE_DIR}/plugin/orvanRV1X.mpc
  DESTINATION ${RV1X_INSTALL_PRIVATE_LIBDIR})
