// `cmake --install` of the built tree, checked the way a desktop user meets it: every file in
// its place and nothing else, and a desktop entry that starts the program in the directory that
// holds the scheme pictures, which the window opens by bare name from its working directory.
#include <gtest/gtest.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>

#include "install_expected.h"
#include "scheme_pictures.h"

namespace {

namespace fs = std::filesystem;

// The window's picture area; a larger picture is clipped.
constexpr int kPictureAreaWidth = 193;
constexpr int kPictureAreaHeight = 313;

struct InstallCase {
  const char* name;
  bool staged;         // installed under DESTDIR, as a package build does
  const char* prefix;  // nullptr: a prefix inside the scratch directory
};

void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name; }

// The staged case has a space in its prefix: Exec= must quote it.
const InstallCase kCases[] = {
    {"prefix", false, nullptr},
    {"staged", true, "/opt/air wash"},
};

struct Installed {
  std::string prefix;  // as the installed files know it
  fs::path root;       // where the prefix is on this machine (under DESTDIR when staged)
  std::string log;
  int exit_code = -1;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs a program with an optional DESTDIR; returns its exit code, output into *log.
int RunProgram(const std::vector<std::string>& args, const std::string& destdir,
               const fs::path& log_path, std::string* log) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (destdir.empty())
      unsetenv("DESTDIR");
    else
      setenv("DESTDIR", destdir.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  *log = ReadFile(log_path);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const Installed& Install(const InstallCase& c) {
  static std::map<std::string, Installed> done;
  auto [it, fresh] = done.try_emplace(c.name);
  Installed& result = it->second;
  if (!fresh) return result;
  const fs::path scratch = fs::path(kScratchDir) / c.name;
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::string destdir;
  if (c.staged) {
    destdir = (scratch / "stage").string();
    result.prefix = c.prefix;
    result.root = destdir + result.prefix;
  } else {
    result.prefix = (scratch / "prefix").string();
    result.root = result.prefix;
  }
  result.exit_code = RunProgram({kCmakeCommand, "--install", kBuildDir, "--prefix", result.prefix},
                                destdir, scratch / "install.log", &result.log);
  return result;
}

std::set<std::string> ExpectedFiles() {
  std::set<std::string> files;
  for (const char* const* f = kExpectedFiles; *f; ++f) files.insert(*f);
  return files;
}

bool Expects(const std::string& file) { return ExpectedFiles().count(file) > 0; }

// --- desktop entry ---------------------------------------------------------------------------

// Keys of the [Desktop Entry] group with their values as written.
std::map<std::string, std::string> ReadDesktopEntry(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::istringstream in(ReadFile(path));
  std::string line;
  bool in_group = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      in_group = line == "[Desktop Entry]";
      continue;
    }
    const auto eq = line.find('=');
    if (in_group && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// A desktop-entry string value: \s \n \t \r \\ stand for space, newline, tab, return, backslash.
std::string UnescapeString(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char c = value[++i];
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The program an Exec= value starts: its first argument, double-quoted or up to a space, with
// \" \` \$ \\ unescaped inside quotes and %% standing for %.
std::string ExecProgram(const std::string& value) {
  const std::string command = UnescapeString(value);
  std::string program;
  size_t i = 0;
  if (!command.empty() && command[0] == '"') {
    for (i = 1; i < command.size() && command[i] != '"'; ++i) {
      if (command[i] == '\\' && i + 1 < command.size()) ++i;
      program += command[i];
    }
  } else {
    program = command.substr(0, command.find(' '));
  }
  for (size_t p = program.find("%%"); p != std::string::npos; p = program.find("%%", p + 1))
    program.erase(p, 1);
  return program;
}

// --- JPEG ------------------------------------------------------------------------------------

struct Decoded {
  bool ok = false;
  int message_code = 0;  // libjpeg's code of the first error or warning
  int width = 0, height = 0, components = 0;
};

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int first_warning = 0;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && err->first_warning == 0) err->first_warning = err->pub.msg_code;
}

// Decodes the whole file; a warning (a file cut short comes out grey) counts as a failure.
Decoded DecodeJpeg(const fs::path& path) {
  Decoded result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return result;
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  std::vector<JSAMPLE> row;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  if (setjmp(err.jump)) {
    result.message_code = err.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return result;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  row.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_decompress(&cinfo);
  result.width = static_cast<int>(cinfo.output_width);
  result.height = static_cast<int>(cinfo.output_height);
  result.components = cinfo.output_components;
  result.message_code = err.first_warning;
  result.ok = err.first_warning == 0;
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  return result;
}

// --- the installs ----------------------------------------------------------------------------

class InstallTest : public testing::TestWithParam<InstallCase> {
 protected:
  const Installed& installed() { return Install(GetParam()); }
  // The path on this machine of a path the installed files name.
  fs::path OnDisk(const std::string& installed_path) {
    const Installed& i = installed();
    const std::string& prefix = i.prefix;
    EXPECT_EQ(installed_path.compare(0, prefix.size(), prefix), 0)
        << installed_path << " is not under the prefix " << prefix;
    return fs::path(i.root.string() + installed_path.substr(prefix.size()));
  }
  static constexpr const char* kDesktopEntry = "share/applications/airwash.desktop";
};

TEST_P(InstallTest, LaysOutEveryExpectedFileAndNothingElse) {
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(i.root))
    if (!entry.is_directory()) found.insert(fs::relative(entry.path(), i.root).generic_string());
  for (const std::string& file : ExpectedFiles()) {
    EXPECT_TRUE(found.count(file)) << "not installed: " << file;
    if (file.rfind("bin/", 0) == 0 && found.count(file)) {
      const fs::perms p = fs::status(i.root / file).permissions();
      EXPECT_NE(p & fs::perms::others_exec, fs::perms::none)
          << file << " is not executable by everyone";
    }
  }
  for (const std::string& file : found)
    EXPECT_TRUE(Expects(file))
        << "installed but not expected: " << file
        << " (if it belongs in the package, list it in tests/install/CMakeLists.txt)";
}

TEST_P(InstallTest, DesktopEntryStartsTheProgramWhereThePicturesAre) {
  if (!Expects(kDesktopEntry)) GTEST_SKIP() << "the window is not built";
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  auto keys = ReadDesktopEntry(i.root / kDesktopEntry);
  ASSERT_TRUE(keys.count("Exec") && keys.count("Path")) << "no Exec= or Path= in " << kDesktopEntry;

  const std::string program = ExecProgram(keys["Exec"]);
  EXPECT_EQ(program, i.prefix + "/bin/airwash");
  if (Expects("bin/airwash")) {
    EXPECT_TRUE(fs::is_regular_file(OnDisk(program))) << program;
  }

  // The program's working directory: the window looks its pictures up there by bare name.
  const std::string directory = UnescapeString(keys["Path"]);
  EXPECT_EQ(directory, i.prefix + "/share/airwash");
  const fs::path working_directory = OnDisk(directory);
  for (const airwash::SchemePicture& picture : airwash::kSchemePictures) {
    SCOPED_TRACE(picture.file);
    const Decoded jpeg = DecodeJpeg(working_directory / picture.file);
    EXPECT_TRUE(jpeg.ok) << "not a readable JPEG picture (libjpeg message " << jpeg.message_code
                         << ")";
    EXPECT_EQ(jpeg.components, 3);
    EXPECT_GT(jpeg.width, 0);
    EXPECT_LE(jpeg.width, kPictureAreaWidth);
    EXPECT_GT(jpeg.height, 0);
    EXPECT_LE(jpeg.height, kPictureAreaHeight);
  }
}

// A double click on a project file starts the program with the file: the entry takes a file (%f)
// and declares the type that the installed shared-mime-info file gives to *.airwash.
TEST_P(InstallTest, DesktopEntryOpensProjectFiles) {
  if (!Expects(kDesktopEntry)) GTEST_SKIP() << "the window is not built";
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  auto keys = ReadDesktopEntry(i.root / kDesktopEntry);
  EXPECT_EQ(keys["MimeType"], "application/x-airwash-project;");
  const std::string& exec = keys["Exec"];
  EXPECT_EQ(exec.substr(exec.size() - 3), " %f") << exec;
  std::ifstream in(i.root / "share/mime/packages/airwash.xml");
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(xml.find("<mime-type type=\"application/x-airwash-project\">"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<glob pattern=\"*.airwash\"/>"), std::string::npos) << xml;
}

TEST_P(InstallTest, DesktopEntryIconIsInstalled) {
  if (!Expects(kDesktopEntry)) GTEST_SKIP() << "the window is not built";
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  auto keys = ReadDesktopEntry(i.root / kDesktopEntry);
  ASSERT_TRUE(keys.count("Icon"));
  const std::string icon = "share/icons/hicolor/32x32/apps/" + keys["Icon"] + ".png";
  if (!Expects(icon)) GTEST_SKIP() << "the icon is not built";
  EXPECT_TRUE(fs::is_regular_file(i.root / icon)) << icon;
}

TEST_P(InstallTest, DesktopEntryPassesDesktopFileValidate) {
  if (!Expects(kDesktopEntry)) GTEST_SKIP() << "the window is not built";
  if (*kDesktopFileValidate == '\0')
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  std::string log;
  EXPECT_EQ(RunProgram({kDesktopFileValidate, (i.root / kDesktopEntry).string()}, "",
                       fs::path(kScratchDir) / GetParam().name / "validate.log", &log),
            0)
      << log;
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;
}

// --- the Debian manners: version, manual pages, licence ----------------------------------------

TEST_P(InstallTest, ProgramsPrintTheirVersion) {
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  for (const char* program : {"bin/airwash", "bin/airwash-calc"}) {
    if (!Expects(program)) continue;
    SCOPED_TRACE(program);
    std::string out;
    EXPECT_EQ(RunProgram({(i.root / program).string(), "--version"}, "",
                         fs::path(kScratchDir) / GetParam().name / "version.log", &out),
              0);
    EXPECT_EQ(out, std::string("airwash ") + kVersion + "\n");
  }
}

// The options a text names: every "--word" in it.
std::set<std::string> OptionsNamed(const std::string& text) {
  std::set<std::string> options;
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-'))
      ++end;
    if (end > at + 2) options.insert(text.substr(at, end - at));
  }
  return options;
}

// A manual page as roff, gunzipped, with "\-" read as "-".
std::string ManualPage(const fs::path& gz, const fs::path& log) {
  std::string roff;
  if (RunProgram({kGzip, "-dc", gz.string()}, "", log, &roff) != 0) return "";
  for (size_t p = roff.find("\\-"); p != std::string::npos; p = roff.find("\\-", p))
    roff.erase(p, 1);
  return roff;
}

TEST_P(InstallTest, ManualPagesAreInstalledGzipped) {
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  const fs::path scratch = fs::path(kScratchDir) / GetParam().name;
  for (const std::string name : {"airwash", "airwash-calc"}) {
    const std::string page = "share/man/man1/" + name + ".1.gz";
    if (!Expects(page)) continue;
    SCOPED_TRACE(page);
    const std::string roff = ManualPage(i.root / page, scratch / "man.log");
    std::string title = ".TH ";
    for (char c : name) title += char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(roff.rfind(title + " 1 ", 0), 0u) << roff.substr(0, 80);
    EXPECT_NE(roff.find(std::string("airwash ") + kVersion), std::string::npos);
  }
  // airwash-calc(1) and --help name the same options.
  if (!Expects("share/man/man1/airwash-calc.1.gz")) return;
  std::string help;
  ASSERT_EQ(RunProgram({(i.root / "bin/airwash-calc").string(), "--help"}, "", scratch / "help.log",
                       &help),
            0);
  const std::set<std::string> in_help = OptionsNamed(help);
  EXPECT_TRUE(in_help.count("--version") && in_help.count("--batch"));
  EXPECT_EQ(
      OptionsNamed(ManualPage(i.root / "share/man/man1/airwash-calc.1.gz", scratch / "man.log")),
      in_help);
}

TEST_P(InstallTest, CopyrightIsInDebiansMachineReadableFormat) {
  const std::string file = "share/doc/airwash/copyright";
  if (!Expects(file)) GTEST_SKIP() << "nothing is built";
  const Installed& i = installed();
  ASSERT_EQ(i.exit_code, 0) << i.log;
  const std::string text = ReadFile(i.root / file);
  EXPECT_EQ(
      text.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
      0u);
  for (const char* line :
       {"\nFiles: *\n", "\nCopyright: 2026 airwash contributors\n", "\nLicense: Expat\n",
        "\n Permission is hereby granted, free of charge,", "\n .\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InstallCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
