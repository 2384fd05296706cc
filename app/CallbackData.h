#pragma once

#include <any>

// Whether callback data "tests true": it holds a value that is not 0, NaN, false, the empty text or null.
// Callbacks of the shared services receive their data only when it does, and an empty value otherwise.
bool callbackDataTestsTrue(const std::any& data);
