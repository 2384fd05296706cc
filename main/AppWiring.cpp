#include "main/AppWiring.h"

#include "app/AppHooks.h"

void wireApp() {
    AppHooks& hooks = AppHooks::get();
    (void)hooks;
}
