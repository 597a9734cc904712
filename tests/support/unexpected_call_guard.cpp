// Every test program that drives the simulated host links this file: a
// call of a service slot that the plug-in has no business calling fails
// the test that made it, whatever that test asserts itself.
#include <gtest/gtest.h>

#include <string>

#include "sim/slots/unexpected_call.h"

namespace {

void failTheTest(const std::string &slot) { ADD_FAILURE() << "the plug-in called the host's " << slot; }

const bool installed = [] {
  sim::setUnexpectedCallHandler(failTheTest);
  return true;
}();

}  // namespace
