# Packaging: cmake --install into a staging folder, then validate what landed.
# Both validators are required (scripts/install-deps.sh installs them), so the
# suite cannot drop out quietly on a machine without them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME packaging.install_layout
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_check.sh ${PROJECT_BINARY_DIR})
