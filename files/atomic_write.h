// Writing a file whole or not at all, for every file the program writes: project files, reports,
// diagrams. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "status.h"

namespace airwash::files {

// The cause a refused target gives.
inline constexpr std::string_view kNotARegularFile = "это не обычный файл";

// Whether `path` may be written: fine for a regular file or a name that does not exist yet, also
// at the end of a chain of symbolic links; kNotARegularFile for anything else (a pipe, a device,
// a directory, a socket), found by looking at the name without opening it, so that a pipe nobody
// reads cannot hold the caller; the system's reason where the name cannot be looked at. Every
// writer of this program takes its targets through here.
Status CheckTarget(const std::string& path);

// Writes `data` to `path`: into a temporary file beside it (beside the file a symbolic link
// names, so that the link stays, also when that file is yet to be made), synced to disk, then
// renamed over it, keeping an old file's permissions. A target CheckTarget refuses is refused
// before anything is written. The temporary is ".NAME.XXXXXX", NAME cut
// short where the whole would pass the longest file name. A file its user may not write is
// refused ("Permission denied") as writing into it would be, although the rename could replace
// it. A short write is followed by another; a write past the file-size limit fails ("File too
// large") instead of ending the process. On a failure the old file stays as it was and no
// temporary remains; a process killed while saving may leave its temporary behind, which the
// next save of that file removes once it is over a minute old. A failed
// Status carries the cause alone, for the caller to put into its own words: the system's
// description of the error, or kNotARegularFile.
Status WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace airwash::files
