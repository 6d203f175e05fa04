// Runs the window's QTest suites inside the program's own application object.
#include <QStringList>
#include <QTest>
#include <map>
#include <string>

#include "application.h"
#include "suite.h"

namespace airwash::test {
namespace {

// Runs the registered suite named first on the command line, or else all of them in name order.
// The map is a function-local static, so it exists even for a registration made before main.
std::map<std::string, SuiteFactory>& Suites() {
  static std::map<std::string, SuiteFactory> suites;
  return suites;
}

}  // namespace

int RegisterSuite(const char* name, SuiteFactory factory) {
  Suites()[name] = std::move(factory);
  return 0;
}

}  // namespace airwash::test

int main(int argc, char** argv) {
  airwash::TApplication app(argc, argv);
  QStringList args = app.arguments();
  auto& suites = airwash::test::Suites();
  // ui_tests [SUITE] [QTest options...]
  if (args.size() > 1 && suites.count(args[1].toStdString())) {
    const auto factory = suites.at(args[1].toStdString());
    // Left in, the name would be taken by qExec for a test function to run.
    args.removeAt(1);
    const std::unique_ptr<QObject> suite = factory();
    return QTest::qExec(suite.get(), args);
  }
  int failed = 0;
  for (const auto& [name, factory] : suites) {
    const std::unique_ptr<QObject> suite = factory();
    failed += QTest::qExec(suite.get(), args);
  }
  // A raw count of 256 would reach a POSIX shell as 0, meaning success.
  return failed == 0 ? 0 : 1;
}
