// LD_PRELOAD shim for scripts/save-safety-loop.py: sleeps a random while (up to
// ZQ8_SHIM_DELAY_US microseconds, 2000 by default) before each call that moves a save between its
// steps, so that a kill lands inside a step more often.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void Pause(void) {
  static long limit = -1;
  if (limit < 0) {
    const char* text = getenv("ZQ8_SHIM_DELAY_US");
    limit = text ? atol(text) : 2000;
    srand((unsigned)getpid() ^ (unsigned)time(NULL));
  }
  if (limit > 0) usleep((useconds_t)(rand() % limit));
}

#define WRAP(ret, name, params, args)                      \
  ret name params {                                        \
    static ret(*real) params = NULL;                       \
    if (!real) real = (ret(*) params)dlsym(RTLD_NEXT, #name); \
    Pause();                                               \
    return real args;                                      \
  }

WRAP(int, rename, (const char* a, const char* b), (a, b))
WRAP(int, renameat2, (int d1, const char* a, int d2, const char* b, unsigned f), (d1, a, d2, b, f))
WRAP(int, link, (const char* a, const char* b), (a, b))
WRAP(int, unlink, (const char* a), (a))
WRAP(int, fsync, (int fd), (fd))
WRAP(int, ftruncate, (int fd, off_t length), (fd, length))
WRAP(ssize_t, write, (int fd, const void* data, size_t size), (fd, data, size))
