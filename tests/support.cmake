# The tests' helpers, which the fuzz targets use too: the engines behind
# virtual calls and the operations on the bits of a value, for the tests
# that compare engines or name values by their bits, on the number model
# alone; and the form's program in memory, which serves the form's tests.
add_library(bpmdelay_test_numbers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/numbers/bit_arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/engine_interface.cpp)
target_link_libraries(bpmdelay_test_numbers PUBLIC bpmdelay_options bpmdelay_numbers)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/form_support ${CMAKE_BINARY_DIR}/tests/form_support)
