// The five scheme pictures: the drawing each is rendered from (pictures/DRAWING.svg), the file the
// window loads by bare name from its working directory (and that is installed in the data
// directory), and the name of its copy for the README (docs/schemes/COPY.jpg).
//
// The one list of these names. The build reads the definitions below to render and install the
// files (assets/CMakeLists.txt, by the pattern in cmake/SchemePictures.cmake), the window loads
// them and the install test looks for them: keep each on one line, in this form.
#pragma once

namespace airwash {

struct SchemePicture {
  const char* drawing;
  const char* file;
  const char* docs_copy;
};

// clang-format off
inline constexpr SchemePicture kOnceThroughSummerPicture{"once_through_summer", "Лето1.jpg", "once-through-summer"};
inline constexpr SchemePicture kOnceThroughWinterPicture{"once_through_winter", "Зима1.jpg", "once-through-winter"};
inline constexpr SchemePicture kRecirculationSummerPicture{"recirculation_summer", "Лето2.jpg", "recirculation-summer"};
// Page 4 has one picture per heater variant.
inline constexpr SchemePicture kMixBeforeHeaterPicture{"recirculation_winter_mix_before_heater", "Зима21.jpg", "recirculation-winter-variant-1"};
inline constexpr SchemePicture kMixAfterHeaterPicture{"recirculation_winter_mix_after_heater", "Зима22.jpg", "recirculation-winter-variant-2"};
// clang-format on

inline constexpr SchemePicture kSchemePictures[] = {
    kOnceThroughSummerPicture, kOnceThroughWinterPicture, kRecirculationSummerPicture,
    kMixBeforeHeaterPicture,   kMixAfterHeaterPicture,
};

}  // namespace airwash
