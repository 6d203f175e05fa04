// The QTest suites of the window share one application object and one program; each suite is
// run by its name (one CTest entry per suite), or all of them without a name.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace airwash::test {

using SuiteFactory = std::function<std::unique_ptr<QObject>()>;
int RegisterSuite(const char* name, SuiteFactory factory);

}  // namespace airwash::test

#define AIRWASH_UI_SUITE(Class)                                         \
  static const int registered_##Class = ::airwash::test::RegisterSuite( \
      #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); })
