// LD_PRELOAD shim for bench/compare-desktop.sh: writes the wall-clock time (ns since the epoch) of an
// SDL2 program's first presented frame to $FIRST_PRESENT_FILE, then passes every call on unchanged.
// Covers the ways an SDL2 program shows a frame: window-surface updates, renderer presents, GL swaps.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;

static void stamp(void) {
    static int done = 0;
    if (done)
        return;
    done = 1;
    const char* path = getenv("FIRST_PRESENT_FILE");
    if (!path)
        return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* out = fopen(path, "w");
    if (!out)
        return;
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
}

#define NEXT(name) ((name##_fn)dlsym(RTLD_NEXT, #name))

typedef int (*SDL_UpdateWindowSurface_fn)(SDL_Window*);
int SDL_UpdateWindowSurface(SDL_Window* window) {
    stamp();
    return NEXT(SDL_UpdateWindowSurface)(window);
}

typedef int (*SDL_UpdateWindowSurfaceRects_fn)(SDL_Window*, const SDL_Rect*, int);
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    stamp();
    return NEXT(SDL_UpdateWindowSurfaceRects)(window, rects, count);
}

typedef void (*SDL_RenderPresent_fn)(SDL_Renderer*);
void SDL_RenderPresent(SDL_Renderer* renderer) {
    stamp();
    NEXT(SDL_RenderPresent)(renderer);
}

typedef void (*SDL_GL_SwapWindow_fn)(SDL_Window*);
void SDL_GL_SwapWindow(SDL_Window* window) {
    stamp();
    NEXT(SDL_GL_SwapWindow)(window);
}
