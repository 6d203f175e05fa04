// "Файл" → "Свойства проекта…": the project's title, engineer and organisation, which the
// project file keeps and the report's header and sign-off show.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace airwash {

struct ProjectProperties {
  std::string title;
  std::string engineer;
  std::string organisation;

  friend bool operator==(const ProjectProperties&, const ProjectProperties&) = default;
};

// Each text is one line of at most this many characters: far within the project file's size
// limit, and as much as a report's header and sign-off can show.
inline constexpr int kMaxPropertyLength = 200;

// Shows the properties for editing; the edited ones, or nothing when the user cancelled.
using PropertiesDialog =
    std::function<std::optional<ProjectProperties>(QWidget* parent, const ProjectProperties&)>;

std::optional<ProjectProperties> EditProjectProperties(QWidget* parent,
                                                       const ProjectProperties& properties);

}  // namespace airwash
