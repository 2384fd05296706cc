// LD_PRELOAD shim for bench/compare-desktop.sh: writes the wall-clock time (ns since the epoch) of an
// SDL2 program's first presented frame to $FIRST_PRESENT_FILE, then passes every call on unchanged.
// Covers the ways an SDL2 program shows a frame: window-surface updates, renderer presents, GL swaps.
// With $FRAME_TIMES_FILE set it also appends, for every presented frame, the wall-clock time of the present
// and the frame's work in ns: from the frame loop waking (the presenting thread's last SDL_Delay, or its
// previous present when it did not sleep) to the end of the present.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long nowNs(clockid_t clock);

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
    const long long now = nowNs(CLOCK_REALTIME);
    FILE* out = fopen(path, "w");
    if (!out)
        return;
    fprintf(out, "%lld\n", now);
    fclose(out);
}

static long long nowNs(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static pthread_t presenter;
static int presenterKnown = 0;
static long long frameStart = 0; // monotonic ns when the presenting thread last woke or presented

// Called after a present returns.
static void frameDone(void) {
    static FILE* out = NULL;
    static int opened = 0;
    if (!presenterKnown) {
        presenter = pthread_self();
        presenterKnown = 1;
    }
    const long long end = nowNs(CLOCK_MONOTONIC);
    if (!opened) {
        opened = 1;
        const char* path = getenv("FRAME_TIMES_FILE");
        out = path ? fopen(path, "a") : NULL;
    }
    if (out && frameStart != 0) {
        fprintf(out, "%lld %lld\n", nowNs(CLOCK_REALTIME), end - frameStart);
        fflush(out);
    }
    frameStart = end;
}

#define NEXT(name) ((name##_fn)dlsym(RTLD_NEXT, #name))

typedef void (*SDL_Delay_fn)(unsigned int);
void SDL_Delay(unsigned int ms) {
    NEXT(SDL_Delay)(ms);
    if (presenterKnown && pthread_equal(presenter, pthread_self()))
        frameStart = nowNs(CLOCK_MONOTONIC);
}

typedef int (*SDL_UpdateWindowSurface_fn)(SDL_Window*);
int SDL_UpdateWindowSurface(SDL_Window* window) {
    stamp();
    const int result = NEXT(SDL_UpdateWindowSurface)(window);
    frameDone();
    return result;
}

typedef int (*SDL_UpdateWindowSurfaceRects_fn)(SDL_Window*, const SDL_Rect*, int);
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    stamp();
    const int result = NEXT(SDL_UpdateWindowSurfaceRects)(window, rects, count);
    frameDone();
    return result;
}

typedef void (*SDL_RenderPresent_fn)(SDL_Renderer*);
void SDL_RenderPresent(SDL_Renderer* renderer) {
    stamp();
    NEXT(SDL_RenderPresent)(renderer);
    frameDone();
}

typedef void (*SDL_GL_SwapWindow_fn)(SDL_Window*);
void SDL_GL_SwapWindow(SDL_Window* window) {
    stamp();
    NEXT(SDL_GL_SwapWindow)(window);
    frameDone();
}
