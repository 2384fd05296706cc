#include "app/AppHooks.h"

AppHooks& AppHooks::get() {
    static AppHooks hooks;
    return hooks;
}
