find_package(OpenSSL REQUIRED GLOBAL)
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveCipher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveSettings.cpp
)
target_link_libraries(kovalix_core PUBLIC OpenSSL::Crypto)
