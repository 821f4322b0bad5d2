/* Starts a program with exactly the argument vector given after it, or with
 * an empty one for "--empty", so that tests can choose argv[0] freely. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s PROGRAM --empty | ARGV0 [ARG...]\n", argv[0]);
    return 2;
  }
  char *empty[] = {NULL};
  char **child_argv = strcmp(argv[2], "--empty") == 0 ? empty : argv + 2;
  execv(argv[1], child_argv);
  perror("execv");
  return 127;
}
