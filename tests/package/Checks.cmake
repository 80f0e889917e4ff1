# What the package promises of the built libraries: the module's dependencies and exports, and a README whose
# code example is the consumer project's program. The consumer itself is built against an installed prefix by CI.
add_test(NAME package.ModuleNeedsOnlyTheHostAndExportsOnlyItsInterface
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check-library.sh" "$<TARGET_FILE:Velmarix>"
                 "${PROJECT_SOURCE_DIR}/include/vantrel" "${PROJECT_SOURCE_DIR}/host/include/host")
add_test(NAME package.ReadmeExampleIsTheConsumersProgram
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check-readme.sh" "${PROJECT_SOURCE_DIR}/README.md"
                 "${CMAKE_CURRENT_LIST_DIR}/consumer/Example.cpp")
set_tests_properties(package.ModuleNeedsOnlyTheHostAndExportsOnlyItsInterface package.ReadmeExampleIsTheConsumersProgram
                     PROPERTIES LABELS package TIMEOUT 60)
