/* Times fresh processes: runs command A and command B alternately, each with
 * the given file as standard input and standard output on /dev/null, forked
 * and executed directly (no shell between the timer and the process), and
 * prints the median wall time of each in nanoseconds: "A_NS B_NS".
 *
 * Usage: runner RUNS INPUT A [ARGS...] -- B [ARGS...] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static long long run_once(char** argv, const char* input) {
  long long start = now_ns();
  pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    exit(2);
  }
  if (pid == 0) {
    int in = open(input, O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  if (waitpid(pid, &status, 0) < 0) {
    perror("waitpid");
    exit(2);
  }
  long long elapsed = now_ns() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
    fprintf(stderr, "runner: %s did not run\n", argv[0]);
    exit(2);
  }
  return elapsed;
}

static int by_value(const void* a, const void* b) {
  long long x = *(const long long*)a, y = *(const long long*)b;
  return (x > y) - (x < y);
}

static long long median(long long* v, int n) {
  qsort(v, (size_t)n, sizeof *v, by_value);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: runner RUNS INPUT A [ARGS...] -- B [ARGS...]\n");
    return 2;
  }
  int runs = atoi(argv[1]);
  const char* input = argv[2];
  char** a = argv + 3;
  char** b = NULL;
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      b = argv + i + 1;
      break;
    }
  }
  if (runs < 1 || b == NULL || b[0] == NULL) {
    fprintf(stderr, "usage: runner RUNS INPUT A [ARGS...] -- B [ARGS...]\n");
    return 2;
  }
  long long* ta = malloc(sizeof *ta * (size_t)runs);
  long long* tb = malloc(sizeof *tb * (size_t)runs);
  if (ta == NULL || tb == NULL) return 2;
  for (int i = 0; i < runs; ++i) {
    /* Alternate which goes first, so that neither always follows the other. */
    if (i % 2 == 0) {
      ta[i] = run_once(a, input);
      tb[i] = run_once(b, input);
    } else {
      tb[i] = run_once(b, input);
      ta[i] = run_once(a, input);
    }
  }
  printf("%lld %lld\n", median(ta, runs), median(tb, runs));
  return 0;
}
