target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KimlikSchema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemaSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListingQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
)
