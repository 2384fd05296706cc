/*
 * Holds one process-wide pointer to the services in use; setCurrent() replaces it without taking
 * ownership, and current() dereferences it.
 */
#include "platform/runtime/Services.h"

#include <cassert>

namespace orvane {

namespace {
Services* g_current = nullptr;
}

Services& Services::current() {
    assert(g_current && "no Services are set; the program or the test harness sets them first");
    return *g_current;
}

bool Services::isSet() {
    return g_current != nullptr;
}

void Services::setCurrent(Services* services) {
    g_current = services;
}

} // namespace orvane
