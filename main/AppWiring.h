#pragma once

// Sets every hook of AppHooks to the operation of the screens and the monetisation side that it stands
// for. The program and the test harness call it once, before the app starts up.
void wireApp();
