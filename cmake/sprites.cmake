# tollivex-sprites: the painter of content/sprites/*.png. `cmake --build <dir> --target sprites` paints every
# sprite into the source tree again (the PNGs are committed; the game never runs the tool).
add_executable(tollivex-sprites ${CMAKE_SOURCE_DIR}/tools/sprites/main.cpp ${CMAKE_SOURCE_DIR}/tools/sprites/Png.cpp)
find_package(ZLIB REQUIRED)
target_link_libraries(tollivex-sprites PRIVATE ZLIB::ZLIB)

add_custom_target(sprites
  COMMAND tollivex-sprites ${CMAKE_SOURCE_DIR}/content/sprites
  DEPENDS tollivex-sprites
  COMMENT "Painting content/sprites")
