# The guest-card transfer into the hotel database.
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hotel/HotelDb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotel/HotelSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotel/GuestCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotel/HotelDesk.cpp
)
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFAktar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFAktar.h
)
