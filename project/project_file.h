// The project file (.airwash): the twelve inputs of a design, its page and a title, kept between
// sessions and shared by the window and airwash-calc. UTF-8 text, one "key = value" per line:
//
//   # airwash project, format 1
//   title = Зал заседаний, вариант 2
//   scheme = 4
//   G_full = 10000
//   ...
//
// Blank lines and lines starting with '#' are ignored, so are spaces around '=' and at the ends
// of a value. Numbers always use '.', whatever the locale, so that a file means the same on every
// machine; a missing input is 0, as an empty column of the batch is.
//
// Format 2 adds the optional keys `engineer` and `organisation` (who made the design, for the
// report's header and sign-off). A file is written as format 2 only when it holds one of them,
// so that a build that knows format 1 only refuses it for its format rather than for an unknown
// key; any other file stays format 1, byte for byte.
//
// Format 3 adds a design's periods: any of the twelve inputs with the prefix `warm.` or `cold.`
// (`warm.t_N = 28.5`, `cold.t_N = -26`) is that period's own value, which the schemes of its
// season take instead of the common one (design.h). They follow the twelve common inputs, the
// warm period's first, each period's in input order; a period's value equal to the common one is
// not written. A file is format 3 only when it holds a period's value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation.h"
#include "calculation_state.h"
#include "design.h"
#include "status.h"

namespace airwash::project {

inline constexpr std::string_view kExtension = ".airwash";
inline constexpr std::string_view kFormatLine = "# airwash project, format 1";
inline constexpr std::string_view kFormat2Line = "# airwash project, format 2";
inline constexpr std::string_view kFormat3Line = "# airwash project, format 3";
// A design's file is a few hundred bytes; anything far larger is not one of ours.
inline constexpr std::size_t kMaxFileSize = 1 << 20;

// A design (the common inputs and each period's own) with what the file keeps beside it.
struct Project : Design {
  std::string title;             // free text on one line; may be empty
  std::string engineer;          // who made the design: free text on one line; may be empty
  std::string organisation;      // whose design it is: free text on one line; may be empty
  std::optional<Scheme> scheme;  // the page the design was saved on, if any

  friend bool operator==(const Project&, const Project&) = default;
};

// The refusal of a file of `size` bytes, before any of it is read: an empty file ("FILE: Файл
// проекта пуст") or one larger than kMaxFileSize; ok otherwise. Every reader asks it (LoadProject
// as it reads, ParseProject, the browser's module before it copies a file in), so that every
// surface refuses in the same words.
Status CheckProjectSize(std::size_t size, std::string_view file_name);

// Reads a project from `text`. A refusal says "FILE:LINE: what is wrong", FILE being `file_name`
// as given, or "FILE: what is wrong" for the text as a whole (CheckProjectSize, and a text of
// nothing but blank lines, which is as empty); `project` is changed only on success.
Status ParseProject(std::string_view text, std::string_view file_name, Project& project);

// The file's text: the format line, the title, engineer, organisation and scheme when present,
// then all twelve inputs, then the periods' own values. The format line says 3 when a period has a
// value of its own, else 2 when an engineer or organisation is present.
std::string FormatProject(const Project& project);

// FormatProject's text in `text`, or the refusal of a project whose file would pass kMaxFileSize
// (a title of a megabyte), which the reader would refuse: "FILE: не удаётся записать: …".
Status FormatProjectChecked(const Project& project, std::string_view file_name, std::string& text);

// Reads the file at `path`; `project` is changed only on success. A refusal quotes at most a
// short beginning of the text it refuses. Anything but a regular file (a pipe, a terminal, a
// device) is refused at once, without waiting for it.
Status LoadProject(const std::string& path, Project& project);

// Writes the file at `path` atomically (files::SaveUserFile): the text goes to a temporary file
// beside it, which then replaces the old file. On any failure the old file stays as it was and no
// temporary remains. A project whose file would pass kMaxFileSize (a title of a megabyte) is
// refused, since LoadProject would refuse the file.
Status SaveProject(const std::string& path, const Project& project);

}  // namespace airwash::project
