# Guest-card transfers per second on PostgreSQL with one and two desks (needs the tests' hotel
# schema helpers).
if(TARGET kovalix_hoteltest)
  add_executable(bench_hotel ${CMAKE_CURRENT_LIST_DIR}/bench_hotel.cpp)
  target_link_libraries(bench_hotel PRIVATE kovalix_hoteltest benchmark::benchmark)
  target_include_directories(bench_hotel PRIVATE ${PROJECT_SOURCE_DIR}/tests/transfer)
  target_compile_definitions(bench_hotel PRIVATE KOVALIX_PG_SCRIPT="${PROJECT_SOURCE_DIR}/tests/store/pg-server.sh")
endif()
