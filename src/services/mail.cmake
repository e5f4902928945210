find_package(CURL REQUIRED GLOBAL)
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MailMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailReport.cpp)
target_link_libraries(kovalix_core PUBLIC CURL::libcurl)
