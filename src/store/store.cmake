target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KimlikSchema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemaSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DbValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListingQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KimlikRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Backup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchivePathChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteRows.cpp
)

# The online backup uses SQLite's own API when its headers are there (libsqlite3-dev).
find_package(SQLite3 QUIET GLOBAL)
if(SQLite3_FOUND)
  target_compile_definitions(kovalix_core PRIVATE KOVALIX_HAVE_SQLITE3)
  target_link_libraries(kovalix_core PRIVATE SQLite::SQLite3)
endif()

# The empty register the program ships as DB/VORTAKIMLIK.db, made by the build.
add_executable(kovalix-make-register ${CMAKE_CURRENT_LIST_DIR}/tools/MakeRegister.cpp)
target_link_libraries(kovalix-make-register PRIVATE kovalix_core)
set(KOVALIX_SEED_REGISTER ${PROJECT_BINARY_DIR}/DB/VORTAKIMLIK.db CACHE INTERNAL "empty register file")
add_custom_command(OUTPUT ${KOVALIX_SEED_REGISTER}
  COMMAND kovalix-make-register ${KOVALIX_SEED_REGISTER}
  DEPENDS kovalix-make-register
  COMMENT "Empty register DB/VORTAKIMLIK.db")
add_custom_target(kovalix_seed_register ALL DEPENDS ${KOVALIX_SEED_REGISTER})

# The record commands drive the image views; their signals need moc even before the read
# pipeline's sources are in.
target_sources(kovalix_core PRIVATE ${PROJECT_SOURCE_DIR}/src/recognition/ReadImages.h)
