find_package(OpenSSL REQUIRED GLOBAL)
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveCipher.cpp
)
target_link_libraries(kovalix_core PUBLIC OpenSSL::Crypto)
