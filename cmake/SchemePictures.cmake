# The scheme pictures' names for the build, read from their one list, assets/scheme_pictures.h,
# which the window and the tests include.
#
# airwash_scheme_pictures(<var>) sets <var> to DRAWING;FILE;DOCS_COPY for each picture, in the
# header's order. Editing the header reconfigures.
function(airwash_scheme_pictures var)
  set(header ${PROJECT_SOURCE_DIR}/assets/scheme_pictures.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  set(definition "^inline constexpr SchemePicture k[A-Za-z]+Picture{\"([a-z_]+)\", \"([^\"]+)\", \"([a-z0-9-]+)\"};$")
  file(STRINGS ${header} lines ENCODING UTF-8 REGEX "${definition}")
  # A definition written in another form would otherwise be left out without a word.
  file(STRINGS ${header} all_definitions ENCODING UTF-8 REGEX "SchemePicture k[A-Za-z]+Picture{")
  if(NOT lines OR NOT lines STREQUAL all_definitions)
    message(FATAL_ERROR "${header}: each picture must be defined on one line as\n"
                        "inline constexpr SchemePicture kNamePicture{\"drawing\", \"file\", \"docs-copy\"};")
  endif()
  set(pictures)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${definition}" matched "${line}")
    list(APPEND pictures ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
  endforeach()
  set(${var} ${pictures} PARENT_SCOPE)
endfunction()
