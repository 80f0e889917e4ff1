# Installs the host library, the module, their headers and a CMake package, VantrelConfig.cmake, whose targets
# Vantrel::host and Vantrel::Velmarix a separate project links as it links them here.

include(CMakePackageConfigHelpers)

set(VANTREL_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel")

# The module finds the host beside itself, wherever the prefix is moved.
set_target_properties(Velmarix PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS host Velmarix EXPORT VantrelTargets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(DIRECTORY host/include/host include/vantrel DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
# The host looks for its support files beside its library.
install(DIRECTORY host/support DESTINATION "${CMAKE_INSTALL_LIBDIR}")

install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION "${VANTREL_PACKAGE_DIR}")
configure_package_config_file(cmake/VantrelConfig.cmake.in "${PROJECT_BINARY_DIR}/VantrelConfig.cmake"
                              INSTALL_DESTINATION "${VANTREL_PACKAGE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake"
                                 COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/VantrelConfig.cmake" "${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake"
        DESTINATION "${VANTREL_PACKAGE_DIR}")
