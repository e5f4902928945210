target_sources(kovalix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PasswordHash.cpp ${CMAKE_CURRENT_LIST_DIR}/Login.cpp)
target_link_libraries(kovalix_core PUBLIC OpenSSL::Crypto)
