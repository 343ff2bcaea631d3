// What a pseudo-terminal costs an exchange, with nothing of the program in it: two processes over
// one pty, each a few lines of C. The "editor" on the slave side writes a 13-byte request; the "far
// end" on the master side reads it and writes an 8-byte reply at its read + the time both take on a
// 115,200-baud line (asleep until 250 us before, then awake, as the simulated terminal waits); the
// editor reads the reply and writes the next request at once. Both stamp the monotonic clock into
// shared memory, so each hop is read on one clock.
//   cc -O2 -o pty-hop bench/pty-hop.c && taskset -c 11,12 ./pty-hop [sleep|spin] [sleep|spin] [exchanges]
// The first word is how the far end waits for a request, the second how the editor waits for a reply:
// asleep in poll, or awake on non-blocking reads.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static int64_t now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

struct stamp {
    int64_t written, write_back, far_read, far_write, far_write_back, ed_read;
};

static void raw(int fd) {
    struct termios t;
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

static int cmp(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static void report(const char* name, double* v, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += v[i];
    qsort(v, (size_t)n, sizeof *v, cmp);
    printf("  %-36s mean %7.1f, median %7.1f, 90%% %7.1f, 99%% %8.1f us\n", name, s / n, v[n / 2], v[n * 9 / 10],
           v[n * 99 / 100]);
}

static ssize_t wait_read(int fd, char* b, size_t n, int spin) {
    for (;;) {
        if (!spin) {
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return -1;
        }
        const ssize_t r = read(fd, b, n);
        if (r > 0) return r;
        if (r < 0 && errno != EAGAIN) return -1;
    }
}

int main(int argc, char** argv) {
    const int far_spin = argc > 1 && strcmp(argv[1], "spin") == 0;
    const int ed_spin = argc > 2 && strcmp(argv[2], "spin") == 0;
    const int n = argc > 3 ? atoi(argv[3]) : 3000;
    if (n < 10) return 2;
    const int64_t line_us = (13 + 8) * 10 * 1000000LL / 115200;
    struct stamp* s = mmap(NULL, sizeof(struct stamp) * (size_t)(n + 1), PROT_READ | PROT_WRITE,
                           MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    const int m = posix_openpt(O_RDWR | O_NOCTTY);
    if (s == MAP_FAILED || m < 0 || grantpt(m) != 0 || unlockpt(m) != 0) return 1;
    raw(m);
    const int sl = open(ptsname(m), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (sl < 0) return 1;
    raw(sl);
    fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
    const pid_t far = fork();
    if (far == 0) {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        char b[256];
        const char reply[8] = {2, '0', '0', '6', '4', 'x', 'y', 3};
        for (int i = 0; i < n; ++i) {
            if (wait_read(m, b, sizeof b, far_spin) <= 0) _exit(1);
            s[i].far_read = now_us();
            const int64_t due = s[i].far_read + line_us;
            if (!far_spin && due - now_us() > 250) {
                const struct timespec d = {0, (long)((due - now_us() - 250) * 1000)};
                nanosleep(&d, NULL);
            }
            while (now_us() < due) {
            }
            s[i].far_write = now_us();
            if (write(m, reply, sizeof reply) != (ssize_t)sizeof reply) _exit(1);
            s[i].far_write_back = now_us();
        }
        _exit(0);
    }
    const char req[13] = {2, '0', '1', 'd', '0', '0', '0', '0', '0', '0', '0', 'F', 3};
    char b[256];
    usleep(100000);
    for (int i = 0; i < n; ++i) {
        s[i].written = now_us();
        if (write(sl, req, sizeof req) != (ssize_t)sizeof req) return 1;
        s[i].write_back = now_us();
        size_t got = 0;
        while (got < 8) {  // the reply
            const ssize_t r = wait_read(sl, b, sizeof b, ed_spin);
            if (r <= 0) return 1;
            if (got == 0) s[i].ed_read = now_us();
            got += (size_t)r;
        }
    }
    waitpid(far, NULL, 0);
    double* v = malloc(sizeof(double) * (size_t)n);
    const int k = n - 1;
    printf("far end %s, editor %s, %d exchanges, the line %lld us each\n", far_spin ? "awake" : "asleep",
           ed_spin ? "awake" : "asleep", n, (long long)line_us);
#define STRETCH(name, expr)                                        \
    do {                                                           \
        for (int i = 0; i < k; ++i) v[i] = (double)(expr);         \
        report(name, v, k);                                        \
    } while (0)
    STRETCH("editor's write call", s[i].write_back - s[i].written);
    STRETCH("-> far end's read returns", s[i].far_read - s[i].write_back);
    STRETCH("far end late to write", s[i].far_write - s[i].far_read - line_us);
    STRETCH("far end's write call", s[i].far_write_back - s[i].far_write);
    STRETCH("-> editor's read returns", s[i].ed_read - s[i].far_write_back);
    STRETCH("-> editor's next write", s[i + 1].written - s[i].ed_read);
    STRETCH("exchange over the line time", s[i + 1].written - s[i].written - line_us);
    // The same as a share of the line time, as the debugger window's cycle is given.
    double over = 0;
    for (int i = 0; i < k; ++i) over += (double)(s[i + 1].written - s[i].written - line_us);
    printf("  exchange over the line time          %+.1f%% (mean)\n", 100.0 * over / k / (double)line_us);
    return 0;
}
