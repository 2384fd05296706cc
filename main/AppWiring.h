#pragma once

#include <optional>

// Sets every hook of AppHooks to the operation of the screens and the monetisation side that it stands
// for. The program and the test harness call it once, before the app starts up. With `firstPage` (the
// development start), that colouring page takes the splash screen's place, so leaving it lands on the grid.
void wireApp(std::optional<int> firstPage = std::nullopt);
