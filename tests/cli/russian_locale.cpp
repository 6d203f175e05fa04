/*
 * Looks for the locale's compiled LC_NUMERIC file under AIRWASH_TEST_LOCALES and runs localedef
 * only when it is absent, so later calls return the same directory at once.
 */
#include "russian_locale.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

namespace airwash::cli::test {

std::string RussianLocaleDirectory() {
  const std::string dir = AIRWASH_TEST_LOCALES;
  struct stat info {};
  if (::stat((dir + "/ru_RU.UTF-8/LC_NUMERIC").c_str(), &info) != 0) {
    ::mkdir(dir.c_str(), 0755);
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + dir + "/ru_RU.UTF-8' >/dev/null 2>&1";
    // The file is looked for again because a zero status alone does not prove it was written.
    if (std::system(command.c_str()) != 0 ||
        ::stat((dir + "/ru_RU.UTF-8/LC_NUMERIC").c_str(), &info) != 0)
      throw std::runtime_error("localedef could not make ru_RU.UTF-8 (package locales)");
  }
  return dir;
}

}  // namespace airwash::cli::test
