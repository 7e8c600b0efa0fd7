# The layer check itself, on a small fixture tree with planted faults.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME LayersCheck.PlantedFaults
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers_test.py
                 ${PROJECT_SOURCE_DIR}/scripts/check-layers)
